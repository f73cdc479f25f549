#pragma once

#include "core/asyncoperationlaunchdeferredprocess.h"

#include <QBasicTimer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <limits>

// Deferred work that launches when its timer fires (a delay of 0 means the
// next turn of the event loop), with the launch stored in its reply.
template<typename T, typename E>
class AsyncOperationLaunchDelayProcess : public AsyncOperationLaunchDeferredProcess<T, E>
{
    using Base = AsyncOperationLaunchDeferredProcess<T, E>;

public:
    using Base::Base;

    // Starts the timer; launches at once when no timer can run here (no
    // event dispatcher in this thread).
    void start(std::chrono::milliseconds delay)
    {
        const auto ms = std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, std::numeric_limits<int>::max());
        m_timer.start(int(ms), this);
        if (!m_timer.isActive())
            launch(this->m_reply.launch());
    }

    void launch(AsyncOperationLaunch launch) override
    {
        m_timer.stop();
        Base::launch(launch);
    }

    void cancel() override
    {
        m_timer.stop();
        Base::cancel();
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId()) {
            Base::timerEvent(event);
            return;
        }
        launch(this->m_reply.launch());
    }

private:
    QBasicTimer m_timer;
};
