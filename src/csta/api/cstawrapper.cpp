#include "csta/api/cstawrapper.h"

#include "csta/api/cstaapi.h"
#include "csta/connector/connector.h"
#include "csta/support/logger.h"

CstaWrapper::CstaWrapper(const _CSTACallbacks &callbacks)
    : m_callbacks(callbacks)
{
}

CstaWrapper::~CstaWrapper()
{
    clearCallbacks();
    releaseConnector();
}

void CstaWrapper::setCallbacks(const _CSTACallbacks &callbacks)
{
    m_callbacks = callbacks;
    if (m_connector)
        m_connector->setCallbacks(callbacks);
}

void CstaWrapper::clearCallbacks()
{
    if (m_connector) {
        m_connector->clearCallbacks();
        m_connector->AbClearCallback();
    }
    m_callbacks.reset();
}

void CstaWrapper::releaseConnector()
{
    Connector *old = m_connector;
    m_connector = nullptr;
    delete old;
}

// ---- Link ----

int CstaWrapper::CstaConnect(const char *url, bool tls, bool windowed)
{
    releaseConnector(); // the old link stops before the new one exists
    m_connector = new Connector(std::string(url ? url : ""), tls, m_callbacks, windowed, 0);
    return CSTA_Connect(m_connector);
}

int CstaWrapper::CstaAsyncConnect(const char *url, bool tls, AsyncResponseCallback &callback, bool windowed)
{
    releaseConnector();
    const std::string address(url ? url : "");
    MsgBuilder(LOG_INFO) << "CstaAsyncConnect=" << address;
    m_connector = new Connector(address, tls, m_callbacks, windowed, 0);
    MsgBuilder(LOG_INFO) << "CstaAsyncConnect ready =" << address;
    return CSTA_AsyncConnect(m_connector, callback);
}

int CstaWrapper::CstaDisconnect()
{
    if (!m_connector)
        return -1;
    return CSTA_Disconnect(m_connector);
}

// Every operation: -1 without a connector, else the connector form's result.
#define CSTA_FORWARD(call)                                                                                           \
    do {                                                                                                             \
        if (!m_connector)                                                                                            \
            return -1;                                                                                               \
        return call;                                                                                                 \
    } while (false)

// ---- Login and account ----

int CstaWrapper::CstaLogin(const LoginRequestParams &params, LoginResponse *response)
{
    CSTA_FORWARD(CSTA_Login(m_connector, params, response));
}

int CstaWrapper::CstaAsyncLogin(const LoginRequestParams &params, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncLogin(m_connector, params, callback));
}

int CstaWrapper::CstaLogout()
{
    CSTA_FORWARD(CSTA_Logout(m_connector));
}

int CstaWrapper::CstaFailoverCmdAck(unsigned int value)
{
    CSTA_FORWARD(CSTA_FailoverCmdAck(m_connector, value));
}

int CstaWrapper::CstaAsyncGetPasswordRequirements(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetPasswordRequirements(m_connector, callback));
}

int CstaWrapper::CstaAsyncValidatePassword(const std::string &password, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncValidatePassword(m_connector, password, callback));
}

int CstaWrapper::CstaAsyncChangePassword(const std::string &oldPassword, const std::string &newPassword,
                                         AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncChangePassword(m_connector, oldPassword, newPassword, callback));
}

int CstaWrapper::CstaChangePassword(const std::string &oldPassword, const std::string &newPassword,
                                    ChangePasswordResponse *response)
{
    CSTA_FORWARD(CSTA_ChangePassword(m_connector, oldPassword, newPassword, response));
}

// ---- Calls ----

int CstaWrapper::CstaParkCall(const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_ParkCall(m_connector, callID, deviceID, response));
}

int CstaWrapper::CstaAsyncParkCall(const std::string &callID, const std::string &deviceID,
                                   AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncParkCall(m_connector, callID, deviceID, callback));
}

int CstaWrapper::CstaMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber,
                              const wchar_t *group, const wchar_t *callerID, const wchar_t *callerName,
                              MakeCallResponse *response)
{
    CSTA_FORWARD(CSTA_MakeCall(m_connector, callingDevice, calledDirectoryNumber, group, callerID, callerName,
                               response));
}

int CstaWrapper::CstaAsyncMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber,
                                   const wchar_t *group, const wchar_t *callerID, const wchar_t *callerName,
                                   AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncMakeCall(m_connector, callingDevice, calledDirectoryNumber, group, callerID, callerName,
                                    callback));
}

