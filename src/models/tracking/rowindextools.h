#pragma once

#include <QModelIndex>
#include <QModelIndexList>

namespace RowIndexTools {

// The index of the same row in column 0; invalid for an index without model.
inline QModelIndex firstColumn(const QModelIndex &index)
{
    if (!index.model())
        return {};
    return index.column() == 0 ? index : index.sibling(index.row(), 0);
}

// The list holds an index of the same row, column, internal identifier and
// model.
inline bool holds(const QModelIndexList &list, const QModelIndex &index)
{
    for (const QModelIndex &entry : list)
        if (entry.row() == index.row() && entry.column() == index.column()
            && entry.internalId() == index.internalId() && entry.model() == index.model())
            return true;
    return false;
}

} // namespace RowIndexTools
