#include "core/readycounttracker.h"

ReadyCountTracker::ReadyCountTracker(QObject *parent)
    : ReadyQObject(parent)
{
}

ReadyCountTracker::~ReadyCountTracker() = default;

AbstractCountTracker *ReadyCountTracker::countTracker() const
{
    return m_countTracker;
}

void ReadyCountTracker::setCountTracker(AbstractCountTracker *tracker)
{
    if (tracker == m_currentTracker)
        return;
    if (m_countTracker)
        disconnect(m_countTracker, nullptr, this, nullptr);
    m_currentTracker = tracker;
    m_countTracker = tracker;
    if (tracker) {
        connect(tracker, &QObject::destroyed, this, [this] { setCountTracker(nullptr); });
        connect(tracker, &AbstractCountTracker::countChanged, this,
                [this](std::size_t count) { setReady(count); });
    }
    setReady();
}

std::size_t ReadyCountTracker::getCount() const
{
    return m_countTracker ? m_countTracker->count() : 0;
}

void ReadyCountTracker::setReady(std::size_t count)
{
    ReadyObject::setReady(getReady(count));
}

void ReadyCountTracker::setReady()
{
    setReady(getCount());
}
