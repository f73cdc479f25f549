#include "core/range.h"

#include <algorithm>

QList<Range> operator-(const Range &a, const Range &b)
{
    QList<Range> result;
    if (a.start < b.start) {
        const int end = std::min(b.start, a.end());
        result.append(Range(a.start, end - a.start));
    }
    if (a.end() > b.end()) {
        const int start = std::max(a.start, b.end());
        result.append(Range(start, a.end() - start));
    }
    return result;
}
