#pragma once

#include "core/stringconverter.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One match of a text search: the item whose text holds it, where it starts
// and how long it is, and the model column of the searched text.
struct SearchId
{
    QString id;
    int position = 0;
    int length = 0;
    int column = -1;

    // An item, a length of 1 or more and a column; the position is not
    // tested.
    bool isValid() const { return !id.isEmpty() && length >= 1 && column >= 0; }

    bool operator==(const SearchId &other) const
    {
        return id == other.id && position == other.position && length == other.length && column == other.column;
    }
    bool operator!=(const SearchId &other) const { return !(*this == other); }
};

using SearchIds = QList<SearchId>;

template<>
struct StringConverter<SearchId>
{
    // "<id>&<position>&<length>&<column>".
    static QString toString(const SearchId &value);
    // Four parts separated by "&" (a part that is no number reads 0); any
    // other text gives the default value.
    static SearchId fromString(const QString &text);
};

Q_DECLARE_METATYPE(SearchId)
Q_DECLARE_METATYPE(SearchIds)

// Registers "SearchId" and "SearchIds" (iterable as a sequence). Safe to
// call more than once.
void registerSearchTypes();
