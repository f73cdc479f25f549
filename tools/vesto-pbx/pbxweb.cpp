// The web commands that reach the PBX's state: the multi-factor login step.

#include "pbxcore.h"

#include "framelog.h"

#include "csta/xml/xmlwriting.h"

namespace {

// Wrong one-time codes before a waiting login is ended.
constexpr int kMaxCodeAttempts = 5;

} // namespace

PbxCore::WebAnswer PbxCore::webCommand(const std::string &command, const std::string &token,
                                       const std::map<std::string, std::string> &texts,
                                       const std::map<std::string, bool> &flags)
{
    WebAnswer reply;
    if (command != "cli_login_mfa" && command != "cli_otc_resend") {
        reply.status = 404;
        reply.error = "Unknown command";
        return reply;
    }
    // Both steps belong to a login that waits for its one-time code; the
    // request carries that login's web session token.
    Session *waiting = nullptr;
    for (auto &entry : m_sessions)
        if (entry.second.state == LoginState::AwaitingCode && !token.empty()
            && sameSecret(entry.second.webToken, token))
            waiting = &entry.second;
    auto text = [&texts](const char *key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    };
    if (!waiting || !sameSecret(waiting->authSessionToken, text("authSessionToken"))) {
        reply.status = 401;
        reply.error = "Invalid session";
        return reply;
    }
    reply.success = true;
    if (command == "cli_otc_resend") {
        m_log->note("client " + std::to_string(waiting->client) + ": one-time code sent again");
        reply.flags["otcResendResult"] = true;
        return reply;
    }
    const DirectoryUser *user = userOf(*waiting);
    if (text("mfaMode") != "otc" || !user) {
        reply.texts["loginResult"] = "loginFailed";
        reply.texts["mfaAuthResult"] = "mfaAuthResultBadRequest";
        return reply;
    }
    if (!sameSecret(text("otc"), user->oneTimeCode)) {
        const int attempts = ++m_codeAttempts[waiting->client];
        reply.texts["loginResult"] = "loginFailed";
        if (attempts < kMaxCodeAttempts) {
            reply.texts["mfaAuthResult"] = "mfaAuthResultTryAgain";
            return reply;
        }
        reply.texts["mfaAuthResult"] = "mfaAuthResultBadCredentials";
        m_log->note("client " + std::to_string(waiting->client) + ": too many wrong one-time codes");
        m_codeAttempts.erase(waiting->client);
        std::string attributes;
        AddAttribute(attributes, "Code", "2");
        AddAttribute(attributes, "apiversion", std::to_string(waiting->apiVersion));
        event(waiting->client, "<loginMFAEvent" + attributes + ">Too many wrong codes</loginMFAEvent>");
        logout(*waiting);
        return reply;
    }
    m_codeAttempts.erase(waiting->client);
    reply.texts["loginResult"] = "loginOk";
    reply.texts["mfaAuthResult"] = "mfaAuthResultOK";
    (void)flags; // trusting this device is not offered: the trusted-device mode is "off"
    event(waiting->client, "<loginMFAEvent" + loginDataAttributes(*waiting, *user, 0) + ">Login successful</loginMFAEvent>");
    completeLogin(*waiting);
    return reply;
}
