#include "data/messagestore/messagedatabasemanager.h"

#include "app/base/user/currentuserinfo.h"
#include "storage/database/database.h"
#include "storage/database/databaseasync.h"
#include "storage/database/invokeasync.h"
#include "storage/database/transaction.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/nonevaluestring.h"
#include "storage/sql/select.h"
#include "storage/sql/tablecatalogue.h"
#include "storage/sql/tablequery.h"


using namespace SQLite;

namespace {

using ChatTable = TableExtension<TableType::Chat>;
using MessageTable = TableExtension<TableType::Message>;
using FileTable = TableExtension<TableType::File>;
using DraftTable = TableExtension<TableType::Draft>;
using PartyTable = TableExtension<TableType::Party>;

const ContentQuery chatQuery(tableName(TableType::Chat));
const ContentQuery messageQuery(tableName(TableType::Message));
const ContentQuery draftQuery(tableName(TableType::Draft));
const ContentQuery fileQuery(tableName(TableType::File));

QString col(ChatColumn c) { return columnName<TableType::Chat>(c); }
QString col(MessageColumn c) { return columnName<TableType::Message>(c); }
QString col(FileColumn c) { return columnName<TableType::File>(c); }
QString col(DraftColumn c) { return columnName<TableType::Draft>(c); }

template<TableType Table, typename Column>
QString absolute(Column c)
{
    return TableColumnExtension<Table>(c).absolute();
}

const QList<Constraint> noConstraints;
const QList<Constraint> primaryKey{{ConstraintType::PrimaryKey, QVariant()}};

Constraint foreignKey(const QStringList &columns, const Reference &reference, bool updateCascade)
{
    QList<DependencyAction> actions{{DependencyActionType::Delete, DependencySpec::Cascade}};
    if (updateCascade)
        actions.append({DependencyActionType::Update, DependencySpec::Cascade});
    return {ConstraintType::ForeignKey,
            QVariant::fromValue(ForeignKey(columns, Dependency(reference, actions)))};
}

// A value compared by a condition: bound as "?" with the statement's values.
ColumnValue bound(const QString &column)
{
    return {column, QVariant()};
}

Condition equalsBound(const QString &column)
{
    return Condition(BasicComparisonOperator::Equal, bound(column));
}

// column = other column (join conditions only: both are catalogue names).
Condition equalsColumn(const QString &column, const QString &other)
{
    return Condition(BasicComparisonOperator::Equal,
                     {column, QVariant::fromValue(NoneValueString(other))});
}

// Rows are never lost to a missing text: a NOT NULL column gets an empty
// text for a null one.
QString notNull(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QStringList chatColumns()
{
    return ChatTable::columns({ChatColumn::Id, ChatColumn::Name, ChatColumn::PartyId,
                               ChatColumn::PartyType});
}

QList<MessageColumn> messageColumnList()
{
    QList<MessageColumn> columns;
    for (int c = int(MessageColumn::Id); c <= int(MessageColumn::RecordingFlags); ++c)
        columns.append(MessageColumn(c));
    return columns;
}

Query chatInsert(const ChatInfo &chat)
{
    static const QString text = chatQuery.insert(chatColumns());
    return {text,
            {chat.id, notNull(chat.name), notNull(chat.partyId), partyTypeName(chat.partyType)}};
}

Query messageInsert(const MessageEntry &entry)
{
    static const QString text = messageQuery.insert(MessageTable::columns(messageColumnList()));
    // In the order of the message columns.
    return {text,
            {entry.id,
             notNull(entry.body),
             entry.timestamp,
             StringConverter<MessageDelivery>::toString(entry.delivery),
             entry.senderId,
             notNull(entry.senderName),
             notNull(entry.chatId),
             entry.activity.state.testFlag(ActivityStateFlag::Edited),
             StringConverter<ActivityProvider>::toString(entry.activity.provider),
             entry.quote.id,
             entry.quote.timestamp,
             entry.quote.senderName,
             entry.quote.content,
             entry.forward.id,
             entry.forward.timestamp,
             entry.forward.senderName,
             entry.forward.content,
             entry.forward.chatId,
             entry.forward.chatName,
             partyTypeName(entry.forward.chatType),
             entry.smsNumber,
             entry.recordingId,
             entry.recordingKivId,
             StringConverter<CallLogRecordingFlags>::toString(entry.recordingFlags)}};
}

// The rows of a table joined with their chat and the chat's party, which
// add the chat's name and the party's type; with oneChat, of one chat.
QString chatJoinedSelect(TableType table, QStringList columns, const QString &chatIdColumn, bool oneChat)
{
    columns.append(absolute<TableType::Chat>(ChatColumn::Name));
    columns.append(absolute<TableType::Party>(PartyColumn::Type));
    Select select(false, tableName(table), columns);
    select.join({JoinType::Inner, tableName(TableType::Chat),
                 equalsColumn(absolute<TableType::Chat>(ChatColumn::Id), chatIdColumn)});
    select.join({JoinType::Inner, tableName(TableType::Party),
                 equalsColumn(absolute<TableType::Party>(PartyColumn::Id),
                              absolute<TableType::Chat>(ChatColumn::PartyId))
                     && equalsColumn(absolute<TableType::Party>(PartyColumn::Type),
                                     absolute<TableType::Chat>(ChatColumn::PartyType))});
    if (oneChat)
        select.where(equalsBound(chatIdColumn));
    return select.toQuery();
}

QString messagesSelect(bool oneChat)
{
    QStringList columns = MessageTable::absoluteColumns(
        {MessageColumn::Id, MessageColumn::Text, MessageColumn::Timestamp, MessageColumn::State,
         MessageColumn::SenderId, MessageColumn::SenderName, MessageColumn::Edited,
         MessageColumn::Provider, MessageColumn::ChatId, MessageColumn::QuoteId,
         MessageColumn::QuoteTimestamp, MessageColumn::QuoteSenderName, MessageColumn::QuoteContent,
         MessageColumn::ForwardId, MessageColumn::ForwardTimestamp, MessageColumn::ForwardSenderName,
         MessageColumn::ForwardContent, MessageColumn::ForwardChatId, MessageColumn::ForwardChatName,
         MessageColumn::ForwardChatType, MessageColumn::SmsNumber, MessageColumn::RecordingId,
         MessageColumn::RecordingFlags, MessageColumn::RecordingKivId});
    return chatJoinedSelect(TableType::Message, columns, absolute<TableType::Message>(MessageColumn::ChatId),
                            oneChat);
}

// Outgoing for the user's own rows, else incoming, and system without a
// sender.
ActivityStateFlags senderFlags(const QString &senderId, const QString &userId)
{
    if (senderId == userId)
        return ActivityStateFlag::Outgoing;
    return senderId.isEmpty() ? ActivityStateFlag::Incoming | ActivityStateFlag::System
                              : ActivityStateFlags(ActivityStateFlag::Incoming);
}

MessageEntry messageFromRow(const QList<QVariant> &row, const QString &userId)
{
    MessageEntry entry;
    entry.id = row.at(0).toString();
    entry.body = row.at(1).toString();
    entry.timestamp = row.at(2).toLongLong();
    entry.delivery = StringConverter<MessageDelivery>::fromString(row.at(3).toString());
    entry.senderId = row.at(4).toString();
    entry.senderName = row.at(5).toString();
    entry.activity.type = ActivityType::Message;
    entry.activity.provider = StringConverter<ActivityProvider>::fromString(row.at(7).toString());
    ActivityStateFlags state = senderFlags(entry.senderId, userId);
    if (row.at(6).toBool())
        state |= ActivityStateFlag::Edited;
    entry.activity.state = state;
    entry.chatId = row.at(8).toString();
    entry.quote.id = row.at(9).toString();
    entry.quote.timestamp = row.at(10).toLongLong();
    entry.quote.senderName = row.at(11).toString();
    entry.quote.content = row.at(12).toString();
    entry.forward.id = row.at(13).toString();
    entry.forward.timestamp = row.at(14).toLongLong();
    entry.forward.senderName = row.at(15).toString();
    entry.forward.content = row.at(16).toString();
    entry.forward.chatId = row.at(17).toString();
    entry.forward.chatName = row.at(18).toString();
    entry.forward.chatType = partyTypeFromName(row.at(19).toString());
    entry.smsNumber = row.at(20).toString();
    entry.recordingId = row.at(21).toLongLong();
    entry.recordingFlags = StringConverter<CallLogRecordingFlags>::fromString(row.at(22).toString());
    entry.recordingKivId = row.at(23).toInt();
    entry.chatName = row.at(24).toString();
    entry.partyType = partyTypeFromName(row.at(25).toString());
    return entry;
}

Query fileInsert(const MessageEntry &entry)
{
    static const QString text = [] {
        QList<FileColumn> columns;
        for (int c = int(FileColumn::Id); c <= int(FileColumn::SmsNumber2); ++c)
            columns.append(FileColumn(c));
        return fileQuery.insert(FileTable::columns(columns));
    }();
    // In the order of the file columns; a new row has no local path. The
    // SMS columns keep their old names: "smsNumber" holds the MMS id.
    return {text,
            {entry.id,
             entry.timestamp,
             StringConverter<FileState>::toString(entry.fileState),
             notNull(entry.fileName),
             entry.fileSize,
             QVariant(QVariant::String),
             entry.senderId,
             notNull(entry.senderName),
             notNull(entry.chatId),
             StringConverter<MessageDelivery>::toString(entry.delivery),
             StringConverter<ActivityProvider>::toString(entry.activity.provider),
             entry.mmsId,
             entry.smsNumber}};
}

QString filesSelect(bool oneChat)
{
    QStringList columns = FileTable::absoluteColumns(
        {FileColumn::Id, FileColumn::Timestamp, FileColumn::Delivery, FileColumn::State, FileColumn::Name,
         FileColumn::Size, FileColumn::Path, FileColumn::SenderId, FileColumn::SenderName, FileColumn::Provider,
         FileColumn::SmsNumber, FileColumn::SmsNumber2, FileColumn::ChatId});
    return chatJoinedSelect(TableType::File, columns, absolute<TableType::File>(FileColumn::ChatId), oneChat);
}

MessageEntry fileFromRow(const QList<QVariant> &row, const QString &userId)
{
    MessageEntry entry;
    entry.id = row.at(0).toString();
    entry.timestamp = row.at(1).toLongLong();
    entry.delivery = StringConverter<MessageDelivery>::fromString(row.at(2).toString());
    entry.fileState = StringConverter<FileState>::fromString(row.at(3).toString());
    entry.fileName = row.at(4).toString();
    entry.fileSize = qint64(row.at(5).toULongLong());
    // Column 6, the local path, stays with the chat file service.
    entry.senderId = row.at(7).toString();
    entry.senderName = row.at(8).toString();
    entry.activity.type = ActivityType::File;
    entry.activity.provider = StringConverter<ActivityProvider>::fromString(row.at(9).toString());
    entry.activity.state = senderFlags(entry.senderId, userId);
    entry.mmsId = row.at(10).toString();
    entry.smsNumber = row.at(11).toString();
    entry.chatId = row.at(12).toString();
    entry.chatName = row.at(13).toString();
    entry.partyType = partyTypeFromName(row.at(14).toString());
    return entry;
}

} // namespace

MessageDatabaseManager::MessageDatabaseManager(SQLite::Database *database, QObject *parent)
    : DatabaseManager(database, parent)
{
    static const bool registered = [] {
        qRegisterMetaType<ChatInfo>("ChatInfo");
        qRegisterMetaType<Chats>("Chats");
        return QMetaType::registerEqualsComparator<ChatInfo>();
    }();
    Q_UNUSED(registered)
}

MessageDatabaseManager::~MessageDatabaseManager() = default;

void MessageDatabaseManager::prepare()
{
    Transaction transaction(database(), TransactionBehavior::Deferred);
    createTables();
    transaction.commit();
}

void MessageDatabaseManager::createTables()
{
    Database *db = database();
    const auto run = [db](const QString &text) { db->execute({text, {}}); };

    run(TableQuery(tableName(TableType::Chat)).create(TableModifiers(), true, [](TableQueryBody &body) {
        body.addColumn(col(ChatColumn::Id), DataType::Text, primaryKey);
        body.addColumn(col(ChatColumn::Name), DataType::Text);
        body.addColumn(col(ChatColumn::PartyId), DataType::Text);
        body.addColumn(col(ChatColumn::PartyType), DataType::Text);
        body.addConstraint(foreignKey({col(ChatColumn::PartyId), col(ChatColumn::PartyType)},
                                      PartyTable::reference({PartyColumn::Id, PartyColumn::Type}),
                                      true));
    }));

    run(TableQuery(tableName(TableType::Message)).create(TableModifiers(), true, [](TableQueryBody &body) {
        body.addColumn(col(MessageColumn::Id), DataType::Text, primaryKey);
        body.addColumn(col(MessageColumn::Text), DataType::Text);
        body.addColumn(col(MessageColumn::Timestamp), DataType::Integer);
        body.addColumn(col(MessageColumn::State), DataType::Text);
        body.addColumn(col(MessageColumn::SenderId), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::SenderName), DataType::Text);
        body.addColumn(col(MessageColumn::ChatId), DataType::Text);
        body.addColumn(col(MessageColumn::Edited), DataType::Integer);
        body.addColumn(col(MessageColumn::Provider), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::QuoteId), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::QuoteTimestamp), DataType::Integer, noConstraints, 0);
        body.addColumn(col(MessageColumn::QuoteSenderName), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::QuoteContent), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::ForwardId), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::ForwardTimestamp), DataType::Integer, noConstraints, 0);
        body.addColumn(col(MessageColumn::ForwardSenderName), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::ForwardContent), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::ForwardChatId), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::ForwardChatName), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::ForwardChatType), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::SmsNumber), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::RecordingId), DataType::Integer, noConstraints, 0);
        // Stored files have the flags before the system id.
        body.addColumn(col(MessageColumn::RecordingFlags), DataType::Text, noConstraints);
        body.addColumn(col(MessageColumn::RecordingKivId), DataType::Integer, noConstraints, 0);
        body.addConstraint(foreignKey({col(MessageColumn::ChatId)},
                                      ChatTable::singleReference(ChatColumn::Id), false));
    }));

    // The version the file had before this start: the database layer raises
    // it only after every manager has prepared its tables.
    const int version = db->version();
    const TableQuery messageTable(tableName(TableType::Message));
    if (version >= 1) {
        if (version <= 3) {
            run(messageTable.addColumn(col(MessageColumn::QuoteId), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::QuoteTimestamp), DataType::Integer, noConstraints, 0));
            run(messageTable.addColumn(col(MessageColumn::QuoteSenderName), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::QuoteContent), DataType::Text, noConstraints));
        }
        if (version <= 4) {
            run(messageTable.addColumn(col(MessageColumn::ForwardId), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::ForwardTimestamp), DataType::Integer, noConstraints, 0));
            run(messageTable.addColumn(col(MessageColumn::ForwardSenderName), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::ForwardContent), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::ForwardChatId), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::ForwardChatName), DataType::Text, noConstraints));
            run(messageTable.addColumn(col(MessageColumn::ForwardChatType), DataType::Text, noConstraints));
        }
        if (version <= 9)
            run(messageTable.addColumn(col(MessageColumn::SmsNumber), DataType::Text, noConstraints));
        if (version <= 22) {
            run(messageTable.addColumn(col(MessageColumn::RecordingId), DataType::Integer, noConstraints, 0));
            run(messageTable.addColumn(col(MessageColumn::RecordingFlags), DataType::Text, noConstraints));
        }
        if (version <= 25)
            run(messageTable.addColumn(col(MessageColumn::RecordingKivId), DataType::Integer, noConstraints, 0));
    }

    run(TableQuery(tableName(TableType::File)).create(TableModifiers(), true, [](TableQueryBody &body) {
        body.addColumn(col(FileColumn::Id), DataType::Text, primaryKey);
        body.addColumn(col(FileColumn::Timestamp), DataType::Integer);
        body.addColumn(col(FileColumn::State), DataType::Text);
        body.addColumn(col(FileColumn::Name), DataType::Text);
        body.addColumn(col(FileColumn::Size), DataType::Integer);
        body.addColumn(col(FileColumn::Path), DataType::Text, noConstraints);
        body.addColumn(col(FileColumn::SenderId), DataType::Text, noConstraints);
        body.addColumn(col(FileColumn::SenderName), DataType::Text);
        body.addColumn(col(FileColumn::ChatId), DataType::Text);
        body.addColumn(col(FileColumn::Delivery), DataType::Text);
        body.addColumn(col(FileColumn::Provider), DataType::Text, noConstraints);
        // The multimedia message id, and the outside phone number: the
        // stored names do not say so.
        body.addColumn(col(FileColumn::SmsNumber), DataType::Text, noConstraints);
        body.addColumn(col(FileColumn::SmsNumber2), DataType::Text, noConstraints);
        body.addConstraint(foreignKey({col(FileColumn::ChatId)},
                                      ChatTable::singleReference(ChatColumn::Id), false));
    }));

    const TableQuery fileTable(tableName(TableType::File));
    if (version >= 1 && version <= 5) {
        run(fileTable.addColumn(col(FileColumn::Provider), DataType::Text, noConstraints));
        run(fileTable.addColumn(col(FileColumn::SmsNumber), DataType::Text, noConstraints));
    }
    if (version >= 1 && version <= 11)
        run(fileTable.addColumn(col(FileColumn::SmsNumber2), DataType::Text, noConstraints));

    run(TableQuery(tableName(TableType::Draft)).create(TableModifiers(), true, [](TableQueryBody &body) {
        body.addColumn(col(DraftColumn::Id), DataType::Text, primaryKey);
        body.addColumn(col(DraftColumn::Text), DataType::Text);
        body.addColumn(col(DraftColumn::Timestamp), DataType::Integer);
        body.addColumn(col(DraftColumn::Uuid), DataType::Text);
        body.addColumn(col(DraftColumn::MessageId), DataType::Text, noConstraints);
        body.addConstraint(foreignKey({col(DraftColumn::Id)},
                                      ChatTable::singleReference(ChatColumn::Id), false));
    }));
}

