#include "data/messages/messagemodel.h"

#include "app/base/api/apiinfohandler.h"
#include "connection/kiv/currentkivhandler.h"
#include "core/datetimeconversion.h"
#include "core/fileformat.h"
#include "ui/core/images/icontools.h"

#include <QSet>

#include <memory>

namespace {

// Changes one row or many through the model's change scopes: the predicate
// says whether a record is concerned, apply changes it, the columns are
// those reported.
struct EntryChanger
{
    std::function<bool(const MessageEntry &)> concerns;
    std::function<void(MessageEntry &)> change;
    IndexRanges reported;

    bool changes(const MessageEntry &entry, int) const { return concerns(entry); }
    void apply(MessageEntry &entry, int) const { change(entry); }
    IndexRanges columns(const MessageEntry &, int) const { return reported; }
};

IndexRanges column(int value)
{
    return IndexRanges::fromIndexes(std::vector<int>{value});
}

MessageModel::ActivityIconProvider &iconProvider()
{
    static MessageModel::ActivityIconProvider provider;
    return provider;
}

bool isMessage(const MessageEntry &entry)
{
    return entry.activity.type == ActivityType::Message;
}

qulonglong size(const MessageEntry &entry)
{
    return isMessage(entry) ? qulonglong(entry.body.size()) : qulonglong(entry.fileSize);
}

} // namespace

QList<int> ItemColumnsDifference<MessageEntry>::operator()(const MessageEntry &old,
                                                           const MessageEntry &now) const
{
    QList<int> columns;
    if (old.id != now.id)
        columns.append(MessageModel::IdColumn);
    if (old.activity != now.activity)
        columns.append(MessageModel::ActivityColumn);
    if (old.senderId != now.senderId)
        columns.append(MessageModel::SenderIdColumn);
    if (old.senderName != now.senderName)
        columns.append(MessageModel::SenderNameColumn);
    if (old.body != now.body || old.fileName != now.fileName)
        columns.append(MessageModel::TextColumn);
    if (old.body.size() != now.body.size() || old.fileSize != now.fileSize)
        columns.append(MessageModel::SizeColumn);
    if (old.delivery != now.delivery)
        columns.append(MessageModel::DeliveryColumn);
    if (old.fileState != now.fileState)
        columns.append(MessageModel::FileStateColumn);
    if (old.timestamp != now.timestamp)
        columns.append(MessageModel::TimestampColumn);
    if (old.chatId != now.chatId)
        columns.append(MessageModel::ChatIdColumn);
    if (old.chatName != now.chatName)
        columns.append(MessageModel::ChatNameColumn);
    if (old.partyType != now.partyType)
        columns.append(MessageModel::PartyTypeColumn);
    if (old.smsNumber != now.smsNumber)
        columns.append(MessageModel::SmsNumberColumn);
    if (old.mmsId != now.mmsId)
        columns.append(MessageModel::MmsIdColumn);
    if (old.quote.id != now.quote.id)
        columns.append(MessageModel::QuoteIdColumn);
    if (old.quote.timestamp != now.quote.timestamp)
        columns.append(MessageModel::QuoteTimestampColumn);
    if (old.quote.senderName != now.quote.senderName)
        columns.append(MessageModel::QuoteSenderNameColumn);
    if (old.quote.content != now.quote.content)
        columns.append(MessageModel::QuoteContentColumn);
    if (old.forward.id != now.forward.id)
        columns.append(MessageModel::ForwardIdColumn);
    if (old.forward.timestamp != now.forward.timestamp)
        columns.append(MessageModel::ForwardTimestampColumn);
    if (old.forward.senderName != now.forward.senderName)
        columns.append(MessageModel::ForwardSenderNameColumn);
    if (old.forward.content != now.forward.content)
        columns.append(MessageModel::ForwardContentColumn);
    if (old.forward.chatId != now.forward.chatId)
        columns.append(MessageModel::ForwardChatIdColumn);
    if (old.forward.chatType != now.forward.chatType)
        columns.append(MessageModel::ForwardChatTypeColumn);
    if (old.forward.chatName != now.forward.chatName)
        columns.append(MessageModel::ForwardChatNameColumn);
    if (old.recordingId != now.recordingId)
        columns.append(MessageModel::RecordingIdColumn);
    if (old.recordingKivId != now.recordingKivId)
        columns.append(MessageModel::RecordingKivIdColumn);
    if (old.recordingFlags != now.recordingFlags)
        columns.append(MessageModel::RecordingFlagsColumn);
    return columns;
}

