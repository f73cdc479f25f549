#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One search hit: the item's identifier (compared with the display text of
// the identifier column), the hit's position and length in the text, and
// the model column of the text.
struct SearchId
{
    QString id;
    int position = 0;
    int length = 0;
    int column = -1;

    SearchId() = default;
    SearchId(const QString &id, int position, int length, int column)
        : id(id)
        , position(position)
        , length(length)
        , column(column)
    {
    }

    bool isValid() const { return !id.isEmpty() && length >= 1 && column >= 0; }

    friend bool operator==(const SearchId &a, const SearchId &b)
    {
        return a.id == b.id && a.position == b.position && a.length == b.length
            && a.column == b.column;
    }
    friend bool operator!=(const SearchId &a, const SearchId &b) { return !(a == b); }
};

using SearchIds = QList<SearchId>;

Q_DECLARE_METATYPE(SearchId)
Q_DECLARE_METATYPE(SearchIds)