void MessageDatabaseManager::post(const QString &text, const QList<QVariant> &values)
{
    Database *db = database();
    InvokeAsync<DatabaseCoreAsyncTag>::run(this, [db, query = Query{text, values}]() {
        // Database worker thread.
        db->execute(query);
    });
}

bool MessageDatabaseManager::chatExists(const QString &id)
{
    static const QString text =
        Select(true, tableName(TableType::Chat), {col(ChatColumn::Id)})
            .where(equalsBound(col(ChatColumn::Id)))
            .toQuery();
    const auto result = database()->getResult({text, {notNull(id)}});
    if (!result) {
        qWarning("%s() error!", "chatExists");
        return false;
    }
    return !result->rows.isEmpty();
}

ChatInfo MessageDatabaseManager::chat(const QString &id)
{
    static const QString text = Select(true, tableName(TableType::Chat), chatColumns())
                                    .where(equalsBound(col(ChatColumn::Id)))
                                    .toQuery();
    const auto result = database()->getResult({text, {notNull(id)}});
    if (!result) {
        qWarning("%s() error!", "chat");
        return {};
    }
    if (result->rows.size() != 1)
        return {};
    const QList<QVariant> &row = result->rows.first();
    return ChatInfo{row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                    partyTypeFromName(row.at(3).toString())};
}