int CstaWrapper::CstaAnswerCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_AnswerCall(m_connector, callID, deviceID, response));
}

int CstaWrapper::CstaAsyncAnswerCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncAnswerCall(m_connector, callID, deviceID, callback));
}

int CstaWrapper::CstaHoldCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_HoldCall(m_connector, callID, deviceID, response));
}

int CstaWrapper::CstaAsyncHoldCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncHoldCall(m_connector, callID, deviceID, callback));
}

int CstaWrapper::CstaRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_RetrieveCall(m_connector, callID, deviceID, response));
}

int CstaWrapper::CstaAsyncRetrieveCall(const wchar_t *callID, const wchar_t *deviceID,
                                       AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncRetrieveCall(m_connector, callID, deviceID, callback));
}

int CstaWrapper::CstaSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID,
                                            const wchar_t *transferredTo, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_SingleStepTransferCall(m_connector, callID, deviceID, transferredTo, response));
}

int CstaWrapper::CstaAsyncSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID,
                                                 const wchar_t *transferredTo, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncSingleStepTransferCall(m_connector, callID, deviceID, transferredTo, callback));
}

int CstaWrapper::CstaTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                         const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                         CSTAGeneralResponse *response)
{
    CSTA_FORWARD(
        CSTA_TwoStepTransferCall(m_connector, activeCallID, activeDeviceID, heldCallID, heldDeviceID, response));
}

int CstaWrapper::CstaAsyncTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                              const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                              AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncTwoStepTransferCall(m_connector, activeCallID, activeDeviceID, heldCallID, heldDeviceID,
                                               callback));
}

int CstaWrapper::CstaClearConnection(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_ClearConnection(m_connector, callID, deviceID, response));
}

int CstaWrapper::CstaAsyncClearConnection(const wchar_t *callID, const wchar_t *deviceID,
                                          AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncClearConnection(m_connector, callID, deviceID, callback));
}

int CstaWrapper::CstaAsyncGetCalls(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetCalls(m_connector, callback));
}

int CstaWrapper::CstaAsyncStartRecording(const std::string &callID, const std::string &deviceID,
                                         const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncStartRecording(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncStopRecording(const std::string &callID, const std::string &deviceID,
                                        const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncStopRecording(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncPauseAutoRecording(const std::string &callID, const std::string &deviceID,
                                             const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncPauseAutoRecording(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncContinueAutoRecording(const std::string &callID, const std::string &deviceID,
                                                const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncContinueAutoRecording(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncSubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                              const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncSubscribeTranscript(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncUnsubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                                const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncUnsubscribeTranscript(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncTranscriptOnDemand(const std::string &callID, const std::string &deviceID,
                                             const std::string &groupID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncTranscriptOnDemand(m_connector, callID, deviceID, groupID, callback));
}

int CstaWrapper::CstaAsyncCadLink(const std::string &callID, const std::string &deviceID,
                                  AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncCadLink(m_connector, callID, deviceID, callback));
}

int CstaWrapper::CstaAsyncCadUnlink(const std::string &callID, const std::string &deviceID,
                                    AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncCadUnlink(m_connector, callID, deviceID, callback));
}

// ---- Monitoring ----

int CstaWrapper::CstaMonitorStart(const std::string &device, MonitorStartResponse *response, bool conferenceEvents)
{
    CSTA_FORWARD(CSTA_MonitorStart(m_connector, device, response, conferenceEvents));
}

int CstaWrapper::CstaAsyncMonitorStart(const std::string &device, AsyncResponseCallback &callback,
                                       bool conferenceEvents)
{
    CSTA_FORWARD(CSTA_AsyncMonitorStart(m_connector, device, callback, conferenceEvents));
}

int CstaWrapper::CstaMonitorStop(const std::string &monitorCrossRefID, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_MonitorStop(m_connector, monitorCrossRefID, response));
}

int CstaWrapper::CstaAsyncMonitorStop(const std::string &monitorCrossRefID, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncMonitorStop(m_connector, monitorCrossRefID, callback));
}

int CstaWrapper::CstaMonitorStartAb(CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_MonitorStartAb(m_connector, response));
}

int CstaWrapper::CstaMonitorStopAb(CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_MonitorStopAb(m_connector, response));
}

// ---- Presence, agents and locations ----

int CstaWrapper::CstaSetAgentPresence(const std::string &status)
{
    CSTA_FORWARD(CSTA_SetAgentPresence(m_connector, status));
}

int CstaWrapper::CstaSetAgentState(AgentRoleState state, std::vector<std::wstring> groups,
                                   SetAgentStateResponse *response)
{
    CSTA_FORWARD(CSTA_SetAgentState(m_connector, state, groups, response));
}

int CstaWrapper::CstaAsyncSetAgentState(AgentRoleState state, std::vector<std::wstring> groups,
                                        AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncSetAgentState(m_connector, state, groups, callback));
}

int CstaWrapper::CstaGetAgentState(const wchar_t *device, const wchar_t *group, GetAgentStateResponse *response)
{
    CSTA_FORWARD(CSTA_GetAgentState(m_connector, device, group, response));
}

int CstaWrapper::CstaAsyncGetAgentState(const wchar_t *device, const wchar_t *group, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetAgentState(m_connector, device, group, callback));
}

int CstaWrapper::CstaSetStatus(const std::string &status, bool automatic)
{
    CSTA_FORWARD(CSTA_SetStatus(m_connector, status, automatic));
}

int CstaWrapper::CstaSetStatusNote(const std::string &note)
{
    CSTA_FORWARD(CSTA_SetStatusNote(m_connector, note));
}

int CstaWrapper::CstaAsyncGetLocations(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetLocations(m_connector, callback));
}

