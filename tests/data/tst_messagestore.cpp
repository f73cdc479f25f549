#include "app/base/user/currentuserinfo.h"
#include "data/messagestore/messagedatabasemanager.h"
#include "storage/database/database.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/tablecatalogue.h"
#include "storage/sql/values.h"

#include "data/messagestorefixture.h"
#include "support/testmain.h"

#include <QtTest>

using MessageStoreTest::StoreFixture;

namespace {

// Warnings of the database layer, collected while a test runs.
QStringList *capturedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (capturedWarnings && type == QtWarningMsg)
        capturedWarnings->append(text);
    if (previousHandler)
        previousHandler(type, context, text);
}

class WarningCapture
{
public:
    WarningCapture()
    {
        capturedWarnings = &warnings;
        previousHandler = qInstallMessageHandler(captureWarnings);
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(previousHandler);
        capturedWarnings = nullptr;
    }
    QStringList failures() const { return warnings.filter(QStringLiteral("failed")); }
    QStringList warnings;
};

const QString userId = QStringLiteral("u-me");

void addParty(StoreFixture &store, const QString &id, PartyType type)
{
    store.parties->addParty(PartyId(id, type));
}

ChatInfo makeChat(const QString &id, const QString &name, PartyType type = PartyType::User)
{
    return ChatInfo{id, name, id, type};
}

void addChatWithParty(StoreFixture &store, const ChatInfo &chat)
{
    addParty(store, chat.partyId, chat.partyType);
    store.messages->addChat(chat, true);
}

MessageEntry makeMessage(const QString &id, const QString &chatId, const QString &senderId,
                         qint64 timestamp, const QString &body = QStringLiteral("hello"))
{
    MessageEntry entry;
    entry.id = id;
    entry.chatId = chatId;
    entry.senderId = senderId;
    entry.senderName = senderId.isEmpty() ? QStringLiteral("System") : QStringLiteral("Name of ") + senderId;
    entry.timestamp = timestamp;
    entry.body = body;
    entry.delivery = MessageDelivery::Accepted;
    entry.activity.type = ActivityType::Message;
    return entry;
}

// Who sent it decides the flags a read gives a message.
ActivityStateFlags expectedFlags(const QString &senderId, bool edited)
{
    ActivityStateFlags flags;
    if (senderId == userId)
        flags |= ActivityStateFlag::Outgoing;
    else
        flags |= ActivityStateFlag::Incoming;
    if (senderId.isEmpty())
        flags |= ActivityStateFlag::System;
    if (edited)
        flags |= ActivityStateFlag::Edited;
    return flags;
}

QStringList tableInfo(StoreFixture &store, const QString &table)
{
    QStringList columns;
    const auto result = store.database->getResult({QStringLiteral("PRAGMA table_info(%1);").arg(table), {}});
    if (!result)
        return columns;
    for (const auto &row : result->rows) {
        // cid, name, type, notnull, dflt_value, pk
        columns.append(QStringLiteral("%1 %2%3%4%5")
                           .arg(row.at(1).toString(), row.at(2).toString(),
                                row.at(3).toInt() ? QStringLiteral(" NOT NULL") : QString(),
                                row.at(4).isNull() ? QString() : QStringLiteral(" DEFAULT ") + row.at(4).toString(),
                                row.at(5).toInt() ? QStringLiteral(" PK") : QString()));
    }
    return columns;
}

QStringList columnNames(StoreFixture &store, const QString &table)
{
    QStringList names;
    for (const QString &column : tableInfo(store, table))
        names.append(column.section(QLatin1Char(' '), 0, 0));
    return names;
}

QStringList foreignKeys(StoreFixture &store, const QString &table)
{
    QStringList keys;
    const auto result = store.database->getResult({QStringLiteral("PRAGMA foreign_key_list(%1);").arg(table), {}});
    if (!result)
        return keys;
    for (const auto &row : result->rows) {
        // id, seq, table, from, to, on_update, on_delete, match
        keys.append(QStringLiteral("%1.%2 -> %3.%4 update %5 delete %6")
                        .arg(table, row.at(3).toString(), row.at(2).toString(), row.at(4).toString(),
                             row.at(5).toString(), row.at(6).toString()));
    }
    return keys;
}

int rowCount(StoreFixture &store, const QString &table)
{
    const auto result = store.database->getResult({SQLite::ContentQuery(table).select({SQLite::count()}), {}});
    return result ? result->rows.first().first().toInt() : -1;
}