void MessageDatabaseManager::addChat(const ChatInfo &chat, bool synchronous)
{
    const Query query = chatInsert(chat);
    if (synchronous)
        database()->execute(query);
    else
        post(query.text, query.values);
}

void MessageDatabaseManager::addChats(const QList<ChatInfo> &chats)
{
    if (chats.isEmpty())
        return;
    DatabaseAsync::transact(this, database(), [chats](Database *db) {
        // Database worker thread.
        for (const ChatInfo &chat : chats)
            db->execute(chatInsert(chat));
        return true;
    });
}

void MessageDatabaseManager::updateChatName(const QString &id, const QString &name)
{
    static const QString text = chatQuery.update({bound(col(ChatColumn::Name))},
                                                 equalsBound(col(ChatColumn::Id)));
    post(text, {notNull(name), notNull(id)});
}

void MessageDatabaseManager::removeChat(const QString &id)
{
    static const QString text = chatQuery.remove(equalsBound(col(ChatColumn::Id)));
    post(text, {notNull(id)});
}

QList<MessageEntry> MessageDatabaseManager::messages(const QString &chatId)
{
    static const QString allText = messagesSelect(false);
    static const QString oneText = messagesSelect(true);
    const bool oneChat = !chatId.isEmpty();
    const auto result = oneChat ? database()->getResult({oneText, {chatId}})
                                : database()->getResult({allText, {}});
    if (!result) {
        qWarning("%s() error!", "messages");
        return {};
    }
    const QString userId = CurrentUserInfo::id();
    QList<MessageEntry> entries;
    entries.reserve(result->rows.size());
    for (const QList<QVariant> &row : result->rows)
        entries.append(messageFromRow(row, userId));
    return entries;
}

