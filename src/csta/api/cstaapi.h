#pragma once

// The protocol library's plain-function interface.
//
// Every operation exists as a function named CSTA_ and the Connector
// operation it calls. Connector forms take the Connector as first argument
// and store their error code in it (Connector::getError); held forms take no
// connector, work on the one connector of ConnectorHolder, store their code
// in the library's last error (CSTA_GetLastError) and are exported under
// their plain names. Both return 0 for
// success and 1 for failure; how an operation's own result becomes that pair
// is its result family (resultfamily.h).
//
// A PBX error answer is not a failure at this level: the response structure
// carries its error flag and text.
//
// Threads: operations may be called from any thread but a Connector's
// connector thread; functions taking a response structure block until the
// answer, the stop or the time-out; functions taking a result callback
// return at once and the callback runs on the Connector's worker thread.

#include "csta/api/cstaapi_features.h"
#include "csta/api/resultfamily.h"
#include "csta/connector/connectortypes.h"
#include "csta/messages/addressbook.h"
#include "csta/messages/agentstaterequests.h"
#include "csta/messages/callenums.h"
#include "csta/messages/imvocabulary.h"

#include <atomic>
#include <string>
#include <vector>

class Connector;
class LogBase;
struct _CSTACallbacks;

// Error code of the last held-form call (one value for all threads).
extern std::atomic<CSTAErrors> GLastError;

// ---- Library set-up ----
extern "C" {
// Installs the library's own file logger when none is installed, keeps a copy
// of the callback table, clears the last error and sets the default
// synchronous time-out (seconds) of new connectors; 0 or less keeps the
// current one. Returns 0.
int CSTA_Initialize(const _CSTACallbacks *callbacks, int timeout);
// Destroys the held connector, releases the library's own file logger (a
// logger of another class stays installed), clears the last error. Returns 0.
int CSTA_UnInitialize();
// Destroys the installed logger when it is the library's own file logger
// (its owner keeps any other), then installs `logger`; null silences the
// library. Call while no connector thread or worker thread logs.
void CSTA_ReplaceLogger(LogBase *logger);
// OpenSSL start-up for TLS links; once before the first connect.
void CSTA_NetworkInit();
// Releases the calling thread's OpenSSL state; once after the last connector
// is destroyed.
void CSTA_NetworkDestroy();
CSTAErrors CSTA_GetLastError();
// "No Error", "Not Initialized", "Server Error", "Invalid Certificate",
// "Time Out", "Invalid Packet"; "Unknown Error" for any other value (the code
// is compared as unsigned, so negative values too). Static storage.
const char *CSTA_GetErrorString(CSTAErrors code);
}

// Releases the library's own file logger, if that is the one installed.
void FreeLogger();

// ---- Connect and disconnect, connector forms ----
// Sets the time-out to the library default and starts the connector thread;
// how the link comes up is reported by the connector. Returns 0.
int CSTA_Connect(Connector *connector);
// As CSTA_Connect; the callback receives the outcome of the link (0 or 2) on
// the connector thread. 1 with 255 when the thread could not be started.
int CSTA_AsyncConnect(Connector *connector, AsyncResponseCallback &callback);
// Stops and joins the connector thread; the connector object remains.
int CSTA_Disconnect(Connector *connector);

// ---- Connect and disconnect, held forms ----
// Destroys any held connector, then creates and holds a new one from the
// address (host or host:port), the TLS flag and a copy of the table.
extern "C" int CSTA_Connect(const char *url, bool tls, const _CSTACallbacks *callbacks);
// As above with an outcome callback; when the thread cannot be started the
// new connector is destroyed again and the result is 1 with 255.
extern "C" int CSTA_AsyncConnect(const char *url, bool tls, const _CSTACallbacks *callbacks,
                      AsyncResponseCallback &callback);
// 1 with "Not Initialized" without a held connector; otherwise stops it (it
// stays held) and returns 0.
extern "C" int CSTA_Disconnect();

struct CSTAGeneralResponse;
class LoginRequestParams;
class LoginResponse;
struct MakeCallResponse;
struct MonitorStartResponse;
class ChangePasswordResponse;

