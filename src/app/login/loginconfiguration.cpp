#include "app/login/loginconfiguration.h"

#include "app/base/password/localpassword.h"
#include "app/base/profile/profiledetails.h"
#include "app/base/settings/settingskeys.h"

namespace {

QString loginProfileKey(const LoginDetails &details)
{
    const QString key = ProfileDetails(details.loginName, details.url.host).getKey();
    // Either part empty: the current default profile.
    return key.isEmpty() ? QString() : key;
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

bool LoginProfileConfiguration::isSavePasswordEnabled() const
{
    return value(LoginConfigurationKeys::SavePassword, false).toBool();
}

bool LoginProfileConfiguration::isTrustedDeviceEnabled() const
{
    return value(LoginConfigurationKeys::TrustedDeviceEnabled, false).toBool();
}

QString LoginProfileConfiguration::trustedDeviceID() const
{
    return value(LoginConfigurationKeys::TrustedDeviceID, QString()).toString();
}

namespace LoginTools {

void restorePassword(LoginDetails &details)
{
    const LocalPassword saved(LocalPasswordType::PbxLogin, ProfileDetails(details.loginName, details.url.host));
    details.password = saved.getPassword();
    details.passwordType = LoginPasswordType::Plain;
}

LoginDetails restoreDetails()
{
    const LoginConfiguration last;
    LoginDetails details;
    details.loginName = last.userName();
    details.url = StrongShortUrl(last.host(), DefaultKivPort);
    if (details.loginName.isEmpty() || details.url.host.isEmpty())
        return details;
    const LoginProfileConfiguration profile(details);
    details.loginMode = profile.loginMode();
    if (profile.isSavePasswordEnabled()) {
        details.options |= LoginOption::SavePassword;
        if (details.loginMode == LoginMode::Password)
            restorePassword(details);
    }
    if (profile.isTrustedDeviceEnabled())
        details.trustedDeviceId = profile.trustedDeviceID();
    return details;
}

bool isSilentLoginEnabled(const LoginDetails &details)
{
    const LoginProfileConfiguration profile(details);
    return profile.value(cSilentLogin, false).toBool();
}

} // namespace LoginTools
