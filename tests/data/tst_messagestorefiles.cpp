// The file half of the message store: the stored transfer state of a chat
// file, the entry made from a chat file record, and the "fileAlt" rows the
// session adds, re-keys, moves, marks and prunes.

#include "app/base/user/currentuserinfo.h"
#include "data/messagestore/chatfile.h"
#include "data/messagestore/messagedatabasemanager.h"
#include "storage/database/database.h"

#include "data/messagestorefixture.h"
#include "support/testmain.h"

#include <QtTest>

using MessageStoreTest::StoreFixture;

namespace {

const QString userId = QStringLiteral("u-me");

void addChat(StoreFixture &store, const QString &id, PartyType type = PartyType::User)
{
    store.parties->addParty(PartyId(id, type));
    store.messages->addChat(ChatInfo{id, QStringLiteral("Chat ") + id, id, type}, true);
}

MessageEntry makeFile(const QString &id, const QString &chatId, const QString &senderId, qint64 timestamp)
{
    MessageEntry entry;
    entry.id = id;
    entry.chatId = chatId;
    entry.senderId = senderId;
    entry.senderName = QStringLiteral("Name of ") + senderId;
    entry.timestamp = timestamp;
    entry.activity.type = ActivityType::File;
    entry.activity.state = senderId == userId ? ActivityStateFlag::Outgoing : ActivityStateFlag::Incoming;
    entry.delivery = MessageDelivery::Delivered;
    entry.fileState = FileState{FileDelivery::Uploaded, {}};
    entry.fileName = id + QStringLiteral(".pdf");
    entry.fileSize = 5000000000LL;
    entry.partyType = PartyType::User;
    entry.chatName = QStringLiteral("Chat ") + chatId;
    return entry;
}

QHash<QString, MessageEntry> byId(const QList<MessageEntry> &entries)
{
    QHash<QString, MessageEntry> map;
    for (const MessageEntry &entry : entries)
        map.insert(entry.id, entry);
    return map;
}

} // namespace

class tst_MessageStoreFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileStateTexts_data();
    void fileStateTexts();
    void fileStateReadsOlderForms_data();
    void fileStateReadsOlderForms();
    void fileAcknowledgementCodes();
    void entryFromChatFile_data();
    void entryFromChatFile();

    void fileRoundTrip();
    void fileUpdatesAndMoves();
    void chatFilesLocallyDeleted();
    void chatFilesDelivery();
    void removals();

private:
    std::unique_ptr<StoreFixture> m_store;
};

void tst_MessageStoreFiles::init()
{
    CurrentUserInfo::setId(userId);
    m_store = std::make_unique<StoreFixture>();
    QVERIFY(m_store->open());
}

void tst_MessageStoreFiles::cleanup()
{
    m_store.reset();
    CurrentUserInfo::setId(QString());
}

void tst_MessageStoreFiles::fileStateTexts_data()
{
    QTest::addColumn<FileState>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << FileState{} << "Undefined&";
    QTest::newRow("uploaded") << FileState{FileDelivery::Uploaded, {}} << "FileUploaded&";
    QTest::newRow("downloaded, imported")
        << FileState{FileDelivery::Downloaded, FileStateFlag::Imported} << "FileDownloaded&FileImported";
    QTest::newRow("both flags")
        << FileState{FileDelivery::DownloadDeclined, FileStateFlag::Imported | FileStateFlag::Deleted}
        << "FileDownloadDeclined&FileImported|FileDeleted";
    QTest::newRow("deleted only") << FileState{FileDelivery::None, FileStateFlag::Deleted} << "Undefined&FileDeleted";
    QTest::newRow("upload requested") << FileState{FileDelivery::UploadRequest, {}} << "FileUploadRequested&";
}

void tst_MessageStoreFiles::fileStateTexts()
{
    QFETCH(FileState, state);
    QFETCH(QString, text);
    QCOMPARE(StringConverter<FileState>::toString(state), text);
    QCOMPARE(StringConverter<FileState>::fromString(text), state);
}

