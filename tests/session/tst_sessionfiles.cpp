// Chat files in the session against the test PBX: incoming file events,
// outgoing uploads with the PBX's acknowledgement, the states the user
// interface sets, download readiness, deletions, and running transfers
// when the link is lost.

#include "sessionfixture.h"

#include "data/messagestore/messagedatabasemanager.h"
#include "storage/database/invokeasync.h"

#include "support/testmain.h"

#include <QTemporaryDir>

using namespace SessionTest;

namespace {

// Stands in for the chat file web manager: records what it is told, and on
// which thread.
class ReadyRecorder : public QObject
{
    Q_OBJECT

public slots:
    void downloadReadyChanged(const QString &persistId, bool ready)
    {
        QMutexLocker locker(&mutex);
        calls << QStringLiteral("%1 %2 %3").arg(persistId).arg(ready).arg(QThread::currentThread() == thread());
    }

public:
    QStringList takeCalls()
    {
        QMutexLocker locker(&mutex);
        return calls;
    }

private:
    QMutex mutex;
    QStringList calls;
};

std::string nowText(qint64 offset = 0)
{
    return std::to_string(QDateTime::currentSecsSinceEpoch() + offset);
}

std::string fileEvent(const std::string &persistId, const std::string &name, const std::string &extra = std::string(),
                      const std::string &from = "u-bob", const std::string &to = "u-alice")
{
    return "<message msgId=\"7\" persistId=\"" + persistId + "\" from=\"" + from + "\" name=\"Bob\" toRecipId=\"" + to
           + "\" recipType=\"User\" packetType=\"PTC_FILE\" delivered=\"true\" seen=\"false\"><text timestamp=\""
           + nowText(-60) + "\">" + name + "</text><file contentSize=\"2048\"" + extra + "/></message>";
}

std::string fileAck(const std::string &code, const std::string &msgId, const std::string &persistId,
                    const std::string &time = nowText())
{
    return "<messageAck code=\"" + code + "\" msgId=\"" + msgId + "\" persistId=\"" + persistId
           + "\" from=\"u-alice\" userId=\"u-bob\" ackType=\"User\" packetType=\"PTC_FILE\" timestamp=\"" + time
           + "\"/>";
}

} // namespace

class TestSessionFiles : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void incomingFileIsAddedOnce();
    void outgoingFileTakesItsPermanentId();
    void refusedUploads_data();
    void refusedUploads();
    void statesFromTheUserInterface();
    void downloadReadyAndDeletions();
    void linkLossCancelsRunningTransfers();
    void fileSizeLimitFromThePbx();

private:
    bool start();
    MessageEntry entry(const QString &id) const;
    // Starts an upload of a small local file to Bob.
    void upload(const QString &tempId);

    std::unique_ptr<MessageRecorder> m_messages;
    BobDirectory m_directory;
    QTemporaryDir m_dir;
    MessageEntries m_added;
    QList<QVariantList> m_uploadReady;
};

void TestSessionFiles::initTestCase()
{
    registerMessageTypes();
    QVERIFY(m_dir.isValid());
}

