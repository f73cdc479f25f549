// Call control: the user's requests on calls, sent to the PBX.

#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"

#include "app/base/api/apiinfohandler.h"

#include "models/search/phonenumbertools.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/recordingevents.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/callrequests.h"

#include "models/search/servicealiases.h"

#include <QDebug>

namespace {

const QString VoiceMailAlias = QLatin1String(CallAliases::VoiceMailAlias);
const QStringList ConferenceAliases = {QStringLiteral("kiv.conference"), QStringLiteral("xocnf")};

bool isConferenceNumber(const QString &number)
{
    for (const QString &alias : ConferenceAliases) {
        const QString prefix = alias + QLatin1Char('.');
        if (number.startsWith(prefix) && number.size() > prefix.size())
            return true;
    }
    return false;
}

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

} // namespace

class CstaSession::ActivateCallResult
{
public:
    enum Outcome { Refused = 0, OtherCall = 1, NothingInTheWay = 2, HoldingOther = 3 };

    ActivateCallResult(Outcome outcome, const QString &callId = QString())
        : outcome(outcome)
        , callId(callId)
    {
    }

    Outcome outcome;
    QString callId;
};

CstaSession::ActivateCallResult CstaSession::testActivateWithOtherNewCall(const QString &callId,
                                                                         const QList<CallState> &states,
                                                                         bool allowActivate)
{
    QMutexLocker locker(&m_mutex);
    for (const CallInfo &call : qAsConst(m_calls)) {
        if (call.id == callId || !states.contains(call.state))
            continue;
        if (allowActivate)
            return ActivateCallResult(ActivateCallResult::OtherCall, call.id);
        locker.unlock();
        handleError(CategoryErrorType::Call, tr("All earlier calls must be established\nbefore you can proceed"));
        return ActivateCallResult(ActivateCallResult::Refused);
    }
    return ActivateCallResult(ActivateCallResult::NothingInTheWay);
}

CstaSession::ActivateCallResult CstaSession::holdActiveCall(const QString &callId)
{
    QString activeId;
    bool canHold = true;
    {
        QMutexLocker locker(&m_mutex);
        for (const CallInfo &call : qAsConst(m_calls)) {
            if (call.id != callId && call.isActive()) {
                activeId = call.id;
                canHold = call.availableActions.contains(CallAction::Hold);
                break;
            }
        }
    }
    if (activeId.isEmpty())
        return ActivateCallResult(ActivateCallResult::NothingInTheWay);
    if (ApiFeatureTest::isEnabled(ApiFeature::CallActionSets) && !canHold) {
        handleError(CategoryErrorType::Call, tr("Active call can't be put on hold.\nPlease try again later once it "
                                                "is possible\nor disconnect it now to proceed"));
        return ActivateCallResult(ActivateCallResult::Refused);
    }
    qDebug("%s(%s)", "holdActiveCall", qPrintable(activeId));
    holdCallImpl(activeId);
    return ActivateCallResult(ActivateCallResult::HoldingOther, activeId);
}

// True when the operation waits for the hold of the other call.
bool CstaSession::deferCallOperation(const ActivateCallResult &result, ActiveCallOperation operation)
{
    QMutexLocker locker(&m_mutex);
    if (result.outcome != ActivateCallResult::HoldingOther || result.callId.isEmpty()
        || m_pendingCallOperation.kind != ActiveCallOperation::NoOperation)
        return false;
    operation.heldCallId = result.callId;
    m_pendingCallOperation = operation;
    return true;
}

// Worker thread (the held event) or GUI thread.
void CstaSession::testPendingActivateCallOperation(const QString &heldCallId)
{
    ActiveCallOperation operation;
    {
        QMutexLocker locker(&m_mutex);
        if (m_pendingCallOperation.kind == ActiveCallOperation::NoOperation
            || m_pendingCallOperation.heldCallId != heldCallId)
            return;
        operation = m_pendingCallOperation;
        m_pendingCallOperation.clear();
    }
    switch (operation.kind) {
    case ActiveCallOperation::Retrieve:
        if (operation.callId)
            retrieveCallImpl(*operation.callId);
        break;
    case ActiveCallOperation::MakeCall:
        if (operation.number && operation.groupId)
            makeCallImpl(*operation.number, *operation.groupId);
        break;
    case ActiveCallOperation::Answer:
        if (operation.callId)
            answerCallImpl(*operation.callId);
        break;
    case ActiveCallOperation::NoOperation: break;
    }
}

