#include "calls/callactiontype.h"

#include "core/fileselector.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct ActionText
{
    const char *name;
    const char *text;
    const char *checkedText;
};

const ActionText Texts[BasicCallAction::Count] = {
    {"Call", QT_TRANSLATE_NOOP("QObject", "Call"), nullptr},
    {"CallBack", QT_TRANSLATE_NOOP("QObject", "Call back"), nullptr},
    {"Answer", QT_TRANSLATE_NOOP("QObject", "Answer"), nullptr},
    {"AnswerByRetrieve", QT_TRANSLATE_NOOP("QObject", "Retrieve"), nullptr},
    {"AnswerVideo", QT_TRANSLATE_NOOP("QObject", "Video"), nullptr},
    {"Transfer", QT_TRANSLATE_NOOP("QObject", "Transfer"), nullptr},
    {"SendToVM", QT_TRANSLATE_NOOP("QObject", "Send to voicemail"), nullptr},
    {"EndCall", QT_TRANSLATE_NOOP("QObject", "End"), nullptr},
    {"CAD", QT_TRANSLATE_NOOP("QObject", "CAD"), nullptr},
    {"ConvertToConference", QT_TRANSLATE_NOOP("QObject", "Make conference"), nullptr},
    {"StartConference", QT_TRANSLATE_NOOP("QObject", "Start conference"), nullptr},
    {"StartGroupConference", QT_TRANSLATE_NOOP("QObject", "Start conference"), nullptr},
    {"JoinConference", QT_TRANSLATE_NOOP("QObject", "Add to conference"), nullptr},
    {"Join", QT_TRANSLATE_NOOP("QObject", "Join"), nullptr},
    {"AddCall", QT_TRANSLATE_NOOP("QObject", "New call"), nullptr},
    {"Hold", QT_TRANSLATE_NOOP("QObject", "Hold"), QT_TRANSLATE_NOOP("QObject", "Retrieve")},
    {"Park", QT_TRANSLATE_NOOP("QObject", "Park"), nullptr},
    {"Recording", QT_TRANSLATE_NOOP("QObject", "Record"), QT_TRANSLATE_NOOP("QObject", "Cancel")},
    {"AutoRecording", QT_TRANSLATE_NOOP("QObject", "Pause"), QT_TRANSLATE_NOOP("QObject", "Resume")},
    {"Transcr", QT_TRANSLATE_NOOP("QObject", "Transcr"), nullptr},
    {"AddParticipants", QT_TRANSLATE_NOOP("QObject", "Invite by call"), QT_TRANSLATE_NOOP("QObject", "Add calls")},
    {"Participants", QT_TRANSLATE_NOOP("QObject", "Participants"), nullptr},
    {"MuteParticipant", QT_TRANSLATE_NOOP("QObject", "Mute"), QT_TRANSLATE_NOOP("QObject", "Unmute")},
    {"Mute", QT_TRANSLATE_NOOP("QObject", "Mute"), QT_TRANSLATE_NOOP("QObject", "Unmute")},
    {"Keypad", QT_TRANSLATE_NOOP("QObject", "Keypad"), nullptr},
    {"Video", QT_TRANSLATE_NOOP("QObject", "Start video"), QT_TRANSLATE_NOOP("QObject", "Stop video")},
    {"StartScreenShare", QT_TRANSLATE_NOOP("QObject", "Share screen"), QT_TRANSLATE_NOOP("QObject", "Stop share")},
    {"JoinScreenShare", QT_TRANSLATE_NOOP("QObject", "View screen"), QT_TRANSLATE_NOOP("QObject", "Exit view")},
    {"Chat", QT_TRANSLATE_NOOP("QObject", "Chat"), nullptr},
    {"More", QT_TRANSLATE_NOOP("QObject", "More"), nullptr},
    {"Info", QT_TRANSLATE_NOOP("QObject", "Info"), nullptr},
    {"Sms", QT_TRANSLATE_NOOP("QObject", "SMS"), nullptr},
};

bool inRange(int value)
{
    return value >= 0 && value < BasicCallAction::Count;
}

const QString Light = QStringLiteral(":/call/images/light/");
const QString Shared = QStringLiteral(":/call/images/");

constexpr IconStates HoverDisabledChecked = IconState::Hover | IconState::Disabled | IconState::Checked;

