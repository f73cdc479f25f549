// Call events of the PBX and the session's call list. The handlers run on
// the protocol worker thread; every look-up and change of the call list and
// of the pending lists holds the session mutex.

#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"

#include "app/base/api/apiinfohandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/callstateevents.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/callparams.h"

#include <QDebug>

namespace {

bool isGroupCall(PartyType type)
{
    return type == PartyType::ChatGroup || type == PartyType::ConferenceChatGroup;
}

} // namespace

int CstaSession::callIndex(const QString &id) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_calls.size(); ++i)
        if (m_calls.at(i).id == id)
            return i;
    return -1;
}

bool CstaSession::takePending(QStringList &list, const QString &value)
{
    QMutexLocker locker(&m_mutex);
    const int index = list.indexOf(value);
    if (index < 0)
        return false;
    list.removeAt(index);
    return true;
}

bool CstaSession::testPendingVideoCall(const CallInfo &call)
{
    return call.direction == CallDirection::Outgoing && takePending(m_pendingVideoCalls, call.partyNumber);
}

void CstaSession::resetCallAudioState(CallInfo &call) const
{
    QMutexLocker locker(&m_mutex);
    const bool softphone = m_sharedDeviceState == DeviceState::AssignedDevice && !m_sharedDevice.id.isEmpty()
                           && m_sharedDevice.type == DeviceType::Softphone;
    if (!softphone || !call.onMyDevice)
        return;
    CstaSession *self = const_cast<CstaSession *>(this);
    if (self->takePending(self->m_pendingAudioConnectedCalls, call.globalCallId))
        call.setAudioState(CallAudioState::Connected);
    else if (call.specialType == SpecialCallType::Vm)
        call.setAudioState(CallAudioState::Invalidated);
    else
        call.setAudioState(CallAudioState::Connecting);
}

void CstaSession::callDeliveredAsync(const CallParams &params)
{
    QMutexLocker locker(&m_mutex);
    CallInfo call = CallInfo::fromCsta(params);
    call.resetTimestamp();
    call.state = call.direction == CallDirection::Outgoing ? CallState::Waiting : CallState::Ringing;
    call.updateCallIsOnMyBoundDevice(m_sharedDevice.id);
    extendedResolveCallParty(call);
    qDebug("%s: %s", "callDeliveredAsync", qPrintable(call.toString()));
    if (call.state == CallState::Ringing && call.availableActions.contains(CallAction::Answer)) {
        // A ringing call is shown at once: a data load still running ends.
        QMetaObject::invokeMethod(
            this, [this] { if (!m_dataReceived) markDataReceived(); }, Qt::QueuedConnection);
    }
    if (callIndex(call.id) >= 0)
        updateCallImpl(call);
    else
        addCallImpl(call);
    if (takePending(m_pendingAutoAnswerCalls, call.globalCallId))
        emit answerCallRequested(call.id);
}

void CstaSession::callEstablishedAsync(const CallParams &params)
{
    QMutexLocker locker(&m_mutex);
    CallInfo call = CallInfo::fromCsta(params);
    call.state = CallState::Connected;
    call.updateCallIsOnMyBoundDevice(m_sharedDevice.id);
    resetCallAudioState(call);
    extendedResolveCallParty(call);
    qDebug("%s: %s", "callEstablishedAsync", qPrintable(call.toString()));
    if (callIndex(call.id) >= 0) {
        updateCallImpl(call);
    } else {
        call.resetTimestampIfNeeded();
        addCallImpl(call);
    }
    if (testPendingVideoCall(call) && isVideoAvailableForSpecialType(call.specialType)) {
        qDebug("%s() id(%s) globalCallId(%s) enable pending video", "callEstablishedAsync", qPrintable(call.id),
               qPrintable(call.globalCallId));
        emit enableCallVideoRequested(call.globalCallId);
    }
}

void CstaSession::callFailedAsync(const FailedParams &params)
{
    qDebug("%s: id(%s), device(%s); calling(%s) called(%s); cause(%s)", "callFailedAsync", params.callID.c_str(),
           params.deviceID.c_str(), params.callingDevice.c_str(), params.calledDevice.c_str(), params.cause.c_str());
    changeCallStateImpl(QString::fromStdString(params.callID), CallState::Failed, 0, 0, {});
}

