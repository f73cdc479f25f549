#include "session/callinfo.h"

#include "csta/messages/callparams.h"

#include <QDateTime>
#include <QStringList>

namespace {

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

struct ActionName
{
    CallAction action;
    CstaCallCmd command;
    const char *name;
};

const ActionName ActionNames[] = {
    {CallAction::Answer, CallCmdAnswer, "Answer"},
    {CallAction::AnswerSoftphone, CallCmdAnswerSoftPhone, "AnswerSoftphone"},
    {CallAction::EndCall, CallCmdDisconnect, "EndCall"},
    {CallAction::Hold, CallCmdHold, "Hold"},
    {CallAction::Retrieve, CallCmdRetrieve, "Retrieve"},
    {CallAction::Transfer, CallCmdTransfer, "Transfer"},
    {CallAction::Park, CallCmdPark, "Park"},
    {CallAction::SendToVoiceMail, CallCmdSendToVM, "SendToVoiceMail"},
    {CallAction::JoinConference, CallCmdJoinConference, "JoinConference"},
    {CallAction::CreateConference, CallCmdCreateConference, "CreateConference"},
};

} // namespace

QString toString(CallState state)
{
    static const char *const names[] = {"Undefined", "Started", "Waiting", "Ringing", "Connected",
                                        "OnHold", "Retrieved", "Disconnected", "Failed"};
    const int index = int(state);
    return QString::fromLatin1(index >= 0 && index <= 8 ? names[index] : names[0]);
}

QString toString(CallStateFlags flags)
{
    return flags.testFlag(CallStateFlag::OtherOnHold) ? QStringLiteral("OtherOnHold") : QString();
}

QString toString(CallDirection direction)
{
    switch (direction) {
    case CallDirection::Incoming: return QStringLiteral("Incoming");
    case CallDirection::Outgoing: return QStringLiteral("Outgoing");
    case CallDirection::Undefined: break;
    }
    return QStringLiteral("Undefined");
}

QString toString(SpecialCallType type)
{
    static const char *const names[] = {"",   "ReturnedToUser", "ReturnedToAgent", "Conference", "ParkServer",
                                        "Vm", "ToVm",           "VmPlayback",      "Monitoring"};
    const int index = int(type);
    return QString::fromLatin1(index >= 0 && index <= 8 ? names[index] : names[0]);
}

QString toString(const AvailableCallActions &actions)
{
    QStringList names;
    for (const ActionName &entry : ActionNames)
        if (actions.contains(entry.action))
            names.append(QString::fromLatin1(entry.name));
    return names.join(QLatin1Char('|'));
}

QString toString(CallRecordingState state)
{
    return QString::number(int(state), 16).prepend(QStringLiteral("0x"));
}

QString toString(CallRecordingStateFlag flag)
{
    static const char *const names[] = {"OnDemandAvailable",
                                        "OnDemandActive",
                                        "AutoActive",
                                        "AutoPauseAvailable",
                                        "AutoPaused",
                                        "TranscriptAvailable",
                                        "TranscriptActive",
                                        "TranscriptHistory",
                                        "TranscriptOnDemandAvailable",
                                        "TranscriptOnDemandEnabled",
                                        "SentimentsAvailable",
                                        "SentimentsActive",
                                        "SentimentsHistory",
                                        "CaptionsEnabled",
                                        "TranscriptEnabled"};
    for (int bit = 0; bit < 15; ++bit)
        if (int(flag) == (1 << bit))
            return QString::fromLatin1(names[bit]);
    return QStringLiteral("None");
}

CallRecordingState callRecordingStateFromCsta(std::uint32_t flags)
{
    // The PBX's bits 1 to 1024 are the same flags; its sentiment history
    // (2048) is ours at 4096.
    CallRecordingState state = CallRecordingState(int(flags & 0x7FF));
    if (flags & 0x800)
        state |= CallRecordingStateFlag::SentimentsHistory;
    return state;
}

AvailableCallActions callActionsFromCsta(std::uint64_t bits)
{
    AvailableCallActions actions;
    for (const ActionName &entry : ActionNames)
        if (bits & entry.command)
            actions.insert(entry.action);
    return actions;
}