IconDataV2 basicIcon(int value)
{
    using A = BasicCallAction;
    switch (value) {
    case A::Call:
    case A::CallBack: return {Light + "call.svg", IconState::Disabled};
    case A::Answer: return {Light + "call_answer.svg", IconState::Disabled};
    case A::AnswerByRetrieve: return {Light + "call_answer_by_retrieve.svg", IconState::Disabled};
    case A::AnswerVideo: return {Light + "call_answer_video.svg", IconState::Disabled};
    case A::Transfer: return {Light + "call_transfer.svg", IconState::Disabled};
    case A::SendToVM: return {Light + "call_send_to_vm.svg"};
    case A::EndCall: return {Light + "call_end.svg"};
    case A::ConvertToConference:
    case A::JoinConference: return {Light + "call_conference.svg"};
    case A::AddCall: return {Light + "call_add_call.svg", IconState::Disabled};
    case A::Park: return {Light + "call_park.svg", IconState::Disabled};
    case A::AddParticipants: return {Light + "call_add_participants.svg"};
    case A::Participants: return {Light + "call_participants.svg"};
    case A::MuteParticipant:
    case A::Mute: return {Light + "call_mute.svg", IconState::Checked};
    case A::Keypad: return {Light + "call_keypad.svg", IconState::Disabled};
    case A::Video: return {Light + "call_video.svg", IconState::Disabled};
    case A::Recording:
    case A::AutoRecording: return {QString(), IconState::Checked};
    case A::Sms: return {QString(), IconState::Disabled};
    default: return {};
    }
}

IconDataV2 extraIcon(int value)
{
    using A = BasicCallAction;
    const auto selected = [](const QString &path, IconStates states) {
        return IconDataV2(FileSelector::shared()->select(path), states);
    };
    const IconStates hoverDisabled = IconState::Hover | IconState::Disabled;
    switch (value) {
    case A::Call: return selected(Light + "call_call_extra.svg", hoverDisabled);
    case A::StartConference: return selected(Light + "call_start_conference_extra.svg", hoverDisabled);
    case A::StartGroupConference: return selected(Light + "call_start_conference_call_extra.svg", hoverDisabled);
    case A::Join: return selected(Light + "call.svg", hoverDisabled);
    case A::Answer:
    case A::AnswerByRetrieve:
    case A::AnswerVideo:
    case A::EndCall: return selected(basicIcon(value).fileName, IconState::Hover);
    case A::Transfer: return selected(Shared + "call_transfer_extra.svg", HoverDisabledChecked);
    case A::Hold: return selected(Shared + "call_hold_extra.svg", HoverDisabledChecked);
    case A::Park: return selected(Shared + "call_park_extra.svg", HoverDisabledChecked);
    case A::Recording: return selected(Shared + "call_record_extra.svg", HoverDisabledChecked);
    case A::AutoRecording: return selected(Shared + "call_automatic_record_extra.svg", HoverDisabledChecked);
    case A::Transcr: return selected(Light + "call_transcr_extra.svg", HoverDisabledChecked);
    case A::AddParticipants: return selected(Shared + "call_add_participants_extra.svg", HoverDisabledChecked);
    case A::Participants: return selected(Shared + "call_participants_extra.svg", HoverDisabledChecked);
    case A::MuteParticipant:
    case A::Mute: return selected(Shared + "call_mute_extra.svg", HoverDisabledChecked);
    case A::Keypad: return selected(Shared + "call_keypad_extra.svg", HoverDisabledChecked);
    case A::Video: return selected(Shared + "call_video_extra.svg", HoverDisabledChecked);
    case A::StartScreenShare: return selected(Light + "call_start_share_extra.svg", HoverDisabledChecked);
    case A::JoinScreenShare: return selected(Light + "call_join_share_extra.svg", HoverDisabledChecked);
    case A::Chat: return selected(Light + "call_chat_extra.svg", HoverDisabledChecked);
    case A::More: return selected(Shared + "call_more_extra.svg", HoverDisabledChecked);
    case A::Sms: return selected(Light + "call_sms_extra.svg", HoverDisabledChecked);
    case A::Info: return selected(Light + "call_info_extra.svg", IconState::Disabled);
    default: return basicIcon(value);
    }
}

IconDataV2 dialIcon(int value)
{
    using A = BasicCallAction;
    const char *file = nullptr;
    switch (value) {
    case A::Transfer: file = "call_transfer_dial.svg"; break;
    case A::AddCall: file = "call_add_dial.svg"; break;
    case A::Hold: file = "call_hold_dial.svg"; break;
    case A::Park: file = "call_park_dial.svg"; break;
    case A::Recording: file = "call_record_dial.svg"; break;
    case A::AutoRecording: file = "call_automatic_record_dial.svg"; break;
    case A::Mute: file = "call_mute_dial.svg"; break;
    case A::Keypad: file = "call_keypad_dial.svg"; break;
    default: return basicIcon(value);
    }
    return {Light + QLatin1String(file), HoverDisabledChecked};
}