const QStringList fullMessageColumns{
    "id TEXT PK", "text TEXT NOT NULL", "timestamp INTEGER NOT NULL", "state TEXT NOT NULL",
    "senderId TEXT", "senderName TEXT NOT NULL", "chatId TEXT NOT NULL", "edited INTEGER NOT NULL",
    "provider TEXT", "quote_id TEXT", "quote_timestamp INTEGER DEFAULT 0", "quote_sender_name TEXT",
    "quote_content TEXT", "forward_id TEXT", "forward_timestamp INTEGER DEFAULT 0",
    "forward_sender_name TEXT", "forward_content TEXT", "forward_chat_id TEXT", "forward_chat_name TEXT",
    "forward_chat_type TEXT", "smsNumber TEXT", "recording_id INTEGER DEFAULT 0", "recording_flags TEXT",
    "recording_kiv_id INTEGER DEFAULT 0"};

const QStringList fullFileColumns{
    "id TEXT PK", "timestamp INTEGER NOT NULL", "state TEXT NOT NULL", "name TEXT NOT NULL",
    "size INTEGER NOT NULL", "path TEXT", "senderId TEXT", "senderName TEXT NOT NULL",
    "chatId TEXT NOT NULL", "delivery TEXT NOT NULL", "provider TEXT", "smsNumber TEXT", "smsNumber2 TEXT"};

// The tables as releases of a given schema version left them.
QStringList oldMessageColumns(int version)
{
    QStringList columns = fullMessageColumns.mid(0, 9); // up to "provider"
    if (version > 3)
        columns += fullMessageColumns.mid(9, 4); // quote
    if (version > 4)
        columns += fullMessageColumns.mid(13, 7); // forward
    if (version > 9)
        columns += fullMessageColumns.mid(20, 1); // smsNumber
    if (version > 22)
        columns << "recording_id INTEGER DEFAULT 0" << "recording_flags TEXT";
    if (version > 25)
        columns << "recording_kiv_id INTEGER DEFAULT 0";
    return columns;
}

QStringList oldFileColumns(int version)
{
    QStringList columns = fullFileColumns.mid(0, 10); // up to "delivery"
    if (version > 5)
        columns += fullFileColumns.mid(10, 2);
    if (version > 11)
        columns += fullFileColumns.mid(12, 1);
    return columns;
}

QString createStatement(const QString &table, const QStringList &columns, const QString &keys)
{
    QStringList definitions;
    for (QString column : columns)
        definitions.append(column.replace(QLatin1String(" PK"), QLatin1String(" PRIMARY KEY")));
    definitions.append(keys);
    return QStringLiteral("CREATE TABLE %1 (%2);").arg(table, definitions.join(QStringLiteral(", ")));
}

} // namespace

class tst_MessageStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDatabaseSchema_data();
    void newDatabaseSchema();
    void newDatabaseForeignKeys();
    void olderDatabasesGetTheirSteps_data();
    void olderDatabasesGetTheirSteps();
    void secondOpenChangesNothing();

    void chatsAddReadRename();
    void messageRoundTrip_data();
    void messageRoundTrip();
    void nullTextsDoNotLoseRows();
    void readFlagsFollowTheSender();
    void messageUpdates();
    void chatMessagesState_data();
    void chatMessagesState();
    void removals();
    void removingChatTakesItsRows();
    void removingPartyTakesItsChat();
    void batchAddSkipsFailingElements();
    void foreignKeysRefuseOrphans();

    void draftsStoredWithTheirChat();
    void addDraftReplacesStoredDraft();

private:
    std::unique_ptr<StoreFixture> m_store;
};

void tst_MessageStore::init()
{
    CurrentUserInfo::setId(userId);
    m_store = std::make_unique<StoreFixture>();
}

void tst_MessageStore::cleanup()
{
    m_store.reset();
    CurrentUserInfo::setId(QString());
}

void tst_MessageStore::newDatabaseSchema_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("chat") << "chat"
                          << QStringList{"id TEXT PK", "name TEXT NOT NULL", "partyId TEXT NOT NULL",
                                         "partyType TEXT NOT NULL"};
    QTest::newRow("messageAlt") << "messageAlt" << fullMessageColumns;
    QTest::newRow("fileAlt") << "fileAlt" << fullFileColumns;
    QTest::newRow("draft") << "draft"
                           << QStringList{"id TEXT PK", "text TEXT NOT NULL", "timestamp INTEGER NOT NULL",
                                          "uuid TEXT NOT NULL", "messageId TEXT"};
    QTest::newRow("party") << "party" << QStringList{"id TEXT NOT NULL PK", "type TEXT NOT NULL PK"};
}

