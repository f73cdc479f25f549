#pragma once

// The application's one way into the PBX protocol library. A facade owns a
// copy of the callback table and at most one Connector (one PBX link): every
// connect destroys the current connector and creates a new one with the
// table held at that moment; a disconnect keeps the stopped connector until
// the next connect, releaseConnector or the destructor.
//
// Every operation method returns -1 when no connector exists (nothing is
// sent), otherwise the result of the connector form of its flat function:
// 0 for success, 1 for failure, with the CSTAErrors code kept in the
// connector (connector()->getError()). A method that takes a response
// structure blocks until the answer, the stop or the connector's time-out; a
// method that takes a result callback returns once the request is queued and
// the callback runs once, later, on the connector's worker thread.
//
// The facade adds no lock: request methods may be called from any thread;
// connecting, releasing, changing the callbacks and destruction must not
// overlap other calls, and never happen inside one of the connector's own
// callbacks (the connector's destructor joins the thread running them).

#include "csta/api/featuretypes.h"
#include "csta/connector/callbacktable.h"
#include "csta/connector/connectortypes.h"
#include "csta/messages/addressbook.h"
#include "csta/messages/agentstaterequests.h"
#include "csta/messages/callenums.h"
#include "csta/messages/imvocabulary.h"

#include <string>
#include <vector>

class Connector;
struct CSTAGeneralResponse;
class LoginRequestParams;
class LoginResponse;
struct MakeCallResponse;
struct MonitorStartResponse;
class ChangePasswordResponse;
struct SendImMsgRequestParams;
class ImContext;
struct ImGroupActivity;
struct ScreenSharingWebParams;

class CstaWrapper
{
public:
    explicit CstaWrapper(const _CSTACallbacks &callbacks);
    // Clears the callbacks, then destroys the connector (its threads are
    // stopped and joined; pending asynchronous requests never call back).
    ~CstaWrapper();

    CstaWrapper(const CstaWrapper &) = delete;
    CstaWrapper &operator=(const CstaWrapper &) = delete;

    // Replaces the facade's table and, with a connector, the connector's.
    void setCallbacks(const _CSTACallbacks &callbacks);
    // Empties the connector's event routing, table and address-book callback,
    // then every callback of the facade's own table.
    void clearCallbacks();
    // Destroys the connector, if any, and forgets it.
    void releaseConnector();

    // The current connector (owned; null before the first connect and after
    // releaseConnector). For reading its error code and state.
    Connector *connector() const { return m_connector; }
    const _CSTACallbacks &callbacks() const { return m_callbacks; }

    // ---- Link ----
    // Replaces the connector with a new one for `url` ("host" or
    // "host:port") and starts its connector thread. Returns 0.
    int CstaConnect(const char *url, bool tls, bool windowed);
    // As CstaConnect; `callback` receives the outcome of the link on the
    // connector thread (result 0 connected, 2 failed; no response).
    int CstaAsyncConnect(const char *url, bool tls, AsyncResponseCallback &callback, bool windowed);
    // -1 without a connector; stops the link, the connector stays.
    int CstaDisconnect();

    // ---- Login and account ----
    int CstaLogin(const LoginRequestParams &params, LoginResponse *response);
    int CstaAsyncLogin(const LoginRequestParams &params, AsyncResponseCallback &callback);
    int CstaLogout();
    int CstaFailoverCmdAck(unsigned int value);
    int CstaAsyncGetPasswordRequirements(AsyncResponseCallback &callback);
    int CstaAsyncValidatePassword(const std::string &password, AsyncResponseCallback &callback);
    int CstaAsyncChangePassword(const std::string &oldPassword, const std::string &newPassword,
                                AsyncResponseCallback &callback);
    int CstaChangePassword(const std::string &oldPassword, const std::string &newPassword,
                           ChangePasswordResponse *response);

