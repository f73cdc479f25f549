// The web commands that reach the PBX's state: the multi-factor login step
// and the commands of a logged-in user, which carry that login's web token.

#include "pbxcore.h"

#include "framelog.h"

#include "csta/xml/xmlwriting.h"

namespace {

// Wrong one-time codes before a waiting login is ended.
constexpr int kMaxCodeAttempts = 5;
// The longest presence text another user may set.
constexpr std::size_t kMaxPresenceText = 64;

} // namespace

PbxCore::Session *PbxCore::sessionByWebToken(const std::string &token)
{
    if (token.empty())
        return nullptr;
    for (auto &entry : m_sessions)
        if (entry.second.state == LoginState::LoggedIn && !entry.second.webToken.empty()
            && sameSecret(entry.second.webToken, token))
            return &entry.second;
    return nullptr;
}

// The user's profile: what the local PBX offers every user.
QJsonObject PbxCore::userProfileJson(const DirectoryUser &user)
{
    QJsonObject profile {
        {QStringLiteral("profileId"), QStringLiteral("1")},
        {QStringLiteral("enableIM"), true},
        {QStringLiteral("allowPresenceControl"), true},
        {QStringLiteral("canMonitor"), user.agent},
        {QStringLiteral("canEditMyInfo"), true},
        {QStringLiteral("enableSoftphone"), false},
        {QStringLiteral("enableVM"), false},
        {QStringLiteral("enableVideo"), false},
        {QStringLiteral("allowPersonalRules"), true},
        {QStringLiteral("applyPersonalRulesFirst"), false},
        {QStringLiteral("smsEnable"), false},
        {QStringLiteral("mmsEnable"), false},
        {QStringLiteral("maxCallLogPeriod"), 90},
        {QStringLiteral("maxMsgPeriod"), 90},
        {QStringLiteral("maxFilePeriod"), 90},
        {QStringLiteral("manageMultipleIncomingVia"), QStringLiteral("client")},
    };
    return profile;
}

PbxCore::WebAnswer PbxCore::webCommand(const std::string &command, const std::string &token,
                                       const std::map<std::string, std::string> &texts,
                                       const std::map<std::string, bool> &flags)
{
    (void)flags; // trusting this device is not offered: the trusted-device mode is "off"
    if (command == "cli_login_mfa" || command == "cli_otc_resend")
        return mfaCommand(command, token, texts);
    WebAnswer reply;
    Session *s = sessionByWebToken(token);
    if (!s) {
        reply.status = 401;
        reply.error = "Invalid session";
        return reply;
    }
    const DirectoryUser *user = userOf(*s);
    if (command == "cli_get_user_profile" && user) {
        reply.success = true;
        reply.members.insert(QStringLiteral("userProfile"), userProfileJson(*user));
        reply.members.insert(QStringLiteral("userCallRecProfile"),
                             QJsonObject {{QStringLiteral("profileId"), QStringLiteral("1")},
                                          {QStringLiteral("autoCallRec"), false},
                                          {QStringLiteral("callRecOnDemand"), false}});
        return reply;
    }
    if ((command == "cli_set_other_user_presence" || command == "cli_set_other_user_presence_note") && user)
        return otherUserPresence(*s, *user, command, texts);
    reply.status = 404;
    reply.error = "Unknown command";
    return reply;
}

// An agent sets another user's presence or presence note; the change
// reaches every logged-in client as that user's presence.
PbxCore::WebAnswer PbxCore::otherUserPresence(const Session &s, const DirectoryUser &user,
                                              const std::string &command,
                                              const std::map<std::string, std::string> &texts)
{
    WebAnswer reply;
    if (!user.agent) {
        reply.status = 403;
        reply.error = "Only agents may change another user's presence";
        return reply;
    }
    auto text = [&texts](const char *key, bool *present = nullptr) {
        auto it = texts.find(key);
        if (present)
            *present = it != texts.end();
        return it == texts.end() ? std::string() : it->second;
    };
    const std::string userId = text("userId");
    if (!m_directory->userById(userId)) {
        reply.status = 400;
        reply.error = "Unknown user";
        return reply;
    }
    if (command == "cli_set_other_user_presence") {
        const std::string presence = text("presence");
        if (presence.empty() || presence.size() > kMaxPresenceText) {
            reply.status = 400;
            reply.error = "Invalid presence";
            return reply;
        }
        setPresence(userId, presence, nullptr);
    } else {
        bool present = false;
        const std::string note = text("presenceNote", &present);
        if (!present || note.size() > kMaxPresenceNote) {
            reply.status = 400;
            reply.error = "Invalid presence note";
            return reply;
        }
        setPresence(userId, std::string(), &note);
    }
    m_log->note("client " + std::to_string(s.client) + ": user " + s.userId + " set the "
                + (command == "cli_set_other_user_presence" ? "presence" : "presence note") + " of user " + userId);
    reply.success = true;
    return reply;
}

PbxCore::WebAnswer PbxCore::mfaCommand(const std::string &command, const std::string &token,
                                       const std::map<std::string, std::string> &texts)
{
    WebAnswer reply;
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
    event(waiting->client,
          "<loginMFAEvent" + loginDataAttributes(*waiting, *user, 0) + ">Login successful</loginMFAEvent>");
    completeLogin(*waiting);
    return reply;
}
