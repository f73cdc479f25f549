#pragma once

#include "core/gridrect.h"
#include "core/indexranges.h"

#include <QList>
#include <QMetaType>
#include <Qt>

// Rectangles of cells in the order they were built, which is the order in
// which changes over them are reported. Rectangles may overlap; nothing
// merges them.
class GridRegion : public QList<GridRect>
{
public:
    GridRegion() = default;
    GridRegion(const QList<GridRect> &rects)
        : QList<GridRect>(rects)
    {
    }
    GridRegion(std::initializer_list<GridRect> rects)
        : QList<GridRect>(rects)
    {
    }

    // One rectangle per range. Horizontal: index is a row and the ranges are
    // columns. Vertical: the ranges are rows and index is a column.
    static GridRegion fromIndex(int index, const IndexRanges &ranges, Qt::Orientation orientation);
    // Every (row range, column range) pair, row ranges outermost.
    static GridRegion fromRanges(const IndexRanges &rows, const IndexRanges &columns);

    // The valid intersections of each rectangle with bound, in order.
    GridRegion bounded(const GridRect &bound) const;
};

Q_DECLARE_METATYPE(GridRegion)