void CstaSession::makeCall(const QString &number, const QString &groupId)
{
    if (number.isEmpty()) {
        qWarning("%s(). empty destination!", "makeCall");
        return;
    }
    qDebug("%s() to(%s) fromGroup(%s)", "makeCall", qPrintable(number), qPrintable(groupId));
    if (!testDevice()) {
        qWarning("%s(%s) failed: no active device!", "makeCall", qPrintable(number));
        return;
    }
    QList<CallState> blocking = {CallState::Started, CallState::Waiting};
    if (m_deskCallControlMode == DeviceCallControlMode::SingleLine)
        blocking.append(CallState::Ringing);
    if (testActivateWithOtherNewCall(QString(), blocking, false).outcome == ActivateCallResult::Refused)
        return;
    const ActivateCallResult hold = holdActiveCall(QString());
    if (hold.outcome == ActivateCallResult::Refused)
        return;
    const QString stripped = PhoneNumberTools::stripPhoneNumber(number);
    ActiveCallOperation operation;
    operation.kind = ActiveCallOperation::MakeCall;
    operation.number = stripped;
    operation.groupId = groupId;
    if (!deferCallOperation(hold, operation))
        makeCallImpl(stripped, groupId);
}

void CstaSession::makeVideoCall(const QString &number, const QString &groupId)
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_pendingVideoCalls.contains(number)) {
            qWarning("%s() to %s already started!", "makeVideoCall", qPrintable(number));
            return;
        }
        m_pendingVideoCalls.append(number);
    }
    makeCall(number, groupId);
}

// Any thread (also from a held event on the worker thread).
void CstaSession::makeCallImpl(const QString &number, const QString &groupId)
{
    QString group;
    {
        QMutexLocker locker(&m_mutex);
        const QString roleId = groupId;
        if (!roleId.isEmpty() && roleId != CurrentUserInfo::id()) {
            const int index = agentRoleIndexById(roleId);
            if (index < 0)
                qWarning("%s() no role with id(%s)!", "makeCallImpl", qPrintable(roleId));
            else if (!m_agentRoles.at(index).login.testFlag(AgentLogin::On))
                qWarning("%s() role(%s) is not logged in!", "makeCallImpl", qPrintable(roleId));
            else
                group = m_agentRoles.at(index).ext;
        }
        m_callingRoleId = group.isEmpty() || isConferenceNumber(number) ? QString() : roleId;
    }
    qDebug("%s() to(%s) group(%s)", "makeCallImpl", qPrintable(number), qPrintable(group));
    AsyncResponseCallback callback = answerTo(&CstaSession::makeCallAsync);
    m_csta->CstaAsyncMakeCall(L"", wide(number).c_str(), wide(group).c_str(), L"", L"", callback);
}

// Worker thread.
void CstaSession::makeCallAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Call, answer))
        return;
    const auto *response = dynamic_cast<MakeCallResponse *>(answer.response);
    if (!response)
        return;
    QMutexLocker locker(&m_mutex);
    CallInfo call;
    call.id = QString::fromStdString(response->callID);
    call.deviceId = QString::fromStdString(response->deviceID);
    call.direction = CallDirection::Outgoing;
    call.state = CallState::Started;
    call.partyNumber = QString::fromStdString(response->calledDevice);
    call.availableActions = {CallAction::EndCall};
    call.resetTimestamp();
    call.updateCallIsOnMyBoundDevice(m_sharedDevice.id);
    if (!m_callingRoleId.isEmpty()) {
        const int index = agentRoleIndexById(m_callingRoleId);
        if (index >= 0) {
            call.groupId = m_callingRoleId;
            call.groupName = m_agentRoles.at(index).name;
            call.setParty(PartyType::Agent, m_callingRoleId);
        }
    }
    resolveCallParty(call, QString());
    qDebug("%s() %s", "makeCallAsync", qPrintable(call.toString()));
    addCallImpl(call);
}

