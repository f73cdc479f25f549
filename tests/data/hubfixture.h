#pragma once

// A logged-in session under a data hub, against the test PBX peer and the
// web test server (address book and profiles): waits for a call's state in
// the hub's call model and ends every call between tests.

#include "../session/sessionfixture.h"

#include "callstatewait.h"
#include "fakesoftphone.h"
#include "userpbxfixture.h"

#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "support/httpstestserver.h"

#include <QtTest>

#include <memory>

class HubFixture : public SessionTest::SessionFixture
{
protected:
    // The peer serves the directory `book` and the profiles; the hub runs over
    // the session with an inactive softphone.
    bool createHub(const std::vector<UserPbx::Entry> &book)
    {
        if (!startPeer())
            return false;
        scriptPeer();
        m_book = std::make_unique<UserPbx::AddressBook>(m_peer.get());
        m_book->serve(book);
        if (!UserPbx::serveProfiles(m_web))
            return false;
        createSession();
        m_phone = std::make_unique<FakeSoftPhone>();
        m_phone->active = false;
        m_hub = std::make_unique<DataManager>(m_session.get(), m_phone.get());
        m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        return m_calls != nullptr;
    }

    // Logs in under `name` and this process's id (the login is locked per
    // user and host on this computer), waits for the data and binds the desk
    // phone.
    bool logInHub(const QString &name)
    {
        LoginDetails login = details();
        login.loginName = name + QString::number(QCoreApplication::applicationPid());
        return m_session->loginManager()->login(login) && waitFor("dataLoadFinished") && bindDesk();
    }

    void destroyHub()
    {
        m_hub.reset();
        m_session.reset();
        stopPeer();
    }

    bool waitForState(const QString &callId, CallState state) { return waitForCallState(m_calls, callId, state); }

    // Every call ends, so that the next test starts without calls.
    void clearCalls()
    {
        for (const CallInfo &call : m_session->calls())
            m_peer->pushEvent(SessionTest::clearedEvent(call.id.toStdString(), SessionTest::Extension));
        QTRY_COMPARE_WITH_TIMEOUT(m_calls->rowCount(), 0, 10000);
    }

    std::unique_ptr<FakeSoftPhone> m_phone;
    std::unique_ptr<DataManager> m_hub;
    std::unique_ptr<UserPbx::AddressBook> m_book;
    VestoTest::HttpsTestServer m_web;
    CallModel *m_calls = nullptr; // the hub's
};
