#pragma once

#include "core/stringconverter.h"
#include "ui/core/images/icondata.h"

#include <QMetaType>
#include <QSet>
#include <QString>
#include <Qt>

// The operations a control can ask for on a call, in four icon families
// that differ only in their icons: Basic for menus, lists and
// notifications, Extra for the large round buttons of the call panels, Dial
// for the dial call panel and View for call operation views. A value
// converts between the families by its number. Pure; any thread.
enum class CallActionSet : int {
    Basic = 0,
    Extra = 1,
    Dial = 2,
    View = 3,
};

template<CallActionSet Set>
struct CallActionTypeWrapper
{
    enum Value : int {
        Call = 0,
        CallBack = 1,
        Answer = 2,
        AnswerByRetrieve = 3,
        AnswerVideo = 4,
        Transfer = 5,
        SendToVM = 6,
        EndCall = 7,
        CAD = 8,
        ConvertToConference = 9,
        StartConference = 10,
        StartGroupConference = 11,
        JoinConference = 12,
        Join = 13,
        AddCall = 14,
        Hold = 15,
        Park = 16,
        Recording = 17,
        AutoRecording = 18,
        Transcr = 19,
        AddParticipants = 20,
        Participants = 21,
        MuteParticipant = 22,
        Mute = 23,
        Keypad = 24,
        Video = 25,
        StartScreenShare = 26,
        JoinScreenShare = 27,
        Chat = 28,
        More = 29,
        Info = 30,
        Sms = 31,
    };
    static constexpr int Count = 32;

    // The same value in another family.
    template<CallActionSet Other>
    static typename CallActionTypeWrapper<Other>::Value to(Value value)
    {
        return typename CallActionTypeWrapper<Other>::Value(int(value));
    }
};

using BasicCallAction = CallActionTypeWrapper<CallActionSet::Basic>;
using ExtraCallAction = CallActionTypeWrapper<CallActionSet::Extra>;
using DialCallAction = CallActionTypeWrapper<CallActionSet::Dial>;
using ViewCallAction = CallActionTypeWrapper<CallActionSet::View>;
using CallActionType = BasicCallAction::Value;
using CallActionTypes = QSet<CallActionType>;
// Carried in variants and queued signals (menu actions, drags).
Q_DECLARE_METATYPE(CallActionType)
Q_DECLARE_METATYPE(CallActionTypes)

// The stored and logged name ("Hold"); empty outside 0 to 31.
QString callActionName(int value);
// The display text and the text shown while checked.
TextData callActionTextData(int value);
// The icon of a value in one family.
IconDataV2 callActionIconData(CallActionSet set, int value);
// The basic family's base icon path; empty where it has none.
QString callActionTypeToIconPath(int value);

#define VESTO_DECLARE_CALL_ACTION_SET(SET)                                                         \
    template<>                                                                                     \
    QString getActionName<CallActionTypeWrapper<SET>::Value>(CallActionTypeWrapper<SET>::Value);   \
    template<>                                                                                     \
    TextData getActionTextData<CallActionTypeWrapper<SET>::Value>(CallActionTypeWrapper<SET>::Value); \
    template<>                                                                                     \
    IconDataV2 getActionIconDataV2<CallActionTypeWrapper<SET>::Value>(CallActionTypeWrapper<SET>::Value);

VESTO_DECLARE_CALL_ACTION_SET(CallActionSet::Basic)
VESTO_DECLARE_CALL_ACTION_SET(CallActionSet::Extra)
VESTO_DECLARE_CALL_ACTION_SET(CallActionSet::Dial)
VESTO_DECLARE_CALL_ACTION_SET(CallActionSet::View)
#undef VESTO_DECLARE_CALL_ACTION_SET

// The text form of a set of call actions, carried by a dragged call as its
// available actions: the names joined by "|" in the set's order. Reading
// back, every part that names no action (an empty one too) counts as Call.
template<>
struct StringConverter<CallActionTypes>
{
    static QString toString(const CallActionTypes &actions);
    static CallActionTypes fromString(const QString &text);
};

// The keys of the telephone keypad: the digits, "*" and "#".
// "0" to "9", "#" and "*"; empty for any other key.
QString callKeyToString(Qt::Key key);
// ":/Keypad/0.svg" ... ; empty for any other key.
QString callKeyToIconPath(Qt::Key key);
// 0 to 9 for the digits, 14 for "#", 15 for "*"; 0 for any other key.
int callKeyToDtmf(Qt::Key key);
// The key of a DTMF code; Qt::Key_Escape for 10 to 13 and outside 0 to 15.
Qt::Key callKeyFromDtmf(int dtmf);
