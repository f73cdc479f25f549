#include "data/calls/calltypes.h"

#include "core/enumtexttable.h"
#include "csta/messages/callenums.h"
#include "session/sessiontypesregistration.h"
#include "data/calls/callvalues.h"
#include "session/callresolvecandidate.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const EnumTextTable<CallDirection> &directionTexts()
{
    static const EnumTextTable<CallDirection> table{
        {CallDirection::Incoming, QStringLiteral("Incoming")},
        {CallDirection::Outgoing, QStringLiteral("Outgoing")},
    };
    return table;
}

const EnumTextTable<CallState> &stateTexts()
{
    static const EnumTextTable<CallState> table{
        {CallState::Started, QStringLiteral("Started")},
        {CallState::Waiting, QStringLiteral("Waiting")},
        {CallState::Ringing, QStringLiteral("Ringing")},
        {CallState::Connected, QStringLiteral("Connected")},
        {CallState::OnHold, QStringLiteral("OnHold")},
        {CallState::Retrieved, QStringLiteral("Retrieved")},
        {CallState::Disconnected, QStringLiteral("Disconnected")},
        {CallState::Failed, QStringLiteral("Failed")},
    };
    return table;
}


} // namespace

QString StringConverter<CallDirection>::toString(CallDirection direction)
{
    return directionTexts().toString(direction);
}

CallDirection StringConverter<CallDirection>::fromString(const QString &text)
{
    return directionTexts().fromString(text, CallDirection::Undefined);
}

QString StringConverter<CallState>::toString(CallState state)
{
    return stateTexts().toString(state);
}

CallState StringConverter<CallState>::fromString(const QString &text)
{
    return stateTexts().fromString(text, CallState::Undefined);
}

QString StringConverter<CallTransferType>::toString(CallTransferType type)
{
    switch (type) {
    case CallTransferType::Blind:
        return QStringLiteral("Blind");
    case CallTransferType::Attended:
        return QStringLiteral("Attended");
    }
    return QString();
}

CallTransferType StringConverter<CallTransferType>::fromString(const QString &text)
{
    return text == QLatin1String("Attended") ? CallTransferType::Attended : CallTransferType::Blind;
}

QString directionToUIString(CallDirection direction)
{
    switch (direction) {
    case CallDirection::Incoming:
        return QCoreApplication::translate("QObject", "Incoming");
    case CallDirection::Outgoing:
        return QCoreApplication::translate("QObject", "Outgoing");
    case CallDirection::Undefined:
        break;
    }
    return QString();
}

QString callStateToUIString(CallState state)
{
    switch (state) {
    case CallState::Started:
    case CallState::Waiting:
        return QCoreApplication::translate("QObject", "Calling");
    case CallState::Ringing:
        return QCoreApplication::translate("QObject", "Incoming");
    case CallState::Connected:
    case CallState::Retrieved:
        return QCoreApplication::translate("QObject", "Active");
    case CallState::OnHold:
        return QCoreApplication::translate("QObject", "On hold");
    case CallState::Disconnected:
        return QCoreApplication::translate("QObject", "Disconnected");
    case CallState::Failed:
        return QCoreApplication::translate("QObject", "Failed");
    case CallState::Undefined:
        break;
    }
    return QString();
}

QString toString(CallStateFlag flag)
{
    return flag == CallStateFlag::OtherOnHold ? QStringLiteral("OtherOnHold") : QString();
}




QString toString(CallAudioState state)
{
    switch (state) {
    case CallAudioState::Undefined:
        return QStringLiteral("Undefined");
    case CallAudioState::Connecting:
        return QStringLiteral("Connecting");
    case CallAudioState::Connected:
        return QStringLiteral("Connected");
    case CallAudioState::Invalidated:
        return QStringLiteral("Invalidated");
    }
    return QString();
}

QString toString(CallVideoSide side)
{
    switch (side) {
    case CallVideoSide::Current:
        return QStringLiteral("Current");
    case CallVideoSide::Other:
        return QStringLiteral("Other");
    }
    return QString();
}

