#pragma once

#include <QObject>

class KivAbstractLoginManager;
class LoginResult;

// Whether the user's working login has landed on a node other than the home
// node (residency Foreign or Failover), for the user interface. GUI thread.
class KivRedundantSystemLoginListener : public QObject
{
    Q_OBJECT

public:
    explicit KivRedundantSystemLoginListener(QObject *parent = nullptr);

    bool isLoggedIn() const { return m_loggedIn; }
    KivAbstractLoginManager *loginManager() const { return m_manager; }
    // Follows `manager` (not owned; forgotten when destroyed); null stops.
    void setLoginManager(KivAbstractLoginManager *manager);
    void setLoggedIn(bool loggedIn);

signals:
    void loggedInChanged(bool loggedIn);

private:
    static bool isAway(const LoginResult &result);

    bool m_loggedIn = false;
    KivAbstractLoginManager *m_manager = nullptr; // not owned
};
