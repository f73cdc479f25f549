#include "core/countableobject.h"

#include "core/countableobjecttracker.h"

#include <algorithm>

CountableObject::CountableObject() = default;

CountableObject::~CountableObject()
{
    while (!m_trackers.empty()) {
        CountableObjectTracker *tracker = m_trackers.front();
        m_trackers.erase(m_trackers.begin());
        tracker->setCountableObject(nullptr);
    }
}

void CountableObject::installCountTracker(CountableObjectTracker *tracker)
{
    if (!tracker || std::find(m_trackers.cbegin(), m_trackers.cend(), tracker) != m_trackers.cend())
        return;
    tracker->removeFromCountableObject();
    m_trackers.push_back(tracker);
    tracker->setCountableObject(this);
}

void CountableObject::removeCountTracker(CountableObjectTracker *tracker)
{
    const auto it = std::find(m_trackers.begin(), m_trackers.end(), tracker);
    if (it == m_trackers.end())
        return;
    m_trackers.erase(it);
    tracker->setCountableObject(nullptr);
}

const std::vector<CountableObjectTracker *> &CountableObject::countTrackers() const
{
    return m_trackers;
}

void CountableObject::setCount()
{
    if (m_trackers.empty())
        return;
    const std::size_t n = count();
    const std::vector<CountableObjectTracker *> trackers = m_trackers;
    for (CountableObjectTracker *tracker : trackers)
        tracker->setCount(n);
}
