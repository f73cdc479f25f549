// Video rooms for screen sharing against the test PBX: the room asked for a
// party, each answer status, the room announced later by the PBX's event,
// and deleting rooms.

#include "sessionfixture.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

std::string roomAnswer(const std::string &status, const std::string &roomId = "room-1")
{
    return "<GetVideoRoomResponse><roomId>" + roomId + "</roomId><status>" + status + "</status></GetVideoRoomResponse>";
}

} // namespace

class TestSessionVideoRooms : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roomForAParty();
    void answerStatus_data();
    void answerStatus();
    void partiesWithoutRooms();
    void roomAnnouncedByTheEvent();
    void deletingRooms();
    void roomOnTheScreenSharingServer();

private:
    bool start();

    std::unique_ptr<MessageRecorder> m_messages;
    QList<ScreenShareWebData> m_rooms;
};

void TestSessionVideoRooms::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    m_rooms.clear();
    scriptPeer();
    m_peer->answer("DeleteVideoRoom", "<DeleteVideoRoomResponse/>");
    createSession();
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::screenSharingRoomCreated, "screenSharingRoomCreated");
    m_log.record(s, &CstaSession::screenSharingRoomCreationFailed, "screenSharingRoomCreationFailed");
    connect(s, &CstaSession::screenSharingRoomCreated, this,
            [this](const PartyId &, const ScreenShareWebData &webData) { m_rooms << webData; });
}

void TestSessionVideoRooms::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

bool TestSessionVideoRooms::start()
{
    if (!loginAndLoad())
        return false;
    m_log.clear();
    return true;
}

