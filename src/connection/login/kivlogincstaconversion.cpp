#include "connection/login/kivlogincstaconversion.h"

namespace KivLoginCSTAConversion {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

SoftPhoneRegistrationInfo softPhoneRegistration(const LoginParams &params)
{
    SoftPhoneRegistrationInfo info;
    info.password = fromUtf8(params.softPhonePwd);
    info.protocol = fromUtf8(params.proto);
    info.port = params.kivPort;
    return info;
}

MFAParams mfaParams(const LoginParams &params)
{
    MFAParams mfa;
    mfa.completed = params.mfaCompleted ? 1 : 0;
    mfa.mode = int(params.mfaMode);
    mfa.authSessionToken = QByteArray::fromStdString(params.authSessionToken);
    mfa.otcDeliveryChannel = int(params.otcDeliveryChannel);
    mfa.otcLength = params.otcLength;
    mfa.otcResendDelay = params.otcResendDelay;
    mfa.trustedDeviceMode = int(params.trustedDeviceMode);
    mfa.trustedDeviceLifeTime = params.trustedDeviceLifeTime;
    return mfa;
}

} // namespace

CSTALoginType toCSTAType(LoginType type)
{
    return type == LoginType::Paired ? LoginTypePaired : LoginTypeOrdinal;
}

CSTALoginMode toCSTAType(LoginMode mode)
{
    switch (mode) {
    case LoginMode::SSOSAML:
        return LoginModeSsoSaml;
    case LoginMode::LDAP:
        return LoginModeLdap;
    default:
        return LoginModePassword;
    }
}

int toCSTAType(LoginPasswordType type)
{
    return type == LoginPasswordType::Base64 ? 2 : 0;
}

LoginMode fromCSTAType(CSTALoginMode mode)
{
    switch (mode) {
    case LoginModeSsoSaml:
        return LoginMode::SSOSAML;
    case LoginModeLdap:
        return LoginMode::LDAP;
    default:
        return LoginMode::Password;
    }
}

QSet<LoginMode> fromCSTAModes(int modes)
{
    QSet<LoginMode> set;
    if (modes & LoginModePassword)
        set.insert(LoginMode::Password);
    if (modes & LoginModeLdap)
        set.insert(LoginMode::LDAP);
    if (modes & LoginModeSsoSaml)
        set.insert(LoginMode::SSOSAML);
    return set;
}

QSet<LoginMode> fromCSTAModes(const LoginParams &params)
{
    if (params.apiVersion > 22)
        return fromCSTAModes(int(params.authMethods));
    return {LoginMode::Password, LoginMode::LDAP};
}

LoginErrorType fromCSTAType(eLoginResult code)
{
    switch (code) {
    case LoginOk:
        return LoginErrorType::None;
    case LoginPasswordMustChange:
        return LoginErrorType::ForcedPasswordChange;
    case LoginPasswordExpired:
        return LoginErrorType::PasswordExpired;
    case LoginInvalidCredentials:
        return LoginErrorType::InvalidCredentials;
    case LoginAlreadyLoggedIn:
        return LoginErrorType::AlreadyLoggedIn;
    case LoginNoRights:
        return LoginErrorType::Disabled;
    case LoginOtcRequired:
        return LoginErrorType::OneTimeCodeAuthenticationRequired;
    case LoginTrustedDeviceRequired:
        return LoginErrorType::TrustedDeviceAuthenticationRequired;
    case LoginSsoForbidden:
        return LoginErrorType::SSOForbidden;
    case LoginSsoRequired:
        return LoginErrorType::SSOAuthenticationRequired;
    }
    return LoginErrorType::Failed;
}

LoginResidency fromCSTAType(CSTAResidency residency)
{
    switch (residency) {
    case ResidencyFailover:
        return LoginResidency::Failover;
    case ResidencyForeign:
        return LoginResidency::Foreign;
    default:
        return LoginResidency::Home;
    }
}

