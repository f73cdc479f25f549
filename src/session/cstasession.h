#pragma once

#include "session/agentchat.h"
#include "session/agentrole.h"
#include "session/webchat.h"
#include "session/callhandlingrule.h"
#include "session/callinfo.h"
#include "session/calllogrecord.h"
#include "session/devicetypes.h"
#include "session/mailboxlimits.h"
#include "session/ntfrule.h"
#include "session/updatedata.h"
#include "session/screensharedata.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/kiv/abstractitemmanager.h"
#include "connection/login/loginresult.h"

#include "app/base/error/categoryerror.h"
#include "app/base/settings/passwordquality.h"

#include "core/asyncoperationstate.h"
#include "core/basicerror.h"
#include "core/shorturl.h"

#include "storage/security/securityphrase.h"

#include "csta/connector/connectortypes.h"

#include "session/messages/chatpartydirectory.h"
#include "data/messagestore/messageentry.h"
#include "data/messagestore/messageinfo.h"
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <chrono>
#include <optional>
#include <functional>
#include <memory>

class AbstractItemManager;
class ApiInfoManager;
class CstaLogProxy;
class CstaGroupManager;
class CstaManagerObject;
class CstaWrapper;
class DraftManager;
class DatabaseAccessManager;
class KivCallbacksConnector;
class KivFailoverHandler;
class KivMonitorHandler;
class KivRegularLoginManager;
class UserProfileService;
class MessageDatabaseManager;
class PartyDatabaseManager;
struct ImMsgAckParams;
struct ImMsgHistoryParams;
struct ImMsgParams;
struct ImMsgParamsBase;
struct _AsyncResponseParams;
struct _CSTACallbacks;
struct AgentForceLogoutParams;
struct AgentInfo;
struct AgentInfoParams;
struct AgentInfosParams;
struct AgentLoginChangeParams;
struct AgentRoleAddedParams;
struct AgentRoleDeletedParams;
struct CallGroupMember;
struct CallGroupMemberStatus;
template<typename T>
struct CallGroupMembersEventData;
struct AssignByCallParams;
struct AsyncVideoRoomParams;
struct ScreenSharingParams;
struct ScreenSharingWebParams;
struct StartScreenSharingParams;
struct CadChangedParams;
struct ClientUpdateParams;
struct MailboxLimitsParams;
struct MsgFileParams;
struct ScreenSharingServerParams;
struct AssignParams;
struct CallParams;
struct ChrStatusParams;
struct ClearedParams;
struct RuleChangedParams;
struct RuleDeletedParams;
struct LogMailFaxUpdate;
struct LogRecord;
struct LogRecordingUpdate;
struct DeviceStateParams;
struct EmergencyCall;
struct ErrorParams;
struct FailedParams;
struct HoldParams;
struct RecordingParams;
struct RetrievedParams;
struct _PswChanged;
struct WcGroupsReplies;
struct WcReply;
struct WcUserParams;

namespace SQLite {
class Database;
}

// What the user profile service tells the session (the profile loaded for
// the logged-in user and its feature bits). Installed by the application;
// without it the profile counts as loaded with no optional features.
class UserProfileService
{
public:
    enum Feature : quint32 {
        BindExternal = 1,
        CallHandlingRules = 2,
        Softphone = 256,
    };

    virtual ~UserProfileService() = default;
    virtual bool isReady() const = 0;
    // Every bit of `feature` is in the profile's feature set.
    virtual bool isFeatureEnabled(quint32 feature) const = 0;
    virtual void restore() = 0;
    virtual void reset() = 0;
};

// Finds who is at the other end of a call in the directory, the personal
// contacts, the PBX services and the speed-dial entries: the services that
// keep them install it. Called on the protocol worker thread under the
// session mutex: it must only read (under its own lock) and never wait for
// another thread.
class CallPartyResolver
{
public:
    virtual ~CallPartyResolver() = default;
    // Fills the call's party type, id and name and returns true when found.
    virtual bool resolve(CallInfo &call) const = 0;
};

// The synchronizer of the user's buddy groups, installed by the service
// that keeps them: the session tells it to restore the groups once the
// directory users, the personal contacts and the chat groups they name are
// complete. GUI thread.
class BuddyGroupSynchronizer
{
public:
    virtual ~BuddyGroupSynchronizer() = default;
    virtual bool isReady() const = 0;
    virtual void restoreData() = 0;
    // The link to the PBX is lost: what was restored is dropped, to be
    // restored again after the re-login.
    virtual void resetData() = 0;
};

// Removes the locally kept voicemails or recordings of an agent role's
// mailbox, installed by the voicemail service. GUI thread.
class AgentRoleMailboxStore
{
public:
    virtual ~AgentRoleMailboxStore() = default;
    virtual void removeLocalVoiceMails(const QString &roleId, bool recordings) = 0;
};