void tst_MessageStore::newDatabaseSchema()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    WarningCapture capture;
    QVERIFY(m_store->open());
    QVERIFY(m_store->messages->isReady());
    QCOMPARE(tableInfo(*m_store, table), columns);
    QCOMPARE(capture.failures(), QStringList()); // no ALTER step on a new file
}

void tst_MessageStore::newDatabaseForeignKeys()
{
    QVERIFY(m_store->open());
    QCOMPARE(foreignKeys(*m_store, "chat"),
             QStringList({"chat.partyId -> party.id update CASCADE delete CASCADE",
                          "chat.partyType -> party.type update CASCADE delete CASCADE"}));
    for (const QString table : {"messageAlt", "fileAlt"})
        QCOMPARE(foreignKeys(*m_store, table),
                 QStringList({table + ".chatId -> chat.id update NO ACTION delete CASCADE"}));
    QCOMPARE(foreignKeys(*m_store, "draft"),
             QStringList({"draft.id -> chat.id update NO ACTION delete CASCADE"}));
}

void tst_MessageStore::olderDatabasesGetTheirSteps_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("addedMessageColumns");
    QTest::addColumn<QStringList>("addedFileColumns");
    QTest::newRow("3") << 3
                       << QStringList{"quote_id", "quote_timestamp", "quote_sender_name", "quote_content",
                                      "forward_id", "forward_timestamp", "forward_sender_name",
                                      "forward_content", "forward_chat_id", "forward_chat_name",
                                      "forward_chat_type", "smsNumber", "recording_id", "recording_flags",
                                      "recording_kiv_id"}
                       << QStringList{"provider", "smsNumber", "smsNumber2"};
    QTest::newRow("10") << 10 << QStringList{"recording_id", "recording_flags", "recording_kiv_id"}
                        << QStringList{"smsNumber2"};
    QTest::newRow("26") << 26 << QStringList() << QStringList();
}

void tst_MessageStore::olderDatabasesGetTheirSteps()
{
    QFETCH(int, version);
    QFETCH(QStringList, addedMessageColumns);
    QFETCH(QStringList, addedFileColumns);

    // A file as a release of that version left it, with one message in it.
    {
        SQLite::Database old(QStringLiteral("old_%1").arg(version), m_store->path());
        old.setEncryptionKey(m_store->database->encryptionKey());
        QVERIFY(old.open());
        const QString chatKey = QStringLiteral("FOREIGN KEY(chatId) REFERENCES chat(id) ON DELETE CASCADE");
        QVERIFY(old.execute({"CREATE TABLE party (id TEXT NOT NULL, type TEXT NOT NULL, PRIMARY KEY(id, type));", {}}));
        QVERIFY(old.execute({"CREATE TABLE chat (id TEXT PRIMARY KEY, name TEXT NOT NULL, partyId TEXT NOT NULL, "
                             "partyType TEXT NOT NULL, FOREIGN KEY(partyId, partyType) REFERENCES party(id, type) "
                             "ON DELETE CASCADE ON UPDATE CASCADE);", {}}));
        QVERIFY(old.execute({createStatement("messageAlt", oldMessageColumns(version), chatKey), {}}));
        QVERIFY(old.execute({createStatement("fileAlt", oldFileColumns(version), chatKey), {}}));
        QVERIFY(old.execute({"INSERT INTO party VALUES ('u1', 'User');", {}}));
        QVERIFY(old.execute({"INSERT INTO chat VALUES ('u1', 'One', 'u1', 'User');", {}}));
        QVERIFY(old.execute({"INSERT INTO messageAlt (id, text, timestamp, state, senderId, senderName, chatId, "
                             "edited, provider) VALUES ('m1', 'kept', 5, 'Seen', 'u1', 'One', 'u1', 0, '');", {}}));
        old.setVersion(version);
        old.close();
    }

    WarningCapture capture;
    QVERIFY(m_store->open());
    QCOMPARE(capture.failures(), QStringList());

    QStringList expectedMessages = columnNames(*m_store, "messageAlt").mid(0, oldMessageColumns(version).size());
    QCOMPARE(columnNames(*m_store, "messageAlt"), expectedMessages + addedMessageColumns);
    QStringList expectedFiles = columnNames(*m_store, "fileAlt").mid(0, oldFileColumns(version).size());
    QCOMPARE(columnNames(*m_store, "fileAlt"), expectedFiles + addedFileColumns);
    // Updated and new tables hold the same columns.
    QStringList messageColumns = tableInfo(*m_store, "messageAlt");
    messageColumns.sort();
    QStringList full = fullMessageColumns;
    full.sort();
    QCOMPARE(messageColumns, full);
    QStringList fileColumns = tableInfo(*m_store, "fileAlt");
    fileColumns.sort();
    full = fullFileColumns;
    full.sort();
    QCOMPARE(fileColumns, full);
    QCOMPARE(columnNames(*m_store, "draft").size(), 5);

    const QList<MessageEntry> messages = m_store->messages->messages("u1");
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().body, QStringLiteral("kept"));
    QCOMPARE(messages.first().delivery, MessageDelivery::Seen);
    QCOMPARE(messages.first().recordingId, qint64(0));
}

