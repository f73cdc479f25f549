#pragma once

#include "connection/login/kivloginmanager.h"

#include <optional>

class KivLoginConnectionListener;
class KivLoginConnectionLostListener;

// The state of a login manager; the concrete managers derive from it and
// override the reactions. GUI thread.
class KivLoginManagerPrivate
{
public:
    explicit KivLoginManagerPrivate(CstaWrapper *wrapper);
    virtual ~KivLoginManagerPrivate();

    void initialize();
    bool login(LoginType type, const LoginDetails &details);
    void invalidateConnectionLost(std::optional<LogoutReason> reason);

    virtual void loginAboutToBeInvoked();
    virtual void loggedIn(const LoginResult &result);
    virtual void logoutAboutToBeInvoked();
    virtual void loggedOut(LogoutReason reason);

    CstaWrapper *wrapper = nullptr; // not owned
    KivLoginConnectionListener *connectionListener = nullptr;         // child of the owner
    KivLoginConnectionLostListener *connectionLostListener = nullptr; // child of the owner
    KivReloginHandler *reloginHandler = nullptr;                      // child of the owner
    std::optional<LogoutReason> pendingLogoutReason;
    KivLoginHandler *loginHandler = nullptr; // child of the owner
    KivLoginManager *owner = nullptr;
};