void tst_MessageStoreFiles::fileStateReadsOlderForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FileState>("state");
    QTest::newRow("empty") << "" << FileState{};
    QTest::newRow("delivery alone") << "FileDownloaded" << FileState{FileDelivery::Downloaded, {}};
    QTest::newRow("flags alone") << "FileDeleted" << FileState{FileDelivery::None, FileStateFlag::Deleted};
    QTest::newRow("unknown pieces") << "Sent&Gone|FileImported" << FileState{FileDelivery::None, FileStateFlag::Imported};
    QTest::newRow("other case") << "fileuploaded&filedeleted" << FileState{};
}

void tst_MessageStoreFiles::fileStateReadsOlderForms()
{
    QFETCH(QString, text);
    QFETCH(FileState, state);
    QCOMPARE(StringConverter<FileState>::fromString(text), state);
}

void tst_MessageStoreFiles::fileAcknowledgementCodes()
{
    const QList<QPair<FileDelivery, AckType>> pairs = {
        {FileDelivery::UploadProgress, IMS_BIN_UPL_PRG}, {FileDelivery::Uploaded, IMS_BIN_READY},
        {FileDelivery::UploadCanceled, IMS_BIN_CANCELLED}, {FileDelivery::Downloaded, IMS_BIN_COMPLETED},
        {FileDelivery::DownloadDeclined, IMS_BIN_DELETED},
    };
    for (const auto &pair : pairs) {
        QCOMPARE(fileDeliveryToAckType(pair.first), pair.second);
        QCOMPARE(ackTypeToFileDelivery(pair.second), pair.first);
    }
    for (FileDelivery other : {FileDelivery::None, FileDelivery::UploadRequest, FileDelivery::DownloadRequested,
                               FileDelivery::DownloadProgress})
        QCOMPARE(fileDeliveryToAckType(other), IMS_ERROR);
    for (AckType other : {IMS_ERROR, IMS_SEEN, IMS_BIN_REQUEST, IMS_BIN_ACCEPTED, IMS_FILE_DELETED})
        QCOMPARE(ackTypeToFileDelivery(other), FileDelivery::None);
}

void tst_MessageStoreFiles::entryFromChatFile_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("flags");
    QTest::newRow("incoming") << "incoming" << int(ActivityStateFlag::Incoming);
    QTest::newRow("outgoing") << "outgoing" << int(ActivityStateFlag::Outgoing);
    QTest::newRow("unknown") << "Outgoing" << 0;
}

void tst_MessageStoreFiles::entryFromChatFile()
{
    QFETCH(QString, direction);
    QFETCH(int, flags);
    ChatFile file;
    file.id = QStringLiteral("f-1");
    file.messageId = QStringLiteral("m-1");
    file.direction = StringConverter<ChatFileDirection>::fromString(direction);
    file.timestamp = 1700000000;
    file.chatId = QStringLiteral("g-1");
    file.chatType = PartyType::ChatGroup;
    file.senderId = QStringLiteral("u-bob");
    file.senderName = QStringLiteral("Bob");
    file.data.fileName = QStringLiteral("plan.pdf");
    file.data.fileSize = 1234;
    if (flags)
        QCOMPARE(StringConverter<ChatFileDirection>::toString(file.direction), direction);

    const MessageEntry entry = MessageEntry::fromChatFile(file);
    QCOMPARE(entry.activity.type, ActivityType::File);
    QCOMPARE(int(entry.activity.state), flags);
    QCOMPARE(entry.activity.provider, ActivityProvider::None);
    QCOMPARE(entry.id, file.id);
    QCOMPARE(entry.timestamp, file.timestamp);
    QCOMPARE(entry.delivery, MessageDelivery::Delivered);
    QCOMPARE(entry.fileName, file.data.fileName);
    QCOMPARE(entry.fileSize, file.data.fileSize);
    QCOMPARE(entry.chatId, file.chatId);
    QCOMPARE(entry.partyType, PartyType::ChatGroup);
    QCOMPARE(entry.senderId, file.senderId);
    QCOMPARE(entry.senderName, file.senderName);
    QCOMPARE(entry.fileState, FileState{});
}