// The application's one session with the PBX. Owns the protocol facade and
// the login manager, takes the user through login and logout, loads the
// session's data with readiness, binds the user's device and keeps the
// user's calls. Constructed, destroyed and used on the GUI thread; the
// protocol handlers (the methods named ...Async) run on the connector's
// worker thread unless said otherwise, change the session's lists only
// under the session mutex and report through queued signals.
//
// The session owns the PBX-systems manager and the chat-group manager; the
// data managers of the later subsystems (users, services, locations,
// mailboxes, conferences, speed dial, drafts...) plug in through
// installItemManager and installManagerObject; a slot left empty is skipped
// by the readiness check and by every load and clear.
class CstaSession : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    // The item managers the session drives.
    enum class ItemManager : qint32 {
        Location = 0,
        Kiv,
        Service,
        User,
        PersonalContact,
        Department,
        VoiceMail,
        Fax,
        ParkedCall,
        Transcription,
        Count,
    };
    // The managers whose loading the session drives itself, in the order of
    // foreachManager.
    enum class ManagerObject : qint32 {
        Conference = 0,
        ChatGroup,
        SpeedDial,
        Draft,
        Count,
    };

    explicit CstaSession(QObject *parent = nullptr);
    ~CstaSession() override;

    CstaSession(const CstaSession &) = delete;
    CstaSession &operator=(const CstaSession &) = delete;

    // ---- Accessors (GUI thread) ----
    CstaWrapper *csta() const;
    KivRegularLoginManager *loginManager() const { return m_loginManager; }
    ApiInfoManager *apiInfoManager() const { return m_apiInfoManager; }
    // Keeps the background login to the paired node of the regular login.
    KivFailoverHandler *failoverHandler() const { return m_failoverHandler; }
    CstaGroupManager *chatGroupManager() const { return m_chatGroupManager; }
    KivMonitorHandler *monitorHandler() const { return m_monitorHandler; }
    DatabaseAccessManager *databaseAccessManager() const { return m_databaseAccessManager; }
    SQLite::Database *database() const;
    DeviceState deviceState() const { return m_deviceState; }
    Device device() const { return m_device; }
    bool isDeviceActive() const { return m_deviceActive; }
    // The state is AssignedDevice and the device has an id.
    bool assignedDevice() const;
    bool isSoftphoneDeviceAssigned() const;
    QString assignByCallNumber() const;
    bool isDataReceived() const { return m_dataReceived; }
    // Copies taken under the session mutex; any thread.
    int maxFileSize() const;
    StrongShortUrl screenShareServer() const;
    CallInfoList calls() const;
    AgentRoles agentRoles() const;
    AgentRoleMembers agentRoleMembers() const;
    NtfRules notificationRules() const;
    CallHandlingRules callHandlingRules() const;

    // The rule document of a call-handling rule and back. No session state:
    // any thread.
    static CallHandlingRule callHandlingRuleFromCsta(const boost::shared_ptr<RuleDataInfo> &document);
    static boost::shared_ptr<RuleDataInfo> createChrData(const CallHandlingRule &rule);

    // ---- Plug-in points (GUI thread; before the first login) ----
    // Takes ownership (the manager becomes a child), wires its readiness
    // and installs its callbacks connector. One manager per slot.
    void installItemManager(ItemManager which, AbstractItemManager *manager);
    AbstractItemManager *itemManager(ItemManager which) const;
    void installManagerObject(ManagerObject which, CstaManagerObject *manager);
    CstaManagerObject *managerObject(ManagerObject which) const;
    // Not owned.
    void setUserProfileService(UserProfileService *service);
    // Not owned; set before the first login.
    void setCallLogStore(CallLogStore *store);
    CallLogRecords callLog() const;

    // ---- Call-log parties (any thread; under the session mutex). A party
    // that moves, is renamed, retyped, deleted or forgotten changes every
    // record of the list that names it, and every stored one.
    void updateCallLogParty(const QString &oldId, const QString &id, PartyType type, const QString &name);
    void updateCallLogPartyImpl(const QString &oldId, const QString &id, PartyType type, const QString &name,
                                bool changeList);
    void updateCallLogPartyNameImpl(const PartyId &party, const QString &name);
    void updateCallLogPartyTypeImpl(const QString &partyId, PartyType type);
    void deleteCallLogPartyImpl(const QString &partyId);
    void resetCallLogPartyImpl(const QString &partyId);

    // Not owned.
    void setAgentRoleMailboxStore(AgentRoleMailboxStore *store) { m_agentRoleMailboxStore = store; }
    // The user's own membership of each role, as the PBX last told it.
    AgentRoleMembers agentRoleMemberships() const;
    // Not owned.
    void setBuddyGroupSynchronizer(BuddyGroupSynchronizer *synchronizer);
    // Restores the buddy groups when the users and personal contacts are
    // loaded from the PBX and the chat groups agree with it, unless they are
    // restored already.
    void loadBuddyGroupsIfRelatedDataReady();

    // Not owned; calls are resolved again at once.
    void setCallPartyResolver(const CallPartyResolver *resolver);
    // The desk device given on the command line ("b="): bound after login
    // instead of the remembered one.
    void setBindDeviceArgument(const QString &deviceId) { m_bindDeviceArgument = deviceId.trimmed(); }
    // How a desk phone is controlled (from the user profile or the device
    // configuration); single line until told.
    void setDeskCallControlMode(DeviceCallControlMode mode) { m_deskCallControlMode = mode; }
    DeviceCallControlMode deskCallControlMode() const { return m_deskCallControlMode; }
    // Calls f for every installed session-driven manager in the order
    // conference, chat group, speed dial, drafts.
    void foreachManager(const std::function<void(CstaManagerObject *)> &f) const;

    // The phrase that keys the local data: the login password, else the
    // PBX's client key, else the fallback phrase of the settings.
    static SecurityPhrase securityPhraseFromAny(const QByteArray &first, const QByteArray &second);
    // The fallback security phrase (application setting
    // "Security/fallbackPhrase"; 32 bytes by default).
    static QByteArray fallbackSecurityPhrase();

    // Handed to the parked-call and voicemail managers when they are
    // created: whether a device is bound (reporting the call error when
    // not), and a call asked through the user interface's dialling path.
    // GUI thread; they do nothing once the session is gone.
    std::function<bool()> deviceTest();
    std::function<void(const QString &number)> callRequest();
    // Asks for a call through the user interface's dialling path.
    void requestMakeCall(const QString &number, const QString &groupId) { emit makeCallRequested(number, groupId); }

    // The thread contract: every handler of the callback table.
    void connectCallbacks(_CSTACallbacks &callbacks) override;

    // ---- Commands (GUI thread) ----
    Q_INVOKABLE void validatePassword(const QString &password);
    Q_INVOKABLE void getPasswordRequirements();
    Q_INVOKABLE void changePassword(const QString &oldPassword, const QString &newPassword);
    Q_INVOKABLE void agentLogin(const QSet<QString> &agentRoles);

    // Instant messages and SMS.
    // Not owned; without it no user of the directory can be a chat party.
    void setChatPartyDirectory(const ChatPartyDirectory *directory);
    // The store of the chats, messages and drafts (child).
    MessageDatabaseManager *messageDatabaseManager() const { return m_messageDatabase; }
    // Copies taken under the session mutex; any thread.
    MessageEntries messages() const;
    bool messagesReady() const;
    // Request numbers of the sent messages that wait for their acceptance.
    QList<quint32> pendingRequestNumbers() const;

    // A user, personal contact or speed-dial entry with this id was removed:
    // its chat goes; its SMS messages and files move to the chat of their
    // outside number. Any thread.
    void resetMsgs(const QString &chatId);

    // The chat drafts: kept while their message or chat is, dropped with
    // it. Not owned; lives on the GUI thread (the data hub creates it).
    void setDraftManager(DraftManager *manager);
    Q_INVOKABLE void addDraft(const PartyId &party, const QString &name, const QString &text, unsigned int time,
                              const QString &messageId);
    Q_INVOKABLE void removeDraft(const QString &chatId);

    // Chat files. The chat file web manager is told on its own thread when
    // the PBX has a file ready to download (its slot
    // downloadReadyChanged(QString persistId, bool ready)); not owned.
    void setChatFileWebManager(QObject *manager);
    // The activity of a file the user sends through the chat channel.
    static const Activity OUTGOING_FILE_ACTIVITY;
    Q_INVOKABLE void pendingUploadFile(const QString &tempId, const PartyId &chatParty, const QString &filePath,
                                       const ActivityProvider &provider, const QString &smsNumber);
    Q_INVOKABLE void fileRemoved(const QStringList &persistIds);
    // A cancelled upload removes the file.
    Q_INVOKABLE void changeFileDelivery(const QString &id, const FileDelivery &delivery);
    Q_INVOKABLE void changeFileStateFlag(const QString &id, const FileStateFlag &flag, bool on);
    Q_INVOKABLE void deleteLocalFiles(const QString &chatId);
    Q_INVOKABLE void setFileImported(const QString &id);

    // ---- Agent chats (the chats the PBX routes to the user's agent roles).
    // The invokables run on the GUI thread, the answers and events on the
    // worker thread; the lists are guarded by the session mutex.
    // Not owned; set before the first login. Without a store nothing is
    // kept locally; without a service directory no chat goes to a service.
    void setAgentChatStore(AgentChatStore *store);
    void setAgentChatServiceDirectory(const AgentChatServiceDirectory *directory);
    // Copies taken under the session mutex; any thread.
    AgentChats agentChats() const;
    AgentChatReplies agentChatReplies(const QString &groupId) const;
    // The role of the chat, or an empty string.
    QString agentRoleByChatId(const QString &chatId) const;
    Q_INVOKABLE void agentChatAddUpdate(const AgentChat &chat);
    Q_INVOKABLE void answerAgentChatRequest(const AgentChatId &id, bool accept);
    Q_INVOKABLE void disconnectAgentChat(const AgentChatId &id);
    Q_INVOKABLE void addUserToAgentChat(const QString &chatId, const QString &userId);
    Q_INVOKABLE void removeUserFromAgentChat(const QString &chatId, const QString &userId);
    Q_INVOKABLE void transferAgentChat(const QString &chatId, const QString &toId, PartyType toType);
    Q_INVOKABLE void removePendingAgentChat(const QString &chatId);
    // Asks the PBX for a role's chats in chunks, and for its canned replies.
    void loadAgentChats(const QString &groupId);
    void loadAgentChatReplies(const QString &groupId);
    // The stored chats, less those of roles the user no longer has.
    void loadLocalAgentChats();
    // A role's chats and replies, asked once the PBX's services are known.
    void loadAgentRoleChatsInfo(const QString &roleId);
    // The services are known: the roles that waited are asked for now.
    void agentChatServicesReady();
    void agentRoleChatsInvalidated(const QString &roleId);
    void clearAgentChats();
    void clearAgentChatReplies();
    // An entry of agentChats already changed by the caller.
    void agentChatUpdatedImpl(const AgentChat &chat);
    void meRemovedFromAgentChatImpl(const QString &chatId);
    void loadAgentChatInfoImpl(const QString &chatId);
    void agentChatRepliesImpl(const QString &groupId, const std::vector<WcReply> &replies);
    void notifyAgentChats(bool ready);

    // ---- Chats with external web users (the same threads and lock as the
    // agent chats). Not owned; without a store nothing is kept locally.
    void setWebChatStore(WebChatStore *store);
    WebChats webChats() const; // a copy; any thread
    // Ask for the user's personal web chat link, a chat group's link; the
    // answers are privateChatUrlReceived and groupChatUrlReceived.
    Q_INVOKABLE void getPrivateChatUrl();
    Q_INVOKABLE void getGroupChatUrl(const QString &groupId);
    // Asks the PBX for the web chats in chunks, then for each chat's details.
    void loadExtWebChats();
    void loadExtWebChatInfo(const QString &chatId);
    void loadExtWebChatsInfo();
    // A web user joined (the chat is given its colour), left or was cancelled.
    void extWebChatAddedImpl(WebChat &chat);
    void extWebChatDisconnectedImpl(const QString &chatId);
    void extWebChatDynamicParamsChangedImpl(const QString &chatId, const QString &extension,
                                            const QString &joinedUserId);
    void extWebChatUpdatedImpl(const WebChat &chat, bool updateDraftName);
    void extWebChatsAddedImpl(const WebChats &chats);
    void extWebChatsDeletedImpl(const QStringList &ids);
    // The stored web chats; each later chat's colour follows theirs.
    void loadLocalExtWebChats();
    // Both lists and the flag, or the chunks of the PBX's list only.
    void clearExtWebChats();
    void clearKivExtWebChats();

