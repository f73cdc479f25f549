// The call log against the test PBX: the local store's records first, then
// the PBX's since the call-log timestamp, merged, with their attachments.

#include "sessionfixture.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

// The local store as the session sees it; records what was written.
class MemoryCallLogStore : public CallLogStore
{
public:
    CallLogRecords calls() const override
    {
        QMutexLocker locker(&mutex);
        return stored;
    }
    void addCalls(const CallLogRecords &records) override
    {
        QMutexLocker locker(&mutex);
        for (const CallLogRecord &record : records)
            added.append(record.id);
    }
    void updateCalls(const CallLogRecords &records) override
    {
        QMutexLocker locker(&mutex);
        for (const CallLogRecord &record : records)
            updated.append(record.id);
    }
    void removeCallsOlder(qint64 timestamp) override
    {
        QMutexLocker locker(&mutex);
        removedOlder.append(timestamp);
    }
    void removeCalls(const QStringList &ids) override
    {
        QMutexLocker locker(&mutex);
        removed += ids;
    }

    mutable QMutex mutex;
    CallLogRecords stored;
    QStringList added, updated, removed;
    QList<qint64> removedOlder;
};

CallLogRecord stored(const QString &id, qint64 start, int duration, const QString &number)
{
    CallLogRecord record;
    record.id = id;
    record.startTime = start;
    record.duration = duration;
    record.partyNumber = number;
    record.partyId = number;
    record.globalCallId = QStringLiteral("g-") + id;
    return record;
}

std::string callInfo(const std::string &id, qint64 start, qint64 end, const std::string &number,
                     const std::string &name, const std::string &extra = std::string())
{
    return "<callinfo missed=\"false\" direction=\"Incoming\"><record_id>" + id + "</record_id><connectTimestamp>"
           + std::to_string(start) + "</connectTimestamp><disconnectTimestamp>" + std::to_string(end)
           + "</disconnectTimestamp><callingPartyNo>" + number + "</callingPartyNo><callerName>" + name
           + "</callerName>" + extra + "</callinfo>";
}

} // namespace

class TestSessionCallLog : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void localRecordsThenThePbxs();
    void mailFaxBeforeItsRecordWaits();
    void recordingUpdates();
    void pruning_data();
    void pruning();
    void timeoutEndsTheTransfer();

private:
    std::unique_ptr<MessageRecorder> m_messages;
    MemoryCallLogStore m_store;
};

void TestSessionCallLog::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    createSession();
    {
        QMutexLocker locker(&m_store.mutex);
        m_store.added.clear();
        m_store.updated.clear();
        m_store.removed.clear();
        m_store.removedOlder.clear();
    }
    m_store.stored = {stored("r1", 1000, 20, "305"), stored("r0", 500, 10, "306")};
    m_session->setCallLogStore(&m_store);
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::callLogsChanged, "callLogsChanged");
    m_log.record(s, &CstaSession::callLogsAdded, "callLogsAdded");
    m_log.record(s, &CstaSession::callLogChanged, "callLogChanged");
    m_log.record(s, &CstaSession::callLogsSynchronized, "callLogsSynchronized");
    m_log.record(s, &CstaSession::callLogOlderThanRemoved, "olderRemoved");
}

