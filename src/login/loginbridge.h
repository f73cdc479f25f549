#pragma once

#include "connection/login/logintypes.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class LoginManager;

// Where the login pages and the login window hand the user's answers: each
// call goes to the login manager (none set: nothing happens). Relays the
// manager's signals. Process-wide (bridge type 11), created on first use
// with no parent. GUI thread.
class LoginBridge : public QObject
{
    Q_OBJECT
public:
    static LoginBridge *instance();

    // Not owned; null detaches.
    void setLoginManager(LoginManager *manager);
    LoginManager *loginManager() const;
    bool isLoggedIn() const;

public slots:
    // A login the user asked for; the details are kept as the last login once
    // it succeeds.
    void login(const LoginDetails &details);
    void forcedRelogin();
    void rejectRelogin();
    void abortLogin();
    void logout();
    void agentLogin(const QSet<QString> &roleIds);
    void selectLocation(const QString &locationId);

signals:
    void loggedIn();
    void loggedOut();

private:
    explicit LoginBridge(QObject *parent = nullptr);

    QPointer<LoginManager> manager;
};
