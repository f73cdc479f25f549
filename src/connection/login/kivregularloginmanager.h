#pragma once

#include "connection/login/kivloginmanager.h"

class KivPairedLoginManager;
class KivRegularLoginManagerPrivate;
class LocalSession;

// The login the user works in (LoginType Regular). Adds to the login
// manager: the local session lock per user and host (shared with the other
// running instances), user-visible login, connection and forced-logout
// errors through the error bridge, clearing of earlier errors when a
// new attempt starts, and logging the paired login out whenever this login
// starts, ends or is aborted. GUI thread.
class KivRegularLoginManager : public KivLoginManager
{
    Q_OBJECT

public:
    KivRegularLoginManager(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivRegularLoginManager() override;

    // False when the key is empty, the lock is held by another instance, or
    // the login handler refuses.
    bool login(const LoginDetails &details) override;
    void logout(std::optional<LogoutReason> reason = std::nullopt) override;
    void abort(std::optional<LogoutReason> reason = std::nullopt) override;

    // The background login of the failover handler (not owned): it
    // registers itself and leaves before it goes; a manager replaced or
    // left is logged out.
    KivPairedLoginManager *pairedManager() const;
    void setPairedManager(KivPairedLoginManager *manager);

    // The lock of the current login (a child of the manager).
    LocalSession *localSession() const;

protected:
    KivRegularLoginManager(KivRegularLoginManagerPrivate *d, QObject *parent);

private:
    KivRegularLoginManagerPrivate *dd() const;
};