// ---- Login, logout and failover acknowledgement ----
int CSTA_Login(Connector *connector, const LoginRequestParams &params, LoginResponse *response); // answered
int CSTA_AsyncLogin(Connector *connector, const LoginRequestParams &params,
                    AsyncResponseCallback &callback); // accepted
int CSTA_Logout(Connector *connector);                                      // unconditional
int CSTA_FailoverCmdAck(Connector *connector, unsigned int value);          // unconditional
extern "C" int CSTA_Login(const LoginRequestParams &params, LoginResponse *response);
extern "C" int CSTA_AsyncLogin(const LoginRequestParams &params, AsyncResponseCallback &callback);
// Without a held connector: does nothing and still succeeds.
extern "C" int CSTA_Logout();

// ---- Call control (asynchronous forms: accepted; synchronous: answered) ----
int CSTA_AsyncMakeCall(Connector *connector, const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber,
                       const wchar_t *group, const wchar_t *callerID, const wchar_t *callerName,
                       AsyncResponseCallback &callback);
int CSTA_MakeCall(Connector *connector, const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber,
                  const wchar_t *group, const wchar_t *callerID, const wchar_t *callerName,
                  MakeCallResponse *response);
int CSTA_AsyncAnswerCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                         AsyncResponseCallback &callback);
int CSTA_AnswerCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                    CSTAGeneralResponse *response);
int CSTA_AsyncHoldCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                       AsyncResponseCallback &callback);
int CSTA_HoldCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                  CSTAGeneralResponse *response);
int CSTA_AsyncRetrieveCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                           AsyncResponseCallback &callback);
int CSTA_RetrieveCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                      CSTAGeneralResponse *response);
int CSTA_AsyncSingleStepTransferCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                                     const wchar_t *transferredTo, AsyncResponseCallback &callback);
int CSTA_SingleStepTransferCall(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                                const wchar_t *transferredTo, CSTAGeneralResponse *response);
int CSTA_AsyncTwoStepTransferCall(Connector *connector, const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                  const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                  AsyncResponseCallback &callback);
int CSTA_TwoStepTransferCall(Connector *connector, const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                             const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                             CSTAGeneralResponse *response);
int CSTA_AsyncClearConnection(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                              AsyncResponseCallback &callback);
int CSTA_ClearConnection(Connector *connector, const wchar_t *callID, const wchar_t *deviceID,
                         CSTAGeneralResponse *response);
int CSTA_AsyncParkCall(Connector *connector, const std::string &callID, const std::string &deviceID,
                       AsyncResponseCallback &callback);
int CSTA_ParkCall(Connector *connector, const std::string &callID, const std::string &deviceID,
                  CSTAGeneralResponse *response);
int CSTA_AsyncGetCalls(Connector *connector, AsyncResponseCallback &callback);
int CSTA_SnapshotDevice(Connector *connector, const wchar_t *device); // done

// Held forms. Deflection exists only in this form.
extern "C" int CSTA_AsyncMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                       const wchar_t *callerID, const wchar_t *callerName, AsyncResponseCallback &callback);
extern "C" int CSTA_MakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                  const wchar_t *callerID, const wchar_t *callerName, MakeCallResponse *response);
extern "C" int CSTA_AsyncAnswerCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
extern "C" int CSTA_AnswerCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncDeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                          AsyncResponseCallback &callback);
extern "C" int CSTA_DeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                     CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncHoldCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
extern "C" int CSTA_HoldCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
extern "C" int CSTA_RetrieveCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                     AsyncResponseCallback &callback);
extern "C" int CSTA_SingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID, const wchar_t *heldCallID,
                                  const wchar_t *heldDeviceID, AsyncResponseCallback &callback);
