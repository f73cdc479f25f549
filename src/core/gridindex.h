#pragma once

#include <QMetaType>

// One cell of a table.
struct GridIndex
{
    int row = 0;
    int column = 0;

    GridIndex() = default;
    GridIndex(int row, int column)
        : row(row)
        , column(column)
    {
    }

    friend bool operator==(const GridIndex &a, const GridIndex &b) { return a.row == b.row && a.column == b.column; }
    friend bool operator!=(const GridIndex &a, const GridIndex &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(GridIndex)
