#include "data/messagestore/messageentry.h"

#include "core/varianttools.h"
#include "data/messagestore/chatfile.h"
#include "data/messagestore/chatinfo.h"
#include "app/base/user/currentuserinfo.h"
#include "data/messagestore/messageinfo.h"

#include <QCoreApplication>

namespace {

const char *const deliveryNames[] = {"Accepted", "Delivered", "Saved", "Seen"};

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string toUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

QString StringConverter<MessageDelivery>::toString(MessageDelivery delivery)
{
    const int value = int(delivery);
    if (value < 1 || value > 4)
        return QStringLiteral("Error");
    return QString::fromLatin1(deliveryNames[value - 1]);
}

MessageDelivery StringConverter<MessageDelivery>::fromString(const QString &text)
{
    for (int value = 1; value <= 4; ++value) {
        if (text == QLatin1String(deliveryNames[value - 1]))
            return MessageDelivery(value);
    }
    return MessageDelivery::None;
}

QString messageDeliveryUIString(MessageDelivery delivery)
{
    switch (delivery) {
    case MessageDelivery::Delivered:
        return QCoreApplication::translate("MessageDelivery", "Delivered");
    case MessageDelivery::Seen:
        return QCoreApplication::translate("MessageDelivery", "Seen");
    default:
        return QString();
    }
}

MessageDelivery messageDeliveryFromData(const QVariant &data)
{
    if (VariantTools::hasUserType<MessageDelivery>(data))
        return data.value<MessageDelivery>();
    return MessageDelivery(-1);
}

AckType messageDeliveryToAckType(MessageDelivery delivery)
{
    const int value = int(delivery);
    return value >= 1 && value <= 4 ? AckType(value) : IMS_ERROR;
}

MessageDelivery ackTypeToMessageDelivery(AckType type)
{
    const int value = int(type);
    return value >= 1 && value <= 4 ? MessageDelivery(value) : MessageDelivery::None;
}

AckType fileDeliveryToAckType(FileDelivery delivery)
{
    switch (delivery) {
    case FileDelivery::UploadProgress: return IMS_BIN_UPL_PRG;
    case FileDelivery::Uploaded: return IMS_BIN_READY;
    case FileDelivery::UploadCanceled: return IMS_BIN_CANCELLED;
    case FileDelivery::Downloaded: return IMS_BIN_COMPLETED;
    case FileDelivery::DownloadDeclined: return IMS_BIN_DELETED;
    default: return IMS_ERROR;
    }
}

FileDelivery ackTypeToFileDelivery(AckType type)
{
    switch (type) {
    case IMS_BIN_UPL_PRG: return FileDelivery::UploadProgress;
    case IMS_BIN_READY: return FileDelivery::Uploaded;
    case IMS_BIN_CANCELLED: return FileDelivery::UploadCanceled;
    case IMS_BIN_COMPLETED: return FileDelivery::Downloaded;
    case IMS_BIN_DELETED: return FileDelivery::DownloadDeclined;
    default: return FileDelivery::None;
    }
}

bool MessageQuote::empty() const
{
    return id.isEmpty() && senderName.isEmpty() && content.isEmpty() && timestamp == 0;
}

bool MessageForward::empty() const
{
    return id.isEmpty() && senderName.isEmpty() && content.isEmpty() && timestamp == 0
           && chatId.isEmpty() && chatName.isEmpty() && chatType == PartyType::Unknown;
}

MessageQuote messageQuoteFromCsta(const QuoteParams &quote)
{
    MessageQuote result;
    result.id = fromUtf8(quote.msgId);
    result.senderName = fromUtf8(quote.senderName);
    result.content = fromUtf8(quote.text);
    result.timestamp = quote.sendTime;
    return result;
}

QuoteParams messageQuoteToCsta(const MessageQuote &quote)
{
    QuoteParams result;
    result.text = toUtf8(quote.content);
    result.msgId = toUtf8(quote.id);
    result.senderName = toUtf8(quote.senderName);
    result.sendTime = quote.timestamp;
    return result;
}

ForwardImMsgParams messageForwardToCsta(const MessageForward &forward)
{
    ForwardImMsgParams result;
    result.text = toUtf8(forward.content);
    result.msgId = toUtf8(forward.id);
    result.senderName = toUtf8(forward.senderName);
    result.sendTime = forward.timestamp;
    return result;
}

ActivityInfo MessageEntry::activityInfo() const
{
    return ActivityInfo{id, activity.type, activity.provider};
}

MessageEntry MessageEntry::fromCstaMessage(const MessageInfo &info)
{
    MessageEntry entry;
    entry.id = info.id;
    entry.body = info.text;
    entry.timestamp = qint64(info.time);

    ActivityStateFlags state;
    const bool system = info.system || info.sender.id.isEmpty();
    if (system)
        state |= ActivityStateFlag::System;
    if (info.edited)
        state |= ActivityStateFlag::Edited;
    state |= info.sender.own && !system ? ActivityStateFlag::Outgoing : ActivityStateFlag::Incoming;
    entry.activity.type = ActivityType::Message;
    entry.activity.state = state;
    entry.activity.provider = info.recipient.recipType == ImRecipSms || info.sms
                                  ? ActivityProvider::SMS
                                  : ActivityProvider::None;

    entry.delivery = ackTypeToMessageDelivery(info.recipient.delivery);
    entry.senderId = info.sender.id;
    entry.senderName = info.sender.name;
    entry.partyType = partyTypeFromCstaParties(info.sender, info.recipient);
    const MessageParty chat = cstaChatIdFromParties(info.sender, info.recipient);
    entry.chatId = chat.id;
    entry.chatName = chat.name;
    entry.smsNumber = info.smsNumber;

    entry.recordingId = info.recordingId;
    entry.recordingKivId = info.recordingKivId;
    if (info.recordingFlags & recordingFlagToCsta(CallLogRecordingFlag::VoiceRecording))
        entry.recordingFlags |= CallLogRecordingFlag::VoiceRecording;
    if (info.recordingFlags & recordingFlagToCsta(CallLogRecordingFlag::Transcript))
        entry.recordingFlags |= CallLogRecordingFlag::Transcript;

    if (system)
        entry.senderId.clear();

    const QuoteParams &quote = info.quote;
    if (!quote.text.empty() && !quote.msgId.empty() && !quote.senderName.empty()
        && quote.sendTime != 0)
        entry.quote = messageQuoteFromCsta(quote);

    const ForwardImMsgParams &forward = info.forward;
    if (!forward.msgId.empty() && !forward.senderName.empty() && forward.sendTime != 0
        && (!forward.senderId.empty() || !forward.recipId.empty()) && !forward.recipName.empty()) {
        MessageForward result;
        result.id = fromUtf8(forward.msgId);
        result.senderName = fromUtf8(forward.senderName);
        result.content = fromUtf8(forward.text);
        result.timestamp = forward.sendTime;

        bool fromRecipient = true;
        switch (forward.recipType) {
        case ImRecipUser:
        case ImRecipSms:
        case ImRecipExtWeb:
        case ImRecipSystem: {
            const QString userId = CurrentUserInfo::id();
            const bool senderIsUser = fromUtf8(forward.senderId) == userId;
            const bool recipientIsUser = fromUtf8(forward.recipId) == userId;
            if (senderIsUser == recipientIsUser) {
                fromRecipient = false; // no source conversation
            } else if (recipientIsUser) {
                fromRecipient = false;
                result.chatId = fromUtf8(forward.senderId);
                result.chatType = partyTypeFromCsta(forward.senderType);
                result.chatName = fromUtf8(forward.senderName);
            }
            break;
        }
        default:
            break;
        }
        if (fromRecipient) {
            result.chatId = fromUtf8(forward.recipId);
            result.chatType = partyTypeFromCsta(forward.recipType);
            result.chatName = fromUtf8(forward.recipName);
        }
        // The entry shows the forwarded text; the forward keeps the text
        // that came with it.
        std::swap(entry.body, result.content);
        entry.forward = result;
    }
    return entry;
}

MessageEntry MessageEntry::fromChatFile(const ChatFile &file)
{
    MessageEntry entry;
    entry.activity.type = ActivityType::File;
    // The direction's stored name is the flag's: Incoming and Outgoing.
    switch (file.direction) {
    case ChatFileDirection::Incoming: entry.activity.state = ActivityStateFlag::Incoming; break;
    case ChatFileDirection::Outgoing: entry.activity.state = ActivityStateFlag::Outgoing; break;
    default: break;
    }
    entry.timestamp = file.timestamp;
    entry.id = file.id;
    entry.delivery = MessageDelivery::Delivered;
    entry.fileName = file.data.fileName;
    entry.fileSize = file.data.fileSize;
    entry.chatId = file.chatId;
    entry.partyType = file.chatType;
    entry.senderId = file.senderId;
    entry.senderName = file.senderName;
    return entry;
}

bool operator==(const MessageEntry &a, const MessageEntry &b)
{
    return a.id == b.id && a.timestamp == b.timestamp && a.activity == b.activity
           && a.delivery == b.delivery && a.fileState == b.fileState && a.senderId == b.senderId
           && a.senderName == b.senderName && a.chatId == b.chatId && a.chatName == b.chatName
           && a.partyType == b.partyType && a.body == b.body && a.fileName == b.fileName
           && a.fileSize == b.fileSize && a.quote == b.quote && a.forward == b.forward
           && a.recordingId == b.recordingId && a.recordingKivId == b.recordingKivId
           && a.recordingFlags == b.recordingFlags;
}

void registerMessageTypes()
{
    qRegisterMetaType<MessageDelivery>("MessageDelivery");
    qRegisterMetaType<MessageEntry>("MessageEntry");
    qRegisterMetaType<MessageEntries>("MessageEntries");
    qRegisterMetaType<MessageQuote>("MessageQuote");
    qRegisterMetaType<MessageForward>("MessageForward");
    qRegisterMetaType<Activity>("Activity");
    qRegisterMetaType<FileState>("FileState");
    qRegisterMetaType<FileDelivery>("FileDelivery");
    qRegisterMetaType<FileStateFlag>("FileStateFlag");
    qRegisterMetaType<ActivityProvider>("ActivityProvider");
    qRegisterMetaType<CallLogRecordingFlags>("CallLogRecordingFlags");
    qRegisterMetaType<ChatInfo>("ChatInfo");
    qRegisterMetaType<Chats>("Chats");
}
