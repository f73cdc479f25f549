#include "connection/login/kivloginlisteners.h"

#include "connection/login/kivabstractloginmanager.h"
#include "connection/login/kivloginhandler.h"

KivLoginConnectionListener::KivLoginConnectionListener(KivLoginHandler *handler, QObject *parent)
    : KivConnectionListener(parent)
    , m_handler(handler)
{
    connect(handler, &KivLoginHandler::connected, this, [this] { emit connected(internalSignal()); });
    connect(handler, &KivLoginHandler::disconnected, this,
            [this](KivDisconnectReason reason) { emit disconnected(reason, internalSignal()); });
}

bool KivLoginConnectionListener::isConnected() const
{
    return m_handler && m_handler->isConnected();
}

KivLoginConnectionLostListener::KivLoginConnectionLostListener(KivAbstractLoginManager *manager, QObject *parent)
    : KivConnectionLostListener(parent)
    , m_manager(manager)
{
    connect(manager, &KivAbstractLoginManager::loggedIn, this,
            [this] { invalidate(KivConnectionLostChangeReason::Relogin); });
    connect(manager, &KivAbstractLoginManager::loggedOut, this, [this](LogoutReason reason) {
        setConnectionLost(reason == LogoutReason::ConnectionLost, KivConnectionLostChangeReason::Normal);
    });
}

bool KivLoginConnectionLostListener::isConnectionLost() const
{
    return m_lost;
}

void KivLoginConnectionLostListener::setConnectionLost(bool lost, KivConnectionLostChangeReason reason)
{
    if (lost == m_lost)
        return;
    m_lost = lost;
    emit connectionLostChanged(lost, reason, internalSignal());
    if (lost)
        emit connectionLost(reason, internalSignal());
    else if (m_manager->isLoggedIn())
        emit connectionRestored(reason, internalSignal());
    else
        emit connectionInvalidated(reason, internalSignal());
}

void KivLoginConnectionLostListener::invalidate(KivConnectionLostChangeReason reason)
{
    if (m_lost)
        setConnectionLost(false, reason);
}

KivLoginFailedListener::KivLoginFailedListener(KivAbstractLoginManager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
    connect(manager, &KivAbstractLoginManager::loggedIn, this, [this](const LoginResult &result) {
        if (result.hasError()) {
            m_lastError = LoginError(result.error().message, result.error().code);
            emit loginFailed(*m_lastError);
        } else {
            invalidate();
        }
    });
}

void KivLoginFailedListener::invalidate()
{
    if (!m_lastError)
        return;
    m_lastError.reset();
    emit loginInvalidated();
}

KivLoginAvailability::KivLoginAvailability(QObject *parent)
    : ObjectAvailabilityV2(parent)
{
    ObjectAvailability::setAvailable(true);
}

void KivLoginAvailability::setConnectionLostListener(KivConnectionLostListener *listener)
{
    if (listener == m_connectionLostListener)
        return;
    if (m_connectionLostListener)
        disconnect(m_connectionLostListener, nullptr, this, nullptr);
    m_connectionLostListener = listener;
    if (listener) {
        connect(listener, &QObject::destroyed, this, [this] {
            m_connectionLostListener = nullptr;
            setAvailable();
        });
        connect(listener, &KivConnectionLostListener::connectionLostChanged, this, [this](bool lost) {
            if (lost)
                ObjectAvailability::setAvailable(false);
            else
                setAvailable();
        });
    }
    setAvailable();
}

void KivLoginAvailability::setLoginFailedListener(KivLoginFailedListener *listener)
{
    if (listener == m_loginFailedListener)
        return;
    if (m_loginFailedListener)
        disconnect(m_loginFailedListener, nullptr, this, nullptr);
    m_loginFailedListener = listener;
    if (listener) {
        connect(listener, &QObject::destroyed, this, [this] { setLoginFailedListener(nullptr); });
        connect(listener, &KivLoginFailedListener::loginFailed, this,
                [this] { ObjectAvailability::setAvailable(false); });
        connect(listener, &KivLoginFailedListener::loginInvalidated, this, [this] { setAvailable(); });
    }
    setAvailable();
}

bool KivLoginAvailability::getAvailable() const
{
    if (m_connectionLostListener && m_connectionLostListener->isConnectionLost())
        return false;
    if (m_loginFailedListener)
        return !m_loginFailedListener->lastError().has_value();
    return true;
}
