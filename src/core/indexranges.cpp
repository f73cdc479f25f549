#include "core/indexranges.h"

void IndexRanges::optimize()
{
    if (size() < 2)
        return;
    std::sort(begin(), end());
    int current = 0;
    while (current + 1 < size()) {
        IndexRange &range = (*this)[current];
        const IndexRange &next = at(current + 1);
        if (next.first <= range.last) {
            range.last = std::max(range.last, next.last);
            removeAt(current + 1);
        } else {
            ++current;
        }
    }
}
