#pragma once

#include "core/stringconverter.h"
#include "models/party/partyid.h"

#include <QMetaType>
#include <QString>

// Which way a chat file went, seen from the user.
enum class ChatFileDirection : qint32 {
    Unknown = 0,
    Incoming = 1,
    Outgoing = 2,
};

// "incoming" and "outgoing"; any other value an empty text. Reading
// compares exactly; any other text is Unknown.
template<>
struct StringConverter<ChatFileDirection>
{
    static QString toString(ChatFileDirection direction);
    static ChatFileDirection fromString(const QString &text);
};

// One file sent in a chat, as far as the message store reads it: the file
// list of the chat file service fills the rest when it comes.
struct ChatFile
{
    // One stored form of the file.
    struct Data
    {
        QString fileName;
        QString contentType;
        qint64 fileSize = 0;
    };

    QString id; // the temporary upload id while the file is uploading
    QString messageId;
    ChatFileDirection direction = ChatFileDirection::Unknown;
    qint64 timestamp = 0; // seconds since the epoch
    QString chatId;
    PartyType chatType = PartyType::Unknown;
    QString senderId;
    QString senderName;
    PartyType senderType = PartyType::Unknown;
    Data data;
};

Q_DECLARE_METATYPE(ChatFileDirection)
