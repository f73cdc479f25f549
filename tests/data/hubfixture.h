#pragma once

// A logged-in session under a data hub, against the test PBX peer: waits for
// a call's state in the hub's call model and ends every call between tests.

#include "../session/sessionfixture.h"

#include "data/calls/callmodel.h"

#include <QElapsedTimer>
#include <QtTest>

class HubFixture : public SessionTest::SessionFixture
{
protected:
    bool waitForState(const QString &callId, CallState state)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            const CallInfo *call = m_calls->getItem(callId);
            if (call && call->state == state)
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return false;
    }

    // Every call ends, so that the next test starts without calls.
    void clearCalls()
    {
        for (const CallInfo &call : m_session->calls())
            m_peer->pushEvent(SessionTest::clearedEvent(call.id.toStdString(), SessionTest::Extension));
        QTRY_COMPARE_WITH_TIMEOUT(m_calls->rowCount(), 0, 10000);
    }

    CallModel *m_calls = nullptr; // the hub's
};
