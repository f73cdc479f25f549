// Screen sharing with colleagues against the test PBX: the user's own
// session from start to stop, a colleague's session the user views, the
// refusals, and the sessions the PBX ends.

#include "sessionfixture.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

ScreenShareWebData room(const QString &pipeline)
{
    ScreenShareWebData webData;
    webData.pipeline = pipeline;
    webData.endpoint = QStringLiteral("ep-1");
    return webData;
}

const PartyId Bob(QStringLiteral("u-bob"), PartyType::User);

} // namespace

class TestSessionScreenSharing : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ownSessionFromStartToStop();
    void secondStartIsRefused();
    void colleaguesSessionViewed();
    void refusals();

private:
    bool start();

    std::unique_ptr<MessageRecorder> m_messages;
    BobDirectory m_directory;
    QList<ScreenShare> m_added;
};

void TestSessionScreenSharing::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    m_added.clear();
    scriptPeer();
    m_peer->answer("StartScreenSharing", "<StartScreenSharingResponse><sessionId>s-1</sessionId>"
                                         "</StartScreenSharingResponse>");
    m_peer->answer("StopScreenSharing", "<StopScreenSharingResponse/>");
    m_peer->answer("DeleteVideoRoom", "<DeleteVideoRoomResponse/>");
    m_peer->answer("ScreenSharingJoined", "<ScreenSharingJoinedResponse/>");
    m_peer->answer("ScreenSharingLeft", "<ScreenSharingLeftResponse/>");
    createSession();
    CstaSession *s = m_session.get();
    s->setChatPartyDirectory(&m_directory);
    m_log.record(s, &CstaSession::screenSharingAdded, "screenSharingAdded");
    m_log.record(s, &CstaSession::screenSharingRemoved, "screenSharingRemoved");
    m_log.record(s, &CstaSession::screenSharingChanged, "screenSharingChanged");
    m_log.record(s, &CstaSession::screenSharingStartFailed, "screenSharingStartFailed");
    m_log.record(s, &CstaSession::userScreenSharingUnavailableRequest, "userScreenSharingUnavailableRequest");
    connect(s, &CstaSession::screenSharingAdded, this, [this](const ScreenShare &r) { m_added << r; });
}

void TestSessionScreenSharing::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

bool TestSessionScreenSharing::start()
{
    if (!loginAndLoad())
        return false;
    ApiInfoHandler::instance()->setFeature(ApiFeature::ScreenSharing, true);
    m_log.clear();
    return true;
}

void TestSessionScreenSharing::ownSessionFromStartToStop()
{
    QVERIFY(start());
    m_session->startScreenSharing(Bob, room(QStringLiteral("room-1")));
    const auto started = waitForRequests("StartScreenSharing", 1, 30000);
    QCOMPARE(started.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(started[0].document).contains(QStringLiteral("room-1")), started[0].document.c_str());
    QVERIFY(waitFor("screenSharingAdded", 1, 30000));
    const ScreenShare record = m_added.first();
    QCOMPARE(record.id, QStringLiteral("s-1"));
    QCOMPARE(record.presenterId, QStringLiteral("u-alice"));
    QCOMPARE(record.party.id, QStringLiteral("u-bob"));
    QCOMPARE(record.party.name, QStringLiteral("Bob"));
    QVERIFY(record.running);
    QCOMPARE(record.webData.pipeline, QStringLiteral("room-1"));

    // The colleague's client can no longer share: the bridge is asked to
    // stop.
    m_session->userScreenSharingUnavailable(QStringLiteral("u-bob"));
    QVERIFY(waitFor("userScreenSharingUnavailableRequest(u-bob)"));

    m_session->stopScreenSharing(Bob);
    QVERIFY(waitFor("screenSharingRemoved(s-1)", 1, 30000));
    const auto stopped = m_peer->receivedWithRoot("StopScreenSharing");
    QCOMPARE(stopped.size(), std::size_t(1));
    QCOMPARE(requestValue(stopped[0], QStringLiteral("sessionId")), QStringLiteral("s-1"));
    // The room goes with it; the user presented, so no "left" is sent.
    const auto deleted = waitForRequests("DeleteVideoRoom", 1, 30000);
    QCOMPARE(requestValue(deleted[0], QStringLiteral("roomId")), QStringLiteral("room-1"));
    QVERIFY(m_session->screenShares().isEmpty());
    QVERIFY(m_peer->receivedWithRoot("ScreenSharingLeft").empty());
    QVERIFY(m_log.allOnThread(thread()));
}

