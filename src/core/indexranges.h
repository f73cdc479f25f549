#pragma once

#include "core/indexrange.h"

#include <QList>
#include <QMetaType>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <type_traits>
#include <utility>

// A list of index ranges in the order they were appended; they may overlap
// until optimize() is called. The factories always give ascending,
// non-overlapping ranges.
class IndexRanges : public QList<IndexRange>
{
public:
    IndexRanges() = default;
    IndexRanges(const QList<IndexRange> &ranges)
        : QList<IndexRange>(ranges)
    {
    }
    IndexRanges(std::initializer_list<IndexRange> ranges)
        : QList<IndexRange>(ranges)
    {
    }

    // Ranges from indexes already in ascending order (not sorted here).
    // Neighbouring indexes that differ by 0 or 1 share a range.
    template<typename Container>
    static IndexRanges fromIndexes(const Container &indexes)
    {
        return fromIndexes(std::cbegin(indexes), std::cend(indexes));
    }

    template<typename Iterator>
    static IndexRanges fromIndexes(Iterator begin, Iterator end)
    {
        IndexRanges ranges;
        if (begin == end)
            return ranges;
        int current = *begin;
        IndexRange range(current, current);
        for (Iterator it = std::next(begin); it != end; ++it) {
            const int next = *it;
            if (std::llabs(static_cast<long long>(next) - current) >= 2) {
                ranges.append(range);
                range = IndexRange(next, next);
            } else {
                // Kept as bounds, so that input that is not ascending still
                // gives a valid range.
                range.first = std::min(range.first, next);
                range.last = std::max(range.last, next);
            }
            current = next;
        }
        ranges.append(range);
        return ranges;
    }

    // Sorts the indexes ascending in place (a container passed by reference
    // is left sorted), then builds ranges as fromIndexes.
    template<typename Container>
    static IndexRanges fromUnsortedIndexes(Container &&indexes)
    {
        if constexpr (std::is_const_v<std::remove_reference_t<Container>>) {
            std::remove_cv_t<std::remove_reference_t<Container>> copy(indexes);
            return fromUnsortedIndexes(copy);
        } else {
            std::sort(std::begin(indexes), std::end(indexes));
            return fromIndexes(std::cbegin(indexes), std::cend(indexes));
        }
    }

    template<typename Iterator>
    static IndexRanges fromUnsortedIndexes(Iterator begin, Iterator end)
    {
        std::sort(begin, end);
        return fromIndexes(begin, end);
    }

    // Sorts the ranges and merges those that share an index. Ranges that only
    // touch ([0, 2] and [3, 5]) stay separate.
    void optimize();
};

Q_DECLARE_METATYPE(IndexRanges)
