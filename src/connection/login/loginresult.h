#pragma once

// The outcome of one login: the information of a completed login, or an
// error that may carry what a further step needs (a new password, a one-time
// code, a trusted device, single sign-on); always with the basic information
// of the PBX. Plain copyable values; made on the protocol worker thread and
// carried to the GUI thread in queued signals.

#include "connection/failover/kivfailover.h"
#include "connection/login/logintypes.h"

#include "app/base/api/apiinfo.h"

#include "core/syncoperationresult.h"
#include "core/tostringconvertibletypederror.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// A typed login error: `message` is the text shown to the user, `code` the
// type. toString() is "name, text", or whichever is not empty.
using LoginError = ToStringConvertibleTypedError<LoginErrorType>;

struct LoginSSOSAMLInfo
{
    QString samlSSOUrl;
    QString authSessionToken;
    int authSessionTokenLifetimeSec = 0;
};

// The multi-factor block of the PBX's answer, unchanged.
struct MFAParams
{
    quint32 completed = 0;
    int mode = 0; // 0 one-time code, 1 trusted device
    QByteArray authSessionToken;
    int otcDeliveryChannel = 0; // 0 e-mail, 1 SMS
    int otcLength = 0;
    int otcResendDelay = 0;
    int trustedDeviceMode = 0; // 0 not given, 1 off, 2 on
    int trustedDeviceLifeTime = 0;
};

// How the built-in softphone registers with the PBX. The password is a
// secret: never logged.
struct SoftPhoneRegistrationInfo
{
    QString password;
    QString protocol;
    int port = 0;
};

// What a login that waits for a further step carries.
struct PartiallyLoginInfo
{
    QString token; // web session token of the unfinished login: never logged
    std::optional<LoginSSOSAMLInfo> ssoInfo;
    std::optional<MFAParams> mfaParams;
    std::optional<SoftPhoneRegistrationInfo> softPhoneRegistration;
};

struct LoginComplexError : LoginError
{
    LoginComplexError() = default;
    LoginComplexError(const QString &text, LoginErrorType type,
                      std::optional<PartiallyLoginInfo> partialInfo = std::nullopt)
        : LoginError(text, type)
        , partialInfo(std::move(partialInfo))
    {
    }
    // The text is the description of the type.
    LoginComplexError(LoginErrorType type, const PartiallyLoginInfo &partialInfo);

    LoginErrorType type() const { return code; }

    std::optional<PartiallyLoginInfo> partialInfo;
};

struct ScreenSharingServerInfo
{
    QString host;
    int port = 0;
};

// A completed login. Tokens, keys and the softphone password are secrets.
struct LoginInfo
{
    LoginAuthentication authentication = LoginAuthentication::PasswordBased;
    LoginResidency residency = LoginResidency::Home;
    QString token;
    QString userId;
    QString userName;
    QString extension;
    QString clientEncryptionKey;
    QString ctiToken;
    int maxFileSizeMb = 0;
    KivFailover pairedNode;
    ScreenSharingServerInfo screenSharingServer;
    SoftPhoneRegistrationInfo softPhoneRegistration;
};

// What the PBX says about itself with every answer.
struct LoginResultBasicInfo
{
    ApiInfo apiInfo;
    QString serialNumber;
    QSet<LoginMode> loginModes;
};

using LoginOutcome = SyncOperationResult<LoginInfo, LoginComplexError>;

class LoginResult
{
public:
    LoginResult() = default;
    LoginResult(const LoginOutcome &outcome, const LoginResultBasicInfo &basicInfo = LoginResultBasicInfo())
        : outcome(outcome)
        , basicInfo(basicInfo)
    {
    }

    // An error without partial information or basic information.
    static LoginResult error(LoginErrorType type, const QString &text = QString());

    bool isLoggedIn() const { return outcome.hasValue(); }
    bool hasError() const { return outcome.hasError(); }
    const LoginInfo &info() const { return outcome.value(); }
    const LoginComplexError &error() const { return outcome.error(); }
    // The error's type, None for a completed login.
    LoginErrorType errorType() const { return hasError() ? error().code : LoginErrorType::None; }
    // The error's printed form, empty for a completed login (for log lines).
    QString errorString() const { return hasError() ? error().toString() : QString(); }

    // The web token the result carries: that of a completed login, or that
    // of the partial information of an error; empty otherwise.
    QString token() const;

    LoginOutcome outcome;
    LoginResultBasicInfo basicInfo;
};

Q_DECLARE_METATYPE(LoginResult)