void MessageDatabaseManager::addMessage(const MessageEntry &entry, bool synchronous)
{
    const Query query = messageInsert(entry);
    if (synchronous)
        database()->execute(query);
    else
        post(query.text, query.values);
}

void MessageDatabaseManager::addMessages(const QList<MessageEntry> &entries)
{
    if (entries.isEmpty())
        return;
    DatabaseAsync::transact(this, database(), [entries](Database *db) {
        // Database worker thread.
        for (const MessageEntry &entry : entries)
            db->execute(messageInsert(entry));
        return true;
    });
}

void MessageDatabaseManager::updateMessageContent(const QString &id, const QString &text)
{
    static const QString statement = messageQuery.update(
        {bound(col(MessageColumn::Text)), {col(MessageColumn::Edited), true}},
        equalsBound(col(MessageColumn::Id)));
    post(statement, {notNull(text), notNull(id)});
}

void MessageDatabaseManager::updateMessageState(const QString &id, MessageDelivery delivery)
{
    static const QString text = messageQuery.update({bound(col(MessageColumn::State))},
                                                    equalsBound(col(MessageColumn::Id)));
    post(text, {StringConverter<MessageDelivery>::toString(delivery), notNull(id)});
}

void MessageDatabaseManager::updateMessageChatId(const QString &id, const QString &chatId)
{
    static const QString text = messageQuery.update({bound(col(MessageColumn::ChatId))},
                                                    equalsBound(col(MessageColumn::Id)));
    post(text, {notNull(chatId), notNull(id)});
}