MessageModel *MessageModel::instance()
{
    static MessageModel *model = [] {
        auto *created = new MessageModel();
        // Destroyed when the program exits, after the event loop is gone.
        static std::unique_ptr<MessageModel> owner(created);
        return created;
    }();
    return model;
}

MessageModel::MessageModel(QObject *parent) : MessageModelBase(parent)
{
    setFlags(ReadyOnAdd);
}

MessageModel::~MessageModel() = default;

void MessageModel::setActivityIconProvider(const ActivityIconProvider &provider)
{
    iconProvider() = provider;
}

int MessageModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant MessageModel::activityIcon(const MessageEntry &entry) const
{
    switch (entry.activity.type) {
    case ActivityType::Message:
        if (entry.activity.provider != ActivityProvider::SMS)
            return {};
        break;
    case ActivityType::File: {
        const FileFormat format = formatFromFileName(entry.fileName);
        const QString kind = isVideoFormat(format)   ? QStringLiteral("video")
                             : isImageFormat(format) ? QStringLiteral("image")
                                                     : QStringLiteral("file");
        return IconTools::loadIcon(QStringLiteral(":/Activity/%1.svg").arg(kind));
    }
    default:
        break;
    }
    if (!iconProvider())
        return {};
    return iconProvider()(entry.activity);
}

QVariant MessageModel::progress(const MessageEntry &entry) const
{
    switch (entry.fileState.delivery) {
    case FileDelivery::DownloadRequested:
    case FileDelivery::DownloadProgress:
        if (m_downloadProgressGetter)
            return m_downloadProgressGetter(entry.id);
        return {};
    case FileDelivery::UploadRequest:
    case FileDelivery::UploadProgress:
        if (m_uploadProgressGetter)
            return m_uploadProgressGetter(entry.id);
        return {};
    default:
        return {};
    }
}