public slots:
    // Data-load timer expired: force every missing piece.
    void markDataReceived();
    // The user profile service has loaded the logged-in user's profile (or
    // given up on it): the pieces that wait for it go on.
    void profileLoaded();
    // Drops the records that started before `from`; with reset, every
    // record, and asks the PBX again from `from`.
    void removeCallLogOlderThan(qint64 from, bool reset = false);

    // Device binding.
    void assignDevice(const Device &device);
    void cancelAssignDevice();
    void assignDeviceByCall();
    void cancelAssignDeviceByCall();
    void assignDeviceByCallCanceled();
    void setDeviceState(DeviceState state);

    // Call control.
    void makeCall(const QString &number, const QString &groupId = QString());
    void makeVideoCall(const QString &number, const QString &groupId = QString());
    void answerCall(const QString &callId);
    void autoAnswerCall(const QString &globalCallId);
    void disconnectCall(const QString &callId);
    void holdCall(const QString &callId);
    void retrieveCall(const QString &callId);
    void blindTransferCall(const QString &callId, const QString &transferTo);
    void sendCallToVoiceMail(const QString &callId);
    void sendCallToContactVoiceMail(const QString &callId, const QString &number);
    void attendedTransferCall(const QString &callId, const QString &holdCallId);
    void startCallRecording(const QString &callId, const QString &groupId);
    void stopCallRecording(const QString &callId, const QString &groupId);
    void pauseAutoRecording(const QString &callId, const QString &groupId);
    void continueAutoRecording(const QString &callId, const QString &groupId);
    void setCallRecordingStateFlag(const QString &id, CallRecordingStateFlag flag, bool on = true);
    bool requestCADAccessLink(const QString &callId);
    void freeCADAccessLink(const QString &callId);
    void setCallAudioState(const QString &globalCallId, CallAudioState audioState);

    // Instant messages and SMS.
    void sendMessage(const QString &toId, PartyType chatType, const QString &content,
                     const MessageQuote &quote = MessageQuote(), const MessageForward &forward = MessageForward());
    void sendSms(const QString &toId, PartyType chatType, const QString &content, const QString &groupId,
                 const QString &chatName);
    // Asks the PBX for the history of a chat (the one-to-one chats share one
    // history: empty id) from its history start on. Any thread.
    void loadMsgKivHistory(ImMsgRecipType type, const QString &id);
    void loadMsgKivHistoryChatGroups();
    void removeMessagesOlderThan(qint64 timestamp, bool reset = false);
    void outgoingMessagesDelivered(const QString &chatId, PartyType chatType);
    void seeIncomingMessage(const QString &id);
    void seeIncomingMessages(const QString &chatId, qint64 to);
    void seeAllIncomingMessages(const QString &chatId);
    void changeTypingState(const QString &chatId, PartyType chatType, bool started);

    // Video rooms for screen sharing: asked of the PBX for a party, reported
    // with screenSharingRoomCreated or ...CreationFailed; deleted when no
    // longer wanted.
    Q_INVOKABLE void createScreenSharing(const PartyId &party);
    Q_INVOKABLE void invalidateScreenSharing(const ScreenShareWebData &webData);
    // The room created last and not yet started or deleted.
    ScreenShare pendingScreenShare() const;

    // Screen sharing with colleagues: started and stopped on the user's
    // request, recorded when the PBX reports a colleague's, and the user's
    // taking part as a viewer told to the PBX. GUI thread.
    Q_INVOKABLE void startScreenSharing(const PartyId &party, const ScreenShareWebData &webData);
    Q_INVOKABLE void stopScreenSharing(const PartyId &party);
    Q_INVOKABLE void setScreenSharingRunning(const QString &sessionId, const ScreenShareParty &party, bool running);
    QList<ScreenShare> screenShares() const { return m_screenShares; }
    // A colleague whose client can no longer share screens: a session in
    // which the user presents to them should stop.
    void userScreenSharingUnavailable(const QString &userId);
    // For the chat-group manager, which keeps the group sessions.
    void addScreenSharingImpl(const ScreenShare &record);
    void notifyViewerScreenSharingRunning(const QString &sessionId, const ScreenShareParty &party, bool running);

    // The user's rules: type CallHandling or Notification. The rule stays
    // the caller's; the change itself comes back as the PBX's rule event.
    void addRule(const Rule *rule, RuleType type);
    void updateRule(const Rule *rule, RuleType type);
    void deleteRule(const QString &id, RuleType type);
    // Makes sure the full form of an SMS number is known; the answer comes
    // as smsNumberResolved (at once when it is known).
    void getFullSmsNumber(const QString &number);

