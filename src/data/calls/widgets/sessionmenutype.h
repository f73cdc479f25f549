#pragma once

#include <QIcon>
#include <QModelIndex>
#include <QString>

// The entries of a session row's menu. The call menu uses 0 to 7, the agent
// chat menu 8 and 9.
enum class SessionMenuType : qint32 {
    Transfer = 0,
    MakeConference = 1,
    AddToConference = 2,
    JoinWebConference = 3,
    Participants = 4,
    AddCalls = 5,
    ChatGroupParticipants = 6,
    InactiveParticipants = 7,
    AddParticipants = 8,
    AgentChatTransfer = 9,
};

// Unknown values give an empty text and a null icon.
QString sessionMenuTypeToUiStr(SessionMenuType type);
QIcon sessionMenuTypeToIcon(SessionMenuType type);
// The icon file behind sessionMenuTypeToIcon; empty for unknown values.
QString sessionMenuTypeIconPath(SessionMenuType type);

// Asks a menu factory for one menu row.
class SessionItemOption
{
public:
    enum Type : qint32 {
        Menu = 0,
        Action = 1,
        Separator = 2,
    };

    SessionItemOption(Type type, SessionMenuType menuType)
        : type(type)
        , menuType(menuType)
    {
    }

    Type type;
    SessionMenuType menuType;
};

// A row acting on one call (a row of the call model) or, without a row, a
// final confirmation button.
class SessionActionOption : public SessionItemOption
{
public:
    explicit SessionActionOption(SessionMenuType menuType, const QModelIndex &row = QModelIndex())
        : SessionItemOption(Action, menuType)
        , row(row)
    {
    }

    QModelIndex row;
};
