#include "csta/support/logmasking.h"

#include <cctype>

namespace {

// Names whose values are secrets in any document of the protocol, as elements
// and as attributes.
const char *const kSecretNames[] = {
    "pwd",              // login password
    "kivClientEncKey",  // the client's encryption key from the login answer
    "softPhonePwd",     // soft-phone registration password
    "webToken",         // token of the PBX web interface
    "wwwUuid",          // the web session token a login answer or event hands out
    "ctiToken",         // token of the CTI interface
    "authSessionToken", // token of a multi-factor or single-sign-on login step
    "wwwUuid",          // web session token handed out with a login answer
    "trustedDeviceId",  // id of a trusted device
    "trustedDeviceKey",
    "janusToken",       // access token of the media gateway
    "NewPsw",           // a desk phone's new password, pushed by the PBX
};

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

void maskRange(std::string &xml, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        xml[i] = '*';
}

void maskElements(std::string &xml, const std::string &name)
{
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";
    std::size_t pos = 0;
    while ((pos = xml.find(open, pos)) != std::string::npos) {
        std::size_t after = pos + open.size();
        if (after >= xml.size())
            return;
        const char next = xml[after];
        if (next != '>' && !std::isspace(static_cast<unsigned char>(next))) {
            pos = after; // a longer name that starts with this one
            continue;
        }
        const std::size_t tagEnd = xml.find('>', after);
        if (tagEnd == std::string::npos)
            return;
        if (xml[tagEnd - 1] == '/') { // self-closing: no value
            pos = tagEnd + 1;
            continue;
        }
        const std::size_t valueStart = tagEnd + 1;
        const std::size_t valueEnd = xml.find(close, valueStart);
        if (valueEnd == std::string::npos)
            return;
        maskRange(xml, valueStart, valueEnd);
        pos = valueEnd + close.size();
    }
}

void maskAttributes(std::string &xml, const std::string &name)
{
    std::size_t pos = 0;
    while ((pos = xml.find(name, pos)) != std::string::npos) {
        const std::size_t nameEnd = pos + name.size();
        const bool startsName = pos > 0 && !isNameChar(xml[pos - 1]);
        pos = nameEnd;
        if (!startsName)
            continue;
        std::size_t i = nameEnd;
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        if (i >= xml.size() || xml[i] != '=')
            continue;
        ++i;
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        if (i >= xml.size() || (xml[i] != '"' && xml[i] != '\''))
            continue;
        const char quote = xml[i];
        const std::size_t valueStart = i + 1;
        const std::size_t valueEnd = xml.find(quote, valueStart);
        if (valueEnd == std::string::npos)
            return;
        maskRange(xml, valueStart, valueEnd);
        pos = valueEnd + 1;
    }
}

std::string maskSecrets(std::string xml)
{
    for (const char *name : kSecretNames) {
        obfuscateXml(xml, name, true);
        obfuscateXml(xml, name, false);
    }
    if (xml.find("<ChangePassword") != std::string::npos) {
        obfuscateXml(xml, "old", true);
        obfuscateXml(xml, "new", true);
        obfuscateXml(xml, "newPassword", true);
        obfuscateXml(xml, "oldPassword", true);
    } else if (xml.find("<ValidatePassword") != std::string::npos) {
        obfuscateXml(xml, "password", true);
    }
    // The web-token answer carries the token as the text of its root.
    obfuscateXml(xml, "GetWebTokenResponse", true);
    return xml;
}

} // namespace

void obfuscateXml(std::string &xml, const std::string &name, bool element)
{
    if (name.empty())
        return;
    if (element)
        maskElements(xml, name);
    else
        maskAttributes(xml, name);
}

std::string obfuscateXmlRequest(std::string xml)
{
    return maskSecrets(std::move(xml));
}

std::string obfuscateXmlResponse(std::string xml)
{
    return maskSecrets(std::move(xml));
}
