#pragma once

#include "core/gridindex.h"

#include <QMetaType>

// An inclusive rectangle of cells. The four bounds stand in memory in the
// order top row, left column, bottom row, right column.
struct GridRect
{
    GridIndex topLeft;
    GridIndex bottomRight;

    GridRect() = default;
    GridRect(const GridIndex &topLeft, const GridIndex &bottomRight)
        : topLeft(topLeft)
        , bottomRight(bottomRight)
    {
    }
    GridRect(int top, int left, int bottom, int right)
        : topLeft(top, left)
        , bottomRight(bottom, right)
    {
    }

    int top() const { return topLeft.row; }
    int left() const { return topLeft.column; }
    int bottom() const { return bottomRight.row; }
    int right() const { return bottomRight.column; }

    // Top row and left column zero or more, and neither bound crossed.
    bool isValid() const { return top() >= 0 && left() >= 0 && top() <= bottom() && left() <= right(); }

    // The intersection; may be invalid.
    GridRect intersected(const GridRect &other) const;

    friend bool operator==(const GridRect &a, const GridRect &b)
    {
        return a.topLeft == b.topLeft && a.bottomRight == b.bottomRight;
    }
    friend bool operator!=(const GridRect &a, const GridRect &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(GridRect)