int CstaWrapper::CstaAsyncSetLocation(const std::string &id, const std::string &name, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncSetLocation(m_connector, id, name, callback));
}

int CstaWrapper::CstaChangeUserParams(const std::string &firstName, const std::string &lastName,
                                      const std::string &homePhone, const std::string &cellPhone,
                                      const std::string &email, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_ChangeUserParams(m_connector, firstName, lastName, homePhone, cellPhone, email, callback));
}

int CstaWrapper::CstaLogUsageStats(const std::wstring &stats)
{
    CSTA_FORWARD(CSTA_LogUsageStats(m_connector, stats));
}

// ---- Directory, buddies, history, call log and files ----

int CstaWrapper::CstaGetAddressBook(eAddrBookSort sort, int pageSize,
                                    const boost::function<void(const std::vector<AbEntry> &)> &callback)
{
    CSTA_FORWARD(CSTA_GetAddressBook(m_connector, sort, pageSize, callback));
}

std::vector<AbEntry> CstaWrapper::CstaAbUsers()
{
    if (!m_connector)
        return std::vector<AbEntry>();
    return m_connector->AbGetUsers();
}

int CstaWrapper::CstaSetBuddy(const std::string &buddyId, bool add)
{
    CSTA_FORWARD(CSTA_SetBuddy(m_connector, buddyId, add));
}

int CstaWrapper::CstaRequestBuddies()
{
    CSTA_FORWARD(CSTA_RequestBuddies(m_connector));
}

int CstaWrapper::CstaGetImHistory(long timestamp, const std::wstring &peerId, ImMsgRecipType peerType,
                                  CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_GetImHistory(m_connector, timestamp, peerId, peerType, response));
}

int CstaWrapper::CstaGetImHistoryByChunks(long timestamp, unsigned int first, unsigned int count,
                                          const std::wstring &peerId, ImMsgRecipType peerType,
                                          CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_GetImHistoryByChunks(m_connector, timestamp, first, count, peerId, peerType, response));
}

int CstaWrapper::CstaGetCallLog(long timestamp, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_GetCallLog(m_connector, timestamp, response));
}

int CstaWrapper::CstaFileSend(const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_FileSend(m_connector, path, name, response));
}

// ---- Device assignment and web token ----

int CstaWrapper::CstaAssignDevice(CstaDeviceType deviceType, const std::string &device,
                                  CstaDeviceCallControlMode mode, CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_AssignDevice(m_connector, deviceType, device, mode, response));
}

int CstaWrapper::CstaAsyncAssignDevice(CstaDeviceType deviceType, const std::string &device,
                                       CstaDeviceCallControlMode mode, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncAssignDevice(m_connector, deviceType, device, mode, callback));
}

int CstaWrapper::CstaCancelAssignDevice(CSTAGeneralResponse *response)
{
    CSTA_FORWARD(CSTA_CancelAssignDevice(m_connector, response));
}

int CstaWrapper::CstaAsyncCancelAssignDevice(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncCancelAssignDevice(m_connector, callback));
}

int CstaWrapper::CstaAsyncAssignDeviceByCall(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncAssignDeviceByCall(m_connector, callback));
}

int CstaWrapper::CstaAsyncCancelAssignDeviceByCall(const std::string &number, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncCancelAssignDeviceByCall(m_connector, number, callback));
}

