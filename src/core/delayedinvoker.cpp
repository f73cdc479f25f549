#include "core/delayedinvoker.h"

#include <QTimerEvent>

#include <algorithm>
#include <limits>

DelayedInvoker::DelayedInvoker(std::function<void()> function, QObject *parent)
    : QObject(parent)
    , m_function(std::move(function))
{
}

DelayedInvoker::~DelayedInvoker()
{
    m_timer.stop();
}

std::chrono::milliseconds DelayedInvoker::delay() const
{
    return m_delay;
}

void DelayedInvoker::setDelay(std::chrono::milliseconds delay)
{
    m_delay = delay;
}

std::chrono::milliseconds DelayedInvoker::maximumDelay() const
{
    return m_maximumDelay;
}

void DelayedInvoker::setMaximumDelay(std::chrono::milliseconds delay)
{
    m_maximumDelay = delay;
}

void DelayedInvoker::invoke()
{
    if (!m_function)
        return;
    if (!m_timer.isActive())
        start(m_delay);
    else
        start(m_maximumDelay > m_delay ? m_maximumDelay : m_delay);
}

void DelayedInvoker::invokeWithMaximumDelay()
{
    if (!m_function)
        return;
    start(std::max(m_delay, m_maximumDelay));
}

void DelayedInvoker::cancel()
{
    m_timer.stop();
}

bool DelayedInvoker::isPending() const
{
    return m_timer.isActive();
}

void DelayedInvoker::setFunction(std::function<void()> function)
{
    m_timer.stop();
    m_function = std::move(function);
}

void DelayedInvoker::start(std::chrono::milliseconds delay)
{
    const auto ms = std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, std::numeric_limits<int>::max());
    m_timer.start(int(ms), this);
}

void DelayedInvoker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_timer.stop();
    if (m_function) {
        const std::function<void()> function = m_function; // it may replace itself
        function();
    }
}