// Every stored field reads back; the SMS columns keep their old meaning.
void tst_MessageStoreFiles::fileRoundTrip()
{
    addChat(*m_store, "u1");
    addChat(*m_store, "u2");
    MessageEntry sms = makeFile("f-sms", "u1", "u1", 100);
    sms.activity.provider = ActivityProvider::SMS;
    sms.mmsId = QStringLiteral("mms-77");
    sms.smsNumber = QStringLiteral("+15550100");
    sms.fileState = FileState{FileDelivery::Downloaded, FileStateFlag::Imported};
    sms.fileName = QStringLiteral("it's'); DROP TABLE fileAlt; --.png");
    m_store->messages->addFile(sms, false);
    const MessageEntry mine = makeFile("f-mine", "u2", userId, 200);
    MessageEntry system = makeFile("f-sys", "u2", QString(), 300);
    system.activity.state = ActivityStateFlag::Incoming | ActivityStateFlag::System;
    m_store->messages->addFiles({mine, system});
    StoreFixture::drain();

    QVERIFY(m_store->messages->fileExists("f-sms"));
    QVERIFY(!m_store->messages->fileExists("f-none"));
    const QList<MessageEntry> one = m_store->messages->files("u1");
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.first(), sms);
    QCOMPARE(one.first().mmsId, sms.mmsId);
    QCOMPARE(one.first().smsNumber, sms.smsNumber);
    QCOMPARE(m_store->column("SELECT smsNumber FROM fileAlt WHERE id = 'f-sms';"), QStringList{"mms-77"});
    QCOMPARE(m_store->column("SELECT smsNumber2 FROM fileAlt WHERE id = 'f-sms';"), QStringList{"+15550100"});
    QCOMPARE(m_store->column("SELECT count(*) FROM fileAlt WHERE path IS NULL;"), QStringList{"3"});

    const auto all = byId(m_store->messages->files(QString()));
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.value("f-mine"), mine);
    QCOMPARE(all.value("f-sys"), system);
    // A file already stored is not stored twice.
    m_store->messages->addFile(sms, true);
    QCOMPARE(m_store->column("SELECT count(*) FROM fileAlt;"), QStringList{"3"});
}

void tst_MessageStoreFiles::fileUpdatesAndMoves()
{
    addChat(*m_store, "u1");
    addChat(*m_store, "u2");
    m_store->messages->addFile(makeFile("tmp-1", "u1", userId, 10), false);
    m_store->messages->addFile(makeFile("f-2", "u1", "u1", 20), false);
    m_store->messages->updateFileId("tmp-1", "f-1");
    m_store->messages->updateFileTimestamp("f-1", 11);
    m_store->messages->updateFileDelivery("f-1", MessageDelivery::Seen);
    m_store->messages->updateFileState("f-1", FileState{FileDelivery::UploadProgress, FileStateFlag::Deleted});
    m_store->messages->updateFilePath("f-1", "/tmp/x");
    m_store->messages->updateFileChatId("f-2", "u2");
    // Another file's id is refused: the file keeps its own.
    m_store->messages->updateFileId("f-2", "f-1");
    StoreFixture::drain();

    QVERIFY(!m_store->messages->fileExists("tmp-1"));
    const QList<MessageEntry> first = m_store->messages->files("u1");
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first().id, QStringLiteral("f-1"));
    QCOMPARE(first.first().timestamp, qint64(11));
    QCOMPARE(first.first().delivery, MessageDelivery::Seen);
    QCOMPARE(first.first().fileState, (FileState{FileDelivery::UploadProgress, FileStateFlag::Deleted}));
    QCOMPARE(m_store->column("SELECT path FROM fileAlt WHERE id = 'f-1';"), QStringList{"/tmp/x"});
    const QList<MessageEntry> moved = m_store->messages->files("u2");
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().id, QStringLiteral("f-2"));
    QCOMPARE(moved.first().chatName, QStringLiteral("Chat u2"));
}