    // ---- Calls ----
    int CstaParkCall(const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response);
    int CstaAsyncParkCall(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);
    int CstaMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                     const wchar_t *callerID, const wchar_t *callerName, MakeCallResponse *response);
    int CstaAsyncMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                          const wchar_t *callerID, const wchar_t *callerName, AsyncResponseCallback &callback);
    int CstaAnswerCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int CstaAsyncAnswerCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int CstaHoldCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int CstaAsyncHoldCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int CstaRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int CstaAsyncRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int CstaSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                   CSTAGeneralResponse *response);
    int CstaAsyncSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID,
                                        const wchar_t *transferredTo, AsyncResponseCallback &callback);
    int CstaTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                CSTAGeneralResponse *response);
    int CstaAsyncTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                     const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                     AsyncResponseCallback &callback);
    int CstaClearConnection(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int CstaAsyncClearConnection(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int CstaAsyncGetCalls(AsyncResponseCallback &callback);
    int CstaAsyncStartRecording(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                                AsyncResponseCallback &callback);
    int CstaAsyncStopRecording(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                               AsyncResponseCallback &callback);
    int CstaAsyncPauseAutoRecording(const std::string &callID, const std::string &deviceID,
                                    const std::string &groupID, AsyncResponseCallback &callback);
    int CstaAsyncContinueAutoRecording(const std::string &callID, const std::string &deviceID,
                                       const std::string &groupID, AsyncResponseCallback &callback);
    int CstaAsyncSubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                     const std::string &groupID, AsyncResponseCallback &callback);
    int CstaAsyncUnsubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                       const std::string &groupID, AsyncResponseCallback &callback);
    int CstaAsyncTranscriptOnDemand(const std::string &callID, const std::string &deviceID,
                                    const std::string &groupID, AsyncResponseCallback &callback);
    int CstaAsyncCadLink(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);
    int CstaAsyncCadUnlink(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);

    // ---- Monitoring ----
    int CstaMonitorStart(const std::string &device, MonitorStartResponse *response, bool conferenceEvents);
    int CstaAsyncMonitorStart(const std::string &device, AsyncResponseCallback &callback, bool conferenceEvents);
    int CstaMonitorStop(const std::string &monitorCrossRefID, CSTAGeneralResponse *response);
    int CstaAsyncMonitorStop(const std::string &monitorCrossRefID, AsyncResponseCallback &callback);
    int CstaMonitorStartAb(CSTAGeneralResponse *response);
    int CstaMonitorStopAb(CSTAGeneralResponse *response);

    // ---- Presence, agents and locations ----
    int CstaSetAgentPresence(const std::string &status);
    int CstaSetAgentState(AgentRoleState state, std::vector<std::wstring> groups, SetAgentStateResponse *response);
    int CstaAsyncSetAgentState(AgentRoleState state, std::vector<std::wstring> groups,
                               AsyncResponseCallback &callback);
    int CstaGetAgentState(const wchar_t *device, const wchar_t *group, GetAgentStateResponse *response);
    int CstaAsyncGetAgentState(const wchar_t *device, const wchar_t *group, AsyncResponseCallback &callback);
    int CstaSetStatus(const std::string &status, bool automatic);
    int CstaSetStatusNote(const std::string &note);
    int CstaAsyncGetLocations(AsyncResponseCallback &callback);
    int CstaAsyncSetLocation(const std::string &id, const std::string &name, AsyncResponseCallback &callback);
    int CstaChangeUserParams(const std::string &firstName, const std::string &lastName, const std::string &homePhone,
                             const std::string &cellPhone, const std::string &email,
                             AsyncResponseCallback &callback);
    int CstaLogUsageStats(const std::wstring &stats);

    // ---- Directory, buddies, history, call log and files ----
    // Entries reach the callback at once, on the worker thread.
    int CstaGetAddressBook(eAddrBookSort sort, int pageSize,
                           const boost::function<void(const std::vector<AbEntry> &)> &callback);
    // The entries gathered so far by the connector; empty without one.
    std::vector<AbEntry> CstaAbUsers();
    int CstaSetBuddy(const std::string &buddyId, bool add);
    int CstaRequestBuddies();
    int CstaGetImHistory(long timestamp, const std::wstring &peerId, ImMsgRecipType peerType,
                         CSTAGeneralResponse *response);
    int CstaGetImHistoryByChunks(long timestamp, unsigned int first, unsigned int count, const std::wstring &peerId,
                                 ImMsgRecipType peerType, CSTAGeneralResponse *response);
    int CstaGetCallLog(long timestamp, CSTAGeneralResponse *response);
    int CstaFileSend(const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response);

    // ---- Device assignment and web token ----
    int CstaAssignDevice(CstaDeviceType deviceType, const std::string &device, CstaDeviceCallControlMode mode,
                         CSTAGeneralResponse *response);
    int CstaAsyncAssignDevice(CstaDeviceType deviceType, const std::string &device, CstaDeviceCallControlMode mode,
                              AsyncResponseCallback &callback);
    int CstaCancelAssignDevice(CSTAGeneralResponse *response);
    int CstaAsyncCancelAssignDevice(AsyncResponseCallback &callback);
    int CstaAsyncAssignDeviceByCall(AsyncResponseCallback &callback);
    int CstaAsyncCancelAssignDeviceByCall(const std::string &number, AsyncResponseCallback &callback);
    int CstaAsyncGetWebToken(AsyncResponseCallback &callback);

    // ---- Instant messages and acknowledgements ----
    // Queued without waiting for an answer (0 once queued).
    int CstaSendMessage(const SendImMsgRequestParams &params);
    // `context` (may be null) is read during the call only.
    int CstaMsgAck(const std::wstring &to, const std::wstring &msgId, const std::wstring &reqId, AckType code,
                   const std::wstring &persistId, const std::wstring &docName, unsigned long contentSize,
                   bool typingStart, ImContext *context, ImMsgRecipType recipType);

    // ---- Chat groups ----
    // The lists asked for arrive as events. CstaAsyncAddImGroup stores the
    // invoke id through `invokeId` before the request is queued.
    int CstaAsyncAddImGroup(const std::wstring &ownerId, const std::wstring &name, bool isPrivate, int *invokeId,
                            AsyncResponseCallback &callback);
    int CstaAsyncUpdateImGroupName(const std::wstring &groupId, const std::wstring &name,
                                   AsyncResponseCallback &callback);
    int CstaAsyncUpdateImGroupPrivacy(const std::wstring &groupId, bool isPrivate, AsyncResponseCallback &callback);
    int CstaAsyncRemoveImGroup(const std::wstring &groupId, AsyncResponseCallback &callback);
    int CstaAsyncAddUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                                AsyncResponseCallback &callback);
    int CstaAsyncRemoveUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                                   AsyncResponseCallback &callback);
    int CstaAsyncGetImGroups(const std::wstring &userId, AsyncResponseCallback &callback);
    int CstaAsyncGetImGroupUsers(const std::wstring &groupId, AsyncResponseCallback &callback);
    int CstaAsyncChangeImGroupOwner(const std::wstring &groupId, const std::wstring &ownerId,
                                    AsyncResponseCallback &callback);
    int CstaAsyncChangeImGroupNtf(const std::wstring &groupId, bool notify, AsyncResponseCallback &callback);
    int CstaAsyncSetImGroupBuddy(const std::string &groupId, bool buddy, AsyncResponseCallback &callback);
    int CstaAsyncImGroupActivity(const ImGroupActivity &activity, AsyncResponseCallback &callback);

    // ---- Services, SMS numbers and screen sharing ----
    int CstaAsyncGetServiceList(AsyncResponseCallback &callback);
    int CstaAsyncGetFullSmsNumber(const std::string &number, AsyncResponseCallback &callback);
    int CstaAsyncStartScreenSharing(const std::string &recipientId, ImMsgRecipType recipientType,
                                    const ScreenSharingWebParams &webParams, AsyncResponseCallback &callback);
    int CstaAsyncScreenSharingJoined(const std::string &recipientId, ImMsgRecipType recipientType,
                                     const std::string &sessionId, AsyncResponseCallback &callback);
    int CstaAsyncScreenSharingLeft(const std::string &recipientId, ImMsgRecipType recipientType,
                                   const std::string &sessionId, AsyncResponseCallback &callback);
    int CstaAsyncStopScreenSharing(const std::string &recipientId, ImMsgRecipType recipientType,
                                   const std::string &sessionId, AsyncResponseCallback &callback);

    // ---- Transfers, mailbox, fax, greetings, rules, conferences, video
    // rooms, web chats, systems and roaming data ----
    // Uploads and downloads report progress and their result on the
    // connector's worker thread; the cancels and synchronous downloads block.
    int CstaAsyncFaxSend(const std::string &path, const std::string &docName, const std::string &sender,
                         const std::vector<std::string> &recipients, long sendTime, int *transferId,
                         ProgressCallback &progress, AsyncResponseCallback &callback);
    int CstaAsyncMsgFileSend(const std::string &fileId, const std::string &path, const std::string &docName,
                             const std::vector<std::string> &recipients, ProgressCallback &progress,
                             AsyncResponseCallback &callback);
    int CstaAsyncUserImageUpload(const std::string &path, ProgressCallback &progress, AsyncResponseCallback &callback);
    int CstaUserImageCancelUpload();
    int CstaAsyncVmSend(const std::string &path, const std::string &groupId,
                        const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                        bool urgent, int duration, int *transferId, ProgressCallback &progress,
                        AsyncResponseCallback &callback);
    int CstaAsyncVmForward(const std::string &path, const std::string &mailId, MediaType mediaType,
                           const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                           bool urgent, int duration, int *transferId, ProgressCallback &progress,
                           AsyncResponseCallback &callback);
    int CstaVmCancelSend(int transferId);
    int CstaVmCancelForward(int transferId);
    int CstaAsyncSendGreeting(const std::string &path, const std::string &name, eGreetType type, int index,
                              const std::string &ownerId, eOwnerType ownerType, ProgressCallback &progress,
                              AsyncResponseCallback &callback);
    int CstaAsyncCancelSendGreeting(eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType);
    int CstaFaxCancelUpload(int transferId, CSTAGeneralResponse *response);
    int CstaMsgFileCancelSend(const std::string &fileId, CSTAGeneralResponse *response);
    int CstaAsyncFaxReceive(const std::string &itemId, eMailBox mailbox, ProgressCallback &progress,
                            AsyncResponseCallback &callback);
    int CstaAsyncVmReceive(const std::string &itemId, MediaType mediaType, ProgressCallback &progress,
                           AsyncResponseCallback &callback);
    int CstaAsyncReceiveGreeting(eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                                 ProgressCallback &progress, AsyncResponseCallback &callback);
    int CstaAsyncMsgFileReceive(const std::string &fileId, int fileSize, ProgressCallback &progress,
                                AsyncResponseCallback &callback);
    int CstaFaxReceiveIncoming(const std::string &itemId, eMailBox mailbox, MailReceiveIncomingResponse *response);
    int CstaVmReceiveIncoming(const std::string &itemId, MediaType mediaType, MailReceiveIncomingResponse *response);
    int CstaFaxCancelReceive(const std::string &itemId, eMailBox mailbox, CSTAGeneralResponse *response);
    int CstaVmCancelReceive(const std::string &itemId, MediaType mediaType, CSTAGeneralResponse *response);
    int CstaAsyncCancelRcvGreeting(eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                                   CSTAGeneralResponse *response);
    int CstaMsgFileCancelReceive(const std::string &fileId, CSTAGeneralResponse *response);
    int CstaFaxGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response);
    int CstaVmGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response);
    int CstaFaxDeleteIncoming(const std::string &userId, const std::string &mailId, CSTAGeneralResponse *response);
    int CstaVmDeleteIncoming(const std::string &userId, const std::string &mailId, MediaType mediaType,
                             CSTAGeneralResponse *response);
    int CstaFaxSetStatus(const std::string &userId, const std::string &faxId, bool read, CSTAGeneralResponse *response);
    int CstaVmSetStatus(const std::string &userId, const std::string &mailId, MediaType mediaType, bool read,
                        CSTAGeneralResponse *response);
    int CstaAsyncFaxSentDelete(int faxId, AsyncResponseCallback &callback);
    int CstaAsyncFaxForward(const std::string &faxId, const std::string &fileFormat,
                            const std::vector<MailFaxRecipient> &recipients, AsyncResponseCallback &callback);
    int CstaAsyncUpdateMailFaxNote(const std::string &mailId, MediaType mediaType, const std::string &note,
                                   AsyncResponseCallback &callback);
    int CstaAsyncGetVmTranscription(const std::string &mailId, MediaType mediaType, AsyncResponseCallback &callback);
    int CstaMsgFileDelete(const std::string &fileId, CSTAGeneralResponse *response);
    int CstaFaxCancelSending(int faxId, CSTAGeneralResponse *response);
    int CstaAsyncUpdGreeting(int index, const std::string &name, const std::string &ownerId, eOwnerType ownerType,
                             AsyncResponseCallback &callback);
    int CstaAsyncSetActiveGreeting(int index, const std::string &ownerId, eOwnerType ownerType,
                                   AsyncResponseCallback &callback);
    int CstaAsyncDelGreeting(eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                             AsyncResponseCallback &callback);
    int CstaAsyncUserImageDelete(AsyncResponseCallback &callback);
    int CstaAsyncPlayVmOnDevice(const std::string &mailId, MediaType mediaType, int offset,
                                AsyncResponseCallback &callback);
    int CstaAsyncStopVmOnDevice(const std::string &mailId, MediaType mediaType, AsyncResponseCallback &callback);
    int CstaAsyncPauseVmOnDevice(const std::string &mailId, MediaType mediaType, AsyncResponseCallback &callback);
    int CstaAsyncAddChr(const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback);
    int CstaAsyncUpdateChr(const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                           AsyncResponseCallback &callback);
    int CstaAsyncDeleteChr(const std::wstring &ruleId, AsyncResponseCallback &callback);
    int CstaAsyncGetChrList(AsyncResponseCallback &callback);
    int CstaAsyncAddVmNtf(const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback);
    int CstaAsyncUpdateVmNtf(const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                             AsyncResponseCallback &callback);
    int CstaAsyncDeleteVmNtf(const std::wstring &ruleId, AsyncResponseCallback &callback);
    int CstaAsyncGetVmNtfList(AsyncResponseCallback &callback);
    int CstaAsyncAllocConfId(AsyncResponseCallback &callback);
    int CstaAsyncRegisterConfId(const std::wstring &confId, AsyncResponseCallback &callback);
    int CstaAsyncReleaseConfId(const std::wstring &confId, AsyncResponseCallback &callback);
    int CstaAsyncAddConference(const ConferenceInfo &info, AsyncResponseCallback &callback);
    int CstaAsyncUpdateConference(const ConferenceInfo &info, AsyncResponseCallback &callback);
    int CstaAsyncDeleteConference(const std::string &confId, const std::string &accessId, const std::string &groupId,
                                  AsyncResponseCallback &callback);
    int CstaAsyncEndConference(const std::string &confId, const std::string &accessId, const std::string &groupId,
                               AsyncResponseCallback &callback);
    int CstaAsyncJoinConference(const std::string &accessId, AsyncResponseCallback &callback);
    int CstaAsyncGetConfList(const std::wstring &ownerId, AsyncResponseCallback &callback);
    int CstaAsyncGetConfServerInfo(AsyncResponseCallback &callback);
    int CstaAsyncJoinCallsToConf(const std::wstring &accessId, const std::vector<std::wstring> &callIds,
                                 AsyncResponseCallback &callback);
    int CstaAsyncMuttingConf(const MuttingInfo &info, AsyncResponseCallback &callback);
    int CstaAsyncCancelConfParticip(const ParticipantInfo &participant, AsyncResponseCallback &callback);
    int CstaAsyncCreateConfFromCalls(const std::string &ownerCallId, const std::string &ownerId,
                                     const std::vector<std::string> &callIds, bool group,
                                     AsyncResponseCallback &callback);
    int CstaAsyncGetVideoRoom(const std::string &id, ImMsgRecipType type, AsyncResponseCallback &callback);
    int CstaAsyncDeleteVideoRoom(const std::string &roomId, AsyncResponseCallback &callback);
    int CstaAsyncAllocChatGroupConfId(const std::string &groupId, AsyncResponseCallback &callback);
    int CstaAsyncCreateChatGroupConference(const ChatGroupCreateConferenceInfo &info, AsyncResponseCallback &callback);
    int CstaAsyncJoinChatGroupConference(const ChatGroupJoinConferenceInfo &info, AsyncResponseCallback &callback);
    int CstaAsyncGetChatGroupConfParticipants(const ChatGroupConferenceInfo &info, AsyncResponseCallback &callback);
    int CstaAsyncGetWcReplies(const std::string &groupId, AsyncResponseCallback &callback);
    int CstaAsyncGetWcGroupSessions(const std::string &groupId, unsigned int first, unsigned int count,
                                    AsyncResponseCallback &callback);
    int CstaAsyncGetWcHistory(const std::string &roomId, unsigned int first, unsigned int count,
                              AsyncResponseCallback &callback);
    int CstaAsyncGetWcUsers(const std::string &roomId, AsyncResponseCallback &callback);
    int CstaAsyncAddWcUser(const std::string &roomId, const std::string &userId, AsyncResponseCallback &callback);
    int CstaAsyncRemoveWcUser(const std::string &roomId, const std::string &userId, AsyncResponseCallback &callback);
    int CstaAsyncTransferWc(const std::string &roomId, const std::string &id, eOwnerType type,
                            AsyncResponseCallback &callback);
    int CstaAsyncJoinWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback);
    int CstaAsyncLeaveWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback);
    int CstaAsyncGetExtWebUrl(const std::string &groupId, AsyncResponseCallback &callback);
    int CstaAsyncGetExtWebSessions(unsigned int first, unsigned int count, AsyncResponseCallback &callback);
    int CstaAsyncGetExtWebInfo(const std::string &roomId, AsyncResponseCallback &callback);
    int CstaAsyncGetKivGroupList(AsyncResponseCallback &callback);
    int CstaAsyncGetRoamingData(AsyncResponseCallback &callback);
    int CstaAsyncSetRoamingData(const BuddyGroups &groups, long timestamp, AsyncResponseCallback &callback);

private:
    Connector *m_connector = nullptr; // owned
    _CSTACallbacks m_callbacks;
};
