#include "login/logintools.h"

#include "login/loginconfiguration.h"

#include "app/base/error/errorbridge.h"
#include "app/base/password/localpassword.h"
#include "app/base/profile/profiledetails.h"

#include <QCoreApplication>

namespace LoginTools {

namespace {

ProfileDetails profileOf(const LoginDetails &details)
{
    return ProfileDetails(details.loginName, details.url.host);
}

QString flagKey(GeneralLoginFlag flag)
{
    return flag == GeneralLoginFlag::SilentLogin ? LoginConfigurationKeys::Silent : LoginConfigurationKeys::AgentSilent;
}

} // namespace

Settings profileSettings(const LoginDetails &details)
{
    const QString key = profileOf(details).getKey();
    return Settings(key.isEmpty() ? QString() : key);
}

bool savePassword(const LoginDetails &details)
{
    const QString password =
        details.passwordType == LoginPasswordType::Plain ? details.password : QString();
    LocalPassword saved(LocalPasswordType::PbxLogin, profileOf(details));
    if (password.isEmpty()) {
        saved.removePassword();
        return true;
    }
    saved.setPassword(password);
    // The keychain layer refuses without a Secret Service and then keeps
    // nothing; read back to know.
    return saved.getPassword() == password;
}

bool savePasswordIfNeeded(const LoginDetails &details)
{
    return details.options.testFlag(LoginOption::SavePassword) ? savePassword(details) : true;
}

void saveOrRemovePassword(const LoginDetails &details)
{
    if (details.options.testFlag(LoginOption::SavePassword) && details.loginMode == LoginMode::Password) {
        if (!savePassword(details)) {
            qWarning("LoginTools::saveOrRemovePassword: the password of profile(%s) could not be saved",
                     qUtf8Printable(profileOf(details).getName()));
            ErrorBridge::instance()->cause(CategoryError(
                QCoreApplication::translate("LoginTools",
                                            "The password could not be remembered: no keychain is available"),
                CategoryErrorType::Login));
        }
        return;
    }
    LocalPassword(LocalPasswordType::PbxLogin, profileOf(details)).removePassword();
}

void saveDetails(const LoginDetails &details)
{
    {
        LoginConfiguration last;
        last.setUserName(details.loginName);
        last.setHost(details.url.host);
    }
    {
        LoginProfileConfiguration profile(details);
        profile.setLoginMode(details.loginMode);
        profile.setSavePasswordEnabled(details.options.testFlag(LoginOption::SavePassword));
    }
    saveOrRemovePassword(details);
}

void saveHistory(const LoginDetails &details)
{
    LoginConfiguration configuration;
    configuration.addUserNameHistory(details.loginName);
    configuration.addHostHistory(details.url.host);
}

void changePassword(LoginDetails &details, const QString &password)
{
    details.password = password;
    details.passwordType = LoginPasswordType::Plain;
    if (details.options.testFlag(LoginOption::SavePassword))
        saveOrRemovePassword(details);
}

void restorePassword(LoginDetails &details)
{
    const LocalPassword saved(LocalPasswordType::PbxLogin, profileOf(details));
    details.password = saved.getPassword();
    details.passwordType = LoginPasswordType::Plain;
}

void restoreTrustedDevice(LoginDetails &details)
{
    const LoginProfileConfiguration profile(details);
    details.trustedDeviceId = profile.isTrustedDeviceEnabled() ? profile.trustedDeviceID() : QString();
}

void restoreProfileDetails(LoginDetails &details)
{
    bool save = false;
    {
        const LoginProfileConfiguration profile(details);
        details.loginMode = profile.loginMode();
        save = profile.isSavePasswordEnabled();
    }
    details.options.setFlag(LoginOption::SavePassword, save);
    if (save && details.loginMode == LoginMode::Password)
        restorePassword(details);
    restoreTrustedDevice(details);
}

LoginDetails restoreDetails(const QString &userName, const QString &host)
{
    LoginDetails details;
    details.loginName = userName;
    details.url = StrongShortUrl(host, DefaultKivPort);
    restoreProfileDetails(details);
    return details;
}

LoginDetails restoreDetails()
{
    const LoginConfiguration last;
    return restoreDetails(last.userName(), last.host());
}

bool isFlagEnabled(GeneralLoginFlag flag)
{
    return isFlagEnabled(Settings(Settings::ProfileScope), flag);
}

bool isFlagEnabled(const Settings &settings, GeneralLoginFlag flag)
{
    return settings.value(flagKey(flag), false).toBool();
}

void setFlagEnabled(GeneralLoginFlag flag, bool enabled)
{
    Settings settings(Settings::ProfileScope);
    setFlagEnabled(settings, flag, enabled);
}

void setFlagEnabled(Settings &settings, GeneralLoginFlag flag, bool enabled)
{
    settings.setValue(flagKey(flag), enabled);
}

LoginMode preferredLoginMode(const QSet<LoginMode> &modes)
{
    for (LoginMode mode : {LoginMode::SSOSAML, LoginMode::Password, LoginMode::LDAP}) {
        if (modes.contains(mode))
            return mode;
    }
    return LoginMode::Password;
}

bool isUsable(const LoginDetails &details)
{
    return !details.loginName.isEmpty() && !details.url.host.isEmpty()
        && (!details.password.isEmpty() || details.loginMode != LoginMode::Password);
}

} // namespace LoginTools
