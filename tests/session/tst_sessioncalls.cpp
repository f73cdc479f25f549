// Calls against the test PBX: the user's requests go out, the PBX's events
// come back and the session's call list follows them.

#include "sessionfixture.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

// Knows one directory user by number; forgets on request.
class DirectoryResolver : public CallPartyResolver
{
public:
    bool resolve(CallInfo &call) const override
    {
        QMutexLocker locker(&mutex);
        if (!known || call.partyNumber != QLatin1String("300"))
            return false;
        if (call.setParty(PartyType::User, QStringLiteral("u-bob")))
            call.partyName = QStringLiteral("Bob");
        return true;
    }

    mutable QMutex mutex;
    bool known = true;
};

} // namespace

class TestSessionCalls : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outgoingCallFromStartToClear();
    void incomingCallIsAnswered();
    void secondCallWaitsForTheHoldOfTheFirst();
    void holdNeedsTheHoldCommand_data();
    void holdNeedsTheHoldCommand();
    void eventsForOthersAreIgnored_data();
    void eventsForOthersAreIgnored();
    void linkDroppedMidCall();
    void removedPartyIsResetOnEveryCall();
    void blockingCallRefusesANewOne();
    void recordingEvents_data();
    void recordingEvents();
    void recordingFlagSetTwice();
    void softphoneKnewTheCallFirst();

private:
    bool connectedCall(const std::string &id, const std::string &other);
    QString stateOf(const QString &id) const;

    std::unique_ptr<MessageRecorder> m_messages;
};

void TestSessionCalls::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    createSession();
    QVERIFY(loginAndLoad());
    QVERIFY(bindDesk());
    m_log.clear();
    m_peer->clearReceived();
}

void TestSessionCalls::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(5000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    ApiInfoHandler::instance()->setFeature(ApiFeature::CallActionSets, false);
    stopPeer();
}

QString TestSessionCalls::stateOf(const QString &id) const
{
    for (const CallInfo &call : m_session->calls())
        if (call.id == id)
            return toString(call.state);
    return QStringLiteral("none");
}

