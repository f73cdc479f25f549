#pragma once

// Waits, running the event loop, until the call model holds the call in the
// state, as the session's events arrive queued.

#include "data/calls/callmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

inline bool waitForCallState(const CallModel *calls, const QString &callId, CallState state, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const CallInfo *call = calls->getItem(callId);
        if (call && call->state == state)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}