public slots:
    // ---- What the session's data services tell it (GUI thread). The
    // services (directory, services, personal contacts, user profiles,
    // mailboxes) live above the session; whoever creates them connects
    // their signals to these slots.
    // The current user's id changed: a database kept for another id is
    // closed and the one of this id opened.
    void currentUserIdChanged();
    // The user profiles changed: the call-handling rules are reloaded, or
    // are complete and empty when the profile does not allow them.
    void userProfilesChanged();
    // A mailbox (voicemail and fax) is up to date: told on as
    // mailBoxUpToDateChanged when the PBX reports mailbox storage.
    void mailFaxReadyChanged(const QString &ownerId, bool ready);
    // Directory users, services and personal contacts renamed or removed:
    // the call log, calls, chats and drafts follow. Removing the current
    // user ends the login.
    void userNameChanged(const QString &id, PartyType type, const QString &name);
    void userLoggedIn(const QString &id);
    void userClientsChanged(const QString &id, bool screenSharingAvailable);
    void usersRemoved(const QStringList &ids);
    void serviceNameChanged(const QString &id, const QString &name);
    void servicesRemoved(const QStringList &ids);
    void contactNameChanged(const QString &id, const QString &name);
    void contactsRemoved(const QStringList &ids);
    // A speed-dial entry renamed or removed (the speed-dial service tells).
    void speeDialUpdated(const QString &id, const QString &name);
    void speeDialRemoved(const QStringList &ids);

signals:
    void mailBoxUpToDateChanged(const QString &ownerId);
    void speedDialNameChanged(const QString &id, const QString &name);
    // Login lifecycle.
    void loggedIn(const LoginResult &result);
    void loggedOut(LogoutReason reason);
    void changePasswordAvailable(bool available);
    void softPhonePasswordChanged(const QString &password);
    void softPhoneAutoSIPSettingsChanged(const QString &settings, int value);
    void maxFileSizeChanged(int sizeMb);
    void screenShareServerChanged(const StrongShortUrl &url);

    // Data loading.
    void opened();
    void dataLoadStarted();
    void dataLoadFinished();
    void agentRolesChanged(const AgentRoles &roles, bool ready);
    void agentRoleAdded(const AgentRole &role);
    void agentRoleDeleted(const QString &roleId);
    void agentRolesLoginStateChanged(const AgentLoginStates &rolesStates);
    void agentRoleForcedLogout(const QString &roleId, int reason);
    void agentRoleVoiceMailAvailabilityChanged(const QString &roleId, bool available);
    void agentRoleRecordingOnDemandAvailabilityChanged(const QString &roleId, bool available);
    void agentRoleAutoRecordingFlagsChanged(const QString &roleId, int flags);
    void agentRoleMembersReadyChanged(const AgentRoleMembers &members, bool ready);
    void agentRoleMembersAdded(const AgentRoleMembers &added);
    void agentRoleMembersChanged(const AgentRoleMembers &changed);
    void agentRoleMembersDeleted(const AgentIds &deleted);
    void agentLoginStatusChanged(const AgentId &id, bool loggedIn);
    void notificationChanged(const NtfRules &rules, bool ready);
    void notificationRuleAdded(const QString &id, const NtfRule &rule);
    void notificationRuleNameChanged(const QString &id, const QString &name);
    void notificationRuleEnableChanged(const QString &id, bool enabled);
    void notificationRulesNumbersChanged(const QMap<QString, unsigned int> &numbers);
    void notificationRuleChanged(const QString &id, const NtfRule &rule);
    void notificationRuleDeleted(const QString &id);
    void callHandlingChanged(const CallHandlingRules &rules, bool ready);
    void callHandlingRuleError();
    void notificationRuleError();
    void callHandlingRuleAdded(const QString &id, const CallHandlingRule &rule);
    void callHandlingRuleNameChanged(const QString &id, const QString &name);
    void callHandlingRuleEnableChanged(const QString &id, bool enabled);
    void callHandlingRulesNumbersChanged(const QMap<QString, unsigned int> &numbers);
    void callHandlingRuleChanged(const QString &id, const CallHandlingRule &rule);
    void callHandlingRuleDeleted(const QString &id);
    void messagesReadyChanged(bool ready);
    void webChatsChanged(const WebChats &chats, bool ready);
    void callLogsChanged(const CallLogRecords &records, bool ready);
    void callLogsAdded(const CallLogRecords &records);
    void callLogChanged(const CallLogRecord &record);
    void callLogsSynchronized(bool synchronized);
    void callLogOlderThanRemoved(qint64 from);
    void callLogPartyChanged(const QString &oldPartyId, const QString &newPartyId, PartyType partyType,
                             const QString &partyName);
    void callLogPartyNameUpdated(const QString &partyId, const QString &partyName);
    void callLogPartyTypeUpdated(const QString &partyId, PartyType partyType);
    void callLogPartyDeleted(const QString &partyId);
    void queueMonitorCallsCleared();
    void screenSharingsCleared();
    void smsNumbersCleared();
    void smsNumberResolved(const QString &sourceNumber, const QString &resolvedNumber);

    // Errors and passwords.
    void errorOccurred(const CategoryError &error);
    void validatePasswordResult(const QString &password, PasswordQuality quality, const QString &text);
    void passwordRequirements(const QString &description);
    void changePasswordResult(bool success);
    void passwordChanged(const QString &password);

    // Device.
    void deviceStateChanged(DeviceState state);
    void deviceActiveStateChanged(bool active);
    void deviceChanged(const Device &device);
    void assignDeviceByCallAvailable(const QString &number, std::chrono::seconds timeout);
    void restoreAssignSoftPhoneRequested();
    void assignSoftPhoneRequested();
    void unmanagedDevicePasswordChanged(const QString &password);

    // Calls.
    void makeCallRequested(const QString &number, const QString &groupId);
    void callRecordingStateChanged(const QString &id, int recordingId, CallRecordingState state);
    void cadAccessLinkResult(const QString &callId, AsyncOperationState state);
    void answerCallRequested(const QString &id);
    void callAdded(const CallInfo &info);
    void callUpdated(const CallInfo &info);
    void callStateChanged(const QString &id, CallState state, CallStateFlags stateFlags, ulong flags,
                          const AvailableCallActions &availableActions, const CallActionsVia &actionsVia);
    void callRemoved(const QString &id);
    void callsChanged(const CallInfoList &calls, bool ready);
    void callAudioStateChanged(const QString &id, CallAudioState audioState);
    void enableCallVideoRequested(const QString &globalCallId);

    // Instant messages and SMS.
    void messagesChanged(const MessageEntries &messages, bool ready);
    void messageAdded(const MessageEntry &entry);
    void messagesAdded(const MessageEntries &entries);
    void messageDeleted(const QString &id);
    void messagesDeleted(const QString &chatId);
    void messageDeliveryChanged(const QString &id, MessageDelivery delivery);
    void messagesDeliveryChanged(const QStringList &ids, MessageDelivery delivery);
    void messageBodyChanged(const QString &id, const QString &body);
    void messageForwardContentChanged(const QString &id, const QString &forwardContent);
    void messageActivityStateFlagChanged(const QString &id, ActivityStateFlag flag, bool on);
    void msgTypingChanged(const QString &chatId, const QString &typingUserId, const QString &typingUserName,
                          bool start);
    void messagesOlderThanRemoved(qint64 timestamp);
    void messageUpdated(const MessageEntry &entry);

    void mailBoxLimitsChanged(const MailboxLimits &limits);
    // A client update the PBX offers.
    void updateDataChanged(const UpdateData &updateData);

    // Call-attached-data templates and value lists the PBX changed.
    void cadTemplateDeleted(const QString &id);
    void cadTemplateUpdated(const QString &id);
    void cadValueListDeleted(const QString &id);
    void cadValueListUpdated(const QString &id);

    // Screen sharing.
    void screenSharingAdded(const ScreenShare &record);
    void screenSharingRemoved(const QString &id);
    void screenSharingChanged(const ScreenShare &record);
    void screenSharingStartFailed(const PartyId &party, const ScreenShare &record);
    void userScreenSharingUnavailableRequest(const QString &userId);

    // Video rooms.
    void screenSharingRoomCreated(const PartyId &party, const ScreenShareWebData &webData);
    void screenSharingRoomCreationFailed(const PartyId &party);

    // Chat files.
    void fileStateChanged(const QString &persistId, const FileState &state);
    void filesStateFlagChanged(const QStringList &ids, FileStateFlag flag, bool on);
    void fileUploadReady(const QString &oldTempId, const QString &id, const PartyId &party, const QString &docName,
                         const ActivityProvider &provider, const QString &mmsId);
    void fileUploadCanceled(const QString &id);
    void fileDownloadCanceled(const QString &id);
    void fileIdChanged(const QString &oldId, const QString &newId);
    void fileTimestampChanged(const QString &id, long time);
    void fileDeleted(const QString &id);
    void filesDeleted(const PartyId &party, long olderTimestamp);

    // Agent chats.
    void agentChatAdded(const AgentChat &chat);
    void agentChatsAdded(const AgentChats &chats);
    void agentChatUpdated(const AgentChat &chat);
    void agentChatDeleted(const QString &id);
    void agentChatsDeleted(const QStringList &ids);
    void agentChatsChanged(const AgentChats &chats, bool ready);
    void agentChatForceDisconnected(const QString &id);
    void agentChatPartipantAdded(const QString &chatId, const QString &userId);
    void agentChatPartipantRemoved(const QString &chatId, const QString &userId);
    void agentChatRepliesChanged(const QString &groupId, const AgentChatReplies &replies);
    void agentChatRepliesCleared();

    // Chats with external web users.
    void webChatAdded(const WebChat &chat);
    void webChatsAdded(const WebChats &chats);
    void webChatUpdated(const WebChat &chat);
    void webChatsDeleted(const QStringList &ids);
    void webChatExtensionChanged(const QString &chatId, const QString &extension);
    void privateChatUrlReceived(const QString &link);
    void groupChatUrlReceived(const QString &groupId, const QString &link);

