#include "login/loginuibridge.h"

LoginUIBridge::LoginUIBridge(QObject *parent)
    : QObject(parent)
{
    registerLoginUITypes();
}

LoginUIBridge *LoginUIBridge::instance()
{
    static LoginUIBridge *bridge = new LoginUIBridge;
    return bridge;
}

void LoginUIBridge::reset()
{
    page = LoginPageType::Login;
    data = QVariant();
}

void LoginUIBridge::showPage(LoginPageType type, const QVariant &value)
{
    page = type;
    data = value;
    emit showPageRequested(type, value);
}

void LoginUIBridge::showAlreadyLoggedInDialog()
{
    emit showAlreadyLoggedInDialogRequested();
}

void LoginUIBridge::showSSOAuthenticationWindow(const QString &name, const QUrl &url)
{
    emit showSSOAuthenticationWindowRequested(name, url);
}

void LoginUIBridge::hideSSOAuthenticationWindow()
{
    emit hideSSOAuthenticationWindowRequested();
}