QString toString(CallVideoStatus status)
{
    switch (status) {
    case CallVideoStatus::NotAvailable:
        return QStringLiteral("NotAvailable");
    case CallVideoStatus::Available:
        return QStringLiteral("Available");
    case CallVideoStatus::Active:
        return QStringLiteral("Active");
    }
    return QString();
}




CallRecordingStateFlag callRecordingStateFlagFromCsta(std::uint32_t flag)
{
    switch (flag) {
    case 1: case 2: case 4: case 8: case 16: case 32: case 128: case 256: case 512: case 1024:
        return CallRecordingStateFlag(int(flag));
    case 2048:
        return CallRecordingStateFlag::SentimentsHistory;
    default:
        return CallRecordingStateFlag::None;
    }
}

SpecialCallType specialCallTypeFromCsta(int serviceClass)
{
    switch (serviceClass) {
    case SERVICE_PARK:
        return SpecialCallType::ParkServer;
    case SERVICE_MONITOR:
        return SpecialCallType::Monitoring;
    default:
        return SpecialCallType::None;
    }
}

bool isCallCommandsAvailableForSpecialType(SpecialCallType type)
{
    return int(type) >= 0 && int(type) < int(SpecialCallType::Conference);
}

bool isReturnedSpecialType(SpecialCallType type)
{
    return type == SpecialCallType::ReturnedToUser || type == SpecialCallType::ReturnedToAgent;
}

bool isTranscriptAvailableForSpecialType(SpecialCallType type)
{
    return int(type) >= 0 && int(type) < int(SpecialCallType::ParkServer);
}

QString StringConverter<SpecialCallType>::toString(SpecialCallType type)
{
    return ::toString(type);
}

SpecialCallType StringConverter<SpecialCallType>::fromString(const QString &text)
{
    for (int value = int(SpecialCallType::ReturnedToUser); value <= int(SpecialCallType::Monitoring); ++value)
        if (text == ::toString(SpecialCallType(value)))
            return SpecialCallType(value);
    return SpecialCallType::None;
}

bool isConferenceCall(quint64 flags)
{
    return ((flags & 1879048192u) >> 28) == 6;
}

SpecialCallType specialCallTypeFromFlags(quint64 flags, SpecialCallType current)
{
    if ((flags & 536870912u) && (flags & 1073741824u))
        return SpecialCallType::Conference;
    if (flags & 32u)
        return SpecialCallType::ParkServer;
    if (flags & 4u)
        return SpecialCallType::Vm;
    if (flags & 8u)
        return SpecialCallType::ToVm;
    if (flags & 8388608u)
        return SpecialCallType::VmPlayback;
    if (flags & 2147483648u)
        return SpecialCallType::ReturnedToAgent;
    if (flags & 64u)
        return SpecialCallType::ReturnedToUser;
    return current == SpecialCallType::Monitoring ? current : SpecialCallType::None;
}

void registerCallTypes()
{
    registerSessionTypes();
    qRegisterMetaType<CallDirection>("CallDirection");
    qRegisterMetaType<CallTransferType>("CallTransferType");
    qRegisterMetaType<CallState>("CallState");
    qRegisterMetaType<CallStateFlags>("CallStateFlags");
    qRegisterMetaType<CallAudioState>("CallAudioState");
    qRegisterMetaType<AvailableCallActions>("AvailableCallActions");
    qRegisterMetaType<CallActionVia>("CallActionVia");
    qRegisterMetaType<CallActionsVia>("CallActionsVia");
    qRegisterMetaType<CallVideoSide>("CallVideoSide");
    qRegisterMetaType<CallVideoStatus>("CallVideoStatus");
    qRegisterMetaType<CallRecordingState>("CallRecordingState");
    qRegisterMetaType<CallInfo>("CallInfo");
    qRegisterMetaType<CallInfoList>("CallInfoList");
    qRegisterMetaType<CADEntry>("CADEntry");
    registerCallResolveTypes();
    qRegisterMetaType<MakeCall>("MakeCall");
    qRegisterMetaType<SpecialCallType>("SpecialCallType");
}