CallActionsVia callActionsViaFromCsta(const std::map<CstaCallCmd, CstaCallCmdVia> &via)
{
    CallActionsVia out;
    for (const auto &entry : via)
        for (const ActionName &name : ActionNames)
            if (name.command == entry.first)
                out.insert(name.action, CallActionVia(int(entry.second)));
    return out;
}

CallState callStateFromCsta(CstaCallState state, CallDirection direction)
{
    switch (state) {
    case CallStateInitiated: return CallState::Started;
    case CallStateAlerting:
        return direction == CallDirection::Outgoing ? CallState::Waiting : CallState::Ringing;
    case CallStateConnected:
    case CallStateOtherHold: return CallState::Connected;
    case CallStateHold:
    case CallStateHoldOtherHold: return CallState::OnHold;
    case CallStateFailed: return CallState::Failed;
    case CallStateDisconnected: return CallState::Disconnected;
    case CallStateProgress:
    case CallStateQueued: return CallState::Waiting;
    case CallStateNull: break;
    }
    return CallState::Undefined;
}

CallStateFlags callStateFlagFromCsta(CstaCallState state)
{
    return state == CallStateOtherHold || state == CallStateHoldOtherHold ? CallStateFlags(CallStateFlag::OtherOnHold)
                                                                         : CallStateFlags();
}

bool isVideoAvailableForSpecialType(SpecialCallType type)
{
    return type == SpecialCallType::None || type == SpecialCallType::ReturnedToUser
           || type == SpecialCallType::Conference;
}

QString CADAccessId::toString() const
{
    if (!isValid())
        return QString();
    return QStringLiteral("%1&%2").arg(handle).arg(node);
}

QString CADEntry::toString() const
{
    if (!accessId.isValid() || templateId.isEmpty())
        return QString();
    return QStringLiteral("accessId(%1) templateId(%2)").arg(accessId.toString(), templateId);
}

CallInfo CallInfo::fromCsta(const CallParams &params)
{
    CallInfo call;
    call.id = fromUtf8(params.callID);
    call.deviceId = fromUtf8(params.deviceID);
    call.direction = CallDirection(int(params.direction));
    call.globalCallId = fromUtf8(params.globalCallID);
    call.monitoredGlobalCallId = fromUtf8(params.globalOrigCallID);
    call.setFlags((unsigned long)params.callTypeFlags);
    call.setAvailableActionsFlags(params.cmdsAllowed);
    call.setActionsVia(params.cmdVia);
    call.connectionTime = params.connectTimestamp;
    const bool outgoing = call.direction == CallDirection::Outgoing;
    const CallDeviceParams &other = outgoing ? params.toDevice : params.fromDevice;
    call.partyNumber = fromUtf8(other.deviceIdentifier);
    if (outgoing && call.partyNumber.isEmpty())
        call.partyNumber = fromUtf8(params.calledDevice);
    call.partyName = fromUtf8(other.displayName);
    call.ownerId = fromUtf8(other.owner.id);
    call.groupExtension = fromUtf8(params.serviceExtension);
    call.resolveCandidates = callResolveCandidatesFromCsta(int(other.addressSpace));
    const CallDeviceParams &own = outgoing ? params.fromDevice : params.toDevice;
    call.physicalDevice = fromUtf8(own.physical);
    call.cad.accessId = CADAccessId{params.cadHandle, params.cadKivNode};
    call.cad.templateId = fromUtf8(params.cadTemplateID);
    return call;
}

bool CallInfo::setParty(PartyType type, const QString &id)
{
    if (partyType == PartyType::ChatGroup || partyType == PartyType::ConferenceChatGroup
        || partyType == PartyType::Agent)
        return false;
    partyType = type;
    partyId = id;
    return true;
}

void CallInfo::setAudioState(CallAudioState newState)
{
    if (audioState == CallAudioState::Connected)
        return;
    audioState = newState;
    if (newState == CallAudioState::Connected && (state == CallState::Connected || state == CallState::Retrieved))
        connectionTime = now();
}

