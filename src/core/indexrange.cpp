#include "core/indexrange.h"

#include <algorithm>

QList<IndexRange> IndexRange::subtracted(const IndexRange &other) const
{
    QList<IndexRange> result;
    if (isEmpty())
        return result;
    if (other.isEmpty()) {
        result.append(*this);
        return result;
    }
    if (first < other.first)
        result.append(IndexRange(first, std::min(other.first - 1, last)));
    if (last > other.last)
        result.append(IndexRange(std::max(first, other.last + 1), last));
    return result;
}
