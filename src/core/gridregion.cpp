#include "core/gridregion.h"

GridRegion GridRegion::fromIndex(int index, const IndexRanges &ranges, Qt::Orientation orientation)
{
    GridRegion region;
    region.reserve(ranges.size());
    for (const IndexRange &range : ranges) {
        if (orientation == Qt::Horizontal)
            region.append(GridRect(index, range.first, index, range.last));
        else
            region.append(GridRect(range.first, index, range.last, index));
    }
    return region;
}

GridRegion GridRegion::fromRanges(const IndexRanges &rows, const IndexRanges &columns)
{
    GridRegion region;
    region.reserve(rows.size() * columns.size());
    for (const IndexRange &row : rows) {
        for (const IndexRange &column : columns)
            region.append(GridRect(row.first, column.first, row.last, column.last));
    }
    return region;
}

GridRegion GridRegion::bounded(const GridRect &bound) const
{
    GridRegion region;
    for (const GridRect &rect : *this) {
        const GridRect cut = rect.intersected(bound);
        if (cut.isValid())
            region.append(cut);
    }
    return region;
}