void CstaSession::callClearedAsync(const ClearedParams &params)
{
    qDebug("%s: id(%s), device(%s); releasing(%s); cause(%s)", "callClearedAsync", params.callID.c_str(),
           params.deviceID.c_str(), params.releasingDevice.c_str(), params.cause.c_str());
    const QString id = QString::fromStdString(params.callID);
    QMutexLocker locker(&m_mutex);
    const int index = callIndex(id);
    if (index < 0) {
        qWarning("%s(%s) no such call!", "callClearedAsync", qPrintable(id));
        return;
    }
    removeCallImpl(index);
}

void CstaSession::callOnHoldAsync(const HoldParams &params)
{
    qDebug("%s: id(%s), device(%s); holding(%s); cause(%s); flags(%lu)", "callOnHoldAsync", params.callID.c_str(),
           params.deviceID.c_str(), params.holdingDevice.c_str(), params.cause.c_str(),
           (unsigned long)params.callTypeFlags);
    if (QString::fromStdString(params.holdingDevice) != CurrentUserInfo::extension()) {
        qWarning("%s() wrong event destination", "callOnHoldAsync");
        return;
    }
    const QString id = QString::fromStdString(params.callID);
    changeCallStateImpl(id, CallState::OnHold, (unsigned long)params.callTypeFlags, params.cmdsAllowed,
                        params.cmdsVia);
    testPendingActivateCallOperation(id);
}

void CstaSession::callOtherOnHoldAsync(const HoldParams &params)
{
    qDebug("%s: id(%s), device(%s); holding(%s); cause(%s); flags(%lu)", "callOtherOnHoldAsync",
           params.callID.c_str(), params.deviceID.c_str(), params.holdingDevice.c_str(), params.cause.c_str(),
           (unsigned long)params.callTypeFlags);
    if (QString::fromStdString(params.holdingDevice) != CurrentUserInfo::extension()) {
        qWarning("%s() wrong event destination", "callOtherOnHoldAsync");
        return;
    }
    changeCallStateFlagsImpl(QString::fromStdString(params.callID), CallStateFlag::OtherOnHold,
                             (unsigned long)params.callTypeFlags, params.cmdsAllowed, params.cmdsVia);
}

void CstaSession::callRetrievedAsync(const RetrievedParams &params)
{
    qDebug("%s: id(%s), device(%s); retrieving(%s); cause(%s); flags(%lu)", "callRetrievedAsync",
           params.callID.c_str(), params.deviceID.c_str(), params.retrievingDevice.c_str(), params.cause.c_str(),
           (unsigned long)params.callTypeFlags);
    if (QString::fromStdString(params.retrievingDevice) != CurrentUserInfo::extension()) {
        qWarning("%s() wrong event destination", "callRetrievedAsync");
        return;
    }
    changeCallStateImpl(QString::fromStdString(params.callID), CallState::Retrieved,
                        (unsigned long)params.callTypeFlags, params.cmdsAllowed, params.cmdsVia);
}

void CstaSession::callOtherRetrievedAsync(const RetrievedParams &params)
{
    qDebug("%s: id(%s), device(%s); retrieving(%s); cause(%s); flags(%lu)", "callOtherRetrievedAsync",
           params.callID.c_str(), params.deviceID.c_str(), params.retrievingDevice.c_str(), params.cause.c_str(),
           (unsigned long)params.callTypeFlags);
    if (QString::fromStdString(params.retrievingDevice) != CurrentUserInfo::extension()) {
        qWarning("%s() wrong event destination", "callOtherRetrievedAsync");
        return;
    }
    changeCallStateFlagsImpl(QString::fromStdString(params.callID), CallStateFlags(),
                             (unsigned long)params.callTypeFlags, params.cmdsAllowed, params.cmdsVia);
}