void TestSessionFiles::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    m_added.clear();
    m_uploadReady.clear();
    scriptPeer();
    m_peer->answer("getImHistoryChunks", std::string());
    createSession();
    CstaSession *s = m_session.get();
    s->setChatPartyDirectory(&m_directory);
    connect(s, &CstaSession::messageAdded, this, [this](const MessageEntry &e) { m_added << e; });
    connect(s, &CstaSession::fileUploadReady, this,
            [this](const QString &oldId, const QString &id, const PartyId &party, const QString &docName,
                   const ActivityProvider &provider, const QString &mmsId) {
                m_uploadReady << QVariantList {oldId, id, party.id, int(party.type), docName, int(provider), mmsId};
            });
    m_log.record(s, &CstaSession::messageAdded, "messageAdded");
    m_log.record(s, &CstaSession::messageDeleted, "messageDeleted");
    m_log.record(s, &CstaSession::messageDeliveryChanged, "messageDeliveryChanged");
    m_log.record(s, &CstaSession::fileStateChanged, "fileStateChanged");
    m_log.record(s, &CstaSession::filesStateFlagChanged, "filesStateFlagChanged");
    m_log.record(s, &CstaSession::fileUploadReady, "fileUploadReady");
    m_log.record(s, &CstaSession::fileUploadCanceled, "fileUploadCanceled");
    m_log.record(s, &CstaSession::fileDownloadCanceled, "fileDownloadCanceled");
    m_log.record(s, &CstaSession::fileIdChanged, "fileIdChanged");
    m_log.record(s, &CstaSession::fileTimestampChanged, "fileTimestampChanged");
    m_log.record(s, &CstaSession::fileDeleted, "fileDeleted");
    m_log.record(s, &CstaSession::filesDeleted, "filesDeleted");
    m_log.record(s, &CstaSession::maxFileSizeChanged, "maxFileSizeChanged");
}

void TestSessionFiles::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    if (m_session && m_session->database() && m_session->messageDatabaseManager()->isReady()) {
        // Every test starts with an empty store.
        MessageDatabaseManager *store = m_session->messageDatabaseManager();
        store->removeChatFiles(QStringLiteral("u-bob"));
        store->removeChat(QStringLiteral("u-bob"));
    }
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

bool TestSessionFiles::start()
{
    if (!loginAndLoad())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000 && !m_session->messagesReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_log.clear();
    return m_session->messagesReady();
}

MessageEntry TestSessionFiles::entry(const QString &id) const
{
    for (const MessageEntry &e : m_session->messages())
        if (e.id == id)
            return e;
    return MessageEntry();
}

