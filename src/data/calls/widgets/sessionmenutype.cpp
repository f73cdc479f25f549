#include "data/calls/widgets/sessionmenutype.h"

#include <QCoreApplication>

namespace {

struct MenuTypeRow
{
    SessionMenuType type;
    const char *text;
    const char *icon;
};

const char TransferIcon[] = ":/call/images/light/call_transfer.svg";

const MenuTypeRow *findRow(SessionMenuType type)
{
    static const MenuTypeRow rows[] = {
        {SessionMenuType::Transfer, QT_TRANSLATE_NOOP("SessionMenu", "Transfer"), TransferIcon},
        {SessionMenuType::MakeConference, QT_TRANSLATE_NOOP("SessionMenu", "Conference"), ":/View/conference.svg"},
        {SessionMenuType::AddToConference, QT_TRANSLATE_NOOP("SessionMenu", "Conference"), ":/View/conference.svg"},
        {SessionMenuType::JoinWebConference, QT_TRANSLATE_NOOP("SessionMenu", "Join web conference"),
         ":/View/conference_service_alt.svg"},
        {SessionMenuType::Participants, QT_TRANSLATE_NOOP("SessionMenu", "Participants"), ":/Call/participants.svg"},
        {SessionMenuType::AddCalls, QT_TRANSLATE_NOOP("SessionMenu", "Add calls"), ":/View/add_participants.svg"},
        {SessionMenuType::ChatGroupParticipants, QT_TRANSLATE_NOOP("SessionMenu", "Participants"),
         ":/Call/participants.svg"},
        {SessionMenuType::InactiveParticipants, QT_TRANSLATE_NOOP("SessionMenu", "Inactive participants"),
         ":/View/add_participants.svg"},
        {SessionMenuType::AddParticipants, QT_TRANSLATE_NOOP("SessionMenu", "Add participants"),
         ":/View/add_participants.svg"},
        {SessionMenuType::AgentChatTransfer, QT_TRANSLATE_NOOP("SessionMenu", "Transfer"), TransferIcon},
    };
    for (const MenuTypeRow &row : rows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

} // namespace

QString sessionMenuTypeToUiStr(SessionMenuType type)
{
    const MenuTypeRow *row = findRow(type);
    return row ? QCoreApplication::translate("SessionMenu", row->text) : QString();
}

QString sessionMenuTypeIconPath(SessionMenuType type)
{
    const MenuTypeRow *row = findRow(type);
    return row ? QString::fromLatin1(row->icon) : QString();
}

QIcon sessionMenuTypeToIcon(SessionMenuType type)
{
    const QString path = sessionMenuTypeIconPath(type);
    return path.isEmpty() ? QIcon() : QIcon(path);
}