private:
    class ActivateCallResult;
    friend class CstaGroupManager; // its handlers lock the session mutex and report errors here

    // Construction and wiring.
    void itemManagerReadyChanged(ItemManager which, ReadyType type);

    // Login lifecycle (GUI thread).
    void loggedInImpl(const LoginResult &result);
    void logoutAboutToBeInvoked();
    void loggedOutImpl(LogoutReason reason);
    void checkMyIdChanged();
    bool openDatabase();
    void closeDatabase();
    void changeScreenShareServer(const StrongShortUrl &url);
    void changeMaxFileSize(int size);
    void reportConfiguration();

    // Data loading.
    void monitorReady();
    void loadLocalData(); // worker thread
    void checkDataReceived();
    void clearData();
    void clearKivData();
    void clearKivMsgs();
    void clearScreenSharing();
    void loadNotificationRules();
    void loadNotificationRulesAsync(_AsyncResponseParams &answer); // worker thread
    void clearNotificationRules();
    void callHandlingRulesStatusAsync(const ChrStatusParams &params);    // worker thread
    void notificationRuleAddedAsync(const RuleChangedParams &params);    // worker thread
    void notificationRuleUpdatedAsync(const RuleChangedParams &params);  // worker thread
    void notificationRuleDeletedAsync(const RuleDeletedParams &params);  // worker thread
    void notifyNotificationRules(bool ready);
    void updateCallHandlingRules();
    void pendingResolveCallLog();
    void notifyCallHandlingRules(bool ready);
    // Call-handling rules (results and events on the worker thread; the
    // list under the mutex).
    void loadCallHandlingRules();
    void loadCallHandlingRulesAsync(_AsyncResponseParams &answer);
    void addCallHandlingRuleImpl(const Rule *rule);
    void updateCallHandlingRuleImpl(const Rule *rule);
    void deleteCallHandlingRuleImpl(const QString &id);
    void addCallHandlingRuleAsync(_AsyncResponseParams &answer);
    void updateCallHandlingRuleAsync(_AsyncResponseParams &answer);
    void deleteCallHandlingRuleAsync(_AsyncResponseParams &answer);
    void callHandlingRuleUpdatedAsync(const RuleChangedParams &params);
    void callHandlingRuleDeletedAsync(const RuleDeletedParams &params);
    int callHandlingRuleIndex(const QString &id) const;
    // Voicemail-notification rules (results on the worker thread).
    void addNotificationRuleImpl(const Rule *rule);
    void updateNotificationRuleImpl(const Rule *rule);
    void deleteNotificationRuleImpl(const QString &id);
    void addNotificationRuleAsync(_AsyncResponseParams &answer);
    void updateNotificationRuleAsync(_AsyncResponseParams &answer);
    void deleteNotificationRuleAsync(_AsyncResponseParams &answer);
    int notificationRuleIndex(const QString &id) const;
    void notifyMessages(bool ready);
    void notifyWebChats(bool ready);
    void notifyCallLog(bool ready);

    // Call log (worker thread unless said; the list under the mutex).
    void loadLocalCallLog();
    void tryLoadKivCallLog(); // GUI thread
    void loadKivCallLog();    // any thread
    void callLogAsync(const std::vector<LogRecord> &records);
    void callLogUpToDateAsync();
    void callLogTimeoutAsync();
    void callLogRecordingUpdatedAsync(const LogRecordingUpdate &update);
    void callLogMailFaxUpdatedAsync(const LogMailFaxUpdate &update);
    void clearCallLog();
    void applyCallLogTimestampRule(const CallLogRecord &record);
    void invokeOnItemManagers(std::initializer_list<ItemManager> which, void (AbstractItemManager::*f)());

    // Agent state.
    void loadAgentState();
    void getAgentStateAsync(_AsyncResponseParams &answer); // worker thread
    void setAgentStateAsync(_AsyncResponseParams &answer); // worker thread
    bool setAgentState(const QSet<QString> &ids, bool on);
    void notifyAgentRoles(bool ready);
    void notifyAgentRoleMembers(bool ready);
    void clearAgentState();
    int agentRoleIndexById(const QString &id) const;
    int agentRoleIndexByExt(const QString &ext) const;
    int agentRoleIndexByName(const QString &name) const;
    void agentLoginChangedAsync(const AgentLoginChangeParams &params);  // worker thread
    void agentRoleAddedAsync(const AgentRoleAddedParams &params);       // worker thread
    void agentRoleDeletedAsync(const AgentRoleDeletedParams &params);   // worker thread
    void agentForceLogoutAsync(const AgentForceLogoutParams &params);   // worker thread
    void agentRolesInfoAsync(const AgentInfosParams &params);           // worker thread
    void agentRoleInfoUpdatedAsync(const AgentInfoParams &params);      // worker thread
    void mergeMyAgentGroupMembership(const std::vector<AgentInfo> &infos); // under the mutex
    void updateAgentRoleMediaAvailability(const QString &roleId, bool voiceMail, bool recordingOnDemand,
                                          int autoRecording); // under the mutex
    void writeAgentLoginHistory(const QStringList &history);            // GUI thread
    // Agent group members (worker thread; under the mutex).
    void agentGroupMembersAddedAsync(const CallGroupMembersEventData<CallGroupMember> &data);
    void agentGroupMembersUpdatedAsync(const CallGroupMembersEventData<CallGroupMember> &data);
    void agentGroupMembersDeletedAsync(const CallGroupMembersEventData<std::string> &data);
    void agentGroupMembersLoginStatusAsync(const CallGroupMembersEventData<CallGroupMemberStatus> &data);
    void mergeAgentGroupMembers(const CallGroupMembersEventData<CallGroupMember> &data, bool update);
    void mergeAgentGroupMembersImpl(const QString &roleId, const AgentRoleMembers &members, bool update);
    void updateAgentLoginStatus(const AgentId &id, bool loggedIn);
    void meLoggedOutFromGroup(const QString &roleId);
    void checkAgentRoleMembersReady();
    bool isKnownAgentRoleId(const QString &id) const;
    // The call came through one of the user's agent roles: its group and
    // party become the role's.
    bool checkCallIsAgent(CallInfo &call) const;

    // Errors and passwords (worker thread unless said).
    bool handleGeneralResponseError(CategoryErrorType category, const _AsyncResponseParams &answer);
    void handleError(CategoryErrorType category, const QString &text); // any thread
    void validatePasswordAsync(_AsyncResponseParams &answer);
    void getPasswordRequirementsAsync(_AsyncResponseParams &answer);
    void changePasswordAsync(_AsyncResponseParams &answer);
    void applyChangedPassword(const QString &password); // GUI thread
    void errorAsync(const ErrorParams &params);
    void emergencyCallAsync(const EmergencyCall &call);

    // Device binding.
    void setDevice(const Device &device);
    void setDeviceActive(bool active);
    void clearDevice(bool withSoftphone);
    void loadRecentDevice();
    void tryAssignRecentDevice();
    bool testDevice();
    void assignDeviceAsync(_AsyncResponseParams &answer);            // worker thread
    void cancelAssignDeviceAsync(_AsyncResponseParams &answer);      // worker thread
    void assignDeviceByCallAsync(_AsyncResponseParams &answer);      // worker thread
    void cancelAssignDeviceByCallAsync(_AsyncResponseParams &answer); // worker thread
    void callFromDeviceForAssignAsync(const AssignByCallParams &params); // worker thread
    void devicePasswordAsync(const _PswChanged &params);               // worker thread
    void deviceAssignedAsync(const AssignParams &params);              // posted: GUI thread
    void deviceStateChangedAsync(const DeviceStateParams &params);     // posted: GUI thread
    void postDeviceState(DeviceState state); // any thread

    // Call control (GUI thread) and answers (worker thread).
    ActivateCallResult testActivateWithOtherNewCall(const QString &callId, const QList<CallState> &states,
                                                   bool allowActivate);
    ActivateCallResult holdActiveCall(const QString &callId);
    bool deferCallOperation(const ActivateCallResult &result, ActiveCallOperation operation);
    void testPendingActivateCallOperation(const QString &heldCallId);
    void makeCallImpl(const QString &number, const QString &groupId);
    void answerCallImpl(const QString &callId);
    void holdCallImpl(const QString &callId);
    void retrieveCallImpl(const QString &callId);
    void blindTransferCallImpl(const QString &callId, const QString &transferTo);
    void makeCallAsync(_AsyncResponseParams &answer);
    void callCommandAsync(_AsyncResponseParams &answer);
    void cadLinkAsync(const QString &callId, _AsyncResponseParams &answer);
    void cadUnlinkAsync(_AsyncResponseParams &answer);
    void callRecordingStateAsync(const RecordingParams &params); // worker thread
    void changeCallRecordingImpl(const QString &id, int recordingId, CallRecordingState state);
    AsyncResponseCallback answerTo(void (CstaSession::*handler)(_AsyncResponseParams &));

    // Call events and the call list (worker thread; under the mutex).
    void callDeliveredAsync(const CallParams &params);
    void callEstablishedAsync(const CallParams &params);
    void callFailedAsync(const FailedParams &params);
    void callClearedAsync(const ClearedParams &params);
    void callOnHoldAsync(const HoldParams &params);
    void callOtherOnHoldAsync(const HoldParams &params);
    void callRetrievedAsync(const RetrievedParams &params);
    void callOtherRetrievedAsync(const RetrievedParams &params);
    void loadCalls();
    void loadCallsAsync(_AsyncResponseParams &answer);
    void clearCallsData();
    void addCallImpl(const CallInfo &call);
    void updateCallImpl(const CallInfo &call);
    void removeCallImpl(int index);
    void changeCallStateImpl(const QString &id, CallState state, unsigned long flags, std::uint64_t commands,
                             const std::map<CstaCallCmd, CstaCallCmdVia> &via);
    void changeCallStateFlagsImpl(const QString &id, CallStateFlags stateFlags, unsigned long flags,
                                  std::uint64_t commands, const std::map<CstaCallCmd, CstaCallCmdVia> &via);
    void changeCallStateWithFlagsImpl(int index, CallState state, CallStateFlags stateFlags, unsigned long flags,
                                      std::uint64_t commands, const std::map<CstaCallCmd, CstaCallCmdVia> &via);
    int callIndex(const QString &id) const;
    bool takePending(QStringList &list, const QString &value);
    bool testPendingVideoCall(const CallInfo &call);
    void resetCallAudioState(CallInfo &call) const;

    // Call party resolution (under the mutex).
    void resolveCallParty(CallInfo &call, const QString &fallbackName) const;
    void extendedResolveCallParty(CallInfo &call) const;
    void reResolveCall(CallInfo &call, bool force);