IconDataV2 viewIcon(int value)
{
    using A = BasicCallAction;
    switch (value) {
    case A::Call:
        return {Light + "call_view.svg", IconState::Hover | IconState::Pressed | IconState::Disabled};
    case A::Transfer: return {Light + "call_transfer_view.svg"};
    case A::SendToVM: return {Light + "call_send_to_vm_view.svg"};
    default: return basicIcon(value);
    }
}

} // namespace

QString callActionName(int value)
{
    return inRange(value) ? QString::fromLatin1(Texts[value].name) : QString();
}

TextData callActionTextData(int value)
{
    if (!inRange(value))
        return TextData();
    const ActionText &entry = Texts[value];
    return TextData(QCoreApplication::translate("QObject", entry.text),
                    entry.checkedText ? QCoreApplication::translate("QObject", entry.checkedText) : QString());
}

IconDataV2 callActionIconData(CallActionSet set, int value)
{
    if (!inRange(value))
        return IconDataV2();
    switch (set) {
    case CallActionSet::Extra: return extraIcon(value);
    case CallActionSet::Dial: return dialIcon(value);
    case CallActionSet::View: return viewIcon(value);
    case CallActionSet::Basic: break;
    }
    return basicIcon(value);
}

QString callActionTypeToIconPath(int value)
{
    return inRange(value) ? basicIcon(value).fileName : QString();
}

#define VESTO_DEFINE_CALL_ACTION_SET(SET)                                                          \
    template<>                                                                                     \
    QString getActionName<CallActionTypeWrapper<SET>::Value>(CallActionTypeWrapper<SET>::Value v)  \
    {                                                                                              \
        return callActionName(int(v));                                                             \
    }                                                                                              \
    template<>                                                                                     \
    TextData getActionTextData<CallActionTypeWrapper<SET>::Value>(CallActionTypeWrapper<SET>::Value v) \
    {                                                                                              \
        return callActionTextData(int(v));                                                         \
    }                                                                                              \
    template<>                                                                                     \
    IconDataV2 getActionIconDataV2<CallActionTypeWrapper<SET>::Value>(CallActionTypeWrapper<SET>::Value v) \
    {                                                                                              \
        return callActionIconData(SET, int(v));                                                    \
    }

VESTO_DEFINE_CALL_ACTION_SET(CallActionSet::Basic)
VESTO_DEFINE_CALL_ACTION_SET(CallActionSet::Extra)
VESTO_DEFINE_CALL_ACTION_SET(CallActionSet::Dial)
VESTO_DEFINE_CALL_ACTION_SET(CallActionSet::View)
#undef VESTO_DEFINE_CALL_ACTION_SET

QString StringConverter<CallActionTypes>::toString(const CallActionTypes &actions)
{
    QStringList names;
    for (CallActionType action : actions)
        names.append(callActionName(int(action)));
    return names.join(QLatin1Char('|'));
}

CallActionTypes StringConverter<CallActionTypes>::fromString(const QString &text)
{
    CallActionTypes actions;
    const QStringList parts = text.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        CallActionType found = BasicCallAction::Call;
        for (int value = 0; value < BasicCallAction::Count; ++value) {
            if (part == QLatin1String(Texts[value].name)) {
                found = CallActionType(value);
                break;
            }
        }
        actions.insert(found);
    }
    return actions;
}

QString callKeyToString(Qt::Key key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar('0' + (key - Qt::Key_0)));
    if (key == Qt::Key_NumberSign)
        return QStringLiteral("#");
    if (key == Qt::Key_Asterisk)
        return QStringLiteral("*");
    return QString();
}

QString callKeyToIconPath(Qt::Key key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QStringLiteral(":/Keypad/%1.svg").arg(key - Qt::Key_0);
    if (key == Qt::Key_NumberSign)
        return QStringLiteral(":/Keypad/lattice.svg");
    if (key == Qt::Key_Asterisk)
        return QStringLiteral(":/Keypad/star.svg");
    return QString();
}

int callKeyToDtmf(Qt::Key key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    if (key == Qt::Key_NumberSign)
        return 14;
    if (key == Qt::Key_Asterisk)
        return 15;
    return 0;
}

Qt::Key callKeyFromDtmf(int dtmf)
{
    if (dtmf >= 0 && dtmf <= 9)
        return Qt::Key(Qt::Key_0 + dtmf);
    if (dtmf == 14)
        return Qt::Key_NumberSign;
    if (dtmf == 15)
        return Qt::Key_Asterisk;
    return Qt::Key_Escape;
}
