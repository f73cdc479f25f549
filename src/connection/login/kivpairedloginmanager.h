#pragma once

#include "connection/login/kivloginmanager.h"

class KivLoginFailedListener;
class KivPairedLoginManagerPrivate;
class KivRegularLoginManager;

// The background login (LoginType Paired) to the other node of a redundant
// PBX pair, over a protocol facade of its own. It logs in only while the
// regular login is up; the regular manager logs it out whenever the regular
// login starts or ends and aborts it with the regular login. A failed login
// is retried by its own re-login handler: after a refusal for lack of a
// link once the node answers again (probed every 30 s), after any other
// refusal 60 s later. GUI thread.
class KivPairedLoginManager : public KivLoginManager
{
    Q_OBJECT

public:
    // Registers itself with `regular` (not owned).
    KivPairedLoginManager(KivRegularLoginManager *regular, CstaWrapper *wrapper, QObject *parent = nullptr);
    // Leaves the regular manager (which logs this one out) first.
    ~KivPairedLoginManager() override;

    // False, with a warning and nothing sent, unless the regular login is up.
    bool login(const LoginDetails &details) override;
    // While not logged in, a pending retry is dropped first.
    void logout(std::optional<LogoutReason> reason = std::nullopt) override;
    void abort(std::optional<LogoutReason> reason = std::nullopt) override;

    // Null once the regular manager is gone.
    KivRegularLoginManager *regularManager() const;
    KivLoginFailedListener *loginFailedListener() const;

private:
    friend class KivRegularLoginManager;
    // Called by the regular manager's destructor.
    void releaseRegularManager();
    KivPairedLoginManagerPrivate *dd() const;
};