void MessageDatabaseManager::updateChatMessagesState(const QString &chatId, MessageDelivery delivery,
                                                     bool incoming, qint64 timestamp)
{
    Condition condition = equalsBound(col(MessageColumn::ChatId))
                          && Condition(incoming ? BasicComparisonOperator::NotEqual
                                                : BasicComparisonOperator::Equal,
                                       bound(col(MessageColumn::SenderId)));
    QList<QVariant> values{StringConverter<MessageDelivery>::toString(delivery), notNull(chatId),
                           CurrentUserInfo::id()};
    if (timestamp != 0) {
        condition = condition
                    && Condition(BasicComparisonOperator::LessOrEqual,
                                 bound(col(MessageColumn::Timestamp)));
        values.append(timestamp);
    }
    post(messageQuery.update({bound(col(MessageColumn::State))}, condition), values);
}

void MessageDatabaseManager::removeChatMessages(const QString &chatId)
{
    static const QString text = messageQuery.remove(equalsBound(col(MessageColumn::ChatId)));
    post(text, {notNull(chatId)});
}

void MessageDatabaseManager::removeMessage(const QString &id)
{
    static const QString text = messageQuery.remove(equalsBound(col(MessageColumn::Id)));
    post(text, {notNull(id)});
}

void MessageDatabaseManager::removeMessagesOlder(qint64 timestamp)
{
    static const QString text = messageQuery.remove(
        Condition(BasicComparisonOperator::Less, bound(col(MessageColumn::Timestamp))));
    post(text, {timestamp});
}