void TestSessionCallLog::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(4000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

void TestSessionCallLog::localRecordsThenThePbxs()
{
    QVERIFY(loginAndLoad());
    QVERIFY(m_log.entries.contains("callLogsChanged(true)"));
    QCOMPARE(m_session->callLog().size(), 2);
    // Asked from just past the end of the newest local record.
    const auto requests = waitForRequests("iq");
    QCOMPARE(requests.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(requests.front().document).contains(QStringLiteral("timestamp=\"1021\"")),
             requests.front().document.c_str());

    // A batch with a new record, then one that repeats it unchanged, adds
    // another and renames it.
    m_peer->pushEvent("<callloginfo>" + callInfo("r2", 2000, 2030, "307", "Carol")
                      + callInfo("r2", 2000, 2030, "307", "Carol") + "</callloginfo>");
    QVERIFY(waitFor("callLogsAdded"));
    m_log.clear();
    m_peer->pushEvent("<callloginfo>" + callInfo("r2", 2000, 2030, "307", "Carol")
                      + callInfo("r3", 3000, 3005, "308", "Dan") + callInfo("r2", 2000, 2030, "307", "Caroline")
                      + "</callloginfo>");
    QVERIFY(waitFor("callLogChanged"));
    QTRY_VERIFY(m_messages->contains("callLogAsync() duplicated record(r2). Ignore!"));
    QCOMPARE(m_log.only({"callLogsAdded", "callLogChanged"}).size(), 2);
    const CallLogRecords log = m_session->callLog();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log.at(2).partyName, QStringLiteral("Caroline"));
    QCOMPARE(log.at(3).id, QStringLiteral("r3"));
    {
        QMutexLocker locker(&m_store.mutex);
        QVERIFY(m_store.added.contains("r3"));
        QCOMPARE(m_store.updated, QStringList {"r2"});
    }
    m_peer->pushEvent("<CallLogUpToDateEvent/>");
    QVERIFY(waitFor("callLogsSynchronized(true)"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionCallLog::mailFaxBeforeItsRecordWaits()
{
    QVERIFY(loginAndLoad());
    for (const char *mail : {"m-first", "m-second"})
        m_peer->pushEvent(std::string("<callloggmupdate><gcid>g-9</gcid><legTo>2</legTo><gmId>") + mail
                          + "</gmId><gmType>voicemail</gmType></callloggmupdate>");
    QTRY_COMPARE(m_messages->count("to pending"), 2);
    m_peer->pushEvent("<callloginfo>" + callInfo("r9", 4000, 4010, "309", "Eve", "<gcid>g-9</gcid><legTo>2</legTo>")
                      + "</callloginfo>");
    QVERIFY(waitFor("callLogsAdded"));
    const CallLogRecords log = m_session->callLog();
    QCOMPARE(log.last().mailFaxGlobalId, QStringLiteral("m-second"));
    QVERIFY(m_messages->contains("callLogAsync() restore pending mailFax state(m-second"));
}

void TestSessionCallLog::recordingUpdates()
{
    QVERIFY(loginAndLoad());
    m_peer->pushEvent("<calllogcrupdate><gcid>g-r1</gcid><legFrom>0</legFrom><legTo>0</legTo><crid>77</crid>"
                      "<crVoiceRecording>true</crVoiceRecording></calllogcrupdate>");
    QVERIFY(waitFor("callLogChanged"));
    QCOMPARE(m_session->callLog().first().recordingId, qint64(77));
    QCOMPARE(m_session->callLog().first().recordingFlags, int(CallLogRecord::VoiceRecording));
    m_peer->pushEvent("<calllogcrupdate><gcid>g-unknown</gcid><crid>78</crid></calllogcrupdate>");
    QTRY_VERIFY(m_messages->contains("callLogRecordingUpdatedAsync() can't find record: gcid(g-unknown)"));
    QCOMPARE(m_log.entries.count("callLogChanged"), 1);
}

void TestSessionCallLog::pruning_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("a record starting at the limit stays") << qint64(1000) << false << QStringList {"r1"};
    QTest::newRow("reset drops all and asks again") << qint64(700) << true << QStringList {};
}

void TestSessionCallLog::pruning()
{
    QFETCH(qint64, from);
    QFETCH(bool, reset);
    QFETCH(QStringList, left);
    QVERIFY(loginAndLoad());
    QCOMPARE(waitForRequests("iq").size(), std::size_t(1));
    m_log.clear();
    m_session->removeCallLogOlderThan(from, reset);
    QStringList ids;
    for (const CallLogRecord &record : m_session->callLog())
        ids.append(record.id);
    QCOMPARE(ids, left);
    QMutexLocker locker(&m_store.mutex);
    if (reset) {
        QCOMPARE(m_store.removed, (QStringList {"r1", "r0"}));
        QVERIFY(m_log.entries.contains("callLogsChanged(true)"));
        const auto requests = waitForRequests("iq", 2);
        QCOMPARE(requests.size(), std::size_t(2));
        QVERIFY(QString::fromStdString(requests.back().document).contains(QStringLiteral("timestamp=\"700\"")));
    } else {
        QCOMPARE(m_store.removedOlder, QList<qint64> {from});
        QVERIFY(m_log.entries.contains(QStringLiteral("olderRemoved(%1)").arg(from)));
    }
}

void TestSessionCallLog::timeoutEndsTheTransfer()
{
    QVERIFY(loginAndLoad());
    m_peer->pushEvent("<CallLogTimeoutEvent/>");
    QVERIFY(waitFor("callLogsSynchronized(true)"));
    QVERIFY(waitFor("errorOccurred(Call log syncronization error)"));
    QCOMPARE(m_session->callLog().size(), 2);
}

VESTO_TEST_GUILESS_MAIN(TestSessionCallLog)
#include "tst_sessioncalllog.moc"
