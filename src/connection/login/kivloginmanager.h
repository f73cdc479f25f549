#pragma once

#include "connection/login/kivabstractloginmanager.h"

#include <memory>

class CstaWrapper;
class KivLoginHandler;
class KivLoginManagerPrivate;
class KivReloginHandler;

// The common part of the login managers: owns the login state machine and
// builds around it the connection listener, the connection-lost listener and
// the automatic re-login, which starts whenever the link is reported lost.
// The concrete managers implement login() with their login type. GUI
// thread.
class KivLoginManager : public KivAbstractLoginManager
{
    Q_OBJECT

public:
    ~KivLoginManager() override;

    const LoginDetails &loginDetails() const override;
    std::optional<LoginResult> loginResult() const override;
    bool isLoggedIn() const override;
    // Logged in: the reason is reported in place of Normal when the login
    // ends. Otherwise only a connection-lost state is ended.
    void logout(std::optional<LogoutReason> reason = std::nullopt) override;
    // As logout, then the link is closed at once.
    void abort(std::optional<LogoutReason> reason = std::nullopt) override;
    CSTACallbacksConnector *callbacksConnector() const override;
    KivConnectionListener *connectionListener() const override;
    KivConnectionLostListener *connectionLostListener() const override;

    KivLoginHandler *loginHandler() const;
    KivReloginHandler *reloginHandler() const;

protected:
    // Takes the private part (owned from now on) and sets it up.
    KivLoginManager(KivLoginManagerPrivate *d, QObject *parent);

    std::unique_ptr<KivLoginManagerPrivate> d_ptr;

private:
    friend class KivLoginManagerPrivate;
};
