#pragma once

#include <QList>
#include <QMetaType>

// An inclusive run of indexes (rows or columns). A range whose first is
// greater than its last is empty; the default range is [0, -1]. Ordered by
// first, then by last.
struct IndexRange
{
    int first = 0;
    int last = -1;

    IndexRange() = default;
    IndexRange(int first, int last)
        : first(first)
        , last(last)
    {
    }

    bool isValid() const { return first <= last; }
    bool isEmpty() const { return first > last; }
    int count() const { return isEmpty() ? 0 : last - first + 1; }
    bool contains(int index) const { return first <= index && index <= last; }

    // The parts of this range that do not lie in other, the lower part first.
    QList<IndexRange> subtracted(const IndexRange &other) const;

    friend bool operator==(const IndexRange &a, const IndexRange &b) { return a.first == b.first && a.last == b.last; }
    friend bool operator!=(const IndexRange &a, const IndexRange &b) { return !(a == b); }
    friend bool operator<(const IndexRange &a, const IndexRange &b)
    {
        return a.first < b.first || (a.first == b.first && a.last < b.last);
    }
};

Q_DECLARE_METATYPE(IndexRange)