// Worker thread.
void CstaSession::callCommandAsync(_AsyncResponseParams &answer)
{
    handleGeneralResponseError(CategoryErrorType::Call, answer);
}

void CstaSession::answerCall(const QString &callId)
{
    if (!testDevice()) {
        qWarning("%s(%s) failed: no assigned device", "answerCall", qPrintable(callId));
        return;
    }
    qDebug("%s(%s)", "answerCall", qPrintable(callId));
    const ActivateCallResult other =
        testActivateWithOtherNewCall(callId, {CallState::Started, CallState::Waiting}, true);
    if (other.outcome == ActivateCallResult::OtherCall)
        disconnectCall(other.callId);
    const ActivateCallResult hold = holdActiveCall(callId);
    if (hold.outcome == ActivateCallResult::Refused)
        return;
    ActiveCallOperation operation;
    operation.kind = ActiveCallOperation::Answer;
    operation.callId = callId;
    if (!deferCallOperation(hold, operation))
        answerCallImpl(callId);
}

void CstaSession::answerCallImpl(const QString &callId)
{
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncAnswerCall(wide(callId).c_str(), wide(CurrentUserInfo::extension()).c_str(), callback);
}

void CstaSession::autoAnswerCall(const QString &globalCallId)
{
    QMutexLocker locker(&m_mutex);
    for (const CallInfo &call : qAsConst(m_calls)) {
        if (call.globalCallId == globalCallId) {
            qDebug("%s(%s)", "autoAnswerCall", qPrintable(globalCallId));
            emit answerCallRequested(call.id);
            return;
        }
    }
    qDebug("%s() no call with globalCallId(%s)", "autoAnswerCall", qPrintable(globalCallId));
    if (!m_pendingAutoAnswerCalls.contains(globalCallId)) {
        qDebug("\tadd to pending");
        m_pendingAutoAnswerCalls.append(globalCallId);
    }
}

void CstaSession::retrieveCall(const QString &callId)
{
    if (!testDevice()) {
        qWarning("%s(%s) failed: no assigned device", "retrieveCall", qPrintable(callId));
        return;
    }
    qDebug("%s(%s)", "retrieveCall", qPrintable(callId));
    if (testActivateWithOtherNewCall(callId, {CallState::Started, CallState::Waiting}, false).outcome
        == ActivateCallResult::Refused)
        return;
    const ActivateCallResult hold = holdActiveCall(callId);
    if (hold.outcome == ActivateCallResult::Refused)
        return;
    ActiveCallOperation operation;
    operation.kind = ActiveCallOperation::Retrieve;
    operation.callId = callId;
    if (!deferCallOperation(hold, operation))
        retrieveCallImpl(callId);
}

void CstaSession::retrieveCallImpl(const QString &callId)
{
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncRetrieveCall(wide(callId).c_str(), wide(CurrentUserInfo::extension()).c_str(), callback);
}

void CstaSession::holdCall(const QString &callId)
{
    if (!testDevice()) {
        qWarning("holdCall(%s) failed: no assigned device", qPrintable(callId));
        return;
    }
    qDebug("holdCall(%s)", qPrintable(callId));
    holdCallImpl(callId);
}

void CstaSession::holdCallImpl(const QString &callId)
{
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncHoldCall(wide(callId).c_str(), wide(CurrentUserInfo::extension()).c_str(), callback);
}

void CstaSession::disconnectCall(const QString &callId)
{
    if (callIndex(callId) < 0) {
        qWarning("%s(%s) no such call!", "disconnectCall", qPrintable(callId));
        return;
    }
    qDebug("%s(%s)", "disconnectCall", qPrintable(callId));
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncClearConnection(wide(callId).c_str(), wide(CurrentUserInfo::extension()).c_str(), callback);
}