LogoutReason fromCSTAType(eLogoutCause cause)
{
    switch (cause) {
    case LogoutCauseNormal:
        return LogoutReason::Normal;
    case LogoutCauseDisconnect:
        return LogoutReason::Disconnect;
    case LogoutCauseForced:
        return LogoutReason::Forced;
    default:
        return LogoutReason::Other;
    }
}

LoginComplexError fromCSTAError(const LoginParams &params)
{
    const LoginErrorType type = fromCSTAType(eLoginResult(params.code));
    PartiallyLoginInfo partial;
    partial.token = fromUtf8(params.wwwUuid);
    switch (type) {
    case LoginErrorType::Failed:
        return LoginComplexError(
            QStringLiteral("%1 %2").arg(getLoginErrorDescription(type), fromUtf8(params.text)), type);
    case LoginErrorType::PasswordExpired:
    case LoginErrorType::ForcedPasswordChange:
        partial.softPhoneRegistration = softPhoneRegistration(params);
        return LoginComplexError(type, partial);
    case LoginErrorType::SSOAuthenticationRequired:
        if (params.ssoSaml) {
            LoginSSOSAMLInfo sso;
            sso.samlSSOUrl = fromUtf8(params.ssoSaml->samlSSOUrl);
            sso.authSessionToken = fromUtf8(params.ssoSaml->authSessionToken);
            sso.authSessionTokenLifetimeSec = params.ssoSaml->authSessionTokenLifetimeSec;
            partial.ssoInfo = sso;
        }
        return LoginComplexError(type, partial);
    case LoginErrorType::OneTimeCodeAuthenticationRequired:
    case LoginErrorType::TrustedDeviceAuthenticationRequired:
        partial.mfaParams = mfaParams(params);
        return LoginComplexError(type, partial);
    case LoginErrorType::AlreadyLoggedIn:
        return LoginComplexError(type, partial);
    default:
        return LoginComplexError(getLoginErrorDescription(type), type);
    }
}

LoginResultBasicInfo fromCSTAResultBasicInfo(const LoginParams &params)
{
    LoginResultBasicInfo info;
    const int version = params.apiVersion > 0 ? params.apiVersion : 0;
    info.apiInfo.version = ApiVersion(version);
    ApiFeatures &features = info.apiInfo.features;
    if (!(version >= 21 && params.residency != ResidencyHome))
        features.insert(ApiFeature::SendFax);
    if (params.kivCapabilities & KivCapSms)
        features.insert(ApiFeature::Sms);
    if (params.kivCapabilities & KivCapMms)
        features.insert(ApiFeature::Mms);
    if (version > 18 || params.canMonitor)
        features.insert(ApiFeature::CallMonitoring);
    if (params.trustedDeviceMode == TrustedDeviceOn)
        features.insert(ApiFeature::TrustedDevice);
    info.serialNumber = fromUtf8(params.sn);
    info.loginModes = fromCSTAModes(params);
    return info;
}

LoginOutcome fromCSTAResult(const LoginParams &params)
{
    if (params.code != LoginOk)
        return fromCSTAError(params);
    LoginInfo info;
    info.authentication = params.mfaCompleted ? LoginAuthentication::MFA : LoginAuthentication::PasswordBased;
    info.residency = fromCSTAType(params.residency);
    info.token = fromUtf8(params.wwwUuid);
    info.userId = fromUtf8(params.userId);
    info.userName = fromUtf8(params.username);
    info.extension = fromUtf8(params.ext);
    info.clientEncryptionKey = fromUtf8(params.kivClientEncKey);
    info.ctiToken = fromUtf8(params.ctiToken);
    info.maxFileSizeMb = params.maxFileSizeMb;
    info.pairedNode.url = fromUtf8(params.pairedNode);
    info.pairedNode.timeout = params.switchoverDelay;
    info.screenSharingServer.host = fromUtf8(params.screenSharingServerUrl);
    info.screenSharingServer.port = params.screenSharingServerPort;
    info.softPhoneRegistration = softPhoneRegistration(params);
    return info;
}

LoginResult fromCSTAType(const LoginParams &params)
{
    return LoginResult(fromCSTAResult(params), fromCSTAResultBasicInfo(params));
}

} // namespace KivLoginCSTAConversion
