#pragma once

#include "connection/login/logintypes.h"

#include "core/readyqobject.h"

#include <functional>
#include <memory>

class KivFailoverListener;
class KivLoginAvailability;
class KivPairedLoginManager;
class KivRegularLoginManager;

// Failover between the nodes of a redundant PBX pair. Keeps a background
// login to the paired node that the regular login names (over a protocol
// facade of its own, with the same TLS checks as every PBX link), remembers
// that node in the login profile, and moves the regular login there when
// the paired node commands it or the user chooses to. Ready while the
// background login is up. GUI thread.
class KivFailoverHandler : public ReadyQObject
{
    Q_OBJECT

public:
    // Fills the trusted-device id of login details from their profile;
    // installed once at start-up by the application.
    using TrustedDeviceRestorer = std::function<void(LoginDetails &details)>;
    static void setTrustedDeviceRestorer(const TrustedDeviceRestorer &restorer);

    // `regular` is not owned.
    KivFailoverHandler(KivRegularLoginManager *regular, QObject *parent = nullptr);
    // Ends the background login before its facade goes.
    ~KivFailoverHandler() override;

    // Follows the regular login's paired node; the session installs its
    // callbacks connector into the regular link's table.
    KivFailoverListener *listener() const;
    KivLoginAvailability *availability() const;
    KivPairedLoginManager *pairedManager() const;

    // Moves the regular login to the paired node (forced, the regular login
    // ended with the reason Failover). False while the background login is
    // down, or when the new login cannot start.
    bool switchLogin();
    // After a failed login: the same login on the paired node stored for the
    // profile of `details`. False when the details are incomplete, the
    // background or the regular login is up, no other node is stored, or the
    // login cannot start.
    bool restoreLogin(const LoginDetails &details);

signals:
    void loginWithFailoverAboutToBeInvoked();
    void loginWithFailover(bool successful);

private:
    class Private;
    std::unique_ptr<Private> d;
};