void CstaSession::blindTransferCallImpl(const QString &callId, const QString &transferTo)
{
    qDebug("%s(%s, %s)", "blindTransferCallImpl", qPrintable(callId), qPrintable(transferTo));
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncSingleStepTransferCall(wide(callId).c_str(), wide(CurrentUserInfo::extension()).c_str(),
                                            wide(transferTo).c_str(), callback);
}

void CstaSession::blindTransferCall(const QString &callId, const QString &transferTo)
{
    blindTransferCallImpl(callId, PhoneNumberTools::stripPhoneNumber(transferTo));
}

void CstaSession::sendCallToVoiceMail(const QString &callId)
{
    blindTransferCallImpl(callId, VoiceMailAlias);
}

void CstaSession::sendCallToContactVoiceMail(const QString &callId, const QString &number)
{
    blindTransferCallImpl(callId, VoiceMailAlias + QLatin1Char('.') + number);
}

void CstaSession::attendedTransferCall(const QString &callId, const QString &holdCallId)
{
    qWarning("attendedTransferCall(%s, %s)", qPrintable(callId), qPrintable(holdCallId));
    const std::wstring own = wide(CurrentUserInfo::extension());
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncTwoStepTransferCall(wide(callId).c_str(), own.c_str(), wide(holdCallId).c_str(), own.c_str(),
                                         callback);
}

void CstaSession::startCallRecording(const QString &callId, const QString &groupId)
{
    qDebug("%s() id(%s) group(%s)", "startCallRecording", qPrintable(callId), qPrintable(groupId));
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncStartRecording(callId.toStdString(), CurrentUserInfo::extension().toStdString(),
                                    groupId.toStdString(), callback);
}

void CstaSession::stopCallRecording(const QString &callId, const QString &groupId)
{
    qDebug("%s() id(%s) group(%s)", "stopCallRecording", qPrintable(callId), qPrintable(groupId));
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncStopRecording(callId.toStdString(), CurrentUserInfo::extension().toStdString(),
                                   groupId.toStdString(), callback);
}

void CstaSession::setCallAudioState(const QString &globalCallId, CallAudioState audioState)
{
    QMutexLocker locker(&m_mutex);
    for (CallInfo &call : m_calls) {
        if (call.globalCallId != globalCallId)
            continue;
        const CallAudioState before = call.audioState;
        call.setAudioState(audioState);
        if (before != audioState)
            emit callAudioStateChanged(call.id, call.audioState);
        return;
    }
    qDebug("%s() no call with globalCallId(%s)", "setCallAudioState", qPrintable(globalCallId));
    if (audioState == CallAudioState::Connected && !m_pendingAudioConnectedCalls.contains(globalCallId)) {
        qDebug("\tadd to pending connected");
        m_pendingAudioConnectedCalls.append(globalCallId);
    }
}

void CstaSession::pauseAutoRecording(const QString &callId, const QString &groupId)
{
    qDebug("%s() id(%s) group(%s)", "pauseAutoRecording", qPrintable(callId), qPrintable(groupId));
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncPauseAutoRecording(callId.toStdString(), CurrentUserInfo::extension().toStdString(),
                                        groupId.toStdString(), callback);
}

void CstaSession::continueAutoRecording(const QString &callId, const QString &groupId)
{
    qDebug("%s() id(%s) group(%s)", "continueAutoRecording", qPrintable(callId), qPrintable(groupId));
    AsyncResponseCallback callback = answerTo(&CstaSession::callCommandAsync);
    m_csta->CstaAsyncContinueAutoRecording(callId.toStdString(), CurrentUserInfo::extension().toStdString(),
                                           groupId.toStdString(), callback);
}

// Worker thread.
void CstaSession::callRecordingStateAsync(const RecordingParams &params)
{
    const CallRecordingState state = callRecordingStateFromCsta(params.flags);
    qDebug("%s() id(%i) state(%s)", "callRecordingStateAsync", params.recordingId, qPrintable(toString(state)));
    changeCallRecordingImpl(QString::fromStdString(params.callID), params.recordingId, state);
}