void TestSessionFiles::upload(const QString &tempId)
{
    QFile file(m_dir.filePath(QStringLiteral("plan.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(1500, 'x')), qint64(1500));
    file.close();
    m_session->pendingUploadFile(tempId, PartyId(QStringLiteral("u-bob"), PartyType::User), file.fileName(),
                                 ActivityProvider::None, QString());
}

// A file event is an incoming file entry, stored; the same file met again
// (a history answer) is not added twice.
void TestSessionFiles::incomingFileIsAddedOnce()
{
    QVERIFY(start());
    m_peer->pushEvent(fileEvent("f-1", "report &lt;1&gt;.pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 1, 30000);
    const MessageEntry file = m_added.first();
    QCOMPARE(file.id, QStringLiteral("f-1"));
    QCOMPARE(file.activity.type, ActivityType::File);
    QCOMPARE(file.activity.state, ActivityStateFlags(ActivityStateFlag::Incoming));
    QCOMPARE(file.fileName, QStringLiteral("report <1>.pdf"));
    QCOMPARE(file.fileSize, qint64(2048));
    QCOMPARE(file.fileState, (FileState {FileDelivery::Uploaded, {}}));
    QCOMPARE(file.delivery, MessageDelivery::Delivered);
    QCOMPARE(file.chatId, QStringLiteral("u-bob"));
    QCOMPARE(file.senderName, QStringLiteral("Bob"));

    // The row is written after the announcement.
    QTRY_VERIFY_WITH_TIMEOUT(m_session->messageDatabaseManager()->fileExists(QStringLiteral("f-1")), 30000);
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    const MessageEntries stored = m_session->messageDatabaseManager()->files(QStringLiteral("u-bob"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first(), file);

    m_peer->pushEvent(fileEvent("f-1", "report.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("fileAsyncImpl() file(f-1) is already in DB")),
                             30000);
    // A file the PBX reports deleted comes with the flag.
    m_peer->pushEvent(fileEvent("f-2", "old.txt", " deleted=\"true\""));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 2, 30000);
    QVERIFY(m_added.last().fileState.flags.testFlag(FileStateFlag::Deleted));
    QCOMPARE(m_session->messages().size(), 2);
    QVERIFY(m_log.allOnThread(thread()));
}

// The acknowledgement gives the uploading file its permanent id everywhere
// and tells the chat file service the upload is ready.
void TestSessionFiles::outgoingFileTakesItsPermanentId()
{
    QVERIFY(start());
    upload(QStringLiteral("tmp-1"));
    QCOMPARE(m_added.size(), 1);
    MessageEntry file = m_added.first();
    QCOMPARE(file.id, QStringLiteral("tmp-1"));
    QCOMPARE(file.activity, CstaSession::OUTGOING_FILE_ACTIVITY);
    QCOMPARE(file.delivery, MessageDelivery::Accepted);
    QCOMPARE(file.fileState.delivery, FileDelivery::UploadRequest);
    QCOMPARE(file.fileName, QStringLiteral("plan.pdf"));
    QCOMPARE(file.fileSize, qint64(1500));
    QCOMPARE(file.chatName, QStringLiteral("Bob"));
    QCOMPARE(file.senderId, QStringLiteral("u-alice"));

    m_peer->pushEvent(fileAck("IMS_DELIVERED", "tmp-1", "f-7", "1700000000"));
    QVERIFY(waitFor("fileUploadReady", 1, 30000));
    QCOMPARE(m_log.only({"fileIdChanged", "messageDeliveryChanged", "fileTimestampChanged", "fileUploadReady"}),
             QStringList({"fileIdChanged(tmp-1, f-7)", "messageDeliveryChanged(f-7, 2)",
                          "fileTimestampChanged(f-7, 1700000000)", "fileUploadReady(tmp-1, f-7, plan.pdf, 0, )"}));
    QCOMPARE(m_uploadReady.size(), 1);
    QCOMPARE(m_uploadReady.first().at(2).toString(), QStringLiteral("u-bob"));
    QCOMPARE(m_uploadReady.first().at(3).toInt(), int(PartyType::User));
    QVERIFY(entry(QStringLiteral("tmp-1")).id.isEmpty());
    QCOMPARE(entry(QStringLiteral("f-7")).timestamp, qint64(1700000000));
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    MessageDatabaseManager *store = m_session->messageDatabaseManager();
    QVERIFY(!store->fileExists(QStringLiteral("tmp-1")));
    const MessageEntries stored = store->files(QStringLiteral("u-bob"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().id, QStringLiteral("f-7"));
    QCOMPARE(stored.first().delivery, MessageDelivery::Delivered);
    QCOMPARE(stored.first().timestamp, qint64(1700000000));

    // Later acknowledgements change the delivery only.
    m_peer->pushEvent(fileAck("IMS_SEEN", "tmp-1", "f-7"));
    QTRY_COMPARE_WITH_TIMEOUT(entry(QStringLiteral("f-7")).delivery, MessageDelivery::Seen, 30000);
    m_peer->pushEvent(fileAck("IMS_DELIVERED", "tmp-9", "f-9"));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("fileUploadedAckAsync() no pending file(tmp-9)!")),
                             30000);
    QCOMPARE(countOf(QStringLiteral("fileUploadReady")), 1);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionFiles::refusedUploads_data()
{
    QTest::addColumn<PartyType>("type");
    QTest::addColumn<ActivityProvider>("provider");
    QTest::newRow("chat group by SMS") << PartyType::ChatGroup << ActivityProvider::SMS;
    QTest::newRow("conference") << PartyType::Conference << ActivityProvider::None;
    QTest::newRow("buddy group") << PartyType::BuddyGroup << ActivityProvider::None;
    QTest::newRow("unknown provider") << PartyType::User << ActivityProvider(7);
}

void TestSessionFiles::refusedUploads()
{
    QFETCH(PartyType, type);
    QFETCH(ActivityProvider, provider);
    QVERIFY(start());
    m_session->pendingUploadFile(QStringLiteral("tmp-x"), PartyId(QStringLiteral("p1"), type),
                                 m_dir.filePath(QStringLiteral("none")), provider, QString());
    QVERIFY(m_messages->contains(
        QStringLiteral("pendingUploadFile() cannot resolve recipient type for id(p1) chatType(%1)")
            .arg(partyTypeName(type))));
    QVERIFY(m_added.isEmpty());
    QVERIFY(m_session->messages().isEmpty());
}

void TestSessionFiles::statesFromTheUserInterface()
{
    QVERIFY(start());
    m_peer->pushEvent(fileEvent("f-1", "a.pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 1, 30000);

    // Only a downloaded file can be imported.
    m_session->setFileImported(QStringLiteral("f-1"));
    QVERIFY(m_messages->contains(QStringLiteral("setFileImported() skip id(f-1) with status(2 Delivered)")));
    QCOMPARE(countOf(QStringLiteral("fileStateChanged")), 0);
    m_session->changeFileDelivery(QStringLiteral("f-1"), FileDelivery::Downloaded);
    m_session->setFileImported(QStringLiteral("f-1"));
    QCOMPARE(entry(QStringLiteral("f-1")).fileState, (FileState {FileDelivery::Downloaded, FileStateFlag::Imported}));
    QCOMPARE(countOf(QStringLiteral("fileStateChanged(f-1)")), 2);

    m_session->fileRemoved({QStringLiteral("f-1"), QStringLiteral("nope")});
    QVERIFY(entry(QStringLiteral("f-1")).fileState.flags.testFlag(FileStateFlag::Deleted));
    QVERIFY(m_messages->contains(QStringLiteral("fileRemoved() no file with id(nope)!")));
    m_session->fileRemoved({QStringLiteral("f-1")});
    QVERIFY(m_messages->contains(QStringLiteral("fileRemoved() file with id(f-1) already deleted!")));
    QCOMPARE(countOf(QStringLiteral("fileStateChanged(f-1)")), 3);
    m_session->changeFileStateFlag(QStringLiteral("f-1"), FileStateFlag::Deleted, false);
    QCOMPARE(entry(QStringLiteral("f-1")).fileState, (FileState {FileDelivery::Downloaded, FileStateFlag::Imported}));

    // Deleting a chat's files here marks them all; a chat without files
    // still says so, with no ids.
    QStringList flagged;
    connect(m_session.get(), &CstaSession::filesStateFlagChanged, this,
            [&flagged](const QStringList &ids, FileStateFlag, bool) { flagged << ids.join(QLatin1Char(',')); });
    m_session->deleteLocalFiles(QStringLiteral("u-bob"));
    m_session->deleteLocalFiles(QStringLiteral("u-nobody"));
    QCOMPARE(flagged, QStringList({"f-1", ""}));
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    QCOMPARE(m_session->messageDatabaseManager()->files(QStringLiteral("u-bob")).first().fileState,
             (FileState {FileDelivery::None, FileStateFlag::Deleted}));

    // A cancelled upload takes its file away.
    upload(QStringLiteral("tmp-2"));
    m_session->changeFileDelivery(QStringLiteral("tmp-2"), FileDelivery::UploadCanceled);
    QVERIFY(waitFor("messageDeleted(tmp-2)"));
    QVERIFY(entry(QStringLiteral("tmp-2")).id.isEmpty());
    m_session->changeFileDelivery(QStringLiteral("tmp-2"), FileDelivery::Uploaded);
    QVERIFY(m_messages->contains(QStringLiteral("changeFileDelivery() no file with id(tmp-2)!")));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionFiles::downloadReadyAndDeletions()
{
    ReadyRecorder manager;
    QThread managerThread;
    managerThread.start();
    manager.moveToThread(&managerThread);
    m_session->setChatFileWebManager(&manager);
    QVERIFY(start());

    m_peer->pushEvent("<messageAck code=\"IMS_FILE_DOWNLOAD\" persistId=\"f-1\" status=\"ok\" from=\"u-bob\" "
                      "ackType=\"User\" packetType=\"PTC_FILE\"/>");
    m_peer->pushEvent("<messageAck code=\"IMS_FILE_DELETED\" persistId=\"f-2\" from=\"u-bob\" ackType=\"User\" "
                      "packetType=\"PTC_FILE\"/>");
    m_peer->pushEvent("<messageAck code=\"IMS_FILES_DELETED\" chatId=\"g-1\" chatType=\"Group\" timestamp=\"100\" "
                      "from=\"u-bob\" ackType=\"Group\" packetType=\"PTC_FILE\"/>");
    m_peer->pushEvent("<messageAck code=\"IMS_FILES_DELETED\" chatId=\"\" chatType=\"Group\" timestamp=\"100\" "
                      "from=\"u-bob\" ackType=\"Group\" packetType=\"PTC_FILE\"/>");
    QVERIFY(waitFor("fileDeleted(f-2)", 1, 30000));
    QVERIFY(waitFor("filesDeleted(100)", 1, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("filesDeletedAckAsync() empty party!")), 30000);
    QCOMPARE(countOf(QStringLiteral("filesDeleted")), 1);
    // The manager hears of it on its own thread.
    QTRY_COMPARE_WITH_TIMEOUT(manager.takeCalls(), QStringList({"f-1 1 1"}), 30000);
    managerThread.quit();
    managerThread.wait();
    manager.moveToThread(thread());
    QVERIFY(m_log.allOnThread(thread()));
}

// A lost link ends what runs: the upload goes, the download returns to
// "uploaded" and both transfers are cancelled.
void TestSessionFiles::linkLossCancelsRunningTransfers()
{
    QVERIFY(start());
    m_peer->pushEvent(fileEvent("f-d", "big.iso"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 1, 30000);
    m_session->changeFileDelivery(QStringLiteral("f-d"), FileDelivery::DownloadProgress);
    upload(QStringLiteral("tmp-u"));
    m_session->changeFileDelivery(QStringLiteral("tmp-u"), FileDelivery::UploadProgress);
    upload(QStringLiteral("tmp-waiting"));
    m_log.clear();

    m_peer->dropLink();
    QVERIFY(waitFor("loggedOut(ConnectionLost)", 1, 30000));
    QCOMPARE(m_log.only({"messageDeleted", "fileUploadCanceled", "fileDownloadCanceled", "fileStateChanged"}),
             QStringList({"messageDeleted(tmp-u)", "fileUploadCanceled(tmp-u)", "fileDownloadCanceled(f-d)",
                          "fileStateChanged(f-d)"}));
    QCOMPARE(entry(QStringLiteral("f-d")).fileState.delivery, FileDelivery::Uploaded);
    QCOMPARE(entry(QStringLiteral("tmp-waiting")).fileState.delivery, FileDelivery::UploadRequest);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionFiles::fileSizeLimitFromThePbx()
{
    QVERIFY(start());
    m_peer->pushEvent("<FileTransferParamsEvent><maxSize>25</maxSize></FileTransferParamsEvent>");
    QVERIFY(waitFor("maxFileSizeChanged(25)", 1, 30000));
    m_peer->pushEvent("<FileTransferParamsEvent><maxSize>25</maxSize></FileTransferParamsEvent>");
    m_peer->pushEvent("<FileTransferParamsEvent><maxSize>30</maxSize></FileTransferParamsEvent>");
    QVERIFY(waitFor("maxFileSizeChanged(30)", 1, 30000));
    QCOMPARE(countOf(QStringLiteral("maxFileSizeChanged")), 2);
    QCOMPARE(m_session->maxFileSize(), 30);
    // The limit goes with the PBX's data.
    m_peer->dropLink();
    QVERIFY(waitFor("maxFileSizeChanged(0)", 1, 30000));
    QVERIFY(m_log.allOnThread(thread()));
}

VESTO_TEST_GUILESS_MAIN(TestSessionFiles)

#include "tst_sessionfiles.moc"
