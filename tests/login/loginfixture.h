#pragma once

// The PBX login as the login front end sees it, and the process-wide
// bridges registered as the main centre registers them.

#include "connection/login/kivabstractloginmanager.h"
#include "connection/login/kivconnectionlistener.h"
#include "data/hub/globalaccess.h"
#include "app/base/error/errorbridge.h"
#include "login/loginbridge.h"
#include "login/loginuibridge.h"
#include "ui/windows/windowbridge.h"

#include <QList>

namespace LoginTest {

// A lost link as the test tells it.
class TestConnectionLostListener : public KivConnectionLostListener
{
public:
    bool isConnectionLost() const override { return lost; }
    void invalidate(KivConnectionLostChangeReason) override {}

    void lose()
    {
        lost = true;
        emit connectionLost(KivConnectionLostChangeReason::Normal, internalSignal());
    }
    void restore()
    {
        lost = false;
        emit connectionRestored(KivConnectionLostChangeReason::Relogin, internalSignal());
    }
    void giveUp()
    {
        lost = false;
        emit connectionInvalidated(KivConnectionLostChangeReason::Normal, internalSignal());
    }

    bool lost = false;
};

// Records the details it is asked to log in with and reports what the test
// tells it.
class RecordingKivLogin : public KivAbstractLoginManager
{
public:
    const LoginDetails &loginDetails() const override { return m_details; }
    std::optional<LoginResult> loginResult() const override { return std::nullopt; }
    bool isLoggedIn() const override { return false; }
    bool login(const LoginDetails &details) override
    {
        asked.append(details);
        m_details = details;
        return accept;
    }
    void logout(std::optional<LogoutReason>) override { ++logouts; }
    void abort(std::optional<LogoutReason>) override { ++aborts; }
    CSTACallbacksConnector *callbacksConnector() const override { return nullptr; }
    KivConnectionListener *connectionListener() const override { return nullptr; }
    KivConnectionLostListener *connectionLostListener() const override { return lostListener; }

    QList<LoginDetails> asked;
    bool accept = true;
    int logouts = 0;
    int aborts = 0;
    TestConnectionLostListener *lostListener = nullptr; // Not owned.

private:
    LoginDetails m_details;
};

inline void registerBridges()
{
    BridgeGlobalAccess::registerBridge(BridgeType::Window, WindowBridge::instance());
    BridgeGlobalAccess::registerBridge(BridgeType::LoginUI, LoginUIBridge::instance());
    BridgeGlobalAccess::registerBridge(BridgeType::Error, ErrorBridge::instance());
    BridgeGlobalAccess::registerBridge(BridgeType::Login, LoginBridge::instance());
}

inline LoginDetails details(const QString &name, const QString &password, const QString &host)
{
    LoginDetails value;
    value.loginName = name;
    value.password = password;
    value.url = StrongShortUrl(host, DefaultKivPort);
    return value;
}

inline LoginResult success()
{
    return LoginResult(LoginOutcome(LoginInfo()));
}

} // namespace LoginTest