// A connected incoming call from `other`, as the PBX reports it.
bool TestSessionCalls::connectedCall(const std::string &id, const std::string &other)
{
    m_peer->pushEvent(deliveredEvent(id, other, Extension, false));
    m_peer->pushEvent(establishedEvent(id, other, Extension, false));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && stateOf(QString::fromStdString(id)) != QLatin1String("Connected"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return stateOf(QString::fromStdString(id)) == QLatin1String("Connected");
}

void TestSessionCalls::outgoingCallFromStartToClear()
{
    m_peer->answer("MakeCall", makeCallAnswer("c1", "300"));
    m_session->makeCall(QStringLiteral("(300)"));
    const auto make = waitForRequests("MakeCall");
    QCOMPARE(make.size(), std::size_t(1));
    // The number goes out as dialled digits.
    QCOMPARE(requestValue(make.front(), QStringLiteral("calledDirectoryNumber")), QStringLiteral("300"));
    QVERIFY(waitFor("callAdded"));
    QCOMPARE(stateOf("c1"), QStringLiteral("Started"));

    m_peer->pushEvent(deliveredEvent("c1", Extension, "300", true));
    QVERIFY(waitFor("callUpdated"));
    QCOMPARE(stateOf("c1"), QStringLiteral("Waiting"));
    m_peer->pushEvent(establishedEvent("c1", Extension, "300", true));
    QVERIFY(waitFor("callUpdated", 2));
    QCOMPARE(stateOf("c1"), QStringLiteral("Connected"));
    QCOMPARE(m_session->calls().size(), 1);

    m_session->holdCall(QStringLiteral("c1"));
    QCOMPARE(waitForRequests("HoldCall").size(), std::size_t(1));
    m_peer->pushEvent(heldEvent("c1"));
    QVERIFY(waitFor("callStateChanged"));
    QCOMPARE(stateOf("c1"), QStringLiteral("OnHold"));

    m_session->retrieveCall(QStringLiteral("c1"));
    QCOMPARE(waitForRequests("RetrieveCall").size(), std::size_t(1));
    m_peer->pushEvent(retrievedEvent("c1"));
    QVERIFY(waitFor("callStateChanged", 2));
    QCOMPARE(stateOf("c1"), QStringLiteral("Retrieved"));

    m_session->blindTransferCall(QStringLiteral("c1"), QStringLiteral("4 00"));
    const auto transfer = waitForRequests("SingleStepTransferCall");
    QCOMPARE(transfer.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(transfer.front().document).contains(QStringLiteral(">400<")));
    m_peer->pushEvent(clearedEvent("c1", Extension));
    QVERIFY(waitFor("callRemoved(c1)"));
    QVERIFY(m_session->calls().isEmpty());
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionCalls::incomingCallIsAnswered()
{
    m_peer->pushEvent(deliveredEvent("c7", "305", Extension, false));
    QVERIFY(waitFor("callAdded"));
    QCOMPARE(stateOf("c7"), QStringLiteral("Ringing"));
    m_session->answerCall(QStringLiteral("c7"));
    const auto answer = waitForRequests("AnswerCall");
    QCOMPARE(answer.size(), std::size_t(1));
    QCOMPARE(requestValue(answer.front(), QStringLiteral("callID")), QStringLiteral("c7"));
    m_peer->pushEvent(establishedEvent("c7", "305", Extension, false));
    QVERIFY(waitFor("callUpdated"));
    QCOMPARE(stateOf("c7"), QStringLiteral("Connected"));
    m_session->disconnectCall(QStringLiteral("c7"));
    QCOMPARE(waitForRequests("ClearConnection").size(), std::size_t(1));
}

void TestSessionCalls::secondCallWaitsForTheHoldOfTheFirst()
{
    QVERIFY(connectedCall("c1", "305"));
    m_peer->answer("MakeCall", makeCallAnswer("c2", "300"));
    m_session->makeCall(QStringLiteral("300"));
    const auto hold = waitForRequests("HoldCall");
    QCOMPARE(hold.size(), std::size_t(1));
    QCOMPARE(requestValue(hold.front(), QStringLiteral("callID")), QStringLiteral("c1"));
    // Nothing is placed before the PBX reports the first call held.
    QVERIFY(m_peer->receivedWithRoot("MakeCall").empty());
    m_peer->pushEvent(heldEvent("c1"));
    const auto make = waitForRequests("MakeCall");
    QCOMPARE(make.size(), std::size_t(1));
    QCOMPARE(requestValue(make.front(), QStringLiteral("calledDirectoryNumber")), QStringLiteral("300"));
    QTRY_COMPARE(m_session->calls().size(), 2);
    QCOMPARE(stateOf("c1"), QStringLiteral("OnHold"));
    // The pending operation ran once: a second held event places nothing.
    m_peer->pushEvent(heldEvent("c1"));
    QTRY_VERIFY(m_messages->contains("are the same!"));
    QCOMPARE(m_peer->receivedWithRoot("MakeCall").size(), std::size_t(1));
}

void TestSessionCalls::holdNeedsTheHoldCommand_data()
{
    QTest::addColumn<bool>("commandSets");
    QTest::addColumn<bool>("holdSent");
    QTest::newRow("PBX with command sets refuses") << true << false;
    QTest::newRow("older PBX holds regardless") << false << true;
}

void TestSessionCalls::holdNeedsTheHoldCommand()
{
    QFETCH(bool, commandSets);
    QFETCH(bool, holdSent);
    ApiInfoHandler::instance()->setFeature(ApiFeature::CallActionSets, commandSets);
    // Connected, but the PBX offers no Hold on it.
    m_peer->pushEvent(deliveredEvent("c1", "305", Extension, false));
    std::string established = establishedEvent("c1", "305", Extension, false);
    established.replace(established.find("<cmd>Hold</cmd>"), std::string("<cmd>Hold</cmd>").size(), "");
    m_peer->pushEvent(established);
    QTRY_COMPARE(stateOf("c1"), QStringLiteral("Connected"));
    m_session->makeCall(QStringLiteral("300"));
    if (holdSent) {
        QCOMPARE(waitForRequests("HoldCall").size(), std::size_t(1));
    } else {
        QTRY_VERIFY(m_log.entries.contains(
            "errorOccurred(Active call can't be put on hold.\nPlease try again later once it is possible\n"
            "or disconnect it now to proceed)"));
        QVERIFY(m_peer->receivedWithRoot("HoldCall").empty());
    }
    QVERIFY(m_peer->receivedWithRoot("MakeCall").empty());
}

void TestSessionCalls::eventsForOthersAreIgnored_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QString>("warning");
    QTest::newRow("held by another extension") << QByteArray::fromStdString(heldEvent("c1", "999"))
                                               << "callOnHoldAsync() wrong event destination";
    QTest::newRow("held, unknown call") << QByteArray::fromStdString(heldEvent("c9"))
                                        << "changeCallStateImpl(c9) no such call!";
    QTest::newRow("cleared, unknown call") << QByteArray::fromStdString(clearedEvent("c9", "305"))
                                           << "callClearedAsync(c9) no such call!";
}

void TestSessionCalls::eventsForOthersAreIgnored()
{
    QFETCH(QByteArray, event);
    QFETCH(QString, warning);
    QVERIFY(connectedCall("c1", "305"));
    m_log.clear();
    m_peer->pushEvent(event.toStdString());
    QTRY_VERIFY(m_messages->contains(warning));
    QCOMPARE(stateOf("c1"), QStringLiteral("Connected"));
    QVERIFY(m_log.only({"callStateChanged", "callRemoved"}).isEmpty());
}

void TestSessionCalls::linkDroppedMidCall()
{
    QVERIFY(connectedCall("c1", "305"));
    m_peer->dropLink();
    QVERIFY(waitFor("callsChanged(false)"));
    QVERIFY(m_session->calls().isEmpty());
    QVERIFY(waitFor("loggedOut(ConnectionLost)"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionCalls::removedPartyIsResetOnEveryCall()
{
    DirectoryResolver resolver;
    m_session->setCallPartyResolver(&resolver);
    QVERIFY(connectedCall("c1", "300"));
    QVERIFY(connectedCall("c2", "300"));
    for (const CallInfo &call : m_session->calls()) {
        QCOMPARE(call.partyId, QStringLiteral("u-bob"));
        QCOMPARE(call.partyName, QStringLiteral("Bob"));
    }
    {
        QMutexLocker locker(&resolver.mutex);
        resolver.known = false;
    }
    m_log.clear();
    m_session->resetCallParty(QStringLiteral("u-bob"));
    for (const CallInfo &call : m_session->calls()) {
        QCOMPARE(int(call.partyType), int(PartyType::Unknown));
        QCOMPARE(call.partyId, QStringLiteral("300"));
    }
    QCOMPARE(m_log.entries.count("callUpdated"), 2);
    m_session->setCallPartyResolver(nullptr);
}

void TestSessionCalls::blockingCallRefusesANewOne()
{
    // An incoming call still ringing blocks a new call on a single-line phone.
    m_peer->pushEvent(deliveredEvent("c3", "305", Extension, false));
    QVERIFY(waitFor("callAdded"));
    m_session->makeCall(QStringLiteral("300"));
    QTRY_VERIFY(m_log.entries.contains(
        "errorOccurred(All earlier calls must be established\nbefore you can proceed)"));
    QVERIFY(m_peer->receivedWithRoot("MakeCall").empty());
    // A multi-line phone may place it.
    m_peer->answer("MakeCall", makeCallAnswer("c4", "300"));
    m_session->setDeskCallControlMode(DeviceCallControlMode::MultiLine);
    m_session->makeCall(QStringLiteral("300"));
    QCOMPARE(waitForRequests("MakeCall").size(), std::size_t(1));
}

namespace {

std::string recordingEvent(const std::string &callId, int recordingId, const std::string &flags)
{
    return "<RecordingStateEvent><callID>" + callId + "</callID><RecID>" + std::to_string(recordingId) + "</RecID>"
           + flags + "</RecordingStateEvent>";
}

} // namespace

void TestSessionCalls::recordingEvents_data()
{
    QTest::addColumn<int>("recordingId");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<int>("expectedState");
    QTest::addColumn<bool>("emitted");
    // The call starts recording 5 with on-demand available and the user's
    // transcript switched on locally.
    QTest::newRow("same recording keeps the user's transcript")
        << 5 << QByteArray("<RecIsAvailable>true</RecIsAvailable><RecIsActive>true</RecIsActive>")
        << int(CallRecordingStateFlag::OnDemandAvailable | CallRecordingStateFlag::OnDemandActive
               | CallRecordingStateFlag::TranscriptActive)
        << true;
    QTest::newRow("same recording, same state: nothing")
        << 5 << QByteArray("<RecIsAvailable>true</RecIsAvailable>")
        << int(CallRecordingStateFlag::OnDemandAvailable | CallRecordingStateFlag::TranscriptActive) << false;
    QTest::newRow("new recording starts afresh, same bits or not")
        << 6 << QByteArray("<RecIsAvailable>true</RecIsAvailable>") << int(CallRecordingStateFlag::OnDemandAvailable)
        << true;
    QTest::newRow("sentiment history moves to its own bit")
        << 6 << QByteArray("<SentimentHistory>true</SentimentHistory>")
        << int(CallRecordingStateFlag::SentimentsHistory) << true;
}

void TestSessionCalls::recordingEvents()
{
    QFETCH(int, recordingId);
    QFETCH(QByteArray, flags);
    QFETCH(int, expectedState);
    QFETCH(bool, emitted);
    QVERIFY(connectedCall("c1", "305"));
    QSignalSpy changes(m_session.get(), &CstaSession::callRecordingStateChanged);
    m_peer->pushEvent(recordingEvent("c1", 5, "<RecIsAvailable>true</RecIsAvailable>"));
    QVERIFY(changes.wait(30000));
    m_session->setCallRecordingStateFlag(QStringLiteral("c1"), CallRecordingStateFlag::TranscriptActive);
    QCOMPARE(changes.count(), 2);
    changes.clear();
    m_peer->pushEvent(recordingEvent("c1", recordingId, flags.toStdString()));
    if (emitted) {
        QVERIFY(changes.wait(30000));
        QCOMPARE(changes.at(0).at(1).toInt(), recordingId);
    } else {
        QTRY_VERIFY(m_messages->contains("callRecordingStateAsync() id(5) state(0x1)"));
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);
    }
    QCOMPARE(int(m_session->calls().first().recordingState), expectedState);
}

void TestSessionCalls::recordingFlagSetTwice()
{
    QVERIFY(connectedCall("c1", "305"));
    QSignalSpy changes(m_session.get(), &CstaSession::callRecordingStateChanged);
    m_session->setCallRecordingStateFlag(QStringLiteral("c1"), CallRecordingStateFlag::CaptionsEnabled);
    m_session->setCallRecordingStateFlag(QStringLiteral("c1"), CallRecordingStateFlag::CaptionsEnabled);
    QCOMPARE(changes.count(), 1);
    QVERIFY(m_messages->contains("setCallRecordingStateFlag(c1) flag(CaptionsEnabled) is already 1!"));
}

void TestSessionCalls::softphoneKnewTheCallFirst()
{
    // The softphone asked to auto-answer before the PBX delivered the call.
    m_session->autoAnswerCall(QStringLiteral("g-77"));
    m_session->autoAnswerCall(QStringLiteral("g-77"));
    std::string delivered = deliveredEvent("c8", "305", Extension, false);
    delivered.insert(delivered.find("</connection>"), "<globalCallID>g-77</globalCallID>");
    // The request is told from the worker thread: received here, queued.
    QStringList answered;
    const QMetaObject::Connection connection = connect(
        m_session.get(), &CstaSession::answerCallRequested, this, [&answered](const QString &id) { answered << id; });
    m_peer->pushEvent(delivered);
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 30000);
    QCOMPARE(answered.at(0), QStringLiteral("c8"));
    // The entry was taken: a repeated delivery asks nothing more.
    m_peer->pushEvent(delivered);
    QVERIFY(waitFor("callUpdated"));
    QCoreApplication::processEvents();
    disconnect(connection);
    QCOMPARE(answered.size(), 1);
}

VESTO_TEST_GUILESS_MAIN(TestSessionCalls)
#include "tst_sessioncalls.moc"
