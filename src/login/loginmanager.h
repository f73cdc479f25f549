#pragma once

#include "login/logininputdetails.h"

#include <QObject>
#include <QSet>

#include "session/agentrole.h"

class CstaSession;
class DataManager;
class KivAbstractLoginManager;
class LoginManagerPrivate;
class LoginResult;

namespace LoginAgentStep {
// The agent roles to log in to after the PBX login, and whether they are
// chosen without asking: every role for "[all]" in the input, the named
// roles of the input, else the last login's roles (history), asked unless
// silent; the roles the PBX reports as logged in are always added. No roles:
// nothing to ask.
QPair<bool, QSet<QString>> resolveAgentLogin(const AgentRoles &roles, const LoginInputDetails &input, bool silent,
                                             const QStringList &history);
} // namespace LoginAgentStep

// The front end of the login: decides when the PBX login starts and with
// which details, what the login window shows meanwhile, how each login error
// is answered, which agent roles and location the user takes after the PBX
// login, and when the main window opens (all three login steps done and the
// data hub ready). Runs the user's logout. Builds no widgets: pages through
// the login UI bridge, windows through the window bridge, errors through the
// error bridge; answers come through the login bridge. One per process,
// created by the main centre. GUI thread.
class LoginManager : public QObject
{
    Q_OBJECT

public:
    // The login steps done (stateFlags).
    enum LoginStateFlag : quint32 {
        LoggedIn = 1,
        AgentLoggedIn = 2,
        LocationSelected = 4,
        AllDone = 7,
    };

    explicit LoginManager(QObject *parent = nullptr);
    ~LoginManager() override;

    // Not owned; each ignores the object already set.
    void setCstaSession(CstaSession *session);
    void setLoginManager(KivAbstractLoginManager *manager);
    KivAbstractLoginManager *kivLoginManager() const;
    // Set once; looks up the window, login UI, error and login bridges in the
    // process-wide bridge registry.
    void setDataManager(DataManager *manager);
    // The data hub's readiness (its data loaded after a login): the main
    // window opens only while it is true. The hub reports no readiness of
    // its own yet, so the main centre feeds the session's data load here.
    void setDataReady(bool ready);
    bool isDataReady() const;

    // Start-up login: without details the last saved login (silently when
    // remembered and allowed); usable details log in at once; anything else
    // opens the login page.
    void login(const LoginInputDetails &input);
    // A login with explicit details; saveDetails keeps them as the last login
    // once it succeeds.
    void login(const LoginDetails &details, bool saveDetails);
    void relogin();
    void forcedRelogin();
    void rejectRelogin();
    void abortLogin();
    void logout();
    // While the link to the PBX is lost: gives the login up and returns to
    // the login page, to log in to another system.
    void changeHostOnConnectionLost();
    // The user's choices of the agent role and location step.
    void agentLogin(const QSet<QString> &roleIds);
    void selectLocation(const QString &locationId);

    bool isLoggedIn() const;
    quint32 stateFlags() const;
    const LoginInputDetails &inputDetails() const;
    const LoginDetails &currentDetails() const;

signals:
    void loggedIn();
    void loggedOut();
    // The login page opened for details that cannot log in (the missing
    // parts are named; empty when the PBX login did not start).
    void loginDetailsRequired(const LoginDetails &details, const QStringList &missing);
    // The main window was asked for: every login step is done.
    void loginCompleted();

private:
    friend class LoginManagerPrivate;
    LoginManagerPrivate *d;
};
