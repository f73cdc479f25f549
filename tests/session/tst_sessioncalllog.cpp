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

    void updateCallParty(const QString &oldId, const QString &id, PartyType type, const QString &name) override
    {
        QMutexLocker locker(&mutex);
        partyWrites.append(QStringLiteral("move %1 %2 %3 %4").arg(oldId, id, partyTypeName(type), name));
    }
    void updateCallsPartyName(PartyType type, const QString &partyId, const QString &name) override
    {
        QMutexLocker locker(&mutex);
        partyWrites.append(QStringLiteral("name %1 %2 %3").arg(partyTypeName(type), partyId, name));
    }
    void updateCallsPartyType(const QString &partyId, PartyType type) override
    {
        QMutexLocker locker(&mutex);
        partyWrites.append(QStringLiteral("type %1 %2").arg(partyId, partyTypeName(type)));
    }
    void removeCallsForParty(const QString &partyId) override
    {
        QMutexLocker locker(&mutex);
        partyWrites.append(QStringLiteral("remove %1").arg(partyId));
    }
    void clearCallsCADTemplateID(const QString &templateId) override
    {
        QMutexLocker locker(&mutex);
        clearedTemplates << templateId;
    }
    QStringList clearedTemplates;

    mutable QMutex mutex;
    QStringList partyWrites;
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
    void partyChangesReachEveryRecord();
    void deletedCadTemplateLeavesTheRecords();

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
        m_store.partyWrites.clear();
        m_store.clearedTemplates.clear();
    }
    m_store.stored = {stored("r1", 1000, 20, "305"), stored("r0", 500, 10, "306")};
    m_session->setCallLogStore(&m_store);
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::callLogsChanged, "callLogsChanged");
    m_log.record(s, &CstaSession::callLogsAdded, "callLogsAdded");
    m_log.record(s, &CstaSession::callLogChanged, "callLogChanged");
    m_log.record(s, &CstaSession::callLogsSynchronized, "callLogsSynchronized");
    m_log.record(s, &CstaSession::callLogOlderThanRemoved, "olderRemoved");
    m_log.record(s, &CstaSession::callLogPartyChanged, "partyChanged");
    m_log.record(s, &CstaSession::callLogPartyNameUpdated, "partyNameUpdated");
    m_log.record(s, &CstaSession::callLogPartyTypeUpdated, "partyTypeUpdated");
    m_log.record(s, &CstaSession::callLogPartyDeleted, "partyDeleted");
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

// A party that moves, is renamed, deleted or forgotten changes every record
// that names it, in the list as in the store, and is announced once.
void TestSessionCallLog::partyChangesReachEveryRecord()
{
    auto party = [](CallLogRecord record, const QString &id, PartyType type, const QString &name) {
        record.partyId = id;
        record.partyType = type;
        record.partyName = name;
        return record;
    };
    m_store.stored = {party(stored("r4", 4000, 5, "305"), "u-bob", PartyType::User, "Bob"),
                      party(stored("r3", 3000, 5, "306"), "u-bob", PartyType::User, "Bob"),
                      party(stored("r2", 2000, 5, "400"), "g1", PartyType::ChatGroup, "Team"),
                      stored("r1", 1000, 5, "307"), stored("r0", 500, 5, "307")};
    QVERIFY(loginAndLoad());
    auto parties = [this] {
        QStringList out;
        for (const CallLogRecord &record : m_session->callLog())
            out.append(record.id + "=" + record.partyId + ":" + record.partyName);
        return out;
    };

    // Bob is gone: both his records show the number of the first one.
    m_session->resetCallLogPartyImpl(QStringLiteral("u-bob"));
    // Eve's number is known now: both records of 307 are hers.
    m_session->updateCallLogParty(QStringLiteral("307"), QStringLiteral("u-eve"), PartyType::User,
                                  QStringLiteral("Eve"));
    m_session->updateCallLogPartyNameImpl(PartyId(QStringLiteral("g1"), PartyType::ChatGroup),
                                          QStringLiteral("Team 2"));
    m_session->updateCallLogPartyNameImpl(PartyId(QStringLiteral("nobody"), PartyType::User), QStringLiteral("X"));
    m_session->updateCallLogPartyTypeImpl(QStringLiteral("nobody"), PartyType::User);
    m_session->resetCallLogPartyImpl(QStringLiteral("nobody"));
    QCOMPARE(parties(), (QStringList {"r4=305:305", "r3=305:305", "r2=g1:Team 2", "r1=u-eve:Eve", "r0=u-eve:Eve"}));
    m_session->deleteCallLogPartyImpl(QStringLiteral("g1"));
    m_session->deleteCallLogPartyImpl(QStringLiteral("g1"));
    QCOMPARE(parties(), (QStringList {"r4=305:305", "r3=305:305", "r1=u-eve:Eve", "r0=u-eve:Eve"}));

    QCOMPARE(m_log.only({"partyChanged", "partyNameUpdated", "partyTypeUpdated", "partyDeleted"}),
             (QStringList {"partyChanged(u-bob, 305, 0, 305)", "partyChanged(307, u-eve, 1, Eve)",
                           "partyNameUpdated(g1, Team 2)", "partyDeleted(g1)"}));
    QMutexLocker locker(&m_store.mutex);
    QCOMPARE(m_store.partyWrites, (QStringList {"move u-bob 305 Unknown 305", "move 307 u-eve User Eve",
                                                "name ChatGroup g1 Team 2", "remove g1"}));
}

// A deleted call-attached-data template leaves the stored records; an
// added one changes nothing, a changed one is told.
void TestSessionCallLog::deletedCadTemplateLeavesTheRecords()
{
    QVERIFY(loginAndLoad());
    m_log.record(m_session.get(), &CstaSession::cadTemplateDeleted, "cadTemplateDeleted");
    m_log.record(m_session.get(), &CstaSession::cadTemplateUpdated, "cadTemplateUpdated");
    m_log.record(m_session.get(), &CstaSession::cadValueListDeleted, "cadValueListDeleted");
    m_log.record(m_session.get(), &CstaSession::cadValueListUpdated, "cadValueListUpdated");
    m_log.clear();
    m_peer->pushEvent("<CADTemplateEvent><id>t-1</id><type>added</type></CADTemplateEvent>");
    m_peer->pushEvent("<CADTemplateEvent><id>t-1</id><type>changed</type></CADTemplateEvent>");
    m_peer->pushEvent("<CADValueListEvent><id>v-1</id><type>deleted</type></CADValueListEvent>");
    m_peer->pushEvent("<CADTemplateEvent><id>t-2</id><type>deleted</type></CADTemplateEvent>");
    QVERIFY(waitFor("cadTemplateDeleted(t-2)", 1, 30000));
    QCOMPARE(m_log.entries, QStringList({"cadTemplateUpdated(t-1)", "cadValueListDeleted(v-1)",
                                         "cadTemplateDeleted(t-2)"}));
    QMutexLocker locker(&m_store.mutex);
    QCOMPARE(m_store.clearedTemplates, QStringList({"t-2"}));
    QVERIFY(m_log.allOnThread(thread()));
}

VESTO_TEST_GUILESS_MAIN(TestSessionCallLog)
#include "tst_sessioncalllog.moc"
