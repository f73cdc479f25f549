#pragma once

// The local PBX's state and behaviour: sessions of logged-in clients,
// device monitors, calls between users and to the scripted outside numbers,
// presence, instant messages with their acknowledgements and history, chat
// groups, the call log and the agent state.
//
// Everything here runs on the frame server's thread: the server's handler
// calls in, timers are the server's posted tasks, and the web interface hands
// its commands over with runOnServerThread(). So no member needs a lock.
// A client that drops loses its session and monitors; calls, messages and
// groups stay.

#include "directory.h"

#include "pbxlink/frameserver.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

class FrameLog;
class RequestDocument;

class PbxCore
{
public:
    typedef PbxLink::FrameServer::ClientId ClientId;

    PbxCore(Directory *directory, const QString &directoryPath, FrameLog *log);

    // Not owned; set before the server starts.
    void setServer(PbxLink::FrameServer *server) { m_server = server; }
    // Reads what an earlier run kept (pbxstate.cpp) and keeps writing it to
    // `path`; before the server starts. False (with `error`) for a broken file.
    bool loadState(const QString &path, QString *error);
    // Server thread: writes the state; `wait` waits until it is on disk (when
    // the PBX stops), otherwise a writer thread does it.
    void saveState(bool wait = false);
    ~PbxCore();
    PbxLink::FrameServer::Handler handler();

    // The longest presence note a user keeps.
    static constexpr std::size_t kMaxPresenceNote = 1000;

    // ---- Web interface (any thread; runs `task` on the server thread and waits) ----
    void runOnServerThread(const std::function<void()> &task);

    // Server thread. The outcome of a web command: an HTTP status and the
    // JSON reply's members besides the envelope.
    struct WebAnswer
    {
        int status = 200;
        bool success = false;
        std::string error;
        std::map<std::string, std::string> texts;
        std::map<std::string, bool> flags;
        QJsonObject members; // members that are not plain texts or flags
    };
    // `token` is the web session token the request carried ("" for none);
    // `body` the JSON members of a POST as texts and booleans.
    // Every command but the multi-factor step needs the web token of a
    // logged-in session.
    WebAnswer webCommand(const std::string &command, const std::string &token,
                         const std::map<std::string, std::string> &texts, const std::map<std::string, bool> &flags);

private:
    enum class LoginState { None, AwaitingCode, MustChangePassword, LoggedIn };

    struct Session
    {
        ClientId client = 0;
        LoginState state = LoginState::None;
        std::string userId;
        int apiVersion = 11;
        std::string webToken;
        std::string authSessionToken;
        std::set<std::string> monitors; // cross-reference ids
        bool directoryMonitor = false;
    };

    struct Monitor
    {
        ClientId client = 0;
        std::string device;
    };

    enum class PartyState { Initiated, Alerting, Connected, Held, OnHold };

    struct Party
    {
        std::string device;
        PartyState state = PartyState::Initiated;
        bool outside = false;
    };

    struct Call
    {
        std::string id;
        std::string caller;  // device that placed the call
        std::string called;  // number dialled
        std::vector<Party> parties;
        std::int64_t startTime = 0;
        std::int64_t connectTime = 0;
    };

    struct Message
    {
        std::string persistId;
        std::string clientMsgId;
        std::string from;      // user id
        std::string to;        // user id or group id
        bool toGroup = false;
        std::string text;
        std::int64_t timestamp = 0; // ms since the epoch
        bool delivered = false;
        bool seen = false;
        std::string fileId;    // a file message: the file's id
        std::int64_t fileSize = 0;
    };

    struct ChatGroup
    {
        std::string id;
        std::string name;
        std::string ownerId;
        bool isPrivate = false;
        std::vector<std::string> members;
    };

    struct CallLogEntry
    {
        std::string recordId;
        std::string userId;
        bool outgoing = false;
        bool missed = false;
        std::string otherNumber;
        std::string otherName;
        std::int64_t connectTime = 0;    // s since the epoch
        std::int64_t disconnectTime = 0;
        std::int64_t created = 0;        // s, for the timestamp filter
    };

