#include "core/remainingtimer.h"

#include <QTimerEvent>

#include <algorithm>

using std::chrono::milliseconds;

RemainingTimer::RemainingTimer(QObject *parent)
    : QObject(parent)
{
}

RemainingTimer::~RemainingTimer()
{
    stop();
}

void RemainingTimer::setInterval(milliseconds interval)
{
    interval = std::max(interval, milliseconds(0));
    if (interval == m_interval)
        return;
    m_interval = interval;
    stop();
}

void RemainingTimer::setTimeout(milliseconds timeout)
{
    timeout = std::max(timeout, milliseconds(0));
    if (timeout == m_timeout)
        return;
    m_timeout = timeout;
    stop();
}

void RemainingTimer::setTimerType(Qt::TimerType type)
{
    m_timerType = type;
}

void RemainingTimer::start(milliseconds timeout)
{
    m_timeout = std::max(timeout, milliseconds(0));
    start();
}

void RemainingTimer::start()
{
    stop();
    if (m_timeout < milliseconds(1))
        return;
    const milliseconds period =
        (m_interval >= milliseconds(1) && m_interval < m_timeout) ? m_interval : m_timeout;
    m_timer.start(int(period.count()), m_timerType, this);
    m_remaining = m_timeout;
    emit remainingTimeChanged(m_remaining);
}

void RemainingTimer::stop()
{
    m_timer.stop();
    m_remaining = milliseconds(0);
}

bool RemainingTimer::isActive() const
{
    return m_timer.isActive();
}

void RemainingTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (m_interval > milliseconds(0)) {
        m_remaining -= m_interval;
        if (m_remaining > milliseconds(0)) {
            // Let the last tick fall exactly on the end.
            if (m_remaining < m_interval)
                m_timer.start(int(m_remaining.count()), m_timerType, this);
            emit remainingTimeChanged(m_remaining);
            return;
        }
    }
    m_timer.stop();
    m_remaining = milliseconds(0);
    emit remainingTimeChanged(m_remaining);
}
