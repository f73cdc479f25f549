#pragma once

#include <optional>

#include "csta/messages/imvocabulary.h"
#include "models/party/partyid.h"

#include <QString>

// Finds the parties of chats: the users of the directory, and for SMS also
// speed-dial entries and personal contacts. Installed by the services that
// keep those lists; called on the GUI thread and on the protocol worker
// thread, so it only reads (under its own lock) and never waits.
class ChatPartyDirectory
{
public:
    struct Entry
    {
        QString id;
        QString name;
        QString smsNumber;
        PartyType type = PartyType::Unknown; // User for the PBX directory
    };

    virtual ~ChatPartyDirectory() = default;
    // The user with exactly this id.
    virtual bool findUser(const QString &id, Entry &entry) const = 0;
    // A user, else a speed-dial entry, else a personal contact whose id or
    // one of whose numbers is `idOrNumber`.
    virtual bool findSmsParty(const QString &idOrNumber, Entry &entry) const = 0;
};

// "user", "group", "sms", "webchat", "extWeb", "system"; "user" otherwise.
QString msgRecipientTypeStr(ImMsgRecipType type);
// The protocol name: "User", "Group", "Sms", "WebChat", "ExtWeb", "System".
QString msgRecipientTypeName(ImMsgRecipType type);
ImMsgRecipType recipTypeFomPartyType(PartyType type);
// The recipient type of a chat with a party of this type; none for the
// types no chat goes to (Conference, SystemService, BuddyGroup).
std::optional<ImMsgRecipType> recipTypeForChat(PartyType type);