// Any thread.
void CstaSession::changeCallRecordingImpl(const QString &id, int recordingId, CallRecordingState state)
{
    QMutexLocker locker(&m_mutex);
    const int index = callIndex(id);
    if (index < 0) {
        qWarning("%s(%s) no such call!", "changeCallRecordingImpl", qPrintable(id));
        return;
    }
    CallInfo &call = m_calls[index];
    if (recordingId == call.recordingId) {
        // The transcript and caption choices of the user stay.
        const CallRecordingState kept = CallRecordingState(int(call.recordingState) & 0x6A40);
        const CallRecordingState next = state | kept;
        if (next == call.recordingState)
            return;
        call.recordingState = next;
    } else {
        call.recordingId = recordingId;
        CallRecordingState next = state;
        if (call.partyType == PartyType::ChatGroup || call.partyType == PartyType::ConferenceChatGroup)
            next |= CallRecordingState(int(call.recordingState) & 0x6000);
        call.recordingState = next;
    }
    emit callRecordingStateChanged(id, call.recordingId, call.recordingState);
}

void CstaSession::setCallRecordingStateFlag(const QString &id, CallRecordingStateFlag flag, bool on)
{
    QMutexLocker locker(&m_mutex);
    const int index = callIndex(id);
    if (index < 0) {
        qWarning("%s(%s) no such call!", "setCallRecordingStateFlag", qPrintable(id));
        return;
    }
    CallInfo &call = m_calls[index];
    const bool isSet = flag == CallRecordingStateFlag::None ? call.recordingState == CallRecordingState()
                                                            : call.recordingState.testFlag(flag);
    if (isSet == on) {
        qWarning("%s(%s) flag(%s) is already %i!", "setCallRecordingStateFlag", qPrintable(id),
                 qPrintable(toString(flag)), int(on));
        return;
    }
    call.recordingState.setFlag(flag, on);
    emit callRecordingStateChanged(id, call.recordingId, call.recordingState);
}

bool CstaSession::requestCADAccessLink(const QString &callId)
{
    if (!assignedDevice()) {
        qWarning("%s(%s) failed: no assigned device", "requestCADAccessLink", qPrintable(callId));
        return false;
    }
    qDebug("%s(%s)", "requestCADAccessLink", qPrintable(callId));
    AsyncResponseCallback callback = [this, callId](_AsyncResponseParams &answer) { cadLinkAsync(callId, answer); };
    m_csta->CstaAsyncCadLink(callId.toStdString(), CurrentUserInfo::extension().toStdString(), callback);
    return true;
}

// Worker thread.
void CstaSession::cadLinkAsync(const QString &callId, _AsyncResponseParams &answer)
{
    bool success = false;
    if (!handleGeneralResponseError(CategoryErrorType::Call, answer)) {
        const auto *response = dynamic_cast<CadLinkResponse *>(answer.response);
        success = response && response->success;
    }
    qDebug("%s() callId(%s) success(%i)", "cadLinkAsync", qPrintable(callId), int(success));
    emit cadAccessLinkResult(callId, success ? AsyncOperationState::Completed : AsyncOperationState::Failed);
}

void CstaSession::freeCADAccessLink(const QString &callId)
{
    if (!assignedDevice()) {
        qWarning("%s(%s) failed: no assigned device", "freeCADAccessLink", qPrintable(callId));
        return;
    }
    qDebug("%s(%s)", "freeCADAccessLink", qPrintable(callId));
    AsyncResponseCallback callback = answerTo(&CstaSession::cadUnlinkAsync);
    m_csta->CstaAsyncCadUnlink(callId.toStdString(), CurrentUserInfo::extension().toStdString(), callback);
}

// Worker thread.
void CstaSession::cadUnlinkAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Call, answer))
        return;
    if (const auto *response = dynamic_cast<CadLinkResponse *>(answer.response))
        qDebug("%s() callId(%s) success(%i)", "cadUnlinkAsync", response->callId.c_str(), int(response->success));
}
