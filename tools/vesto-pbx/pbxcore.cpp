#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/xml/xmlwriting.h"

#include <chrono>
#include <future>

namespace {

// Requests a client may send before its login is complete.
bool allowedBeforeLogin(const std::string &root)
{
    return root == "loginRequest" || root == "logout" || root == "keepalive";
}

// Requests a client may send while it must change its password.
bool allowedWhileChangingPassword(const std::string &root)
{
    return allowedBeforeLogin(root) || root == "ChangePassword" || root == "GetPasswordRequirements"
           || root == "ValidatePassword";
}

} // namespace

PbxCore::PbxCore(Directory *directory, const QString &directoryPath, FrameLog *log)
    : m_directory(directory)
    , m_directoryPath(directoryPath)
    , m_log(log)
{
}

PbxLink::FrameServer::Handler PbxCore::handler()
{
    PbxLink::FrameServer::Handler h;
    h.connected = [this](ClientId client) { clientConnected(client); };
    h.frameReceived = [this](ClientId client, const PbxLink::Frame &frame) { return frameReceived(client, frame); };
    h.brokenStream = [this](ClientId client, const std::string &reason) { brokenStream(client, reason); };
    h.disconnected = [this](ClientId client) { clientGone(client); };
    return h;
}

void PbxCore::runOnServerThread(const std::function<void()> &task)
{
    if (m_server->isServerThread()) {
        task();
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    m_server->post([&task, &done] {
        task();
        done.set_value();
    });
    finished.wait();
}

std::int64_t PbxCore::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// ---- Server thread ----

void PbxCore::clientConnected(ClientId client)
{
    m_sessions[client].client = client;
    m_log->note("client " + std::to_string(client) + " connected");
}

void PbxCore::clientGone(ClientId client)
{
    auto it = m_sessions.find(client);
    if (it == m_sessions.end())
        return;
    m_log->note("client " + std::to_string(client) + " gone");
    logout(it->second);
    m_sessions.erase(client);
    m_codeAttempts.erase(client);
    m_fileReads.erase(client);
    m_plainUploads.erase(client);
}

void PbxCore::brokenStream(ClientId client, const std::string &reason)
{
    m_log->note("client " + std::to_string(client) + " sent a stream that cannot be read (" + reason
                + "); closing its link");
    answerError(client, 0, "Broken frame: " + reason);
}

bool PbxCore::frameReceived(ClientId client, const PbxLink::Frame &frame)
{
    m_log->received(client, frame.invokeId, frame.document);
    Session *s = session(client);
    if (!s)
        return false;
    const int invokeId = frame.invokeId < 0 ? 0 : frame.invokeId;
    RequestDocument request;
    if (frame.invokeId < 0) {
        m_log->note("client " + std::to_string(client) + ": the frame's invoke id is not a number");
        answerError(client, 0, "Invalid invoke id");
        return true;
    }
    if (!request.load(frame.document)) {
        m_log->note("client " + std::to_string(client) + ": the frame holds no well-formed XML document");
        answerError(client, invokeId, "Invalid XML document");
        return true;
    }
    const std::string root = request.rootName();
    if (s->state == LoginState::None || s->state == LoginState::AwaitingCode) {
        if (!allowedBeforeLogin(root)) {
            answerError(client, invokeId, "Not logged in");
            return true;
        }
    } else if (s->state == LoginState::MustChangePassword && !allowedWhileChangingPassword(root)) {
        answerError(client, invokeId, "The password must be changed first");
        return true;
    }
    dispatch(*s, invokeId, root, request);
    return true;
}

void PbxCore::dispatch(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    const std::string iqId = root == "iq" ? request.attribute("", "id") : std::string();
    if (root == "keepalive")
        return; // the link is alive; nothing to answer
    if (root == "loginRequest")
        return login(s, invokeId, request);
    if (root == "logout") {
        // The client waits for this event before it closes the link.
        event(s.client, "<Logout mode=\"normal\"/>");
        logout(s);
        return;
    }
    if (root == "ChangePassword")
        return changePassword(s, invokeId, request);
    if (root == "GetPasswordRequirements")
        return send(s.client, invokeId,
                    "<GetPasswordRequirementsResponse><description>At least 8 characters</description>"
                    "<minLength>8</minLength></GetPasswordRequirementsResponse>");
    if (root == "ValidatePassword") {
        const bool ok = request.text("password").size() >= 8;
        return send(s.client, invokeId,
                    std::string("<ValidatePasswordResponse><reason>") + (ok ? "OK" : "TooShort")
                        + "</reason><reasonValue>8</reasonValue></ValidatePasswordResponse>");
    }
    if (root == "GetWebToken") {
        s.webToken = newToken();
        return send(s.client, invokeId, "<GetWebTokenResponse>" + s.webToken + "</GetWebTokenResponse>");
    }
    if (root == "presence") {
        bool hasNote = request.has("presenceNote");
        const std::string note = request.text("presenceNote");
        if (note.size() > kMaxPresenceNote) {
            m_log->note("client " + std::to_string(s.client) + ": a presence note over the size limit ignored");
            hasNote = false;
        }
        const std::string status = request.attribute("", "status");
        setPresence(s.userId, status, hasNote ? &note : nullptr);
        return;
    }
    if (root == "agentPresence") {
        m_users[s.userId].agentPresence = request.attribute("", "status");
        for (Session *other : loggedInSessions())
            event(other->client, "<agentPresence" + std::string(" userId=\"") + escapeSymbols(s.userId)
                                     + "\" status=\"" + escapeSymbols(m_users[s.userId].agentPresence)
                                     + "\"/>");
        return;
    }
    if (root == "iq" && iqId == "addressbook")
        return addressBook(s, request);
    if (root == "iq" && iqId == "calllog")
        return callLog(s, request);
    if (root == "iq" && (iqId == "roster2" || iqId == "buddy"))
        return buddies(s, request);
    if (root == "StartScreenSharing" || root == "StopScreenSharing" || root == "ScreenSharingJoined"
        || root == "ScreenSharingLeft" || root == "GetVideoRoom" || root == "DeleteVideoRoom")
        return screenSharingRequest(s, invokeId, root, request);
    if (root == "UpdateUserParams")
        return updateUserParams(s, invokeId, request);
    if (root == "GetAgentState")
        return agentState(s, invokeId, request);
    if (root == "SetAgentState")
        return setAgentState(s, invokeId, request);
    if (root == "AssignDeviceByCall" || root == "CancelAssignDeviceByCall")
        return assignDeviceByCall(s, invokeId, root, request);
    if (root == "AssignDevice" || root == "CancelAssignDevice")
        return assignDevice(s, invokeId, root, request);
    if (root == "MonitorStart")
        return monitorStart(s, invokeId, request);
    if (root == "MonitorStop")
        return monitorStop(s, invokeId, request);
    if (root == "MonitorStartAb") {
        s.directoryMonitor = true;
        return answerEmpty(s.client, invokeId, "MonitorStartABResponse");
    }
    if (root == "MonitorStopAb") {
        s.directoryMonitor = false;
        return answerEmpty(s.client, invokeId, "MonitorStopABResponse");
    }
    // No other PBX systems in the group: that list is answered empty.
    // Usage statistics are only logged: the client expects no answer.
    if (root == "LogUsageStats")
        return;
    if (root == "ChrGetList" || root == "ChrAdd" || root == "ChrUpdate" || root == "ChrDelete"
        || root == "VmNtfGetList" || root == "VmNtfAdd" || root == "VmNtfUpdate" || root == "VmNtfDelete")
        return ruleRequest(s, invokeId, root, request);
    if (root == "GetKivGroupList")
        return answerEmpty(s.client, invokeId, "GetKivGroupListResponse");
    if (root == "MakeCall")
        return makeCall(s, invokeId, request);
    if (root == "AnswerCall" || root == "HoldCall" || root == "RetrieveCall" || root == "ClearConnection"
        || root == "SingleStepTransferCall" || root == "TransferCall" || root == "CreateConfFromCalls")
        return callOperation(s, invokeId, root, request);
    if (root == "GetSessions")
        return snapshotCalls(s, invokeId);
    if (root == "MsgFileSend")
        return msgFileSend(s, invokeId, request);
    if (root == "MsgFileReceive")
        return msgFileReceive(s, invokeId, request);
    if (root == "FileSend")
        return fileSend(s, invokeId, request);
    if (root == "MsgFileDelete" || root == "CancelMsgFileSend" || root == "CancelMsgFileReceive")
        return msgFileDelete(s, invokeId, root, request);
    if (root == "message")
        return message(s, request);
    if (root == "messageAck")
        return messageAck(s, request);
    if (root == "getImHistory")
        return history(s, request, false);
    if (root == "getImHistoryChunks")
        return history(s, request, true);
    if (root == "AddImGroup" || root == "UpdateImGroup" || root == "RemoveImGroup" || root == "AddUserImGroup"
        || root == "RemoveUserImGroup" || root == "GetImGroups" || root == "GetImGroupUsers"
        || root == "ChangeGroupOwner" || root == "ChangeGroupNtf" || root == "SetImGroupBuddy")
        return groupRequest(s, invokeId, root, request);
    m_log->note("client " + std::to_string(s.client) + ": no support for \"" + root + "\"");
    answerError(s.client, invokeId, "Operation not supported by the local PBX: " + root);
}

void PbxCore::send(ClientId client, int invokeId, const std::string &document)
{
    const std::string full = std::string(XmlHeaderStr) + document;
    m_log->sent(client, invokeId, full);
    m_server->sendFrame(client, invokeId, full);
}

void PbxCore::answerError(ClientId client, int invokeId, const std::string &text)
{
    send(client, invokeId, "<CSTAErrorCode><privateErrorCode>" + escapeSymbols(text)
                               + "</privateErrorCode></CSTAErrorCode>");
}

void PbxCore::answerEmpty(ClientId client, int invokeId, const std::string &root)
{
    send(client, invokeId, "<" + root + "/>");
}

PbxCore::Session *PbxCore::session(ClientId client)
{
    auto it = m_sessions.find(client);
    return it == m_sessions.end() ? nullptr : &it->second;
}

std::vector<PbxCore::Session *> PbxCore::sessionsOf(const std::string &userId)
{
    std::vector<Session *> out;
    for (auto &entry : m_sessions)
        if (entry.second.state == LoginState::LoggedIn && entry.second.userId == userId)
            out.push_back(&entry.second);
    return out;
}

std::vector<PbxCore::Session *> PbxCore::loggedInSessions()
{
    std::vector<Session *> out;
    for (auto &entry : m_sessions)
        if (entry.second.state == LoginState::LoggedIn)
            out.push_back(&entry.second);
    return out;
}

// The device a user's calls are controlled on: the own extension or an
// outside number, never another user's extension.
void PbxCore::assignDevice(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    std::string device;
    std::string type;
    if (root == "AssignDevice") {
        device = request.text("deviceID");
        type = request.attribute("deviceID", "type");
        const DirectoryUser *owner = m_directory->userByExtension(device);
        if (device.empty() || (owner && owner->userId != s.userId)) {
            answerError(s.client, invokeId, "This device cannot be assigned");
            return;
        }
    }
    m_users[s.userId].assignedDevice = device;
    answerEmpty(s.client, invokeId, root + "Response");
    std::string attributes;
    if (!type.empty())
        AddAttribute(attributes, "type", type);
    for (Session *own : sessionsOf(s.userId))
        event(own->client, "<AssignDeviceInfo><deviceID" + attributes + ">" + escapeSymbols(device)
                               + "</deviceID></AssignDeviceInfo>");
}

const DirectoryUser *PbxCore::userOf(const Session &s) const
{
    return m_directory->userById(s.userId);
}