void CstaSession::addCallImpl(const CallInfo &call)
{
    QMutexLocker locker(&m_mutex);
    if (callIndex(call.id) >= 0) {
        qWarning("%s(%s) duplicated call!", "addCallImpl", qPrintable(call.id));
        return;
    }
    m_calls.append(call);
    emit callAdded(call);
}

void CstaSession::updateCallImpl(const CallInfo &call)
{
    QMutexLocker locker(&m_mutex);
    const int index = callIndex(call.id);
    if (index < 0) {
        qWarning("%s(%s) no such call!", "updateCallImpl", qPrintable(call.id));
        return;
    }
    CallInfo &stored = m_calls[index];
    stored.merge(call);
    emit callUpdated(stored);
}

void CstaSession::removeCallImpl(int index)
{
    QMutexLocker locker(&m_mutex);
    if (index < 0 || index >= m_calls.size())
        return;
    const CallInfo call = m_calls.at(index);
    const char *name = "removeCallImpl";
    if (testPendingVideoCall(call))
        qDebug("%s() id(%s) globalCallId(%s) clear pending video", name, qPrintable(call.id),
               qPrintable(call.globalCallId));
    if (takePending(m_pendingAudioConnectedCalls, call.globalCallId))
        qDebug("%s() id(%s) globalCallId(%s) clear pending audio connected", name, qPrintable(call.id),
               qPrintable(call.globalCallId));
    if (takePending(m_pendingAutoAnswerCalls, call.globalCallId))
        qDebug("%s() id(%s) globalCallId(%s) clear pending auto answer", name, qPrintable(call.id),
               qPrintable(call.globalCallId));
    m_calls.removeAt(index);
    emit callRemoved(call.id);
}

void CstaSession::changeCallStateImpl(const QString &id, CallState state, unsigned long flags,
                                      std::uint64_t commands, const std::map<CstaCallCmd, CstaCallCmdVia> &via)
{
    QMutexLocker locker(&m_mutex);
    const int index = callIndex(id);
    if (index < 0) {
        qWarning("%s(%s) no such call!", "changeCallStateImpl", qPrintable(id));
        return;
    }
    changeCallStateWithFlagsImpl(index, state, m_calls.at(index).stateFlags, flags, commands, via);
}

void CstaSession::changeCallStateFlagsImpl(const QString &id, CallStateFlags stateFlags, unsigned long flags,
                                           std::uint64_t commands, const std::map<CstaCallCmd, CstaCallCmdVia> &via)
{
    QMutexLocker locker(&m_mutex);
    const int index = callIndex(id);
    if (index < 0) {
        qWarning("%s(%s) no such call!", "changeCallStateFlagsImpl", qPrintable(id));
        return;
    }
    changeCallStateWithFlagsImpl(index, m_calls.at(index).state, stateFlags, flags, commands, via);
}

void CstaSession::changeCallStateWithFlagsImpl(int index, CallState state, CallStateFlags stateFlags,
                                               unsigned long flags, std::uint64_t commands,
                                               const std::map<CstaCallCmd, CstaCallCmdVia> &via)
{
    QMutexLocker locker(&m_mutex);
    if (index < 0 || index >= m_calls.size())
        return;
    CallInfo &call = m_calls[index];
    if (call.state == state && call.stateFlags == stateFlags && call.flags == flags) {
        qWarning("%s(%s) state(%s) stateFlags(%s) flags(%lu) are the same!", "changeCallStateWithFlagsImpl",
                 qPrintable(call.id), qPrintable(toString(state)), qPrintable(toString(stateFlags)), flags);
        return;
    }
    call.state = state;
    call.stateFlags = stateFlags;
    call.setFlags(flags);
    call.setAvailableActionsFlags(commands);
    call.setActionsVia(via);
    qDebug("%s(%s) state(%s) stateFlags(%s) commands(%s) special(%s) flags(%lu)", "changeCallStateWithFlagsImpl",
           qPrintable(call.id), qPrintable(toString(state)), qPrintable(toString(stateFlags)),
           qPrintable(toString(call.availableActions)), qPrintable(toString(call.specialType)), flags);
    emit callStateChanged(call.id, call.state, call.stateFlags, call.flags, call.availableActions, call.actionsVia);
}

