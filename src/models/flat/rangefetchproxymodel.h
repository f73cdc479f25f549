#pragma once

#include "core/indexrange.h"

#include <QModelIndex>

#include <algorithm>

enum class FetchDirection : int {
    Top = 0,    // towards the first item (older rows)
    Bottom = 1, // towards the last item (newer rows)
};

// Grows the window of a range proxy on demand, fetchCount items at a time,
// through the item model's fetch operations (lists that load more rows as
// the user scrolls). Base is a range proxy. GUI thread only.
template<typename Base>
class RangeFetchProxyModel : public Base
{
public:
    explicit RangeFetchProxyModel(QObject *parent = nullptr)
        : Base(parent)
    {
        this->setMinimumRangeSize(m_fetchCount);
    }

    int fetchCount() const { return m_fetchCount; }
    // Also makes the count the minimum window size, as lists expect.
    void setFetchCount(int count)
    {
        count = std::max(count, 0);
        this->setMinimumRangeSize(count);
        m_fetchCount = count;
    }
    FetchDirection fetchDirection() const { return m_fetchDirection; }
    void setFetchDirection(FetchDirection direction) { m_fetchDirection = direction; }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        if (parent.isValid())
            return false;
        const int n = this->availableCount(this->sourceModel());
        if (m_fetchCount == 0 || n < 1)
            return false;
        const IndexRange w = this->range();
        if (w.isEmpty())
            return true;
        return m_fetchDirection == FetchDirection::Top ? w.first > 0 : w.last < n - 1;
    }

    void fetchMore(const QModelIndex &parent) override
    {
        if (!parent.isValid())
            fetchMore(m_fetchDirection, false);
    }

    void fetchMore(FetchDirection direction, bool all)
    {
        const int n = this->availableCount(this->sourceModel());
        if (m_fetchCount == 0 || n < 1)
            return;
        const IndexRange w = this->range();
        if (direction == FetchDirection::Bottom) {
            if (!w.isEmpty() && w.last >= n - 1)
                return;
            const int l = w.isEmpty() ? -1 : w.last;
            const int last = all ? n - 1 : std::min(l + m_fetchCount, n - 1);
            int first = w.isEmpty() ? 0 : w.first;
            if (last - first + 1 > this->maximumRangeSize())
                first = last - this->maximumRangeSize() + 1;
            this->setRange(IndexRange(first, last));
        } else {
            if (!w.isEmpty() && w.first < 1)
                return;
            const int f = w.isEmpty() ? n : w.first;
            const int first = all ? 0 : std::max(f - m_fetchCount, 0);
            int last = w.isEmpty() ? n - 1 : w.last;
            if (last - first + 1 > this->maximumRangeSize())
                last = first + this->maximumRangeSize() - 1;
            this->setRange(IndexRange(first, last));
        }
    }

protected:
    IndexRange defaultRange() const override
    {
        if (m_fetchCount == 0)
            return IndexRange();
        const int n = this->availableCount(this->sourceModel());
        if (m_fetchDirection == FetchDirection::Bottom) {
            const int last = std::min(n, m_fetchCount) - 1;
            int first = 0;
            if (last - first + 1 > this->maximumRangeSize())
                first = last - this->maximumRangeSize() + 1;
            return IndexRange(first, last);
        }
        return IndexRange(std::max(n - m_fetchCount, 0), n - 1);
    }

private:
    int m_fetchCount = 20;
    FetchDirection m_fetchDirection = FetchDirection::Bottom;
};
