#pragma once

#include "core/stringconverter.h"
#include "session/callinfo.h"

#include <QMetaType>
#include <QString>

#include <cstdint>

// The call values the views add to the session's call record (which
// defines state, direction, flags, actions and the record itself), their
// text forms and the names they are registered under. Pure; any thread.

enum class CallTransferType : int {
    Blind = 0,
    Attended = 1,
};

enum class CallVideoSide : int {
    Current = 0,
    Other = 1,
};

enum class CallVideoStatus : int {
    NotAvailable = 0,
    Available = 1,
    Active = 2,
};

template<>
struct StringConverter<CallDirection>
{
    // "Incoming", "Outgoing"; empty otherwise.
    static QString toString(CallDirection direction);
    static CallDirection fromString(const QString &text);
};

template<>
struct StringConverter<CallState>
{
    // "Started" ... "Failed"; empty for no state.
    static QString toString(CallState state);
    static CallState fromString(const QString &text);
};

template<>
struct StringConverter<CallTransferType>
{
    static QString toString(CallTransferType type);
    // Blind for any text that is not "Attended".
    static CallTransferType fromString(const QString &text);
};

QString directionToUIString(CallDirection direction);
QString callStateToUIString(CallState state);

QString toString(CallStateFlag flag);
QString toString(CallAudioState state);
QString toString(CallVideoSide side);
QString toString(CallVideoStatus status);

// One recording flag of the protocol: 1 ... 1024 kept except 64, 2048 is
// the sentiment history, anything else none (the session converts whole
// flag words).
CallRecordingStateFlag callRecordingStateFlagFromCsta(std::uint32_t flag);

// Park gives ParkServer, Monitor gives Monitoring, anything else None.
SpecialCallType specialCallTypeFromCsta(int serviceClass);
// Call commands apply to None, ReturnedToUser and ReturnedToAgent.
bool isCallCommandsAvailableForSpecialType(SpecialCallType type);
// ReturnedToUser and ReturnedToAgent.
bool isReturnedSpecialType(SpecialCallType type);
// None, ReturnedToUser, ReturnedToAgent and Conference.
bool isTranscriptAvailableForSpecialType(SpecialCallType type);

template<>
struct StringConverter<SpecialCallType>
{
    // "ReturnedToUser" ... "Monitoring"; empty for None and other values.
    static QString toString(SpecialCallType type);
    // Exact, case-sensitive; None for any other text.
    static SpecialCallType fromString(const QString &text);
};
// The special type of the PBX's call-type bits; a Monitoring call keeps it.
SpecialCallType specialCallTypeFromFlags(quint64 flags, SpecialCallType current);
// The conference leg kinds of bits 28 to 30: 5 mixer, 6 conference, 7 script.
bool isConferenceCall(quint64 flags);

// Every call value to the meta-type system, before the first queued signal
// that carries one. GUI thread.
void registerCallTypes();

Q_DECLARE_METATYPE(CallDirection)
Q_DECLARE_METATYPE(CallTransferType)
Q_DECLARE_METATYPE(CallVideoSide)
Q_DECLARE_METATYPE(CallVideoStatus)
Q_DECLARE_METATYPE(CallActionVia)
Q_DECLARE_METATYPE(SpecialCallType)