QVariant MessageModel::getItemData(const MessageEntry &entry, int column, int role) const
{
    if (role == Qt::DecorationRole) {
        if (column == ActivityColumn)
            return activityIcon(entry);
        if (column == TextColumn && !isMessage(entry))
            return IconTools::loadIcon(iconPathFromFileName(entry.fileName));
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return {};

    switch (column) {
    case IdColumn:
        return entry.id;
    case ActivityColumn:
        return QVariant::fromValue(entry.activity);
    case SenderIdColumn:
        return entry.senderId;
    case SenderNameColumn:
        return entry.senderName;
    case TextColumn:
        return isMessage(entry) ? entry.body : entry.fileName;
    case SizeColumn:
        return size(entry);
    case DeliveryColumn:
        if (role == Qt::DisplayRole)
            return messageDeliveryUIString(entry.delivery);
        return QVariant::fromValue(entry.delivery);
    case FileStateColumn:
        return QVariant::fromValue(entry.fileState);
    case ProgressColumn:
        return progress(entry);
    case TimestampColumn:
        if (role == Qt::DisplayRole)
            return DateTimeConversion::toTimeString(long(entry.timestamp), QLocale::ShortFormat);
        return entry.timestamp;
    case ChatIdColumn:
        return entry.chatId;
    case ChatNameColumn:
        return entry.chatName;
    case PartyTypeColumn:
        return QVariant::fromValue(entry.partyType);
    case SmsNumberColumn:
        return entry.smsNumber;
    case MmsIdColumn:
        return entry.mmsId;
    case QuoteIdColumn:
        return entry.quote.id;
    case QuoteContentColumn:
        return entry.quote.content;
    case QuoteTimestampColumn:
        return entry.quote.timestamp;
    case QuoteSenderNameColumn:
        return entry.quote.senderName;
    case ForwardIdColumn:
        return entry.forward.id;
    case ForwardContentColumn:
        return entry.forward.content;
    case ForwardTimestampColumn:
        return entry.forward.timestamp;
    case ForwardSenderNameColumn:
        return entry.forward.senderName;
    case ForwardChatIdColumn:
        return entry.forward.chatId;
    case ForwardChatTypeColumn:
        return QVariant::fromValue(entry.forward.chatType);
    case ForwardChatNameColumn:
        return entry.forward.chatName;
    case RecordingIdColumn:
        return entry.recordingId;
    case RecordingKivIdColumn:
        return QVariant::fromValue(KivID(entry.recordingKivId));
    case RecordingFlagsColumn:
        return QVariant::fromValue(entry.recordingFlags);
    default:
        return {};
    }
}

void MessageModel::changeItemId(const QString &id, const QString &newId)
{
    // The template refuses an id that another row holds.
    changeItemData(id, 0,
                   EntryChanger{[newId](const MessageEntry &e) { return e.id != newId; },
                                [newId](MessageEntry &e) { e.id = newId; }, column(IdColumn)});
}

void MessageModel::changeItemTimestamp(const QString &id, qint64 timestamp)
{
    changeItemData(id, 0,
                   EntryChanger{[timestamp](const MessageEntry &e) { return e.timestamp != timestamp; },
                                [timestamp](MessageEntry &e) { e.timestamp = timestamp; },
                                column(TimestampColumn)});
}

void MessageModel::changeItemBody(const QString &id, const QString &body)
{
    changeItemData(id, 0,
                   EntryChanger{[body](const MessageEntry &e) { return e.body != body; },
                                [body](MessageEntry &e) { e.body = body; }, column(TextColumn)});
}

void MessageModel::changeItemForwardContent(const QString &id, const QString &content)
{
    changeItemData(id, 0,
                   EntryChanger{[](const MessageEntry &) { return true; },
                                [content](MessageEntry &e) { e.forward.content = content; },
                                column(ForwardContentColumn)});
}

void MessageModel::changeItemDelivery(const QString &id, MessageDelivery delivery)
{
    changeItemData(id, 0,
                   EntryChanger{[delivery](const MessageEntry &e) { return e.delivery != delivery; },
                                [delivery](MessageEntry &e) { e.delivery = delivery; },
                                column(DeliveryColumn)});
}

void MessageModel::changeItemsDelivery(const QStringList &ids, MessageDelivery delivery)
{
    if (ids.isEmpty())
        return;
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    changeItemsData(0, EntryChanger{[wanted](const MessageEntry &e) { return wanted.contains(e.id); },
                                    [delivery](MessageEntry &e) { e.delivery = delivery; },
                                    column(DeliveryColumn)});
}

void MessageModel::changeItemActivityStateFlag(const QString &id, ActivityStateFlag flag, bool on)
{
    changeItemData(id, 0,
                   EntryChanger{[](const MessageEntry &) { return true; },
                                [flag, on](MessageEntry &e) { e.activity.state.setFlag(flag, on); },
                                column(ActivityColumn)});
}

void MessageModel::changeItemFileState(const QString &id, const FileState &state)
{
    changeItemData(id, 0,
                   EntryChanger{[state](const MessageEntry &e) { return e.fileState != state; },
                                [state](MessageEntry &e) { e.fileState = state; },
                                column(FileStateColumn)});
    // Quotes of the file show its state too.
    if (!ApiFeatureTest::isEnabled(ApiFeature::ChatMessageForwardReply))
        return;
    const QList<QModelIndex> quoting = getIndexesIf(
        [&id](const MessageEntry &e) { return e.quote.id == id; }, QuoteContentColumn);
    if (!quoting.isEmpty())
        emit dataChanged(quoting.first(), quoting.last());
}

void MessageModel::changeItemsFileStateFlag(const QStringList &ids, FileStateFlag flag, bool on)
{
    if (ids.isEmpty())
        return;
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    changeItemsData(0, EntryChanger{[wanted](const MessageEntry &e) { return wanted.contains(e.id); },
                                    [flag, on](MessageEntry &e) { e.fileState.flags.setFlag(flag, on); },
                                    column(FileStateColumn)});
}

void MessageModel::changeChatName(const QString &chatId, const QString &name)
{
    changeItemsData(0, EntryChanger{[chatId](const MessageEntry &e) { return e.chatId == chatId; },
                                    [name](MessageEntry &e) { e.chatName = name; },
                                    column(ChatNameColumn)});
}

void MessageModel::removeChatItems(const QString &chatId)
{
    removeItemsAt(getItemRowRangesIf([&chatId](const MessageEntry &e) { return e.chatId == chatId; }));
}

void MessageModel::removeItemsOlderThan(qint64 timestamp)
{
    removeItemsAt(
        getItemRowRangesIf([timestamp](const MessageEntry &e) { return e.timestamp < timestamp; }));
}

void MessageModel::updateItemProgress(const QString &id)
{
    const QModelIndex cell = getIndex(id, ProgressColumn);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}