Drafts MessageDatabaseManager::drafts()
{
    static const QString text = [] {
        QStringList columns = DraftTable::absoluteColumns(
            {DraftColumn::Id, DraftColumn::Text, DraftColumn::Timestamp, DraftColumn::Uuid});
        columns.append(absolute<TableType::Party>(PartyColumn::Type));
        columns.append(absolute<TableType::Chat>(ChatColumn::Name));
        columns.append(absolute<TableType::Draft>(DraftColumn::MessageId));
        Select select(false, tableName(TableType::Draft), columns);
        select.join({JoinType::Inner, tableName(TableType::Chat),
                     equalsColumn(absolute<TableType::Chat>(ChatColumn::Id),
                                  absolute<TableType::Draft>(DraftColumn::Id))});
        select.join({JoinType::Inner, tableName(TableType::Party),
                     equalsColumn(absolute<TableType::Party>(PartyColumn::Id),
                                  absolute<TableType::Chat>(ChatColumn::PartyId))
                         && equalsColumn(absolute<TableType::Party>(PartyColumn::Type),
                                         absolute<TableType::Chat>(ChatColumn::PartyType))});
        return select.toQuery();
    }();
    const auto result = database()->getResult({text, {}});
    if (!result) {
        qWarning("%s() error!", "drafts");
        return {};
    }
    Drafts drafts;
    drafts.reserve(result->rows.size());
    for (const QList<QVariant> &row : result->rows) {
        Draft draft;
        draft.id = row.at(0).toString();
        draft.text = row.at(1).toString();
        draft.timestamp = row.at(2).toLongLong();
        draft.uuid = row.at(3).toString();
        draft.type = partyTypeFromName(row.at(4).toString());
        draft.chatName = row.at(5).toString();
        draft.messageId = row.at(6).toString();
        drafts.append(draft);
    }
    return drafts;
}

