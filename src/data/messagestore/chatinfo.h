#pragma once

#include "models/party/partyid.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One conversation: its id, its display name and the party it is with.
struct ChatInfo
{
    QString id;
    QString name;
    QString partyId;
    PartyType partyType = PartyType::Unknown;

    friend bool operator==(const ChatInfo &a, const ChatInfo &b)
    {
        return a.id == b.id && a.name == b.name && a.partyId == b.partyId
               && a.partyType == b.partyType;
    }
    friend bool operator!=(const ChatInfo &a, const ChatInfo &b) { return !(a == b); }
};

using Chats = QList<ChatInfo>;

Q_DECLARE_METATYPE(ChatInfo)
Q_DECLARE_METATYPE(Chats)