extern "C" int CSTA_TwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID, const wchar_t *heldCallID,
                             const wchar_t *heldDeviceID, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncClearConnection(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
extern "C" int CSTA_ClearConnection(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncParkCall(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);
extern "C" int CSTA_ParkCall(const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response);
extern "C" int CSTA_SnapshotDevice(const wchar_t *device);

// ---- Monitoring (asynchronous forms: accepted; synchronous: answered) ----
int CSTA_AsyncMonitorStart(Connector *connector, const std::string &device, AsyncResponseCallback &callback,
                           bool conferenceEvents);
int CSTA_MonitorStart(Connector *connector, const std::string &device, MonitorStartResponse *response,
                      bool conferenceEvents);
int CSTA_AsyncMonitorStop(Connector *connector, const std::string &monitorCrossRefID,
                          AsyncResponseCallback &callback);
int CSTA_MonitorStop(Connector *connector, const std::string &monitorCrossRefID, CSTAGeneralResponse *response);
int CSTA_MonitorStartAb(Connector *connector, CSTAGeneralResponse *response);
int CSTA_MonitorStopAb(Connector *connector, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncMonitorStart(const std::string &device, AsyncResponseCallback &callback, bool conferenceEvents);
extern "C" int CSTA_MonitorStart(const std::string &device, MonitorStartResponse *response, bool conferenceEvents);
extern "C" int CSTA_AsyncMonitorStop(const std::string &monitorCrossRefID, AsyncResponseCallback &callback);
extern "C" int CSTA_MonitorStop(const std::string &monitorCrossRefID, CSTAGeneralResponse *response);
extern "C" int CSTA_MonitorStartAb(CSTAGeneralResponse *response);
extern "C" int CSTA_MonitorStopAb(CSTAGeneralResponse *response);

// ---- Recording, transcripts and call attached data (accepted) ----
int CSTA_AsyncStartRecording(Connector *connector, const std::string &callID, const std::string &deviceID,
                             const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncStopRecording(Connector *connector, const std::string &callID, const std::string &deviceID,
                            const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncPauseAutoRecording(Connector *connector, const std::string &callID, const std::string &deviceID,
                                 const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncContinueAutoRecording(Connector *connector, const std::string &callID, const std::string &deviceID,
                                    const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncSubscribeTranscript(Connector *connector, const std::string &callID, const std::string &deviceID,
                                  const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncUnsubscribeTranscript(Connector *connector, const std::string &callID, const std::string &deviceID,
                                    const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncTranscriptOnDemand(Connector *connector, const std::string &callID, const std::string &deviceID,
                                 const std::string &groupID, AsyncResponseCallback &callback);
int CSTA_AsyncCadLink(Connector *connector, const std::string &callID, const std::string &deviceID,
                      AsyncResponseCallback &callback);
int CSTA_AsyncCadUnlink(Connector *connector, const std::string &callID, const std::string &deviceID,
                        AsyncResponseCallback &callback);

// ---- Passwords ----
int CSTA_AsyncGetPasswordRequirements(Connector *connector, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncValidatePassword(Connector *connector, const std::string &password,
                               AsyncResponseCallback &callback); // accepted
int CSTA_AsyncChangePassword(Connector *connector, const std::string &oldPassword, const std::string &newPassword,
                             AsyncResponseCallback &callback); // accepted
// Done: the response is filled, its valid flag is not looked at.
int CSTA_ChangePassword(Connector *connector, const std::string &oldPassword, const std::string &newPassword,
                        ChangePasswordResponse *response);
extern "C" int CSTA_AsyncChangePassword(const std::string &oldPassword, const std::string &newPassword,
                             AsyncResponseCallback &callback);
extern "C" int CSTA_ChangePassword(const std::string &oldPassword, const std::string &newPassword,
                        ChangePasswordResponse *response);

// ---- Agents, locations, presence and the user's details ----
int CSTA_SetAgentPresence(Connector *connector, const std::string &status); // done
int CSTA_AsyncSetAgentState(Connector *connector, AgentRoleState state, const std::vector<std::wstring> &groups,
                            AsyncResponseCallback &callback); // accepted
int CSTA_SetAgentState(Connector *connector, AgentRoleState state, const std::vector<std::wstring> &groups,
                       SetAgentStateResponse *response); // answered
int CSTA_AsyncGetAgentState(Connector *connector, const wchar_t *device, const wchar_t *group,
                            AsyncResponseCallback &callback); // accepted
int CSTA_GetAgentState(Connector *connector, const wchar_t *device, const wchar_t *group,
                       GetAgentStateResponse *response); // answered
// These two take the callback by value.
int CSTA_AsyncGetLocations(Connector *connector, AsyncResponseCallback callback); // accepted
int CSTA_AsyncSetLocation(Connector *connector, const std::string &id, const std::string &name,
                          AsyncResponseCallback callback);                                  // accepted
int CSTA_SetStatus(Connector *connector, const std::string &status, bool automatic);    // done
int CSTA_SetStatusNote(Connector *connector, const std::string &note);                  // done
int CSTA_ChangeUserParams(Connector *connector, const std::string &firstName, const std::string &lastName,
                          const std::string &homePhone, const std::string &cellPhone, const std::string &email,
                          AsyncResponseCallback &callback); // accepted
int CSTA_LogUsageStats(Connector *connector, const std::wstring &stats); // accepted
extern "C" int CSTA_AsyncSetAgentState(AgentRoleState state, const std::vector<std::wstring> &groups,
                            AsyncResponseCallback &callback);
extern "C" int CSTA_SetAgentState(AgentRoleState state, const std::vector<std::wstring> &groups,
                       SetAgentStateResponse *response);
extern "C" int CSTA_AsyncGetAgentState(const wchar_t *device, const wchar_t *group, AsyncResponseCallback &callback);
extern "C" int CSTA_GetAgentState(const wchar_t *device, const wchar_t *group, GetAgentStateResponse *response);
extern "C" int CSTA_SetStatus(const std::string &status, bool automatic);
extern "C" int CSTA_SetStatusNote(const std::string &note);

// ---- Address book, call log, history, buddies and file send ----
typedef boost::function<void(const std::vector<AbEntry> &)> AddressBookCallback;
// Unconditional: the entries go to the callback, on the worker thread.
int CSTA_GetAddressBook(Connector *connector, eAddrBookSort sort, int pageSize, const AddressBookCallback &callback);
// Answered (the results arrive as events; the structures stay untouched).
int CSTA_GetCallLog(Connector *connector, long timestamp, CSTAGeneralResponse *response);
int CSTA_GetImHistory(Connector *connector, long timestamp, const std::wstring &peerId, ImMsgRecipType peerType,
                      CSTAGeneralResponse *response);
int CSTA_GetImHistoryByChunks(Connector *connector, long timestamp, unsigned int first, unsigned int count,
                              const std::wstring &peerId, ImMsgRecipType peerType, CSTAGeneralResponse *response);
int CSTA_FileSend(Connector *connector, const std::wstring &path, const std::wstring &name,
                  CSTAGeneralResponse *response); // answered
int CSTA_SetBuddy(Connector *connector, const std::string &buddyId, bool add); // done
int CSTA_RequestBuddies(Connector *connector);                                  // done
// Held forms. Without a held connector the address book is "Not Initialized".
extern "C" int CSTA_GetAddressBook(eAddrBookSort sort, int pageSize, const AddressBookCallback &callback);
extern "C" int CSTA_GetCallLog(long timestamp, CSTAGeneralResponse *response);
extern "C" int CSTA_FileSend(const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response);

// ---- Device binding and web token ----
int CSTA_AssignDevice(Connector *connector, CstaDeviceType deviceType, const std::string &device,
                      CstaDeviceCallControlMode mode, CSTAGeneralResponse *response); // answered
int CSTA_AsyncAssignDevice(Connector *connector, CstaDeviceType deviceType, const std::string &device,
                           CstaDeviceCallControlMode mode, AsyncResponseCallback &callback); // accepted
int CSTA_CancelAssignDevice(Connector *connector, CSTAGeneralResponse *response);             // answered
int CSTA_AsyncCancelAssignDevice(Connector *connector, AsyncResponseCallback &callback);       // accepted
int CSTA_AsyncAssignDeviceByCall(Connector *connector, AsyncResponseCallback &callback);       // accepted
int CSTA_AsyncCancelAssignDeviceByCall(Connector *connector, const std::string &number,
                                       AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetWebToken(Connector *connector, AsyncResponseCallback &callback); // accepted
extern "C" int CSTA_AssignDevice(CstaDeviceType deviceType, const std::string &device, CstaDeviceCallControlMode mode,
                      CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncAssignDevice(CstaDeviceType deviceType, const std::string &device, CstaDeviceCallControlMode mode,
                           AsyncResponseCallback &callback);

// ---- Instant messages and acknowledgements (accepted) ----
// Written without waiting for an answer; delivery is reported by events.
struct SendImMsgRequestParams;
class ImContext;
int CSTA_SendMessage(Connector *connector, const SendImMsgRequestParams &params);
// `context` (may be null) is read during the call only.
int CSTA_SendAck(Connector *connector, const std::wstring &to, const std::wstring &msgId, const std::wstring &reqId,
                 AckType code, const std::wstring &persistId, const std::wstring &docName,
                 unsigned long contentSize, bool typingStart, ImContext *context, ImMsgRecipType recipType);
extern "C" int CSTA_SendMessage(const SendImMsgRequestParams &params);

// ---- Chat groups (accepted) ----
// The lists asked for arrive as events; the callbacks get the answer.
struct ImGroupActivity;
// Stores the invoke id through `invokeId` before the request is queued.
int CSTA_AsyncAddImGroup(Connector *connector, const std::wstring &ownerId, const std::wstring &name,
                         bool isPrivate, int *invokeId, AsyncResponseCallback &callback);
// Renames the group (the connector's update type 1).
int CSTA_AsyncUpdateImGroupName(Connector *connector, const std::wstring &groupId, const std::wstring &name,
                                AsyncResponseCallback &callback);
// Changes the group's privacy (update type 3).
int CSTA_AsyncUpdateImGroupPrivacy(Connector *connector, const std::wstring &groupId, bool isPrivate,
                                   AsyncResponseCallback &callback);
int CSTA_AsyncRemoveImGroup(Connector *connector, const std::wstring &groupId, AsyncResponseCallback &callback);
int CSTA_AsyncAddUserImGroup(Connector *connector, const std::wstring &groupId, const std::wstring &userId,
                             AsyncResponseCallback &callback);
int CSTA_AsyncRemoveUserImGroup(Connector *connector, const std::wstring &groupId, const std::wstring &userId,
                                AsyncResponseCallback &callback);
int CSTA_AsyncGetImGroups(Connector *connector, const std::wstring &userId, AsyncResponseCallback &callback);
int CSTA_AsyncGetImGroupUsers(Connector *connector, const std::wstring &groupId, AsyncResponseCallback &callback);
int CSTA_AsyncChangeImGroupOwner(Connector *connector, const std::wstring &groupId, const std::wstring &ownerId,
                                 AsyncResponseCallback &callback);
int CSTA_AsyncChangeImGroupNtf(Connector *connector, const std::wstring &groupId, bool notify,
                               AsyncResponseCallback &callback);
int CSTA_AsyncSetImGroupBuddy(Connector *connector, const std::string &groupId, bool buddy,
                              AsyncResponseCallback &callback);
int CSTA_AsyncImGroupActivity(Connector *connector, const ImGroupActivity &activity,
                              AsyncResponseCallback &callback);

// ---- Services, SMS numbers and screen sharing (accepted) ----
struct ScreenSharingWebParams;
int CSTA_AsyncGetServiceList(Connector *connector, AsyncResponseCallback &callback);
// Asynchronous despite its name: the full number reaches the callback.
int CSTA_GetFullSmsNumber(Connector *connector, const std::string &number, AsyncResponseCallback &callback);
int CSTA_AsyncStartScreenSharing(Connector *connector, const std::string &recipientId, ImMsgRecipType recipientType,
                                 const ScreenSharingWebParams &webParams, AsyncResponseCallback &callback);
int CSTA_AsyncScreenSharingJoined(Connector *connector, const std::string &recipientId,
                                  ImMsgRecipType recipientType, const std::string &sessionId,
                                  AsyncResponseCallback &callback);
int CSTA_AsyncScreenSharingLeft(Connector *connector, const std::string &recipientId, ImMsgRecipType recipientType,
                                const std::string &sessionId, AsyncResponseCallback &callback);
int CSTA_AsyncStopScreenSharing(Connector *connector, const std::string &recipientId, ImMsgRecipType recipientType,
                                const std::string &sessionId, AsyncResponseCallback &callback);
