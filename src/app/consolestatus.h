#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CstaSession;
class KivLoginManager;
class LoginManager;
struct LoginDetails;

// Until the windows exist, tells the user on standard output (and in the
// log) what the program does: connecting, logged in, a lost and restored
// connection, logged out, data loaded, and every error raised for the user.
// One line each, starting with "vesto: ". GUI thread.
class ConsoleStatus : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleStatus(QObject *parent = nullptr);

    // Not owned.
    void setLoginManager(LoginManager *manager);
    void setSession(CstaSession *session);

    // Writes one line; tests read what was said.
    void say(const QString &text);

signals:
    void said(const QString &line);

private:
    void onLoginDetailsRequired(const LoginDetails &details, const QStringList &missing);

    QPointer<LoginManager> m_loginManager;
    // A data load has started and not yet finished. The session also ends
    // its load when it clears its data at a logout: that is no load.
    bool m_loading = false;
};
