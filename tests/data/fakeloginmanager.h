#pragma once

// A login manager that only hands out the details and result a test gives.

#include "connection/login/kivabstractloginmanager.h"

class FakeLoginManager : public KivAbstractLoginManager
{
public:
    const LoginDetails &loginDetails() const override { return details; }
    std::optional<LoginResult> loginResult() const override { return result; }
    bool isLoggedIn() const override { return result && result->isLoggedIn(); }
    bool login(const LoginDetails &) override { return false; }
    void logout(std::optional<LogoutReason>) override {}
    void abort(std::optional<LogoutReason>) override {}
    CSTACallbacksConnector *callbacksConnector() const override { return nullptr; }
    KivConnectionListener *connectionListener() const override { return nullptr; }
    KivConnectionLostListener *connectionLostListener() const override { return nullptr; }

    // A completed login of the user id.
    void loggedInAs(const QString &userId, const QString &extension)
    {
        LoginInfo info;
        info.userId = userId;
        info.extension = extension;
        result = LoginResult(LoginOutcome(info));
    }

    LoginDetails details;
    std::optional<LoginResult> result;
};