void tst_MessageStore::secondOpenChangesNothing()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    m_store->messages->addMessage(makeMessage("m1", "u1", "u1", 10), true);
    const QStringList schema = m_store->column("SELECT sql FROM sqlite_master ORDER BY name;");
    m_store->database->setVersion(28);
    m_store->database->close();
    QVERIFY(!m_store->messages->isReady());

    WarningCapture capture;
    QVERIFY(m_store->open());
    QVERIFY(m_store->messages->isReady());
    QCOMPARE(capture.failures(), QStringList());
    QCOMPARE(m_store->column("SELECT sql FROM sqlite_master ORDER BY name;"), schema);
    QCOMPARE(m_store->messages->messages(QString()).size(), 1);
}

void tst_MessageStore::chatsAddReadRename()
{
    QVERIFY(m_store->open());
    const ChatInfo chat = makeChat("g1", "Team", PartyType::ChatGroup);
    QVERIFY(!m_store->messages->chatExists("g1"));
    QCOMPARE(m_store->messages->chat("g1"), ChatInfo());
    addChatWithParty(*m_store, chat);
    QVERIFY(m_store->messages->chatExists("g1"));
    QCOMPARE(m_store->messages->chat("g1"), chat);

    // A second add keeps the stored row; renaming is its own operation.
    m_store->messages->addChat(makeChat("g1", "Other", PartyType::ChatGroup), true);
    QCOMPARE(m_store->messages->chat("g1").name, QStringLiteral("Team"));
    m_store->messages->updateChatName("g1", "Renamed 'team'");
    StoreFixture::drain();
    QCOMPARE(m_store->messages->chat("g1").name, QStringLiteral("Renamed 'team'"));

    // Batches go through the worker; an empty one posts nothing.
    m_store->messages->addChats({});
    addParty(*m_store, "u2", PartyType::User);
    addParty(*m_store, "u3", PartyType::User);
    m_store->messages->addChats({makeChat("u2", "Two"), makeChat("u3", "Three")});
    StoreFixture::drain();
    QCOMPARE(m_store->messages->chat("u3"), makeChat("u3", "Three"));
    QCOMPARE(rowCount(*m_store, "chat"), 3);
}

void tst_MessageStore::messageRoundTrip_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "hello" << "Ann";
    QTest::newRow("single quotes") << "it's O'Brien's ''turn''" << "O'Brien";
    QTest::newRow("statement in text") << "'); DROP TABLE messageAlt; --" << "x' OR '1'='1";
    QTest::newRow("double quotes and placeholders") << "\"quoted\" ? ?1 :name @p $v" << "\"Ann\"";
    QTest::newRow("keywords") << "SELECT * FROM chat WHERE id = 'u1'; DELETE FROM chat" << "NULL";
    QTest::newRow("unicode and lines") << QString::fromUtf8("Zoë 😀\nline two\ttab \\ %") << QString::fromUtf8("Zoë");
}

