#include "login/loginbridge.h"

#include "login/loginmanager.h"

LoginBridge::LoginBridge(QObject *parent)
    : QObject(parent)
{
}

LoginBridge *LoginBridge::instance()
{
    static LoginBridge *bridge = new LoginBridge;
    return bridge;
}

void LoginBridge::setLoginManager(LoginManager *value)
{
    if (manager == value)
        return;
    if (manager)
        manager->disconnect(this);
    manager = value;
    if (!value)
        return;
    connect(value, &LoginManager::loggedIn, this, &LoginBridge::loggedIn);
    connect(value, &LoginManager::loggedOut, this, &LoginBridge::loggedOut);
}

LoginManager *LoginBridge::loginManager() const
{
    return manager;
}

bool LoginBridge::isLoggedIn() const
{
    return manager && manager->isLoggedIn();
}

void LoginBridge::login(const LoginDetails &details)
{
    if (manager)
        manager->login(details, true);
}

void LoginBridge::forcedRelogin()
{
    if (manager)
        manager->forcedRelogin();
}

void LoginBridge::rejectRelogin()
{
    if (manager)
        manager->rejectRelogin();
}

void LoginBridge::abortLogin()
{
    if (manager)
        manager->abortLogin();
}

void LoginBridge::logout()
{
    if (manager)
        manager->logout();
}

void LoginBridge::agentLogin(const QSet<QString> &roleIds)
{
    if (manager)
        manager->agentLogin(roleIds);
}

void LoginBridge::selectLocation(const QString &locationId)
{
    if (manager)
        manager->selectLocation(locationId);
}