    struct UserState
    {
        std::string presence = "Offline";
        std::string presenceNote;
        std::string agentPresence;
        std::set<std::string> agentGroupsOn;
        std::set<std::string> buddies;
        std::set<std::string> buddyGroups; // chat groups among the favourites
        std::set<std::string> mutedGroups; // chat groups without notifications
        std::string assignedDevice;
    };

    // ---- Frames (pbxcore.cpp) ----
    void clientConnected(ClientId client);
    bool frameReceived(ClientId client, const PbxLink::Frame &frame);
    void brokenStream(ClientId client, const std::string &reason);
    void clientGone(ClientId client);
    void dispatch(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    void send(ClientId client, int invokeId, const std::string &document);
    void event(ClientId client, const std::string &document) { send(client, PbxLink::EventInvokeId, document); }
    void answerError(ClientId client, int invokeId, const std::string &text);
    void answerEmpty(ClientId client, int invokeId, const std::string &root);
    Session *session(ClientId client);
    std::vector<Session *> sessionsOf(const std::string &userId);
    std::vector<Session *> loggedInSessions();
    const DirectoryUser *userOf(const Session &session) const;

    // ---- Web commands of a logged-in user (pbxweb.cpp) ----
    WebAnswer mfaCommand(const std::string &command, const std::string &token,
                         const std::map<std::string, std::string> &texts);
    Session *sessionByWebToken(const std::string &token);
    WebAnswer otherUserPresence(const Session &session, const DirectoryUser &user, const std::string &command,
                                const std::map<std::string, std::string> &texts);
    static QJsonObject userProfileJson(const DirectoryUser &user);

    // ---- Login and account (pbxlogin.cpp) ----
    void login(Session &session, int invokeId, const RequestDocument &request);
    bool passwordMatches(const DirectoryUser &user, const std::string &pwd) const;
    std::string loginDataAttributes(const Session &session, const DirectoryUser &user, int code);
    void completeLogin(Session &session);
    void logout(Session &session);
    void changePassword(Session &session, int invokeId, const RequestDocument &request);
    void setPresence(const std::string &userId, const std::string &status, const std::string *note);
    std::string presenceDocument(const std::string &userId, bool self) const;
    std::string newToken();
    // Compared in a time that does not tell where two secrets differ.
    static bool sameSecret(const std::string &a, const std::string &b);

    // ---- Directory, agents, devices, call log (pbxservices.cpp) ----
    void addressBook(Session &session, const RequestDocument &request);
    std::string abEntry(const DirectoryUser &user) const;
    void assignDevice(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    void agentState(Session &session, int invokeId, const RequestDocument &request);
    void setAgentState(Session &session, int invokeId, const RequestDocument &request);
    void callLog(Session &session, const RequestDocument &request);
    void buddies(Session &session, const RequestDocument &request);
    void updateUserParams(Session &session, int invokeId, const RequestDocument &request);

    // ---- Calls (pbxcalls.cpp) ----
    void monitorStart(Session &session, int invokeId, const RequestDocument &request);
    void monitorStop(Session &session, int invokeId, const RequestDocument &request);
    void makeCall(Session &session, int invokeId, const RequestDocument &request);
    void assignDeviceByCall(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    struct AssignByCall
    {
        std::string number; // to call from the telephone to bind
        std::int64_t deadlineMs = 0;
    };
    void callOperation(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    void snapshotCalls(Session &session, int invokeId);
    Call *findCall(const std::string &callId);
    Party *findParty(Call &call, const std::string &device);
    Party *otherParty(Call &call, const std::string &device);
    void deliver(Call &call, Party &alerting);
    void answer(Call &call, Party &answering);
    void hold(Call &call, Party &holding);
    void retrieve(Call &call, Party &retrieving);
    void clear(Call &call, const std::string &releasing, const std::string &cause);
    void singleStepTransfer(Call &call, const std::string &transferring, const std::string &target);
    void twoStepTransfer(Call &held, Call &active, const std::string &transferring);
    void conference(Call &owner, const std::vector<std::string> &callIds, const std::string &controller);
    void ringDevice(Call &call, const std::string &number);
    void scheduleOutside(Call &call, const OutsideNumber &number);
    void sendCallEvent(const Call &call, const std::function<std::string(const std::string &crossRef,
                                                                         const std::string &device)> &build);
    std::string connectionXml(const char *tag, const Call &call, const std::string &device) const;
    std::string deviceXml(const char *tag, const std::string &device) const;
    std::string displayName(const std::string &device) const;
    std::string stateXml(const Call &call, const std::string &device) const;
    void writeCallLog(const Call &call, const std::string &device, std::int64_t endTime);
    void endCall(const std::string &callId);

    // ---- Files (pbxfiles.cpp) ----
    struct StoredFile
    {
        std::string id;
        std::string owner;   // user id of the sender
        std::string docName;
        std::vector<std::string> recipients;
        std::string data;
        int chunksReceived = 0;
        int totalChunks = 0;
        bool complete = false;
    };
    void msgFileSend(Session &session, int invokeId, const RequestDocument &request);
    void msgFileReceive(Session &session, int invokeId, const RequestDocument &request);
    void fileSend(Session &session, int invokeId, const RequestDocument &request);
    void msgFileDelete(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    bool mayRead(const StoredFile &file, const std::string &userId) const;
    void deliverFile(Session &session, StoredFile &file);

    // ---- Messages and groups (pbxmessaging.cpp) ----
    void message(Session &session, const RequestDocument &request);
    void messageAck(Session &session, const RequestDocument &request);
    std::string messageXml(const char *root, const Message &message) const;
    void history(Session &session, const RequestDocument &request, bool chunks);
    std::vector<const Message *> conversation(const std::string &userId, const std::string &peer, bool group,
                                              std::int64_t since) const;
    void groupRequest(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    std::string groupXml(const ChatGroup &group) const;
    ChatGroup *findGroup(const std::string &groupId);
    bool isMember(const ChatGroup &group, const std::string &userId) const;
    void toGroupMembers(const ChatGroup &group, const std::string &document);

    // ---- Rules (pbxrules.cpp) ----
    struct Rule
    {
        std::string id;
        std::string userId;
        bool chr = false;     // a call-handling rule; else voicemail notification
        std::string document; // the rule document as the client wrote it, without the id
    };
    void ruleRequest(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    std::string ruleXml(const Rule &rule) const;
    bool readsAsRule(bool chr, const std::string &document) const;
    Rule *findRule(const std::string &userId, bool chr, const std::string &ruleId);

    // ---- Screen sharing and video rooms (pbxscreens.cpp) ----
    struct ScreenShare
    {
        std::string sessionId;
        std::string presenter; // user id
        std::string peer;      // the other user's id or the group's id
        bool group = false;
    };
    void screenSharingRequest(Session &session, int invokeId, const std::string &root, const RequestDocument &request);
    std::vector<Session *> viewersOf(const ScreenShare &share);
    void endScreenShare(const std::string &sessionId);

    static std::int64_t nowMs();
    // Server thread: the kept state changed; it is written shortly.
    void stateChanged();
    struct KeptFields; // how kept records are written and read (pbxstate.cpp)
    static const KeptFields &keptFields();
    struct KeptState;
    static void writeState(const KeptState &kept, const QString &path, FrameLog *log);

    Directory *m_directory; // not owned
    QString m_directoryPath;
    FrameLog *m_log;        // not owned
    PbxLink::FrameServer *m_server = nullptr;

    std::map<ClientId, Session> m_sessions;
    std::map<std::string, Monitor> m_monitors;
    std::map<std::string, Call> m_calls;
    std::map<std::string, UserState> m_users;
    std::vector<Message> m_messages;
    std::map<std::string, ChatGroup> m_groups;
    std::vector<CallLogEntry> m_callLog;
    std::vector<Rule> m_rules;
    std::map<std::string, ScreenShare> m_screenShares; // by session id
    std::map<std::string, AssignByCall> m_assignByCall; // by user id
    std::map<ClientId, int> m_codeAttempts;
    std::map<std::string, StoredFile> m_files;
    std::size_t m_fileBytes = 0;
    // Per session: the next chunk of each file it reads.
    std::map<ClientId, std::map<std::string, int>> m_fileReads;
    std::map<ClientId, std::string> m_plainUploads; // "FileSend" in progress: its file id
    std::uint64_t m_nextId = 1;
    QString m_statePath;
    bool m_saveScheduled = false;
    std::thread m_writer; // writes a copy of the kept state
};