// A second start for a party that already shares is refused and its new
// room deleted.
void TestSessionScreenSharing::secondStartIsRefused()
{
    QVERIFY(start());
    m_session->startScreenSharing(Bob, room(QStringLiteral("room-1")));
    QVERIFY(waitFor("screenSharingAdded", 1, 30000));
    m_session->startScreenSharing(Bob, room(QStringLiteral("room-2")));
    QVERIFY(waitFor("screenSharingStartFailed", 1, 30000));
    QVERIFY(m_messages->contains(QStringLiteral("Screen sharing session has been already started")));
    const auto deleted = waitForRequests("DeleteVideoRoom", 1, 30000);
    QCOMPARE(requestValue(deleted[0], QStringLiteral("roomId")), QStringLiteral("room-2"));
    QCOMPARE(m_peer->receivedWithRoot("StartScreenSharing").size(), std::size_t(1));
}

// A colleague presents; the user views and leaves; the PBX ends it while
// the user watches, and is told the user left.
void TestSessionScreenSharing::colleaguesSessionViewed()
{
    QVERIFY(start());
    const std::string event = "<StartScreenSharingEvent><sessionId>s-9</sessionId><presenterId>u-bob</presenterId>"
                              "<webParams><pipelineId>room-9</pipelineId><endpointId>ep-9</endpointId>"
                              "<janusToken>gw-secret-7</janusToken></webParams></StartScreenSharingEvent>";
    m_peer->pushEvent(event);
    QVERIFY(waitFor("screenSharingAdded", 1, 30000));
    ScreenShare record = m_added.first();
    QCOMPARE(record.presenterName, QStringLiteral("Bob"));
    QVERIFY(!record.running);
    QCOMPARE(record.webData.gatewayToken.value_or(QString()), QStringLiteral("gw-secret-7"));
    // The same session again is not added twice.
    m_peer->pushEvent(event);
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("userScreenSharingStartedAsync() session(")), 30000);

    m_session->setScreenSharingRunning(QStringLiteral("s-9"), record.party, true);
    QVERIFY(waitFor("screenSharingChanged"));
    QCOMPARE(requestValue(waitForRequests("ScreenSharingJoined", 1, 30000)[0], QStringLiteral("sessionId")),
             QStringLiteral("s-9"));
    m_session->setScreenSharingRunning(QStringLiteral("s-9"), record.party, true);
    QVERIFY(m_messages->contains(QStringLiteral("setScreenSharingRunning() session(s-9) running is already(1)!")));

    m_peer->pushEvent("<StopScreenSharingEvent><sessionId>s-9</sessionId></StopScreenSharingEvent>");
    QVERIFY(waitFor("screenSharingRemoved(s-9)", 1, 30000));
    QCOMPARE(waitForRequests("ScreenSharingLeft", 1, 30000).size(), std::size_t(1));
    QVERIFY(m_peer->receivedWithRoot("DeleteVideoRoom").empty());
    for (const QString &line : m_messages->lines())
        QVERIFY2(!line.contains(QStringLiteral("gw-secret-7")), qPrintable(line));
    QCOMPARE(countOf(QStringLiteral("screenSharingAdded")), 1);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionScreenSharing::refusals()
{
    QVERIFY(start());
    m_session->startScreenSharing(PartyId(QStringLiteral("c-1"), PartyType::Conference), room(QStringLiteral("r")));
    QVERIFY(m_messages->contains(QStringLiteral("startScreenSharing() unsupported type(Conference)")));
    m_session->startScreenSharing(Bob, room(QString()));
    QVERIFY(m_messages->contains(QStringLiteral("startScreenSharingImpl() chat(u-bob) web data(")));
    m_session->stopScreenSharing(Bob);
    QVERIFY(m_messages->contains(QStringLiteral("stopScreenSharing() no session for id(u-bob&User)!")));
    // A presenter the directory does not know.
    m_peer->pushEvent("<StartScreenSharingEvent><sessionId>s-5</sessionId><presenterId>u-zed</presenterId>"
                      "<webParams><pipelineId>p</pipelineId><endpointId>e</endpointId></webParams>"
                      "</StartScreenSharingEvent>");
    QTRY_VERIFY_WITH_TIMEOUT(
        m_messages->contains(QStringLiteral("userScreenSharingStartedAsync() no presenter with id(u-zed)!")), 30000);
    // Without the PBX's screen-sharing feature nothing is asked.
    ApiInfoHandler::instance()->setFeature(ApiFeature::ScreenSharing, false);
    m_session->startScreenSharing(Bob, room(QStringLiteral("room-1")));
    QCoreApplication::processEvents();
    QVERIFY(m_peer->receivedWithRoot("StartScreenSharing").empty());
    QVERIFY(m_session->screenShares().isEmpty());
}

VESTO_TEST_GUILESS_MAIN(TestSessionScreenSharing)

#include "tst_sessionscreensharing.moc"
