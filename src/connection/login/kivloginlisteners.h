#pragma once

#include "connection/login/kivconnectionlistener.h"
#include "connection/login/loginresult.h"

#include "core/objectavailabilityv2.h"

#include <QPointer>

#include <optional>

class KivAbstractLoginManager;
class KivLoginHandler;

// The link state of a login handler. GUI thread.
class KivLoginConnectionListener : public KivConnectionListener
{
    Q_OBJECT

public:
    KivLoginConnectionListener(KivLoginHandler *handler, QObject *parent = nullptr);

    bool isConnected() const override;

private:
    QPointer<KivLoginHandler> m_handler; // not owned; goes before this listener
};

// Follows a login manager: lost after loggedOut(ConnectionLost); the state
// ends with the next result, a logout for another reason, or invalidate().
// GUI thread.
class KivLoginConnectionLostListener : public KivConnectionLostListener
{
    Q_OBJECT

public:
    KivLoginConnectionLostListener(KivAbstractLoginManager *manager, QObject *parent = nullptr);

    bool isConnectionLost() const override;
    void setConnectionLost(bool lost, KivConnectionLostChangeReason reason);
    void invalidate(KivConnectionLostChangeReason reason) override;

private:
    bool m_lost = false;
    KivAbstractLoginManager *m_manager; // not owned
};

// Turns the results of a login manager into a login-failed state. GUI
// thread.
class KivLoginFailedListener : public QObject
{
    Q_OBJECT

public:
    KivLoginFailedListener(KivAbstractLoginManager *manager, QObject *parent = nullptr);

    const std::optional<LoginError> &lastError() const { return m_lastError; }
    void invalidate();

signals:
    void loginFailed(const LoginError &error);
    void loginInvalidated();

private:
    std::optional<LoginError> m_lastError;
    KivAbstractLoginManager *m_manager; // not owned
};

// False while the link is lost or a login error stands. GUI thread.
class KivLoginAvailability : public ObjectAvailabilityV2
{
    Q_OBJECT

public:
    explicit KivLoginAvailability(QObject *parent = nullptr);

    KivConnectionLostListener *connectionLostListener() const { return m_connectionLostListener; }
    void setConnectionLostListener(KivConnectionLostListener *listener);
    KivLoginFailedListener *loginFailedListener() const { return m_loginFailedListener; }
    void setLoginFailedListener(KivLoginFailedListener *listener);

protected:
    bool getAvailable() const override;

private:
    KivConnectionLostListener *m_connectionLostListener = nullptr; // not owned
    KivLoginFailedListener *m_loginFailedListener = nullptr;       // not owned
};