void tst_MessageStore::messageRoundTrip()
{
    QFETCH(QString, body);
    QFETCH(QString, name);
    QVERIFY(m_store->open());
    const ChatInfo chat = makeChat("u1", name);
    addChatWithParty(*m_store, chat);

    MessageEntry entry = makeMessage("id-" + name, "u1", "u1", 1700000000123LL, body);
    entry.senderName = name;
    entry.chatName = name;
    entry.partyType = PartyType::User;
    entry.delivery = MessageDelivery::Saved;
    entry.activity.state = ActivityStateFlag::Incoming | ActivityStateFlag::Edited;
    entry.activity.provider = ActivityProvider::SMS;
    entry.smsNumber = "+49 30 1234";
    entry.quote = MessageQuote{"q-1", name, body, 42};
    entry.forward = MessageForward{"f-1", name, body, 43, "g'1", name, PartyType::ChatGroup};
    entry.recordingId = 9000000000LL;
    entry.recordingKivId = 7;
    entry.recordingFlags = CallLogRecordingFlag::VoiceRecording | CallLogRecordingFlag::Transcript;

    m_store->messages->addMessage(entry, false);
    StoreFixture::drain();
    QCOMPARE(rowCount(*m_store, "chat"), 1);
    const QList<MessageEntry> read = m_store->messages->messages("u1");
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first(), entry);
    QCOMPARE(read.first().smsNumber, entry.smsNumber);
    QCOMPARE(m_store->column("SELECT recording_flags FROM messageAlt;"),
             QStringList{"VoiceRecording&Transcript"});

    m_store->messages->updateMessageContent(entry.id, name + body);
    StoreFixture::drain();
    QCOMPARE(m_store->messages->messages("u1").first().body, name + body);
}

void tst_MessageStore::nullTextsDoNotLoseRows()
{
    QVERIFY(m_store->open());
    addParty(*m_store, "u1", PartyType::User);
    m_store->messages->addChat(ChatInfo{"u1", QString(), "u1", PartyType::User}, true);
    QVERIFY(m_store->messages->chatExists("u1"));

    MessageEntry entry;
    entry.id = "m-null";
    entry.chatId = "u1";
    entry.activity.type = ActivityType::Message;
    m_store->messages->addMessage(entry, true);
    const QList<MessageEntry> read = m_store->messages->messages("u1");
    QCOMPARE(read.size(), 1);
    QVERIFY(read.first().body.isEmpty());
    QVERIFY(read.first().senderName.isEmpty());
    QCOMPARE(read.first().delivery, MessageDelivery::None);
    QCOMPARE(m_store->column("SELECT state FROM messageAlt;"), QStringList{"Error"});
    QCOMPARE(m_store->column("SELECT count(*) FROM messageAlt WHERE senderId IS NULL;"), QStringList{"1"});
}

void tst_MessageStore::readFlagsFollowTheSender()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    m_store->messages->addMessages({makeMessage("mine", "u1", userId, 1), makeMessage("theirs", "u1", "u1", 2),
                                    makeMessage("system", "u1", QString(), 3)});
    m_store->messages->updateMessageContent("theirs", "changed");
    StoreFixture::drain();
    QHash<QString, MessageEntry> byId;
    for (const MessageEntry &entry : m_store->messages->messages(QString()))
        byId.insert(entry.id, entry);
    QCOMPARE(byId.size(), 3);
    QCOMPARE(byId["mine"].activity.state, expectedFlags(userId, false));
    QCOMPARE(byId["theirs"].activity.state, expectedFlags("u1", true));
    QCOMPARE(byId["system"].activity.state, expectedFlags(QString(), false));
    QCOMPARE(byId["theirs"].chatName, QStringLiteral("One"));
    QCOMPARE(byId["theirs"].partyType, PartyType::User);
    QVERIFY(m_store->messages->messages("nobody").isEmpty());
}

void tst_MessageStore::messageUpdates()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    addChatWithParty(*m_store, makeChat("u2", "Two"));
    m_store->messages->addMessage(makeMessage("m1", "u1", "u1", 10), false);
    m_store->messages->updateMessageState("m1", MessageDelivery::Seen);
    m_store->messages->updateMessageState("m1", MessageDelivery::Delivered); // may go back
    m_store->messages->updateMessageChatId("m1", "u2");
    StoreFixture::drain();
    QVERIFY(m_store->messages->messages("u1").isEmpty());
    const QList<MessageEntry> moved = m_store->messages->messages("u2");
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().delivery, MessageDelivery::Delivered);
    QCOMPARE(moved.first().chatName, QStringLiteral("Two"));

    // An unknown stored state reads as none.
    QVERIFY(m_store->database->execute({"UPDATE messageAlt SET state = 'Bogus';", {}}));
    QCOMPARE(m_store->messages->messages("u2").first().delivery, MessageDelivery::None);
}