void MessageDatabaseManager::addDraft(const Draft &draft)
{
    // A draft removed from the list only keeps its row; adding it again
    // must store the new text, so the insert replaces the stored row.
    static const QString text = draftQuery.insert(
        DraftTable::columns({DraftColumn::Id, DraftColumn::Text, DraftColumn::Timestamp,
                             DraftColumn::Uuid, DraftColumn::MessageId}),
        1, OnConflict::Replace);
    post(text, {notNull(draft.id), notNull(draft.text), draft.timestamp, notNull(draft.uuid),
                notNull(draft.messageId)});
}

void MessageDatabaseManager::updateDraft(const QString &id, const QString &uuid,
                                         const QString &text, qint64 timestamp,
                                         const QString &messageId)
{
    static const QString statement = draftQuery.update(
        {bound(col(DraftColumn::Uuid)), bound(col(DraftColumn::Text)),
         bound(col(DraftColumn::MessageId)), bound(col(DraftColumn::Timestamp))},
        equalsBound(col(DraftColumn::Id)));
    post(statement, {notNull(uuid), notNull(text), notNull(messageId), timestamp, notNull(id)});
}

void MessageDatabaseManager::removeDraft(const QString &id)
{
    static const QString text = draftQuery.remove(equalsBound(col(DraftColumn::Id)));
    post(text, {notNull(id)});
}

bool MessageDatabaseManager::fileExists(const QString &id)
{
    static const QString text = Select(true, tableName(TableType::File), {col(FileColumn::Id)})
                                    .where(equalsBound(col(FileColumn::Id)))
                                    .toQuery();
    const auto result = database()->getResult({text, {notNull(id)}});
    if (!result) {
        qWarning("%s() error!", "fileExists");
        return false;
    }
    return !result->rows.isEmpty();
}

QList<MessageEntry> MessageDatabaseManager::files(const QString &chatId)
{
    static const QString allText = filesSelect(false);
    static const QString oneText = filesSelect(true);
    const bool oneChat = !chatId.isEmpty();
    const auto result = oneChat ? database()->getResult({oneText, {chatId}})
                                : database()->getResult({allText, {}});
    if (!result) {
        qWarning("%s() error!", "files");
        return {};
    }
    const QString userId = CurrentUserInfo::id();
    QList<MessageEntry> entries;
    entries.reserve(result->rows.size());
    for (const QList<QVariant> &row : result->rows)
        entries.append(fileFromRow(row, userId));
    return entries;
}

void MessageDatabaseManager::addFile(const MessageEntry &entry, bool synchronous)
{
    const Query query = fileInsert(entry);
    if (synchronous)
        database()->execute(query);
    else
        post(query.text, query.values);
}