// Without a screen-sharing server the room is on the PBX's own address.
void TestSessionVideoRooms::roomForAParty()
{
    m_peer->answer("GetVideoRoom", roomAnswer("Success"));
    QVERIFY(start());
    m_session->createScreenSharing(PartyId(QStringLiteral("u-bob"), PartyType::User));
    const auto asked = waitForRequests("GetVideoRoom", 1, 30000);
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(requestValue(asked[0], QStringLiteral("userId")), QStringLiteral("u-bob"));
    QVERIFY(waitFor("screenSharingRoomCreated", 1, 30000));
    QCOMPARE(m_rooms.size(), 1);
    QCOMPARE(m_rooms[0].pipeline, QStringLiteral("room-1"));
    QCOMPARE(m_rooms[0].url, peerUrl().host + QLatin1Char(':') + QString::number(peerUrl().port));
    QVERIFY(!m_rooms[0].gatewayAddress && !m_rooms[0].gatewayToken);
    const ScreenShare pending = m_session->pendingScreenShare();
    QCOMPARE(pending.party.id, QStringLiteral("u-bob"));
    QCOMPARE(pending.party.type, PartyType::User);
    QCOMPARE(pending.webData, m_rooms[0]);

    // A second room while one is pending: said, and the new one replaces it.
    m_peer->answer("GetVideoRoom", roomAnswer("Success", "room-2"));
    m_session->createScreenSharing(PartyId(QStringLiteral("u-bob"), PartyType::User));
    QVERIFY(m_messages->contains(QStringLiteral("createScreenSharing() other pending for u-bob&User")));
    QVERIFY(waitFor("screenSharingRoomCreated", 2, 30000));
    QCOMPARE(m_session->pendingScreenShare().webData.pipeline, QStringLiteral("room-2"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionVideoRooms::answerStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failed");
    QTest::newRow("already opened") << "AlreadyOpened" << "You already have an opened video room." << true;
    QTest::newRow("no resources") << "NoResources" << "No system resources to create a video room. Try again later."
                                  << true;
    QTest::newRow("not authorised") << "NotAuthorized" << "Unknown error creating video room" << true;
    QTest::newRow("unknown") << "Broken" << "Unknown error creating video room" << true;
    QTest::newRow("in progress") << "InProgress" << "" << false;
}

void TestSessionVideoRooms::answerStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(bool, failed);
    m_peer->answer("GetVideoRoom", roomAnswer(status.toStdString()));
    QVERIFY(start());
    m_session->createScreenSharing(PartyId(QStringLiteral("g-1"), PartyType::ChatGroup));
    const auto asked = waitForRequests("GetVideoRoom", 1, 30000);
    QCOMPARE(requestValue(asked[0], QStringLiteral("groupId")), QStringLiteral("g-1"));
    if (failed) {
        QVERIFY(waitFor("screenSharingRoomCreationFailed", 1, 30000));
        QVERIFY(m_messages->contains(text));
    } else {
        // Nothing now: the event brings the room.
        m_peer->answer("GetVideoRoom", roomAnswer("Success", "room-9"));
        m_session->createScreenSharing(PartyId(QStringLiteral("g-1"), PartyType::ChatGroup));
        QVERIFY(waitFor("screenSharingRoomCreated", 1, 30000));
        QVERIFY(m_messages->lines().filter(QStringLiteral("handleError()")).isEmpty());
    }
    QCOMPARE(countOf(QStringLiteral("screenSharingRoomCreationFailed")), failed ? 1 : 0);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionVideoRooms::partiesWithoutRooms()
{
    QVERIFY(start());
    m_session->createScreenSharing(PartyId(QStringLiteral("c-1"), PartyType::Conference));
    m_session->createScreenSharing(PartyId(QString(), PartyType::User));
    QVERIFY(m_messages->contains(
        QStringLiteral("getVideoRoomImpl: cannot resolve CSTA party type for partyId(c-1&Conference)")));
    QCoreApplication::processEvents();
    QVERIFY(m_peer->receivedWithRoot("GetVideoRoom").empty());
}

// The media gateway's address and token come with the event; the token
// never reaches a log line.
void TestSessionVideoRooms::roomAnnouncedByTheEvent()
{
    QVERIFY(start());
    m_peer->pushEvent("<VideoRoomCreatedEvent><type>user</type><userId>u-bob</userId><videoRoomId>room-7"
                      "</videoRoomId><janusIp>gw.example.test:8989</janusIp><janusToken>gw-secret-42</janusToken>"
                      "</VideoRoomCreatedEvent>");
    QVERIFY(waitFor("screenSharingRoomCreated", 1, 30000));
    QCOMPARE(m_rooms[0].pipeline, QStringLiteral("room-7"));
    QCOMPARE(m_rooms[0].gatewayAddress.value_or(QString()), QStringLiteral("gw.example.test:8989"));
    QCOMPARE(m_rooms[0].gatewayToken.value_or(QString()), QStringLiteral("gw-secret-42"));
    QVERIFY(m_messages->contains(QStringLiteral("notifyVideoRoomCreated: roomId(room-7)")));

    m_peer->pushEvent("<VideoRoomCreatedEvent><type>user</type><userId>u-bob</userId><errCode>UNAUTHORIZED</errCode>"
                      "<errMsg>Not allowed here</errMsg></VideoRoomCreatedEvent>");
    QVERIFY(waitFor("screenSharingRoomCreationFailed", 1, 30000));
    QVERIFY(m_messages->contains(QStringLiteral("Not allowed here")));
    for (const QString &line : m_messages->lines())
        QVERIFY2(!line.contains(QStringLiteral("gw-secret-42")), qPrintable(line));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionVideoRooms::deletingRooms()
{
    m_peer->answer("GetVideoRoom", roomAnswer("Success", "room-3"));
    QVERIFY(start());
    m_session->createScreenSharing(PartyId(QStringLiteral("u-bob"), PartyType::User));
    QVERIFY(waitFor("screenSharingRoomCreated", 1, 30000));

    ScreenShareWebData other;
    other.pipeline = QStringLiteral("room-other");
    m_session->invalidateScreenSharing(other);
    QCOMPARE(m_session->pendingScreenShare().webData.pipeline, QStringLiteral("room-3"));
    m_session->invalidateScreenSharing(m_rooms[0]);
    QVERIFY(m_session->pendingScreenShare().party.id.isEmpty());
    const auto deleted = waitForRequests("DeleteVideoRoom", 2, 30000);
    QCOMPARE(deleted.size(), std::size_t(2));
    QCOMPARE(requestValue(deleted[1], QStringLiteral("roomId")), QStringLiteral("room-3"));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("deleteVideoRoomAsync: roomId(room-3)")), 30000);
}

// The screen-sharing server the PBX names hosts the rooms.
void TestSessionVideoRooms::roomOnTheScreenSharingServer()
{
    m_peer->answer("GetVideoRoom", roomAnswer("Success", "room-5"));
    QVERIFY(start());
    m_log.record(m_session.get(), &CstaSession::screenShareServerChanged, "screenShareServerChanged");
    m_peer->pushEvent("<ScreenSharingServerEvent><url>share.example.test</url><port>9443</port>"
                      "</ScreenSharingServerEvent>");
    QVERIFY(waitFor("screenShareServerChanged", 1, 30000));
    m_session->createScreenSharing(PartyId(QStringLiteral("u-bob"), PartyType::User));
    QVERIFY(waitFor("screenSharingRoomCreated", 1, 30000));
    QCOMPARE(m_rooms[0].url, QStringLiteral("share.example.test:9443"));
}

VESTO_TEST_GUILESS_MAIN(TestSessionVideoRooms)

#include "tst_sessionvideorooms.moc"
