#pragma once

#include "app/login/logininputdetails.h"

#include <QObject>
#include <QPointer>

class KivAbstractLoginManager;
class LoginResult;

// The front end of the login: decides when the PBX login starts and with
// which details, and remembers the last login. Until the login window
// exists, what would open it is announced through loginDetailsRequired.
// GUI thread.
class LoginManager : public QObject
{
    Q_OBJECT

public:
    explicit LoginManager(QObject *parent = nullptr);
    ~LoginManager() override;

    // Not owned: the session's regular login manager.
    void setLoginManager(KivAbstractLoginManager *manager);
    KivAbstractLoginManager *kivLoginManager() const;

    // Start-up login: without details the last saved login is used when it
    // holds a saved password and silent login is on; details with a user
    // name, a host and a password log in at once. Anything else asks for
    // the missing details.
    void login(const LoginInputDetails &input);
    // A login with explicit details; saveDetails keeps them as the last
    // login once it succeeds.
    void login(const LoginDetails &details, bool saveDetails);
    void logout();
    void abortLogin();
    bool isLoggedIn() const;

    const LoginInputDetails &inputDetails() const { return m_input; }

signals:
    void loggedIn();
    void loggedOut();
    // The details are not enough to log in; the missing parts are named.
    void loginDetailsRequired(const LoginDetails &details, const QStringList &missing);

private:
    void startLogin(const LoginDetails &details);
    void onLoginResult(const LoginResult &result);
    void onLoggedOut();
    static QStringList missingParts(const LoginDetails &details);

    QPointer<KivAbstractLoginManager> m_manager;
    LoginInputDetails m_input;
    LoginDetails m_current;
    bool m_saveDetailsOnSuccess = false;
    bool m_loggedIn = false;
};
