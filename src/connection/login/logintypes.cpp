#include "connection/login/logintypes.h"

#include "connection/login/loginresult.h"

#include "connection/enumtext.h"

#include <QObject>

using ConnectionTools::enumText;

QString toString(LoginType type)
{
    static const char *const texts[] = {"Regular", "Paired"};
    return enumText(type, texts);
}

QString toString(LoginStatus status)
{
    static const char *const texts[] = {"Unconnected", "Connecting", "Connected", "LoggingIn",
                                        "LoggedIn",    "LoggingOut", "Disconnecting"};
    return enumText(status, texts);
}

QString toString(LoginAuthentication authentication)
{
    static const char *const texts[] = {"PasswordBased", "MFA"};
    return enumText(authentication, texts);
}

QString toString(LoginResidency residency)
{
    static const char *const texts[] = {"Home", "Foreign", "Failover"};
    return enumText(residency, texts);
}

QString toString(LogoutReason reason)
{
    static const char *const texts[] = {"Normal", "Disconnect", "Forced", "ConnectionLost", "Failover", "Other"};
    return enumText(reason, texts);
}

QString StringConverter<LoginMode>::toString(LoginMode mode)
{
    static const char *const texts[] = {"Password", "LDAP", "SSOSAML"};
    return enumText(mode, texts);
}

LoginMode StringConverter<LoginMode>::fromString(const QString &text)
{
    if (text == QLatin1String("LDAP"))
        return LoginMode::LDAP;
    if (text == QLatin1String("SSOSAML"))
        return LoginMode::SSOSAML;
    return LoginMode::Password;
}

QString ToStringConverter<LoginErrorType>::operator()(LoginErrorType type) const
{
    switch (type) {
    case LoginErrorType::NoConnection:
        return QStringLiteral("NoConnection");
    case LoginErrorType::Disabled:
        return QStringLiteral("Disabled");
    case LoginErrorType::InvalidCredentials:
        return QStringLiteral("InvalidCredentials");
    case LoginErrorType::PasswordExpired:
        return QStringLiteral("PasswordExpired");
    case LoginErrorType::ForcedPasswordChange:
        return QStringLiteral("ForcedPasswordChange");
    case LoginErrorType::OneTimeCodeAuthenticationRequired:
        return QStringLiteral("OneTimeCodeAuthenticationRequired");
    case LoginErrorType::TrustedDeviceAuthenticationRequired:
        return QStringLiteral("TrustedDeviceAuthenticationRequired");
    case LoginErrorType::AlreadyLoggedIn:
        return QStringLiteral("AlreadyLoggedIn");
    default:
        return QString();
    }
}

QString getLoginErrorDescription(LoginErrorType type)
{
    switch (type) {
    case LoginErrorType::Failed:
        return QObject::tr("Login to Kiv failed");
    case LoginErrorType::Disabled:
        return QObject::tr("User has no rights or login in this mode is not allowed");
    case LoginErrorType::InvalidCredentials:
        return QObject::tr("Invalid username or password");
    case LoginErrorType::PasswordExpired:
        return QObject::tr("Your password has expired");
    case LoginErrorType::ForcedPasswordChange:
        return QObject::tr("You must change your password");
    case LoginErrorType::SSOAuthenticationRequired:
        return QObject::tr("Single sign-on authentication required");
    case LoginErrorType::SSOForbidden:
        return QObject::tr("Single sign-on forbidden");
    case LoginErrorType::OneTimeCodeAuthenticationRequired:
        return QObject::tr("One time code authentication required");
    case LoginErrorType::TrustedDeviceAuthenticationRequired:
        return QObject::tr("Trusted device authentication required");
    case LoginErrorType::AlreadyLoggedIn:
        return QObject::tr("User already logged in");
    case LoginErrorType::UnsupportedVersion:
        return QObject::tr("Current version of Vesto is not supported by Kiv. Please contact your System "
                           "Administrator for update");
    default:
        return QString();
    }
}

void registerLoginTypes()
{
    qRegisterMetaType<LoginType>("LoginType");
    qRegisterMetaType<LoginMode>("LoginMode");
    qRegisterMetaType<LoginOptions>("LoginOptions");
    qRegisterMetaType<LoginDetails>("LoginDetails");
    qRegisterMetaType<LoginMFAResult>("LoginMFAResult");
    qRegisterMetaType<LoginMFAInfo>("LoginMFAInfo");
    qRegisterMetaType<LoginOTCInfo>("LoginOTCInfo");
    qRegisterMetaType<LoginResult>("LoginResult");
    qRegisterMetaType<LogoutReason>("LogoutReason");
    qRegisterMetaType<LoginWaitInfo>("LoginWaitInfo");
}
