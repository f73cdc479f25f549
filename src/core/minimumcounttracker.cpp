#include "core/minimumcounttracker.h"

MinimumCountTracker::MinimumCountTracker(QObject *parent)
    : ReadyCountTracker(parent)
{
}

MinimumCountTracker::~MinimumCountTracker() = default;

std::size_t MinimumCountTracker::minimumCount() const
{
    return m_minimumCount;
}

void MinimumCountTracker::setMinimumCount(std::size_t minimum)
{
    if (minimum == 0)
        minimum = 1;
    if (minimum == m_minimumCount)
        return;
    m_minimumCount = minimum;
    setReady();
}

bool MinimumCountTracker::getReady(std::size_t count) const
{
    return m_minimumCount <= count;
}
