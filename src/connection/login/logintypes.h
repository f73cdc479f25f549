#pragma once

// The vocabulary of a PBX login: what kind of login, which authentication
// mode, the state of the link and its login, why a login failed and why a
// session ended, and the input of a login. Free functions without state,
// safe on any thread.

#include "core/shorturl.h"
#include "core/stringconverter.h"
#include "core/tostringconverter.h"

#include <QFlags>
#include <QHash>
#include <QMetaType>
#include <QString>

// The enumerations live in a namespace of their own so that the global
// toString() overloads below are not found by argument-dependent lookup from
// inside QTest (which would break QCOMPARE on them).
namespace LoginEnums {

enum class LoginType : qint32 { Regular = 0, Paired = 1 };

enum class LoginMode : qint32 { Password = 0, LDAP = 1, SSOSAML = 2 };

enum class LoginStatus : qint32 {
    Unconnected = 0,
    Connecting = 1,
    Connected = 2,
    LoggingIn = 3,
    LoggedIn = 4,
    LoggingOut = 5,
    Disconnecting = 6,
};

enum class LoginAuthentication : qint32 { PasswordBased = 0, MFA = 1 };

enum class LoginResidency : qint32 { Home = 0, Foreign = 1, Failover = 2 };

enum class LoginErrorType : qint32 {
    None = 0,
    Failed = 1,
    NoConnection = 2,
    Disabled = 3,
    InvalidCredentials = 4,
    PasswordExpired = 5,
    ForcedPasswordChange = 6,
    SSOAuthenticationRequired = 7,
    SSOForbidden = 8,
    OneTimeCodeAuthenticationRequired = 9,
    TrustedDeviceAuthenticationRequired = 10,
    AlreadyLoggedIn = 11,
    UnsupportedVersion = 12,
};

enum class LogoutReason : qint32 {
    Normal = 0,
    Disconnect = 1,
    Forced = 2,
    ConnectionLost = 3,
    Failover = 4,
    Other = 5,
};

// How the password travels: as typed, or Base64-encoded (sent as the
// protocol's password type 2).
enum class LoginPasswordType : qint32 { Plain = 0, Base64 = 1 };

enum class LoginOption : quint32 {
    Forced = 0x1,       // the PBX takes the login over from a session it still holds
    WebToken = 0x2,     // a Regular login presents the web token in place of the password
    SavePassword = 0x10, // kept by the login window; not read by the login layer
};

// Found by argument-dependent lookup, for sets of login modes.
inline uint qHash(LoginMode mode, uint seed = 0)
{
    return ::qHash(int(mode), seed);
}

} // namespace LoginEnums

using LoginEnums::LoginAuthentication;
using LoginEnums::LoginErrorType;
using LoginEnums::LoginMode;
using LoginEnums::LoginOption;
using LoginEnums::LoginPasswordType;
using LoginEnums::LoginResidency;
using LoginEnums::LoginStatus;
using LoginEnums::LoginType;
using LoginEnums::LogoutReason;

Q_DECLARE_FLAGS(LoginOptions, LoginOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LoginOptions)


// Printed strings for log lines; empty for a value outside the range.
QString toString(LoginType type);
QString toString(LoginStatus status);
QString toString(LoginAuthentication authentication);
QString toString(LoginResidency residency);
QString toString(LogoutReason reason);

// The stored form of the login mode (login profile settings): "Password",
// "LDAP", "SSOSAML"; any other text, compared case-sensitively, reads as
// Password.
template<>
struct StringConverter<LoginMode>
{
    static QString toString(LoginMode mode);
    static LoginMode fromString(const QString &text);
};

// The printed name of a login error type: the enumerator name for 2 to 6
// and 9 to 11, empty for every other value.
template<>
struct ToStringConverter<LoginErrorType>
{
    QString operator()(LoginErrorType type) const;
};

// The text shown to the user for a failed login (translated, context
// QObject); empty for None, NoConnection and values outside 1 to 12.
QString getLoginErrorDescription(LoginErrorType type);

// The PBX address when nothing else is set.
constexpr quint16 DefaultKivPort = 7778;

// Everything a login needs. The password never reaches a log line.
struct LoginDetails
{
    LoginMode loginMode = LoginMode::Password;
    LoginOptions options;
    QString loginName;
    LoginPasswordType passwordType = LoginPasswordType::Plain;
    QString password;
    StrongShortUrl url {QString(), DefaultKivPort};
    QString trustedDeviceId;

    friend bool operator==(const LoginDetails &a, const LoginDetails &b)
    {
        return a.loginMode == b.loginMode && a.options == b.options && a.loginName == b.loginName
            && a.passwordType == b.passwordType && a.password == b.password && a.url == b.url
            && a.trustedDeviceId == b.trustedDeviceId;
    }
    friend bool operator!=(const LoginDetails &a, const LoginDetails &b) { return !(a == b); }
};

// What the login wait page shows.
struct LoginWaitInfo
{
    QString text;
    bool cancelVisible = false;
};

// The multi-factor session of a partial login.
struct LoginMFAInfo
{
    bool completed = false;
    int mode = 0;
    QString authSessionToken;
    int otcDeliveryChannel = 0;
    int otcLength = 6;
    int otcResendDelay = 45;
    int trustedDeviceMode = 0;
    int trustedDeviceLifeTime = 0;
    QString text;
};

struct LoginOTCInfo : LoginMFAInfo
{
    bool resent = false;
};

struct LoginMFAResult
{
    bool loggedIn = false;
    int code = 0;
    QString trustedDeviceId;
    QString trustedDeviceKey;
};

// Registers the login value types under their names, so that they travel in
// queued signals and variants. A type already registered keeps its id.
void registerLoginTypes();

Q_DECLARE_METATYPE(LoginType)
Q_DECLARE_METATYPE(LoginMode)
Q_DECLARE_METATYPE(LoginStatus)
Q_DECLARE_METATYPE(LoginErrorType)
Q_DECLARE_METATYPE(LogoutReason)
Q_DECLARE_METATYPE(LoginOptions)
Q_DECLARE_METATYPE(LoginDetails)
Q_DECLARE_METATYPE(LoginWaitInfo)
Q_DECLARE_METATYPE(LoginMFAInfo)
Q_DECLARE_METATYPE(LoginOTCInfo)
Q_DECLARE_METATYPE(LoginMFAResult)
