#pragma once

#include "data/messagestore/messageentry.h"
#include "models/extendeditemmodel.h"

#include <boost/multi_index/member.hpp>

#include <QIcon>
#include <QStringList>

#include <functional>

template<>
struct ItemColumnsDifference<MessageEntry>
{
    QList<int> operator()(const MessageEntry &old, const MessageEntry &now) const;
};

using MessageModelBase =
    ExtendedItemModel<MessageEntry, boost::multi_index::member<MessageEntry, QString, &MessageEntry::id>>;

// Every chat message and chat file the client knows, across all
// conversations, keyed by the entry's id, in the order added. Each change
// reports exactly the columns it touches. Fed by the session's message
// signals through the data hub. GUI thread.
class MessageModel : public MessageModelBase
{
    Q_OBJECT

public:
    enum Column {
        IdColumn = 0,
        ActivityColumn = 1,
        SenderIdColumn = 2,
        SenderNameColumn = 3,
        TextColumn = 4,
        SizeColumn = 5,
        DeliveryColumn = 6,
        FileStateColumn = 7,
        ProgressColumn = 8,
        TimestampColumn = 9,
        ChatIdColumn = 10,
        ChatNameColumn = 11,
        PartyTypeColumn = 12,
        SmsNumberColumn = 13,
        MmsIdColumn = 14,
        QuoteIdColumn = 15,
        QuoteContentColumn = 16,
        QuoteTimestampColumn = 17,
        QuoteSenderNameColumn = 18,
        ForwardIdColumn = 19,
        ForwardContentColumn = 20,
        ForwardTimestampColumn = 21,
        ForwardSenderNameColumn = 22,
        ForwardChatIdColumn = 23,
        ForwardChatTypeColumn = 24,
        ForwardChatNameColumn = 25,
        RecordingIdColumn = 26,
        RecordingKivIdColumn = 27,
        RecordingFlagsColumn = 28,
        ColumnCount = 29,
    };

    using ProgressGetter = std::function<float(const QString &)>;
    // The icon of an activity, for messages of an SMS conversation; installed
    // by the layer that owns the activity icons.
    using ActivityIconProvider = std::function<QIcon(const Activity &)>;

    // Created on first use without a parent; lives until the program ends.
    static MessageModel *instance();

    explicit MessageModel(QObject *parent = nullptr);
    ~MessageModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant getItemData(const MessageEntry &entry, int column, int role) const override;

    // An id that another row holds is refused: keys stay unique.
    void changeItemId(const QString &id, const QString &newId);
    void changeItemTimestamp(const QString &id, qint64 timestamp);
    void changeItemBody(const QString &id, const QString &body);
    void changeItemForwardContent(const QString &id, const QString &content);
    void changeItemDelivery(const QString &id, MessageDelivery delivery);
    void changeItemsDelivery(const QStringList &ids, MessageDelivery delivery);
    void changeItemActivityStateFlag(const QString &id, ActivityStateFlag flag, bool on);
    void changeItemFileState(const QString &id, const FileState &state);
    void changeItemsFileStateFlag(const QStringList &ids, FileStateFlag flag, bool on);
    void changeChatName(const QString &chatId, const QString &name);
    void removeChatItems(const QString &chatId);
    void removeItemsOlderThan(qint64 timestamp);
    void updateItemProgress(const QString &id);

    ProgressGetter downloadProgressGetter() const { return m_downloadProgressGetter; }
    ProgressGetter uploadProgressGetter() const { return m_uploadProgressGetter; }
    void setDownloadProgressGetter(const ProgressGetter &getter) { m_downloadProgressGetter = getter; }
    void setUploadProgressGetter(const ProgressGetter &getter) { m_uploadProgressGetter = getter; }

    static void setActivityIconProvider(const ActivityIconProvider &provider);

private:
    QVariant progress(const MessageEntry &entry) const;
    QVariant activityIcon(const MessageEntry &entry) const;

    ProgressGetter m_downloadProgressGetter;
    ProgressGetter m_uploadProgressGetter;
};
