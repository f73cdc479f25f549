#include "login/loginconfiguration.h"

#include "app/base/profile/profiledetails.h"

namespace {

QString loginProfileKey(const LoginDetails &details)
{
    const QString key = ProfileDetails(details.loginName, details.url.host).getKey();
    // Either part empty: the current default profile (a null key).
    return key.isEmpty() ? QString() : key;
}

void putFirst(Settings &settings, const QString &key, const QString &entry)
{
    if (entry.isEmpty())
        return;
    QStringList list = settings.value(key, QStringList()).toStringList();
    list.removeAll(entry);
    list.prepend(entry);
    while (list.size() > LoginConfigurationKeys::MaxHistory)
        list.removeLast();
    settings.setValue(key, list);
}

void removeEntry(Settings &settings, const QString &historyKey, const QString &lastKey, const QString &entry)
{
    QStringList list = settings.value(historyKey, QStringList()).toStringList();
    list.removeAll(entry);
    settings.setValue(historyKey, list);
    if (settings.value(lastKey, QString()).toString() == entry)
        settings.remove(lastKey);
}

} // namespace

LoginConfiguration::LoginConfiguration()
    : Settings(Settings::ApplicationScope)
{
}

QString LoginConfiguration::userName() const
{
    return value(LoginConfigurationKeys::UserName, QString()).toString();
}

void LoginConfiguration::setUserName(const QString &userName)
{
    setValue(LoginConfigurationKeys::UserName, userName);
}

QString LoginConfiguration::host() const
{
    return value(LoginConfigurationKeys::Host, QString()).toString();
}

void LoginConfiguration::setHost(const QString &host)
{
    setValue(LoginConfigurationKeys::Host, host);
}

QStringList LoginConfiguration::userNameHistory() const
{
    return value(LoginConfigurationKeys::UserNameHistory, QStringList()).toStringList();
}

QStringList LoginConfiguration::hostHistory() const
{
    return value(LoginConfigurationKeys::HostHistory, QStringList()).toStringList();
}

void LoginConfiguration::addUserNameHistory(const QString &userName)
{
    putFirst(*this, LoginConfigurationKeys::UserNameHistory, userName);
}

void LoginConfiguration::addHostHistory(const QString &host)
{
    putFirst(*this, LoginConfigurationKeys::HostHistory, host);
}

void LoginConfiguration::removeUserName(const QString &userName)
{
    removeEntry(*this, LoginConfigurationKeys::UserNameHistory, LoginConfigurationKeys::UserName, userName);
}

void LoginConfiguration::removeHost(const QString &host)
{
    removeEntry(*this, LoginConfigurationKeys::HostHistory, LoginConfigurationKeys::Host, host);
}

LoginProfileConfiguration::LoginProfileConfiguration(const LoginDetails &details)
    : Settings(loginProfileKey(details))
{
}

LoginMode LoginProfileConfiguration::loginMode() const
{
    if (!contains(LoginConfigurationKeys::Mode))
        return LoginMode::SSOSAML;
    return StringConverter<LoginMode>::fromString(value(LoginConfigurationKeys::Mode, QString()).toString());
}

void LoginProfileConfiguration::setLoginMode(LoginMode mode)
{
    setValue(LoginConfigurationKeys::Mode, StringConverter<LoginMode>::toString(mode));
}

bool LoginProfileConfiguration::isSavePasswordEnabled() const
{
    return value(LoginConfigurationKeys::SavePassword, false).toBool();
}

void LoginProfileConfiguration::setSavePasswordEnabled(bool enabled)
{
    setValue(LoginConfigurationKeys::SavePassword, enabled);
}

bool LoginProfileConfiguration::isEmbeddedSSOLoginEnabled() const
{
    return false;
}

bool LoginProfileConfiguration::isTrustedDeviceEnabled() const
{
    return value(LoginConfigurationKeys::TrustedDeviceEnabled, false).toBool();
}

void LoginProfileConfiguration::setTrustedDeviceEnabled(bool enabled)
{
    setValue(LoginConfigurationKeys::TrustedDeviceEnabled, enabled);
}

QString LoginProfileConfiguration::trustedDeviceID() const
{
    return value(LoginConfigurationKeys::TrustedDeviceID, QString()).toString();
}

void LoginProfileConfiguration::setTrustedDeviceID(const QString &id)
{
    setValue(LoginConfigurationKeys::TrustedDeviceID, id);
}

void LoginProfileConfiguration::removeTrustedDeviceID()
{
    remove(LoginConfigurationKeys::TrustedDeviceID);
}
