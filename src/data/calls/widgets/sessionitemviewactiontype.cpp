#include "data/calls/widgets/sessionitemviewactiontype.h"

#include <QCoreApplication>

namespace {

struct ActionRow
{
    SessionItemViewActionType type;
    const char *name;
    const char *text;
    const char *checkedText;
    const char *icon;
    IconStates states;
};

const ActionRow *findRow(SessionItemViewActionType type)
{
    // Answer, end and hold look exactly like the call window's own buttons.
    static const ActionRow rows[] = {
        {SessionItemViewActionType::Answer, "Answer", QT_TRANSLATE_NOOP("SessionItemView", "Answer"), nullptr,
         ":/call/images/light/call_answer.svg", IconState::Hover},
        {SessionItemViewActionType::EndCall, "EndCall", QT_TRANSLATE_NOOP("SessionItemView", "End"), nullptr,
         ":/call/images/light/call_end.svg", IconState::Hover},
        {SessionItemViewActionType::More, "More", QT_TRANSLATE_NOOP("SessionItemView", "More"), nullptr,
         ":/View/session_more.svg", IconState::Hover | IconState::Pressed | IconState::Disabled},
        {SessionItemViewActionType::AcceptChat, "AcceptChat", QT_TRANSLATE_NOOP("SessionItemView", "Accept"), nullptr,
         ":/Chat/accept.svg", IconState::Hover | IconState::Pressed | IconState::Disabled},
        {SessionItemViewActionType::Chat, "Chat", QT_TRANSLATE_NOOP("SessionItemView", "Chat"), nullptr,
         ":/call/images/light/call_chat_extra.svg", IconState::Hover},
        {SessionItemViewActionType::EndChat, "EndChat", QT_TRANSLATE_NOOP("SessionItemView", "Decline"),
         QT_TRANSLATE_NOOP("SessionItemView", "Disconnect"), ":/Chat/decline.svg",
         IconState::Hover | IconState::Pressed | IconState::Disabled},
        {SessionItemViewActionType::Hold, "Hold", QT_TRANSLATE_NOOP("SessionItemView", "Hold"),
         QT_TRANSLATE_NOOP("SessionItemView", "Retrieve"), ":/call/images/call_hold_extra.svg",
         IconState::Hover | IconState::Disabled | IconState::Checked},
        {SessionItemViewActionType::Connecting, "Connecting", QT_TRANSLATE_NOOP("SessionItemView", "Connecting..."),
         nullptr, ":/call/images/light/call_connecting_extra.svg", IconStates()},
    };
    for (const ActionRow &row : rows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

QString translated(const char *text)
{
    return text ? QCoreApplication::translate("SessionItemView", text) : QString();
}

} // namespace

template<>
QString getActionName<SessionItemViewActionType>(SessionItemViewActionType value)
{
    const ActionRow *row = findRow(value);
    return row ? QString::fromLatin1(row->name) : QString();
}

template<>
TextData getActionTextData<SessionItemViewActionType>(SessionItemViewActionType value)
{
    const ActionRow *row = findRow(value);
    return row ? TextData(translated(row->text), translated(row->checkedText)) : TextData();
}

template<>
IconDataV2 getActionIconDataV2<SessionItemViewActionType>(SessionItemViewActionType value)
{
    const ActionRow *row = findRow(value);
    return row ? IconDataV2(QString::fromLatin1(row->icon), row->states) : IconDataV2();
}