public:
    // A party left the directory: every call that named it names its number
    // again. Any thread.
    void resetCallParty(const QString &partyId);
    // Resolves every call's party again; with force, also calls whose party
    // is known. Any thread.
    void reResolveCalls(bool force);

private:

    // Device members: GUI thread only (the worker posts its changes).
    DeviceState m_deviceState = DeviceState::NoDevice;
    Device m_device;
    bool m_deviceActive = false;
    Device m_recentDevice;
    bool m_softphoneRelease = false;
    QString m_assignByCallNumber; // guarded by m_mutex: the worker reads it
    QString m_bindDeviceArgument;
    DeviceCallControlMode m_deskCallControlMode = DeviceCallControlMode::SingleLine;

    std::unique_ptr<CstaLogProxy> m_logProxy;
    std::unique_ptr<CstaWrapper> m_csta;
    KivMonitorHandler *m_monitorHandler = nullptr; // child
    KivRegularLoginManager *m_loginManager = nullptr; // child
    KivFailoverHandler *m_failoverHandler = nullptr; // child
    ApiInfoManager *m_apiInfoManager = nullptr; // child
    CstaGroupManager *m_chatGroupManager = nullptr; // child

    // Guarded by m_mutex: everything below that a worker-thread handler
    // reads or changes.
    mutable QRecursiveMutex m_mutex;
    bool m_agentRolesNotified = false;
    bool m_agentRoleMembersReady = false;
    AgentRoles m_agentRoles;
    QHash<AgentId, AgentRoleMember> m_agentRoleMembers; // keyed by the (group, agent) pair
    AgentRoleMembers m_agentRoleMemberships; // the user's own, in arrival order
    QStringList m_agentLoginHistory; // the "AgentLogin/history" setting, read on the GUI thread at login
    QString m_callingRoleId;
    bool m_callLogNotified = false;
    bool m_callLogSynchronized = false;
    qint64 m_callLogTimestamp = 0;
    CallLogRecords m_callLog;
    QHash<CallLogUpdateId, QPair<QString, int>> m_pendingCallLogUpdates;
    CallLogStore *m_callLogStore = nullptr; // not owned
    bool m_callHandlingRulesNotified = false;
    CallHandlingRules m_callHandlingRules;
    bool m_notificationRulesNotified = false;
    NtfRules m_notificationRules;
    QStringList m_pendingAudioConnectedCalls;
    QStringList m_pendingAutoAnswerCalls;
    QStringList m_pendingVideoCalls;
    ActiveCallOperation m_pendingCallOperation;
    CallInfoList m_calls;
    StrongShortUrl m_screenShareServer;
    bool m_messagesNotified = false;
    bool m_webChatsNotified = false;
    int m_maxFileSize = 0;
    // Copies of the device members for the worker thread.
    Device m_sharedDevice;
    DeviceState m_sharedDeviceState = DeviceState::NoDevice;
    bool m_sharedMonitorReady = false;

    // GUI thread.
    bool m_dataReceived = false;
    bool m_dataCleared = true;
    bool m_loginHandling = false;
    bool m_keyReset = false;

    DatabaseAccessManager *m_databaseAccessManager = nullptr; // child
    AbstractItemManager *m_itemManagers[int(ItemManager::Count)] = {};
    CstaManagerObject *m_managerObjects[int(ManagerObject::Count)] = {};
    UserProfileService *m_userProfile = nullptr; // not owned
    BuddyGroupSynchronizer *m_buddyGroupSynchronizer = nullptr; // not owned
    AgentRoleMailboxStore *m_agentRoleMailboxStore = nullptr;   // not owned; GUI thread
    const CallPartyResolver *m_partyResolver = nullptr; // not owned; guarded by m_mutex
    KivCallbacksConnector *m_callbacksConnector = nullptr; // child

    // Instant messages and SMS. The handlers of message events run on the
    // worker thread; every member below is guarded by m_mutex except the
    // pending list, which has its own lock (taken after m_mutex, never
    // before it).
    struct PendingMessage
    {
        quint32 requestNumber = 0;
        MessageInfo info;
    };
    void connectMessageCallbacks(_CSTACallbacks &callbacks);
    bool findChat(const QString &chatId, PartyType type, QList<ImMsgRecipType> &types) const;
    bool resolveMessageRecipientParty(const QString &id, ImMsgRecipType type, bool needSmsNumber, bool history,
                                      QString &smsNumber, MessageRecipient &recipient) const;
    bool resolveSmsParty(const QString &id, bool needSmsNumber, MessageParty &party) const;
    MessageParty resolveSenderParty(const ImMsgParamsBase &params) const;
    MessageRecipient resolveRecipientParty(const ImMsgParamsBase &params, bool needSmsNumber, bool history,
                                           QString &smsNumber) const;
    PartyType resolvePartyType(const QString &chatId, PartyType type) const;
    void sendMessageImpl(const QString &toId, PartyType chatType, ImMsgRecipType recipType, const QString &content,
                         const MessageQuote &quote, const MessageForward &forward, const QString &callGroupId,
                         const QString &roomName, const QString &smsNumber); // pending lock held
    quint32 nextRequestNumber() const; // pending lock held
    void requestHistoryChunk(ImMsgRecipType type, const QString &id, qint64 start, int first, int count);
    void msgAsyncImpl(const ImMsgParams &params);                  // worker thread
    void msgHistoryChunkAsync(const ImMsgHistoryParams &params);   // worker thread
    void addIncomingMessage(const MessageInfo &info, bool history);
    void messageAddedImpl(const MessageInfo &info);
    void messagesAddedImpl(const QList<MessageInfo> &list);
    QList<MessageInfo> &historyMessages(ImMsgRecipType type, const QString &key);
    void msgAckAsync(const ImMsgAckParams &ack);                   // worker thread
    void sendMsgAckAsync(const ImMsgAckParams &ack, MessageDelivery delivery);
    void msgAckImpl(const QString &id, ActivityType type, MessageDelivery delivery);
    void msgTypingAckAsync(const ImMsgAckParams &ack);
    void msgEditedAckAsync(const ImMsgAckParams &ack);
    void editMessageImpl(const QString &id, const QString &content, const QString &forwardContent);
    void deleteMessageImpl(const QString &id);
    void msgsDeletedAckAsync(const ImMsgAckParams &ack);
    void ackRequestImpl(MessageDelivery delivery, const QString &to, ImMsgRecipType recipType,
                        const QString &persistId, const QString &msgId, ImContext *context);
    void seeIncomingMessagesImpl(const QString &chatId, std::optional<qint64> to);
    void incomingChatMessagesSeen(const QString &chatId, PartyType chatType, const QList<ActivityInfo> &activities,
                                  qint64 to);
    void incomingChatMessagesSeenImpl(const QString &chatId, PartyType chatType,
                                      const QList<ActivityInfo> &activities, qint64 to); // background thread
    QString partyByChatId(PartyType type, const QString &chatId) const;
    void dbInsertUpdateChat(const MessageEntry &entry);
    qint64 &maxMsgTimestamp(const MessageEntry &entry);
    qint64 historyTimestamp(ImMsgRecipType type, const QString &key) const;
    qint64 loadMsgTimestamp(ImMsgRecipType type, const QString &key);
    void loadLocalMsgHistoryImpl();
    void clearLocalMsgs();
    int msgIndex(const QString &id) const;
    QStringList clearChatMsgs(const std::function<bool(const MessageEntry &)> &predicate);
    static void safeUpdateMaxMsgTimestamp(qint64 &time, qint64 value, bool force);

    // Chat files (under m_mutex; the held uploads under m_pendingLock).
    void getFullSmsNumberAsync(_AsyncResponseParams &answer); // worker thread
    // Smaller events (worker thread).
    void imMsgAsync(const ImMsgParams &params);
    void fileParamsAsync(const MsgFileParams &params);
    void mailboxLimitsAsync(const MailboxLimitsParams &params);
    void updateClientAsync(const ClientUpdateParams &params);
    void cadTemplateChangedAsync(const CadChangedParams &params);
    void cadValueListChangedAsync(const CadChangedParams &params);
    void screenSharingServerAsync(const ScreenSharingServerParams &params);
    // Video rooms (GUI thread; the answers and the event on the worker).
    void getVideoRoomImpl(const PartyId &party);
    void getVideoRoomAsync(_AsyncResponseParams &answer);
    void videoRoomCreatedAsync(const AsyncVideoRoomParams &params);
    void notifyVideoRoomCreated(const PartyId &party, const QString &roomId, const QString &gatewayAddress,
                                const QString &gatewayToken);
    bool handleVideoRoomStatus(int status); // any thread
    void deleteVideoRoomImpl(const QString &roomId);
    void deleteVideoRoomAsync(_AsyncResponseParams &answer);
    // Screen sharing (GUI thread; the answers and events are posted here).
    void startScreenSharingImpl(const QString &chatId, PartyType type, const ScreenShareWebData &webData);
    void startScreenSharingAsync(_AsyncResponseParams &answer);          // worker thread
    void stopScreenSharingAsync(_AsyncResponseParams &answer);           // worker thread
    void viewerScreenSharingRunningAsync(_AsyncResponseParams &answer);  // worker thread
    void screenSharingStartedAsync(const ScreenSharingParams *params);   // worker thread
    void screenSharingStoppedAsync(const ScreenSharingParams *params);   // worker thread
    void startUserScreenSharingImpl(const QString &viewerId, const QString &sessionId,
                                    const ScreenShareWebData &webData);
    void userScreenSharingStartedImpl(const QString &presenterId, const QString &sessionId,
                                      const ScreenShareWebData &webData);
    void addUserScreenSharingImpl(const ChatPartyDirectory::Entry &user, ScreenShare &record);
    void stopScreenSharingImpl(const QString &sessionId);
    void screenSharingStoppedImpl(const QString &sessionId);
    QList<ScreenShare>::iterator deleteScreenSharingImpl(QList<ScreenShare>::iterator position);
    ScreenShareWebData webDataFromCsta(const ScreenSharingWebParams &params) const;
    // The screen-sharing server, else the current PBX. GUI thread.
    QString webDataUrl() const;
    void fileAddedImpl(const MessageEntry &entry);
    // Runs f on the draft manager's thread when one is set; any thread.
    void withDrafts(std::function<void(DraftManager *)> f);
    void fileAsyncImpl(const ImMsgParams &params); // worker thread
    void fileUploadedAckAsync(const ImMsgAckParams &ack, MessageDelivery delivery); // worker thread
    void fileDownloadReadyAckAsync(const ImMsgAckParams &ack);                      // worker thread
    void fileDeletedAckAsync(const ImMsgAckParams &ack);                            // worker thread
    void filesDeletedAckAsync(const ImMsgAckParams &ack);                           // worker thread
    MessageEntries::iterator deleteFileImpl(MessageEntries::iterator position);
    void clearKivFiles();
    void clearUploadFiles();
    void clearDownloadFiles();
    void fileDownloadCanceledImpl(MessageEntry &entry);
    void fileStateChangedImpl(const QString &id, const FileState &state);
    void fileIdChangedImpl(const QString &oldId, const QString &newId);
    void fileTimestampChangedImpl(const QString &id, qint64 time);
    void fileAckRequestImpl(FileDelivery delivery, const QString &to, const QString &persistId, const QString &msgId,
                            const QString &docName, quint64 size, ImContext *context, ImMsgRecipType recipType);

    // Agent chats (under m_mutex; the answers and events on the worker
    // thread).
    using AgentChatIterator = AgentChats::iterator;
    void connectAgentChatCallbacks(_CSTACallbacks &callbacks);
    AgentChatIterator findAgentChat(const QString &chatId);
    void announceAgentChatUpdate(const AgentChat &chat);
    void clearAgentChatData(const QString &chatId);
    void loadAgentChatsAsync(_AsyncResponseParams &answer);
    void changeAgentChats(const AgentChats &list, const QString &groupId);
    void loadAgentChatRepliesAsync(_AsyncResponseParams &answer);
    void loadAgentChatUsersImpl(const QString &chatId);
    void loadAgentChatUsersAsync(_AsyncResponseParams &answer);
    void loadAgentChatHistoryImpl(const QString &chatId);
    void agentChatErrorAsync(_AsyncResponseParams &answer);
    void agentChatAckRequestImpl(const QString &chatId, const QString &groupId, AckType code);
    void agentChatAddedImpl(const AgentChat &chat);
    void agentChatsAddedImpl(const AgentChats &chats);
    void agentChatsDeletedImpl(const QStringList &ids);
    AgentChatIterator agentChatDeletedImpl(AgentChatIterator position);
    void agentChatConnectImpl(AgentChatIterator position);
    void agentChatDisconnectImpl(AgentChatIterator position);
    void disconnectAgentChatImpl(AgentChatIterator position);
    void agentChatUserAddedImpl(AgentChatIterator position, const QString &userId);
    void agentChatUserRemovedImpl(AgentChatIterator position, const QString &userId);
    bool isDirectoryUser(const QString &userId) const;
    void agentChatUserAddedAsync(const WcUserParams &params);
    void agentChatUserRemovedAsync(const WcUserParams &params);
    void agentChatRepliesAsync(const WcGroupsReplies &params);

    using WebChatIterator = WebChats::iterator;
    WebChatIterator findWebChat(const QString &chatId);
    void loadExtWebChatsAsync(_AsyncResponseParams &answer);
    void changeExtWebChats(WebChats &list);
    void loadExtWebChatInfoAsync(_AsyncResponseParams &answer);
    void getExtWebUrlImpl(const QString &groupId);
    void getExtWebUrlAsync(_AsyncResponseParams &answer);
    void extWebChatUserAddedAsync(const WcUserParams &params);
    void extWebChatUserRemovedAsync(const WcUserParams &params);
    WebChats m_webChats;
    WebChats m_webChatChunks;
    WebChatStore *m_webChatStore = nullptr; // not owned
    int m_webChatColorIndex = 0; // the last colour index given to a chat

    AgentChats m_agentChats;
    QHash<QString, AgentChats> m_agentChatChunks;
    QHash<QString, AgentChatReplies> m_agentChatReplies;
    QStringList m_agentChatRolesWaiting; // roles whose chats wait for the services
    AgentChatStore *m_agentChatStore = nullptr;                           // not owned
    const AgentChatServiceDirectory *m_agentChatServices = nullptr;       // not owned

    MessageDatabaseManager *m_messageDatabase = nullptr; // child
    PartyDatabaseManager *m_partyDatabase = nullptr;     // child
    const ChatPartyDirectory *m_chatDirectory = nullptr; // not owned
    MessageEntries m_messages;
    bool m_msgsReady = false;
    qint64 m_chatMsgTimestamp = 0;
    qint64 m_chatHistoryTimestamp = 0;
    QMap<QString, qint64> m_groupMsgTimestamps;
    QMap<QString, qint64> m_groupHistoryTimestamps;
    QMap<QString, qint64> m_agentMsgTimestamps;
    QMap<QString, qint64> m_agentHistoryTimestamps;
    QList<MessageInfo> m_historyMsgs;
    QMap<QString, QList<MessageInfo>> m_groupHistoryMsgs;
    QMap<QString, QList<MessageInfo>> m_agentHistoryMsgs;
    QHash<QString, QString> m_fullSmsNumbers;
    mutable QMutex m_pendingLock;
    QList<PendingMessage> m_pendingMessages;
    MessageEntries m_pendingUploads; // under m_pendingLock
    QPointer<QObject> m_chatFileWebManager; // not owned
    QPointer<DraftManager> m_draftManager;   // not owned
    ScreenShare m_pendingScreenShare;        // GUI thread
    QList<ScreenShare> m_screenShares;       // GUI thread

    // Closed first in the destructor: no posted handler runs afterwards.
    CallbackGuard m_guard;
};