void tst_MessageStore::chatMessagesState_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<qint64>("timestamp");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("own, no limit") << false << qint64(0) << QStringList{"own-10", "own-30"};
    QTest::newRow("others, no limit") << true << qint64(0) << QStringList{"their-20", "their-40"};
    QTest::newRow("others up to 20") << true << qint64(20) << QStringList{"their-20"};
    QTest::newRow("own up to 9") << false << qint64(9) << QStringList();
}

void tst_MessageStore::chatMessagesState()
{
    QFETCH(bool, incoming);
    QFETCH(qint64, timestamp);
    QFETCH(QStringList, changed);
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    addChatWithParty(*m_store, makeChat("u2", "Two"));
    m_store->messages->addMessages({makeMessage("own-10", "u1", userId, 10), makeMessage("their-20", "u1", "u1", 20),
                                    makeMessage("own-30", "u1", userId, 30), makeMessage("their-40", "u1", "u1", 40),
                                    makeMessage("system-5", "u1", QString(), 5),
                                    makeMessage("other-chat", "u2", "u2", 1)});
    m_store->messages->updateChatMessagesState("u1", MessageDelivery::Seen, incoming, timestamp);
    StoreFixture::drain();
    QStringList seen;
    for (const MessageEntry &entry : m_store->messages->messages(QString())) {
        if (entry.delivery == MessageDelivery::Seen)
            seen.append(entry.id);
    }
    seen.sort();
    QCOMPARE(seen, changed);
}

void tst_MessageStore::removals()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    addChatWithParty(*m_store, makeChat("u2", "Two"));
    m_store->messages->addMessages({makeMessage("a", "u1", "u1", 10), makeMessage("b", "u1", "u1", 20),
                                    makeMessage("c", "u1", "u1", 30), makeMessage("d", "u2", "u2", 5),
                                    makeMessage("e", "u2", "u2", 50)});
    m_store->messages->removeMessagesOlder(20); // keeps the one at exactly 20
    m_store->messages->removeMessage("c");
    StoreFixture::drain();
    QCOMPARE(m_store->column("SELECT id FROM messageAlt ORDER BY id;"), QStringList({"b", "e"}));
    m_store->messages->removeChatMessages("u2");
    StoreFixture::drain();
    QCOMPARE(m_store->column("SELECT id FROM messageAlt ORDER BY id;"), QStringList({"b"}));
    QVERIFY(m_store->messages->chatExists("u2"));
}

void tst_MessageStore::removingChatTakesItsRows()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    addChatWithParty(*m_store, makeChat("u2", "Two"));
    for (const QString chat : {"u1", "u2"}) {
        m_store->messages->addMessage(makeMessage("m-" + chat, chat, chat, 1), true);
        QVERIFY(m_store->database->execute(
            {SQLite::ContentQuery("fileAlt").insert(QStringList{"id", "timestamp", "state", "name", "size",
                                                                "senderName", "chatId", "delivery", "smsNumber",
                                                                "smsNumber2"}),
             {"f-" + chat, 1, "Downloaded&", "a.pdf", 10, "n", chat, "Delivered", "mms-1", "+1 555"}}));
        Draft draft;
        draft.id = chat;
        draft.uuid = "{u}";
        draft.text = "draft of " + chat;
        m_store->messages->addDraft(draft);
    }
    StoreFixture::drain();
    m_store->messages->removeChat("u1");
    StoreFixture::drain();
    QVERIFY(!m_store->messages->chatExists("u1"));
    QCOMPARE(m_store->column("SELECT id FROM messageAlt;"), QStringList{"m-u2"});
    QCOMPARE(m_store->column("SELECT id FROM fileAlt;"), QStringList{"f-u2"});
    QCOMPARE(m_store->column("SELECT id FROM draft;"), QStringList{"u2"});
    QCOMPARE(m_store->messages->drafts().size(), 1);
}

void tst_MessageStore::removingPartyTakesItsChat()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    m_store->messages->addMessage(makeMessage("m1", "u1", "u1", 1), true);
    QVERIFY(m_store->database->execute({"DELETE FROM party WHERE id = 'u1';", {}}));
    QVERIFY(!m_store->messages->chatExists("u1"));
    QCOMPARE(rowCount(*m_store, "messageAlt"), 0);
}