void tst_MessageStoreFiles::chatFilesLocallyDeleted()
{
    addChat(*m_store, "u1");
    addChat(*m_store, "u2");
    MessageEntry downloaded = makeFile("f-1", "u1", "u1", 10);
    downloaded.fileState = FileState{FileDelivery::Downloaded, FileStateFlag::Imported};
    m_store->messages->addFiles({downloaded, makeFile("f-2", "u1", userId, 20), makeFile("f-3", "u2", "u2", 30)});
    m_store->messages->updateFilePath("f-1", "/home/me/plan.pdf");
    m_store->messages->setChatFilesLocallyDeleted("u1");
    StoreFixture::drain();

    for (const MessageEntry &entry : m_store->messages->files("u1"))
        QCOMPARE(entry.fileState, (FileState{FileDelivery::None, FileStateFlag::Deleted}));
    QCOMPARE(m_store->column("SELECT count(*) FROM fileAlt WHERE chatId = 'u1' AND path IS NULL;"),
             QStringList{"2"});
    QCOMPARE(m_store->messages->files("u2").first().fileState, (FileState{FileDelivery::Uploaded, {}}));
}

void tst_MessageStoreFiles::chatFilesDelivery()
{
    addChat(*m_store, "u1");
    addChat(*m_store, "u2");
    m_store->messages->addFiles({makeFile("in-old", "u1", "u1", 10), makeFile("in-new", "u1", "u1", 30),
                                 makeFile("mine", "u1", userId, 10), makeFile("other", "u2", "u2", 10)});
    m_store->messages->updateChatFilesDelivery("u1", MessageDelivery::Seen, true, 20);
    StoreFixture::drain();
    auto files = byId(m_store->messages->files(QString()));
    QCOMPARE(files.value("in-old").delivery, MessageDelivery::Seen);
    QCOMPARE(files.value("in-new").delivery, MessageDelivery::Delivered);
    QCOMPARE(files.value("mine").delivery, MessageDelivery::Delivered);
    QCOMPARE(files.value("other").delivery, MessageDelivery::Delivered);

    m_store->messages->updateChatFilesDelivery("u1", MessageDelivery::Saved, false, 0);
    StoreFixture::drain();
    files = byId(m_store->messages->files(QString()));
    QCOMPARE(files.value("mine").delivery, MessageDelivery::Saved);
    QCOMPARE(files.value("in-new").delivery, MessageDelivery::Delivered);
}

void tst_MessageStoreFiles::removals()
{
    addChat(*m_store, "u1");
    addChat(*m_store, "u2");
    m_store->messages->addFiles({makeFile("a", "u1", "u1", 10), makeFile("b", "u1", "u1", 20),
                                 makeFile("c", "u2", "u2", 30), makeFile("d", "u2", "u2", 40)});
    m_store->messages->removeFilesOlder(20);
    m_store->messages->removeFile("d");
    StoreFixture::drain();
    QCOMPARE(byId(m_store->messages->files(QString())).keys().size(), 2);
    QVERIFY(m_store->messages->fileExists("b"));
    QVERIFY(m_store->messages->fileExists("c"));
    m_store->messages->removeChatFiles("u1");
    StoreFixture::drain();
    QVERIFY(!m_store->messages->fileExists("b"));
    QVERIFY(m_store->messages->fileExists("c"));
}

VESTO_TEST_GUILESS_MAIN(tst_MessageStoreFiles)

#include "tst_messagestorefiles.moc"
