#pragma once

#include "csta/messages/imvocabulary.h"
#include "csta/messages/sendimmsgrequest.h"
#include "data/messagestore/activity.h"
#include "data/messagestore/messagetypes.h"
#include "models/party/partyid.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

struct ChatFile;
struct MessageInfo;

// The delivery state of a message, one to one with the protocol's
// acknowledgement types 1 to 4; 0 for a new entry or an unknown text.
// Note the order: Delivered is 2, Saved 3.
enum class MessageDelivery : qint32 {
    None = 0,
    Accepted = 1,
    Delivered = 2,
    Saved = 3,
    Seen = 4,
};

// "Accepted", "Delivered", "Saved", "Seen"; "Error" for any other value.
// Reading compares exactly and gives 0 for any other text.
template<>
struct StringConverter<MessageDelivery>
{
    static QString toString(MessageDelivery delivery);
    static MessageDelivery fromString(const QString &text);
};

// The translated "Delivered" and "Seen"; an empty text for the others.
QString messageDeliveryUIString(MessageDelivery delivery);
// The delivery a variant holds, or -1 (no state) when it holds none.
MessageDelivery messageDeliveryFromData(const QVariant &data);
AckType messageDeliveryToAckType(MessageDelivery delivery);
MessageDelivery ackTypeToMessageDelivery(AckType type);
// "IMS_BIN_UPL_PRG" for UploadProgress, "IMS_BIN_READY" for Uploaded,
// "IMS_BIN_CANCELLED" for UploadCanceled, "IMS_BIN_COMPLETED" for
// Downloaded, "IMS_BIN_DELETED" for DownloadDeclined, "IMS_ERROR" for the
// others; the reverse gives None for every other code.
AckType fileDeliveryToAckType(FileDelivery delivery);
FileDelivery ackTypeToFileDelivery(AckType type);

// The message a message answers.
struct MessageQuote
{
    QString id;
    QString senderName;
    QString content;
    qint64 timestamp = 0;

    // A null and an empty text count as equal.
    bool empty() const;
    friend bool operator==(const MessageQuote &a, const MessageQuote &b)
    {
        return a.id == b.id && a.senderName == b.senderName && a.content == b.content
               && a.timestamp == b.timestamp;
    }
    friend bool operator!=(const MessageQuote &a, const MessageQuote &b) { return !(a == b); }
};

// The message a message passes on, and the conversation it came from.
struct MessageForward
{
    QString id;
    QString senderName;
    QString content;
    qint64 timestamp = 0;
    QString chatId;
    QString chatName;
    PartyType chatType = PartyType::Unknown;

    bool empty() const;
    friend bool operator==(const MessageForward &a, const MessageForward &b)
    {
        return a.id == b.id && a.senderName == b.senderName && a.content == b.content
               && a.timestamp == b.timestamp && a.chatId == b.chatId && a.chatName == b.chatName
               && a.chatType == b.chatType;
    }
    friend bool operator!=(const MessageForward &a, const MessageForward &b) { return !(a == b); }
};

MessageQuote messageQuoteFromCsta(const QuoteParams &quote);
QuoteParams messageQuoteToCsta(const MessageQuote &quote);
// The conversation of the forward is never sent.
ForwardImMsgParams messageForwardToCsta(const MessageForward &forward);

// One chat message or chat file: a row of the message model and of the
// local message or file table.
struct MessageEntry
{
    qint64 timestamp = 0;
    Activity activity;
    MessageDelivery delivery = MessageDelivery::None;
    FileState fileState;
    QString id;
    QString body;
    QString senderId;
    QString senderName;
    QString chatId;
    QString chatName;
    PartyType partyType = PartyType::Unknown;
    QString smsNumber;
    QString mmsId;
    QString fileName;
    qint64 fileSize = 0;
    MessageQuote quote;
    MessageForward forward;
    qint64 recordingId = 0;
    int recordingKivId = 0; // the PBX system that holds the recording
    CallLogRecordingFlags recordingFlags;

    ActivityInfo activityInfo() const;

    // Made from the session's form of a received, sent or loaded message.
    static MessageEntry fromCstaMessage(const MessageInfo &info);
    // The entry of a file of the chat file list.
    static MessageEntry fromChatFile(const ChatFile &file);
};

// smsNumber and mmsId take no part.
bool operator==(const MessageEntry &a, const MessageEntry &b);
inline bool operator!=(const MessageEntry &a, const MessageEntry &b)
{
    return !(a == b);
}

using MessageEntries = QList<MessageEntry>;

// "MessageDelivery", "MessageEntry", "MessageEntries", "MessageQuote",
// "MessageForward", and the types they carry.
void registerMessageTypes();

Q_DECLARE_METATYPE(MessageDelivery)
Q_DECLARE_METATYPE(MessageQuote)
Q_DECLARE_METATYPE(MessageForward)
Q_DECLARE_METATYPE(MessageEntry)
