#include "csta/messages/loginrequest.h"

#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <openssl/evp.h>

namespace {

std::string sha1Base64(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        return std::string();
    return to_base64(reinterpret_cast<const char*>(digest), int(length));
}

} // namespace

void parseLoginParamAttributes(const std::string& rootPath, _xmlXPathContext* const& context, LoginParams& out)
{
    auto text = [&](const char* name) { return getAttribute(rootPath, name, context); };
    auto number = [&](const char* name) { return CstaNumbers::toInt(text(name)); };

    out.code = number("Code");
    out.apiVersion = number("apiversion");
    out.wwwUuid = text("wwwUuid");
    out.authMethods = str2LoginModes(text("authMethod"));
    if (out.code == LoginOk || out.code == LoginPasswordExpired || out.code == LoginPasswordMustChange) {
        out.ext = text("ext");
        out.username = text("username");
        out.sn = text("sn");
        out.userId = text("userId");
        out.kivClientEncKey = text("kivClientEncKey");
        out.softPhonePwd = text("softPhonePwd");
        out.proto = text("proto");
        out.kivPort = number("kivport");
        out.maxFileSizeMb = number(out.apiVersion < 19 ? "maxMsgFileSizeMb" : "maxFTFileSizeMb");
        out.kivCapabilities = str2KivCapabilities(text("kivCapab"));
        out.canMonitor = text("canMonitor") == "true";
        out.screenSharingServerUrl = text("screenSharingServerUrl");
        out.screenSharingServerPort = number("screenSharingServerPort");
        out.pairedNode = text("pairedNode");
        out.switchoverDelay = number("switchoverDelay");
        out.residency = str2Residency(text("residency"));
        out.boxId = number("boxId");
        out.ctiToken = text("ctiToken");
    } else if (out.code == LoginOtcRequired || out.code == LoginTrustedDeviceRequired) {
        out.authSessionToken = text("authSessionToken");
        out.mfaMode = out.code == LoginTrustedDeviceRequired ? MFAModeTrustedDevice : MFAModeOtc;
        if (out.code == LoginOtcRequired) {
            out.otcDeliveryChannel = str2OTCDeliveryChannel(text("otcDeliveryChannel"));
            out.otcLength = number("otcLength");
            out.otcResendDelay = number("otcResendDelay");
        }
    } else if (out.code == LoginSsoRequired && (out.authMethods & LoginModeSsoSaml)) {
        SSOSAMLParams saml;
        saml.authSessionToken = text("authSessionToken");
        saml.authSessionTokenLifetimeSec = number("authSessionTokenLifetimeSec");
        saml.samlSSOUrl = text("samlSSOUrl");
        out.ssoSaml = saml;
    }
    out.trustedDeviceMode = str2TrustedDeviceMode(text("trustedDeviceMode"));
    out.trustedDeviceLifeTime = number("trustedDeviceLifeTime");
}

LoginRequest::LoginRequest()
    : StandardRequest(new LoginResponse)
{
}

LoginRequest::LoginRequest(const LoginRequestParams& params)
    : StandardRequest(new LoginResponse)
    , params(params)
{
}

LoginRequest::LoginRequest(const LoginRequest& other)
    : StandardRequest(new LoginResponse(*other.loginResponse()))
    , params(other.params)
{
}

std::string LoginRequest::attributesXml() const
{
    std::string out;
    AddAttributeIfSet(out, "type", params.isServer ? "Server" : "User");
    AddAttributeIfSet(out, "serverType", loginServerType2Str(params.serverType));
    AddAttributeIfSet(out, "clientType", clientFamilyType2Str(params.clientFamilyType));
    AddAttributeIfSet(out, "platform", clientName2Str(params.clientName));
    AddAttributeIfSet(out, "version", params.version);
    AddAttributeIfSet(out, "osType", params.os.osType);
    AddAttributeIfSet(out, "osVersion", params.os.osVersion);
    AddAttributeIfSet(out, "osArch", params.os.osArch);
    AddAttributeIfSet(out, "timezone", params.timezone);
    AddAttributeIfSet(out, "loginType", loginType2Str(params.loginType));
    AddAttributeIfSet(out, "authMode", loginMode2Str(params.authMode));
    AddAttributeIfSet(out, "forced", params.forced ? "true" : "false");
    AddAttributeIfSet(out, "webToken", params.webToken);
    AddAttributeIfSet(out, "trustedDeviceId", params.trustedDeviceId);
    AddAttributeIfSet(out, "loginCapab", loginCapabilitiesStr());
    AddAttributeIfSet(out, "mediaCapab", mediaCapabilitiesStr());
    AddAttributeIfSet(out, "abNotify", params.abNotify ? "true" : "false");
    AddAttributeIfSet(out, "apiVersion", std::to_string(params.apiVersion));
    AddAttributeIfSet(out, "dcmode", cstaDeviceCallControlMode2Str(params.dcMode));
    return out;
}

std::string LoginRequest::contentXml() const
{
    std::string out;
    AddTag(out, "userName", params.userName);
    if (params.webToken.empty())
        AddTag(out, "pwd", passwordStr());
    return out;
}

std::string LoginRequest::loginCapabilitiesStr() const
{
    static const std::uint32_t order[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 4096, 512, 1024, 2048, 8192, 16384, 32768};
    std::string out;
    for (std::uint32_t bit : order) {
        if (!(params.loginCapabilities & bit))
            continue;
        if (!out.empty())
            out += '|';
        out += loginCapability2Str(bit);
    }
    return out;
}

std::string LoginRequest::mediaCapabilitiesStr() const
{
    static const std::pair<std::uint32_t, const char*> order[] = {{2, "Voicemail"}, {1, "Fax"}, {4, "CallRec"}};
    std::string out;
    for (const auto& media : order) {
        if (!(params.mediaCapabilities & media.first))
            continue;
        if (!out.empty())
            out += '|';
        out += media.second;
    }
    return out;
}

std::string LoginRequest::passwordStr() const
{
    switch (params.passwordType) {
    case 0:
        return params.password;
    case 1:
        return sha1Base64(params.password);
    case 2:
        return " " + (params.password.empty()
                          ? std::string()
                          : to_base64(params.password.data(), int(params.password.size())));
    default:
        return std::string();
    }
}

bool LoginRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!doc.load(answer))
        return false;
    const std::string root = doc.rootName();
    LoginResponse* r = loginResponse();
    if (root == "loginResponce" || root == "loginMFAEvent") {
        const std::string path = "/" + root;
        r->params.text = doc.value(path);
        parseLoginParamAttributes(path, doc.context(), r->params);
        return true;
    }
    if (root == "loginFailed") {
        const std::string text = doc.value("/loginFailed");
        r->isError = true;
        r->errorText = text;
        r->params.text = text;
        parseLoginParamAttributes("/loginFailed", doc.context(), r->params);
        if (r->params.code == LoginOtcRequired || r->params.code == LoginTrustedDeviceRequired)
            r->isError = false;
        return true;
    }
    // Not a login answer (the CSTA error answer included): the transport reads
    // it as an error answer.
    return false;
}