int CstaWrapper::CstaAsyncGetWebToken(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetWebToken(m_connector, callback));
}

// ---- Instant messages and acknowledgements ----

int CstaWrapper::CstaSendMessage(const SendImMsgRequestParams &params)
{
    CSTA_FORWARD(CSTA_SendMessage(m_connector, params));
}

int CstaWrapper::CstaMsgAck(const std::wstring &to, const std::wstring &msgId, const std::wstring &reqId,
                            AckType code, const std::wstring &persistId, const std::wstring &docName,
                            unsigned long contentSize, bool typingStart, ImContext *context,
                            ImMsgRecipType recipType)
{
    CSTA_FORWARD(CSTA_SendAck(m_connector, to, msgId, reqId, code, persistId, docName, contentSize, typingStart,
                              context, recipType));
}

// ---- Chat groups ----

int CstaWrapper::CstaAsyncAddImGroup(const std::wstring &ownerId, const std::wstring &name, bool isPrivate,
                                     int *invokeId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncAddImGroup(m_connector, ownerId, name, isPrivate, invokeId, callback));
}

int CstaWrapper::CstaAsyncUpdateImGroupName(const std::wstring &groupId, const std::wstring &name,
                                            AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncUpdateImGroupName(m_connector, groupId, name, callback));
}

int CstaWrapper::CstaAsyncUpdateImGroupPrivacy(const std::wstring &groupId, bool isPrivate,
                                               AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncUpdateImGroupPrivacy(m_connector, groupId, isPrivate, callback));
}

int CstaWrapper::CstaAsyncRemoveImGroup(const std::wstring &groupId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncRemoveImGroup(m_connector, groupId, callback));
}

int CstaWrapper::CstaAsyncAddUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                                         AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncAddUserImGroup(m_connector, groupId, userId, callback));
}

int CstaWrapper::CstaAsyncRemoveUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                                            AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncRemoveUserImGroup(m_connector, groupId, userId, callback));
}

int CstaWrapper::CstaAsyncGetImGroups(const std::wstring &userId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetImGroups(m_connector, userId, callback));
}

int CstaWrapper::CstaAsyncGetImGroupUsers(const std::wstring &groupId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetImGroupUsers(m_connector, groupId, callback));
}

int CstaWrapper::CstaAsyncChangeImGroupOwner(const std::wstring &groupId, const std::wstring &ownerId,
                                             AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncChangeImGroupOwner(m_connector, groupId, ownerId, callback));
}

int CstaWrapper::CstaAsyncChangeImGroupNtf(const std::wstring &groupId, bool notify,
                                           AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncChangeImGroupNtf(m_connector, groupId, notify, callback));
}

int CstaWrapper::CstaAsyncSetImGroupBuddy(const std::string &groupId, bool buddy, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncSetImGroupBuddy(m_connector, groupId, buddy, callback));
}

int CstaWrapper::CstaAsyncImGroupActivity(const ImGroupActivity &activity, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncImGroupActivity(m_connector, activity, callback));
}

// ---- Services, SMS numbers and screen sharing ----

int CstaWrapper::CstaAsyncGetServiceList(AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncGetServiceList(m_connector, callback));
}

int CstaWrapper::CstaAsyncGetFullSmsNumber(const std::string &number, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_GetFullSmsNumber(m_connector, number, callback));
}

int CstaWrapper::CstaAsyncStartScreenSharing(const std::string &recipientId, ImMsgRecipType recipientType,
                                             const ScreenSharingWebParams &webParams,
                                             AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncStartScreenSharing(m_connector, recipientId, recipientType, webParams, callback));
}

int CstaWrapper::CstaAsyncScreenSharingJoined(const std::string &recipientId, ImMsgRecipType recipientType,
                                              const std::string &sessionId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncScreenSharingJoined(m_connector, recipientId, recipientType, sessionId, callback));
}

int CstaWrapper::CstaAsyncScreenSharingLeft(const std::string &recipientId, ImMsgRecipType recipientType,
                                            const std::string &sessionId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncScreenSharingLeft(m_connector, recipientId, recipientType, sessionId, callback));
}

int CstaWrapper::CstaAsyncStopScreenSharing(const std::string &recipientId, ImMsgRecipType recipientType,
                                            const std::string &sessionId, AsyncResponseCallback &callback)
{
    CSTA_FORWARD(CSTA_AsyncStopScreenSharing(m_connector, recipientId, recipientType, sessionId, callback));
}
