#include "core/boundingcounttracker.h"

#include <algorithm>

BoundingCountTracker::BoundingCountTracker(QObject *parent)
    : ReadyCountTracker(parent)
{
}

BoundingCountTracker::~BoundingCountTracker() = default;

std::size_t BoundingCountTracker::minimumCount() const
{
    return m_minimumCount;
}

std::size_t BoundingCountTracker::maximumCount() const
{
    return m_maximumCount;
}

void BoundingCountTracker::setMinimumCount(std::size_t minimum)
{
    if (m_minimumCount == minimum && m_maximumCount >= minimum)
        return;
    m_minimumCount = minimum;
    m_maximumCount = std::max(m_maximumCount, minimum);
    setReady();
}

void BoundingCountTracker::setMaximumCount(std::size_t maximum)
{
    if (m_maximumCount == maximum && m_minimumCount <= maximum)
        return;
    m_minimumCount = std::min(m_minimumCount, maximum);
    m_maximumCount = maximum;
    setReady();
}

void BoundingCountTracker::setBoudingCount(std::size_t minimum, std::size_t maximum)
{
    maximum = std::max(maximum, minimum);
    if (m_minimumCount == minimum && m_maximumCount == maximum)
        return;
    m_minimumCount = minimum;
    m_maximumCount = maximum;
    setReady();
}

bool BoundingCountTracker::getReady(std::size_t count) const
{
    return m_minimumCount <= count && count <= m_maximumCount;
}
