#pragma once

// The login request and the login answer.

#include "csta/messages/callenums.h"
#include "csta/messages/loginenums.h"
#include "csta/messages/standardrequest.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

struct _xmlXPathContext;

struct OSParams
{
    std::string osType;
    std::string osVersion;
    std::string osArch;
};

struct LoginRequestParams
{
    CSTAClientFamilyType clientFamilyType = ClientFamilyNone;
    CSTAClientName clientName = ClientNameNone;
    std::string version;
    bool isServer = false;
    CSTALoginServerType serverType = LoginServerNone;
    OSParams os;
    std::string timezone;
    std::uint32_t loginCapabilities = 0;
    // Media bits: 1 fax, 2 voice mail, 4 call recording.
    std::uint32_t mediaCapabilities = 0;
    bool abNotify = false;
    int apiVersion = 11;
    CstaDeviceCallControlMode dcMode = DeviceCallControlPhone;
    CSTALoginType loginType = LoginTypeOrdinal;
    std::uint32_t authMode = LoginModePassword;
    bool forced = false;
    std::string userName;
    std::string password;
    // 0 unchanged, 1 Base64 of the SHA-1 digest, 2 a blank and the Base64 of
    // the password; any other value sends no password.
    int passwordType = 0;
    std::string trustedDeviceId;
    // Replaces the password when not empty.
    std::string webToken;
};

struct SSOSAMLParams
{
    std::string authSessionToken;
    int authSessionTokenLifetimeSec = 0;
    std::string samlSSOUrl;
};

// The login data the PBX returns (answer and login events alike).
struct LoginParams
{
    int code = 0;
    std::string text;
    std::uint32_t authMethods = 0;
    boost::optional<SSOSAMLParams> ssoSaml;
    bool mfaCompleted = false;
    MFAMode mfaMode = MFAModeOtc;
    std::string authSessionToken;
    OTCDeliveryChannel otcDeliveryChannel = OtcDeliveryEmail;
    int otcLength = 6;
    int otcResendDelay = 45;
    TrustedDeviceMode trustedDeviceMode = TrustedDeviceNone;
    int trustedDeviceLifeTime = 0;
    std::string ext;
    std::string username;
    int apiVersion = 0;
    std::string sn;
    std::string userId;
    std::string kivClientEncKey;
    std::string softPhonePwd;
    std::string proto;
    int kivPort = 5060;
    std::string wwwUuid;
    int maxFileSizeMb = 0;
    std::uint32_t kivCapabilities = 0;
    bool canMonitor = false;
    std::string screenSharingServerUrl;
    int screenSharingServerPort = 8888;
    std::string pairedNode;
    int switchoverDelay = 0;
    CSTAResidency residency = ResidencyHome;
    int boxId = 0;
    std::string ctiToken;
};

// Login result codes the messages distinguish.
enum eLoginResult {
    LoginOk = 0,
    LoginPasswordExpired = -1,
    LoginPasswordMustChange = -2,
    LoginInvalidCredentials = 2,
    LoginAlreadyLoggedIn = 6,
    LoginNoRights = 7,
    LoginOtcRequired = 50,
    LoginTrustedDeviceRequired = 51,
    LoginSsoForbidden = 55,
    LoginSsoRequired = 56
};

struct LoginResponse : CSTAGeneralResponse
{
    LoginParams params;
};

// Reads the attributes of the element at rootPath into out.
void parseLoginParamAttributes(const std::string& rootPath, _xmlXPathContext* const& context, LoginParams& out);

class LoginRequest : public StandardRequest
{
public:
    LoginRequest();
    explicit LoginRequest(const LoginRequestParams& params);
    // The copy has a response of its own (a copy of this one's).
    LoginRequest(const LoginRequest& other);

    // Judges the answer by its root element: "loginResponce" and
    // "loginMFAEvent" are read as login data, "loginFailed" as a refusal (a
    // second-factor demand, code 50 or 51, is no failure). Any other root,
    // the CSTA error answer included, and a text that is not XML give false.
    bool parse(const std::string& answer) override;
    std::string requestName() const override { return "loginRequest"; }
    std::string attributesXml() const override;
    std::string contentXml() const override;

    std::string loginCapabilitiesStr() const;
    std::string mediaCapabilitiesStr() const;
    std::string passwordStr() const;

    LoginResponse* loginResponse() const { return responseAs<LoginResponse>(); }

    LoginRequestParams params;
};