void tst_MessageStore::batchAddSkipsFailingElements()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    m_store->messages->addMessage(makeMessage("dup", "u1", "u1", 1, "first"), true);
    m_store->messages->addMessages({});
    m_store->messages->addMessages({makeMessage("a", "u1", "u1", 2), makeMessage("dup", "u1", "u1", 3, "second"),
                                    makeMessage("orphan", "nochat", "u1", 4), makeMessage("b", "u1", "u1", 5)});
    StoreFixture::drain();
    QCOMPARE(m_store->column("SELECT id FROM messageAlt ORDER BY id;"), QStringList({"a", "b", "dup"}));
    QCOMPARE(m_store->column("SELECT text FROM messageAlt WHERE id = 'dup';"), QStringList{"first"});
}

void tst_MessageStore::foreignKeysRefuseOrphans()
{
    QVERIFY(m_store->open());
    m_store->messages->addChat(makeChat("ghost", "No party"), true);
    QVERIFY(!m_store->messages->chatExists("ghost"));
    m_store->messages->addMessage(makeMessage("m1", "ghost", "ghost", 1), true);
    Draft draft;
    draft.id = "ghost";
    draft.uuid = "{u}";
    m_store->messages->addDraft(draft);
    StoreFixture::drain();
    QCOMPARE(rowCount(*m_store, "messageAlt"), 0);
    QCOMPARE(rowCount(*m_store, "draft"), 0);
}

void tst_MessageStore::draftsStoredWithTheirChat()
{
    QVERIFY(m_store->open());
    QVERIFY(m_store->messages->drafts().isEmpty());
    addChatWithParty(*m_store, makeChat("g1", "Group", PartyType::ChatGroup));
    addChatWithParty(*m_store, makeChat("u1", "One"));
    Draft edit{"g1", PartyType::User, "stale name", "{11111111-2222-3333-4444-555555555555}", "it's 'quoted'", 77, "msg-9"};
    Draft fresh{"u1", PartyType::Unknown, QString(), "{aaaaaaaa-2222-3333-4444-555555555555}", "new", 78, QString()};
    m_store->messages->addDraft(edit);
    m_store->messages->addDraft(fresh);
    m_store->messages->updateChatName("g1", "Group renamed");
    StoreFixture::drain();

    QHash<QString, Draft> byId;
    for (const Draft &draft : m_store->messages->drafts())
        byId.insert(draft.id, draft);
    QCOMPARE(byId.size(), 2);
    // Name and type come from the stored chat and its party.
    edit.chatName = "Group renamed";
    edit.type = PartyType::ChatGroup;
    QCOMPARE(byId["g1"], edit);
    QCOMPARE(byId["u1"].messageId, QString(""));
    QVERIFY(!byId["u1"].messageId.isNull());
    QCOMPARE(byId["u1"].type, PartyType::User);
    QCOMPARE(m_store->column("SELECT count(*) FROM draft WHERE messageId = '';"), QStringList{"1"});

    m_store->messages->updateDraft("u1", "{new}", "newer", 79, "msg-1");
    m_store->messages->updateDraft("none", "{x}", "x", 1, "x");
    m_store->messages->removeDraft("g1");
    StoreFixture::drain();
    const Drafts drafts = m_store->messages->drafts();
    QCOMPARE(drafts.size(), 1);
    QCOMPARE(drafts.first().uuid, QStringLiteral("{new}"));
    QCOMPARE(drafts.first().text, QStringLiteral("newer"));
    QCOMPARE(drafts.first().timestamp, qint64(79));
    QCOMPARE(drafts.first().messageId, QStringLiteral("msg-1"));
}

void tst_MessageStore::addDraftReplacesStoredDraft()
{
    QVERIFY(m_store->open());
    addChatWithParty(*m_store, makeChat("u1", "One"));
    m_store->messages->addDraft(Draft{"u1", PartyType::User, "One", "{a}", "old text", 1, QString()});
    m_store->messages->addDraft(Draft{"u1", PartyType::User, "One", "{b}", "new text", 2, QString()});
    StoreFixture::drain();
    const Drafts drafts = m_store->messages->drafts();
    QCOMPARE(drafts.size(), 1);
    QCOMPARE(drafts.first().text, QStringLiteral("new text"));
    QCOMPARE(drafts.first().uuid, QStringLiteral("{b}"));
}

VESTO_TEST_MAIN(tst_MessageStore)
#include "tst_messagestore.moc"
