#include "core/gridrect.h"

#include <algorithm>

GridRect GridRect::intersected(const GridRect &other) const
{
    return GridRect(std::max(top(), other.top()), std::max(left(), other.left()), std::min(bottom(), other.bottom()),
                    std::min(right(), other.right()));
}
