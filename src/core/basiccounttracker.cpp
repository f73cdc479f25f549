#include "core/basiccounttracker.h"

BasicCountTracker::BasicCountTracker(QObject *parent)
    : AbstractCountTracker(parent)
{
}

BasicCountTracker::~BasicCountTracker() = default;

std::size_t BasicCountTracker::count() const
{
    return m_count;
}

void BasicCountTracker::setCount(std::size_t count)
{
    if (count == m_count)
        return;
    const std::size_t previous = m_count;
    m_count = count;
    emit countChanged(count, previous, internalSignal());
}