void CallInfo::setFlags(unsigned long newFlags)
{
    // The special type follows the PBX's call-type bits; which bit means
    // which type belongs to the call model and is not derived here.
    flags = newFlags;
}

void CallInfo::setAvailableActionsFlags(std::uint64_t bits)
{
    availableActions = callActionsFromCsta(bits);
}

void CallInfo::setActionsVia(const std::map<CstaCallCmd, CstaCallCmdVia> &via)
{
    actionsVia = callActionsViaFromCsta(via);
}

void CallInfo::merge(const CallInfo &other)
{
    const int keptRecordingId = recordingId;
    const CallRecordingState keptRecordingState = recordingState;
    const QString keptConferenceId = conferenceId;
    const bool keptConferenceMute = conferenceMute;
    const qint64 keptStart = startTime;
    const bool keptOnMyDevice = onMyDevice;
    *this = other;
    recordingId = keptRecordingId;
    recordingState = keptRecordingState;
    conferenceId = keptConferenceId;
    conferenceMute = keptConferenceMute;
    if (startTime == 0)
        startTime = keptStart;
    onMyDevice = onMyDevice || keptOnMyDevice;
}

void CallInfo::resetTimestamp()
{
    startTime = now();
    connectionTime = startTime;
}

void CallInfo::resetTimestampIfNeeded()
{
    if (startTime == 0)
        resetTimestamp();
}

void CallInfo::updateCallIsOnMyBoundDevice(const QString &boundDeviceId)
{
    if (!onMyDevice)
        onMyDevice = !boundDeviceId.isEmpty() && deviceId == boundDeviceId;
}

bool CallInfo::isActive() const
{
    return (state == CallState::Connected || state == CallState::Retrieved) && specialType != SpecialCallType::Vm;
}

QString CallInfo::toString() const
{
    // Built by concatenation: outside texts (names, numbers) may hold "%1".
    const QString my = onMyDevice ? QStringLiteral("my") : QStringLiteral("other");
    return QStringLiteral("id(") + id + QStringLiteral(", ") + globalCallId + QStringLiteral(") state(")
           + ::toString(state) + QStringLiteral(") direction(") + ::toString(direction)
           + QStringLiteral(") party[number(") + partyNumber + QStringLiteral(") name(") + partyName
           + QStringLiteral(") id(") + partyId + QStringLiteral(", ") + partyTypeName(partyType)
           + QStringLiteral(")]; group(") + groupExtension + QStringLiteral(", ") + groupId + QStringLiteral(", ")
           + groupName + QStringLiteral("); commands(") + ::toString(availableActions) + QStringLiteral("); special(")
           + ::toString(specialType) + QStringLiteral(") flags(") + QString::number(flags)
           + QStringLiteral("); audioState(") + QString::number(int(audioState)) + QStringLiteral(") device(") + my
           + QStringLiteral(")");
}

bool operator==(const CallInfo &a, const CallInfo &b)
{
    return a.id == b.id && a.direction == b.direction && a.state == b.state && a.stateFlags == b.stateFlags
           && a.recordingId == b.recordingId && a.recordingState == b.recordingState
           && a.specialType == b.specialType && a.startTime == b.startTime && a.connectionTime == b.connectionTime
           && a.audioState == b.audioState && a.flags == b.flags && a.availableActions == b.availableActions
           && a.actionsVia == b.actionsVia && a.groupExtension == b.groupExtension && a.groupId == b.groupId
           && a.groupName == b.groupName && a.partyNumber == b.partyNumber && a.partyName == b.partyName
           && a.partyId == b.partyId && a.partyType == b.partyType && a.conferenceId == b.conferenceId
           && a.conferenceMute == b.conferenceMute && a.globalCallId == b.globalCallId
           && a.monitoredGlobalCallId == b.monitoredGlobalCallId && a.onMyDevice == b.onMyDevice
           && a.deviceId == b.deviceId && a.ownerId == b.ownerId && a.cad == b.cad;
}
