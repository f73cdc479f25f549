#pragma once

#include <QHash>
#include <QMetaType>

#include <functional>

// The changes of a model that listeners follow; the numbers are part of the
// interface (switches and bit masks use them).
enum class ModelEventType : int {
    DataAboutToChange = 0,
    DataChange = 1,
    RowsAboutToInsert = 2,
    RowsInsert = 3,
    RowsAboutToRemove = 4,
    RowsRemove = 5,
    RowsAboutToMove = 6,
    RowsMove = 7,
    ColumnsAboutToInsert = 8,
    ColumnsInsert = 9,
    ColumnsAboutToRemove = 10,
    ColumnsRemove = 11,
    ColumnsAboutToMove = 12,
    ColumnsMove = 13,
    LayoutAboutToChange = 14,
    LayoutChange = 15,
    AboutToReset = 16,
    Reset = 17,
};

// The changes of a flat model that item listeners follow.
enum class ItemModelEventType : int {
    DataAboutToChange = 0,
    DataChange = 1,
    RowsAboutToInsert = 2,
    RowsInsert = 3,
    RowsAboutToRemove = 4,
    RowsRemove = 5,
    AboutToReset = 6,
    Reset = 7,
};

inline uint qHash(ItemModelEventType type, uint seed = 0)
{
    return ::qHash(static_cast<int>(type), seed);
}

namespace std {
template<>
struct hash<ModelEventType>
{
    size_t operator()(ModelEventType type) const noexcept
    {
        return std::hash<int>()(static_cast<int>(type));
    }
};
} // namespace std

Q_DECLARE_METATYPE(ItemModelEventType)
