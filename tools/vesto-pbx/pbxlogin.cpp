// Login, logout, password change, presence and the web session tokens.

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/messages/loginrequest.h"
#include "csta/xml/xmlwriting.h"

#include <openssl/rand.h>

#include <algorithm>

namespace {

const char kServerSerial[] = "VESTO-LOCAL-PBX";

// The password in the form the client sends for a password type.
std::string passwordForm(const std::string &password, int type)
{
    LoginRequestParams params;
    params.password = password;
    params.passwordType = type;
    return LoginRequest(params).passwordStr();
}

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

bool PbxCore::sameSecret(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string PbxCore::newToken()
{
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::string();
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A password arrives unchanged, as the Base64 of its SHA-1 digest, or as a
// blank and its Base64 (the client's three password types).
bool PbxCore::passwordMatches(const DirectoryUser &user, const std::string &pwd) const
{
    if (user.password.empty())
        return false;
    const std::string given = trimmed(pwd);
    for (int type = 0; type <= 2; ++type)
        if (sameSecret(given, trimmed(passwordForm(user.password, type))))
            return true;
    return false;
}

std::string PbxCore::loginDataAttributes(const Session &s, const DirectoryUser &user, int code)
{
    std::string out;
    AddAttribute(out, "Code", std::to_string(code));
    AddAttribute(out, "apiversion", std::to_string(s.apiVersion));
    AddAttribute(out, "wwwUuid", s.webToken);
    AddAttribute(out, "authMethod", "password");
    AddAttribute(out, "ext", user.extension);
    AddAttribute(out, "username", user.userName);
    AddAttribute(out, "sn", kServerSerial);
    AddAttribute(out, "userId", user.userId);
    AddAttribute(out, "kivClientEncKey", newToken());
    AddAttribute(out, "softPhonePwd", newToken());
    AddAttribute(out, "proto", "tls");
    AddAttribute(out, "kivport", "5061");
    AddAttribute(out, s.apiVersion < 19 ? "maxMsgFileSizeMb" : "maxFTFileSizeMb", "100");
    AddAttribute(out, "canMonitor", user.agent ? "true" : "false");
    AddAttribute(out, "residency", "Home");
    AddAttribute(out, "boxId", "1");
    AddAttribute(out, "ctiToken", newToken());
    AddAttribute(out, "trustedDeviceMode", "off");
    AddAttribute(out, "trustedDeviceLifeTime", "0");
    return out;
}

void PbxCore::login(Session &s, int invokeId, const RequestDocument &request)
{
    QString error;
    if (m_directory->reloadIfChanged(m_directoryPath, &error))
        m_log->note("directory read again");
    else if (!error.isEmpty())
        m_log->note("directory not read again, keeping the previous one: " + error.toStdString());

    const std::string userName = request.text("userName");
    const std::string pwd = request.text("pwd");
    const std::string webToken = request.attribute("", "webToken");
    const bool forced = request.attribute("", "forced") == "true";
    const int apiVersion = std::atoi(request.attribute("", "apiVersion").c_str());
    const DirectoryUser *user = m_directory->userByName(userName);

    auto refuse = [&](int code, const std::string &text) {
        std::string attributes;
        AddAttribute(attributes, "Code", std::to_string(code));
        AddAttribute(attributes, "apiversion", std::to_string(s.apiVersion));
        AddAttribute(attributes, "authMethod", "password");
        send(s.client, invokeId, "<loginFailed" + attributes + ">" + escapeSymbols(text) + "</loginFailed>");
    };

    if (s.state != LoginState::None)
        logout(s);
    s.apiVersion = std::max(1, std::min(apiVersion > 0 ? apiVersion : 11, 99));

    // No single sign-on here: such a login is refused as a login mode the
    // PBX does not allow, and the answer names the password as the one it
    // allows, so the client offers the password login.
    if (request.attribute("", "authMode") == "ssoSAML") {
        m_log->note("client " + std::to_string(s.client) + ": single sign-on refused for \"" + userName + "\"");
        refuse(7, "Single sign-on is not available on this PBX: log in with your password");
        return;
    }
    bool authenticated = false;
    if (user && !webToken.empty()) {
        // A token this PBX handed to a session of the same user.
        for (const auto &entry : m_sessions)
            if (entry.second.userId == user->userId && !entry.second.webToken.empty()
                && sameSecret(entry.second.webToken, webToken))
                authenticated = true;
    } else if (user) {
        authenticated = passwordMatches(*user, pwd);
    }
    if (!authenticated) {
        m_log->note("client " + std::to_string(s.client) + ": login refused for \"" + userName + "\"");
        refuse(2, "Invalid user name or password");
        return;
    }
    const std::vector<Session *> others = sessionsOf(user->userId);
    if (!others.empty() && !forced) {
        refuse(6, "User already logged in");
        return;
    }
    for (Session *other : others) {
        event(other->client, "<Logout mode=\"forced\"/>");
        logout(*other);
    }

    s.userId = user->userId;
    s.webToken = newToken();
    if (user->multiFactor) {
        s.state = LoginState::AwaitingCode;
        s.authSessionToken = newToken();
        std::string attributes;
        AddAttribute(attributes, "Code", "50");
        AddAttribute(attributes, "apiversion", std::to_string(s.apiVersion));
        AddAttribute(attributes, "wwwUuid", s.webToken);
        AddAttribute(attributes, "authMethod", "password");
        AddAttribute(attributes, "authSessionToken", s.authSessionToken);
        AddAttribute(attributes, "otcDeliveryChannel", "dcEmail");
        AddAttribute(attributes, "otcLength", std::to_string(std::max<std::size_t>(1, user->oneTimeCode.size())));
        AddAttribute(attributes, "otcResendDelay", "45");
        AddAttribute(attributes, "trustedDeviceMode", "off");
        send(s.client, invokeId, "<loginFailed" + attributes + ">One-time code required</loginFailed>");
        return;
    }
    if (user->mustChangePassword) {
        s.state = LoginState::MustChangePassword;
        send(s.client, invokeId,
             "<loginResponce" + loginDataAttributes(s, *user, -2) + ">The password must be changed</loginResponce>");
        return;
    }
    send(s.client, invokeId, "<loginResponce" + loginDataAttributes(s, *user, 0) + ">Login successful</loginResponce>");
    completeLogin(s);
}

void PbxCore::completeLogin(Session &s)
{
    s.state = LoginState::LoggedIn;
    s.authSessionToken.clear();
    m_log->note("client " + std::to_string(s.client) + ": user " + s.userId + " logged in");
    // The largest chat file, in megabytes (as the login answer says).
    event(s.client, "<FileTransferParamsEvent><maxSize>100</maxSize></FileTransferParamsEvent>");
    UserState &state = m_users[s.userId];
    if (state.presence == "Offline")
        setPresence(s.userId, "Available", nullptr);
    else
        event(s.client, presenceDocument(s.userId, true));
}

void PbxCore::logout(Session &s)
{
    const bool wasLoggedIn = s.state == LoginState::LoggedIn;
    for (const std::string &crossRef : s.monitors)
        m_monitors.erase(crossRef);
    s.monitors.clear();
    s.directoryMonitor = false;
    s.state = LoginState::None;
    s.webToken.clear();
    s.authSessionToken.clear();
    const std::string userId = s.userId;
    s.userId.clear();
    // The user's screen shares end with the last session.
    if (wasLoggedIn && sessionsOf(userId).empty()) {
        std::vector<std::string> shares;
        for (const auto &entry : m_screenShares)
            if (entry.second.presenter == userId)
                shares.push_back(entry.first);
        for (const std::string &id : shares)
            endScreenShare(id);
    }
    if (wasLoggedIn) {
        m_log->note("client " + std::to_string(s.client) + ": user " + userId + " logged out");
        if (sessionsOf(userId).empty())
            setPresence(userId, "Offline", nullptr);
    }
}

void PbxCore::changePassword(Session &s, int invokeId, const RequestDocument &request)
{
    DirectoryUser *user = m_directory->mutableUserById(s.userId);
    const std::string oldPassword = request.text("old");
    const std::string newPassword = request.text("new");
    std::string reason = "OK";
    if (!user || !passwordMatches(*user, oldPassword))
        reason = "OldPasswordMismatch";
    else if (newPassword.size() < 8)
        reason = "TooShort";
    else if (newPassword == oldPassword)
        reason = "SameAsOld";
    if (reason == "OK") {
        user->password = newPassword;
        user->mustChangePassword = false;
        QString error;
        if (!m_directory->save(m_directoryPath, &error))
            m_log->note("the new password is kept in memory only: " + error.toStdString());
        m_log->note("client " + std::to_string(s.client) + ": user " + s.userId + " changed the password");
    }
    send(s.client, invokeId,
         "<ChangePasswordResponse><reason>" + reason + "</reason><success>" + (reason == "OK" ? "true" : "false")
             + "</success></ChangePasswordResponse>");
}

std::string PbxCore::presenceDocument(const std::string &userId, bool self) const
{
    auto it = m_users.find(userId);
    const UserState empty;
    const UserState &state = it == m_users.end() ? empty : it->second;
    std::string attributes;
    AddAttribute(attributes, "from", self ? std::string("0") : userId);
    AddAttribute(attributes, "status", state.presence);
    if (!state.agentPresence.empty())
        AddAttribute(attributes, "agentStatus", state.agentPresence);
    return "<presence" + attributes + "><presenceNote>" + escapeSymbols(state.presenceNote)
           + "</presenceNote></presence>";
}

// The user's own sessions hear it as their own ("from" 0), every other
// logged-in session with the user's id.
void PbxCore::setPresence(const std::string &userId, const std::string &status, const std::string *note)
{
    if (userId.empty())
        return;
    UserState &state = m_users[userId];
    if (!status.empty())
        state.presence = status;
    if (note) {
        state.presenceNote = *note;
        stateChanged();
    }
    for (Session *s : loggedInSessions())
        event(s->client, presenceDocument(userId, s->userId == userId));
}
