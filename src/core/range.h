#pragma once

#include <QList>
#include <QMetaType>

// A run of positions (of text, of lines): a start and a length. Ranges are
// ordered by start, then by length. A length below 1 makes the range empty.
struct Range
{
    int start = 0;
    int length = 0;

    Range() = default;
    Range(int start, int length)
        : start(start)
        , length(length)
    {
    }

    // One past the last position.
    int end() const { return start + length; }
    bool isEmpty() const { return length < 1; }

    friend bool operator==(const Range &a, const Range &b) { return a.start == b.start && a.length == b.length; }
    friend bool operator!=(const Range &a, const Range &b) { return !(a == b); }
    friend bool operator<(const Range &a, const Range &b)
    {
        return a.start < b.start || (a.start == b.start && a.length < b.length);
    }
};

// The parts of a that b does not cover, the lower part first: zero, one or
// two ranges.
QList<Range> operator-(const Range &a, const Range &b);

Q_DECLARE_METATYPE(Range)
