#pragma once

// A logged-in session under a data hub, against the test PBX peer: waits for
// a call's state in the hub's call model and ends every call between tests.

#include "../session/sessionfixture.h"

#include "callstatewait.h"

#include "data/calls/callmodel.h"

#include <QtTest>

class HubFixture : public SessionTest::SessionFixture
{
protected:
    bool waitForState(const QString &callId, CallState state) { return waitForCallState(m_calls, callId, state); }

    // Every call ends, so that the next test starts without calls.
    void clearCalls()
    {
        for (const CallInfo &call : m_session->calls())
            m_peer->pushEvent(SessionTest::clearedEvent(call.id.toStdString(), SessionTest::Extension));
        QTRY_COMPARE_WITH_TIMEOUT(m_calls->rowCount(), 0, 10000);
    }

    CallModel *m_calls = nullptr; // the hub's
};
