#pragma once

#include "connection/login/loginresult.h"

#include <QObject>

#include <optional>

class CSTACallbacksConnector;
class KivConnectionListener;
class KivConnectionLostListener;

// The login as the session, the web token holder and the login window see
// it. loggedIn carries every login result, successful or not; loggedOut
// comes only for a login that had completed. GUI thread.
class KivAbstractLoginManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~KivAbstractLoginManager() override = default;

    virtual const LoginDetails &loginDetails() const = 0;
    virtual std::optional<LoginResult> loginResult() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual bool login(const LoginDetails &details) = 0;
    virtual void logout(std::optional<LogoutReason> reason = std::nullopt) = 0;
    virtual void abort(std::optional<LogoutReason> reason = std::nullopt) = 0;
    virtual CSTACallbacksConnector *callbacksConnector() const = 0;
    virtual KivConnectionListener *connectionListener() const = 0;
    virtual KivConnectionLostListener *connectionLostListener() const = 0;

signals:
    void loggedIn(const LoginResult &result);
    void logoutAboutToBeInvoked();
    void loggedOut(LogoutReason reason);
};