void MessageDatabaseManager::addFiles(const QList<MessageEntry> &entries)
{
    if (entries.isEmpty())
        return;
    DatabaseAsync::transact(this, database(), [entries](Database *db) {
        // Database worker thread.
        for (const MessageEntry &entry : entries)
            db->execute(fileInsert(entry));
        return true;
    });
}

void MessageDatabaseManager::updateFileId(const QString &id, const QString &newId)
{
    static const QString text = fileQuery.update({bound(col(FileColumn::Id))}, equalsBound(col(FileColumn::Id)));
    post(text, {notNull(newId), notNull(id)});
}

void MessageDatabaseManager::updateFileState(const QString &id, const FileState &state)
{
    static const QString text = fileQuery.update({bound(col(FileColumn::State))}, equalsBound(col(FileColumn::Id)));
    post(text, {StringConverter<FileState>::toString(state), notNull(id)});
}

void MessageDatabaseManager::updateFileDelivery(const QString &id, MessageDelivery delivery)
{
    static const QString text =
        fileQuery.update({bound(col(FileColumn::Delivery))}, equalsBound(col(FileColumn::Id)));
    post(text, {StringConverter<MessageDelivery>::toString(delivery), notNull(id)});
}

void MessageDatabaseManager::updateFileTimestamp(const QString &id, qint64 timestamp)
{
    static const QString text =
        fileQuery.update({bound(col(FileColumn::Timestamp))}, equalsBound(col(FileColumn::Id)));
    post(text, {timestamp, notNull(id)});
}

void MessageDatabaseManager::updateFilePath(const QString &id, const QString &path)
{
    static const QString text = fileQuery.update({bound(col(FileColumn::Path))}, equalsBound(col(FileColumn::Id)));
    post(text, {path, notNull(id)});
}

void MessageDatabaseManager::updateFileChatId(const QString &id, const QString &chatId)
{
    static const QString text = fileQuery.update({bound(col(FileColumn::ChatId))}, equalsBound(col(FileColumn::Id)));
    post(text, {notNull(chatId), notNull(id)});
}

void MessageDatabaseManager::setChatFilesLocallyDeleted(const QString &chatId)
{
    static const QString text = fileQuery.update({bound(col(FileColumn::Path)), bound(col(FileColumn::State))},
                                                 equalsBound(col(FileColumn::ChatId)));
    const FileState deleted{FileDelivery::None, FileStateFlag::Deleted};
    post(text, {QVariant(QVariant::String), StringConverter<FileState>::toString(deleted), notNull(chatId)});
}

void MessageDatabaseManager::updateChatFilesDelivery(const QString &chatId, MessageDelivery delivery,
                                                     bool incoming, qint64 timestamp)
{
    Condition condition = equalsBound(col(FileColumn::ChatId))
                          && Condition(incoming ? BasicComparisonOperator::NotEqual
                                                : BasicComparisonOperator::Equal,
                                       bound(col(FileColumn::SenderId)));
    QList<QVariant> values{StringConverter<MessageDelivery>::toString(delivery), notNull(chatId),
                           CurrentUserInfo::id()};
    if (timestamp != 0) {
        condition = condition
                    && Condition(BasicComparisonOperator::LessOrEqual, bound(col(FileColumn::Timestamp)));
        values.append(timestamp);
    }
    post(fileQuery.update({bound(col(FileColumn::Delivery))}, condition), values);
}

void MessageDatabaseManager::removeFile(const QString &id)
{
    static const QString text = fileQuery.remove(equalsBound(col(FileColumn::Id)));
    post(text, {notNull(id)});
}

void MessageDatabaseManager::removeChatFiles(const QString &chatId)
{
    static const QString text = fileQuery.remove(equalsBound(col(FileColumn::ChatId)));
    post(text, {notNull(chatId)});
}

void MessageDatabaseManager::removeFilesOlder(qint64 timestamp)
{
    static const QString text =
        fileQuery.remove(Condition(BasicComparisonOperator::Less, bound(col(FileColumn::Timestamp))));
    post(text, {timestamp});
}
