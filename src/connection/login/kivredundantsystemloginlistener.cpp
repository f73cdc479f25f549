#include "connection/login/kivredundantsystemloginlistener.h"

#include "connection/login/kivabstractloginmanager.h"

KivRedundantSystemLoginListener::KivRedundantSystemLoginListener(QObject *parent)
    : QObject(parent)
{
}

bool KivRedundantSystemLoginListener::isAway(const LoginResult &result)
{
    return result.isLoggedIn() && result.info().residency != LoginResidency::Home;
}

void KivRedundantSystemLoginListener::setLoginManager(KivAbstractLoginManager *manager)
{
    if (manager == m_manager)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    bool state = false;
    if (manager) {
        const std::optional<LoginResult> result = manager->loginResult();
        state = manager->isLoggedIn() && result && isAway(*result);
        connect(manager, &QObject::destroyed, this, [this] {
            m_manager = nullptr;
            m_loggedIn = false;
        });
        connect(manager, &KivAbstractLoginManager::loggedIn, this,
                [this](const LoginResult &result) { setLoggedIn(isAway(result)); });
        connect(manager, &KivAbstractLoginManager::loggedOut, this, [this] { setLoggedIn(false); });
    }
    setLoggedIn(state);
}

void KivRedundantSystemLoginListener::setLoggedIn(bool loggedIn)
{
    if (loggedIn == m_loggedIn)
        return;
    m_loggedIn = loggedIn;
    emit loggedInChanged(loggedIn);
}