void CstaSession::loadCalls()
{
    if (ApiVersionTest::lessThan(ApiVersion::V18)) {
        QMutexLocker locker(&m_mutex);
        emit callsChanged(m_calls, true);
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::loadCallsAsync);
    m_csta->CstaAsyncGetCalls(callback);
}

void CstaSession::loadCallsAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Call, answer))
        return;
    const auto *response = dynamic_cast<CallsResponse *>(answer.response);
    if (!response)
        return;
    QMutexLocker locker(&m_mutex);
    qDebug("%s() count(%zu)", "loadCallsAsync", response->calls.size());
    m_calls.clear();
    for (const CallParams &params : response->calls) {
        CallInfo call = CallInfo::fromCsta(params);
        call.startTime = params.connectTimestamp;
        call.connectionTime = params.connectTimestamp;
        call.resetTimestampIfNeeded();
        call.state = callStateFromCsta(params.state, call.direction);
        call.stateFlags |= callStateFlagFromCsta(params.state);
        call.updateCallIsOnMyBoundDevice(m_sharedDevice.id);
        extendedResolveCallParty(call);
        qDebug("\t%s", qPrintable(call.toString()));
        m_calls.append(call);
    }
    emit callsChanged(m_calls, true);
}

void CstaSession::clearCallsData()
{
    QMutexLocker locker(&m_mutex);
    m_pendingAudioConnectedCalls.clear();
    m_pendingAutoAnswerCalls.clear();
    m_pendingVideoCalls.clear();
    m_pendingCallOperation.clear();
    for (const CallInfo &call : qAsConst(m_calls))
        if (isGroupCall(call.partyType))
            qDebug("%s() group call(%s) finished", "clearCallsData", qPrintable(call.id));
    m_calls.clear();
    emit callsChanged(m_calls, false);
}

// ---- Party resolution ----

void CstaSession::setCallPartyResolver(const CallPartyResolver *resolver)
{
    {
        QMutexLocker locker(&m_mutex);
        m_partyResolver = resolver;
    }
    reResolveCalls(true);
}

void CstaSession::extendedResolveCallParty(CallInfo &call) const
{
    QMutexLocker locker(&m_mutex);
    const QString fallbackName = call.partyName;
    if (call.specialType != SpecialCallType::Conference && !checkCallIsAgent(call))
        call.groupName.clear();
    resolveCallParty(call, fallbackName);
}

void CstaSession::resolveCallParty(CallInfo &call, const QString &fallbackName) const
{
    QMutexLocker locker(&m_mutex);
    const bool found = m_partyResolver && m_partyResolver->resolve(call);
    if (!found)
        call.setParty(PartyType::Unknown, call.partyNumber);
    if (call.partyName.isEmpty())
        call.partyName = fallbackName;
}

void CstaSession::reResolveCall(CallInfo &call, bool force)
{
    QMutexLocker locker(&m_mutex);
    if (!force && call.partyType != PartyType::Unknown)
        return;
    const CallInfo before = call;
    // The number again, not the name a resolution gave.
    if (call.partyType != PartyType::Agent && !isGroupCall(call.partyType))
        call.partyName.clear();
    resolveCallParty(call, before.partyName);
    if (call != before)
        emit callUpdated(call);
}

void CstaSession::reResolveCalls(bool force)
{
    QMutexLocker locker(&m_mutex);
    for (CallInfo &call : m_calls)
        reResolveCall(call, force);
}

void CstaSession::resetCallParty(const QString &partyId)
{
    if (partyId.isEmpty())
        return;
    QMutexLocker locker(&m_mutex);
    // Every call that named the party: one party may be on several calls.
    for (CallInfo &call : m_calls) {
        if (call.partyId != partyId || call.partyType == PartyType::Unknown)
            continue;
        const CallInfo before = call;
        if (call.setParty(PartyType::Unknown, call.partyNumber)) {
            call.partyName.clear();
            resolveCallParty(call, QString());
        }
        if (call != before)
            emit callUpdated(call);
    }
}
