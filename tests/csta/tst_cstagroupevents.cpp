// Chat-group conference events.

#include "csta/events/groupconferenceevents.h"

#include "support/testmain.h"

class TestCstaGroupEvents : public QObject
{
    Q_OBJECT

private slots:
    void conferenceRecord();
    void conferenceNumbersAndFlags_data();
    void conferenceNumbersAndFlags();
    void participants();
    void invitedAndSimple();
};

void TestCstaGroupEvents::conferenceRecord()
{
    ImGroupConferenceChangedEvent event;
    QVERIFY(event.parse("<ImGroupConferenceChanged><groupId>g</groupId><confId>c</confId></ImGroupConferenceChanged>"));
    const ImGroupConference& c = event.params.conference;
    QCOMPARE(event.params.groupId, std::string("g"));
    QCOMPARE(c.confId, std::string("c"));
    QCOMPARE(c.videoRoom.lowBitrate, std::int64_t(100));
    QCOMPARE(c.videoRoom.midBitrate, std::int64_t(500));
    QCOMPARE(c.videoRoom.highBitrate, std::int64_t(1000));
    QCOMPARE(c.videoRoom.error.code, VideoRoomErrorNone);
    QCOMPARE(c.mediaFlags, 0);
    QVERIFY(!ImGroupConferenceChangedEvent().parse("<ImGroupConferenceChanged>"));
    ImGroupConferenceVideoRoomReadyEvent room;
    QVERIFY(room.parse("<ImGroupConferenceVRCreated><videoRoomId>v</videoRoomId><errCode>MEETING_NOT_FOUND</errCode>"
                       "<errMsg>gone</errMsg></ImGroupConferenceVRCreated>"));
    QCOMPARE(room.params.conference.videoRoom.error.code, VideoRoomRoomError);
    QCOMPARE(room.params.conference.videoRoom.error.text, std::string("gone"));
}

void TestCstaGroupEvents::conferenceNumbersAndFlags_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("flags");
    QTest::addColumn<qlonglong>("low");
    QTest::addColumn<qlonglong>("mid");
    QTest::addColumn<qlonglong>("high");
    QTest::newRow("capitals and digits do not set") << QByteArray("<RecordAudio>True</RecordAudio><TranscribeConference>1"
                                                                  "</TranscribeConference>")
                                                    << 0 << 100LL << 500LL << 1000LL;
    QTest::newRow("record and captions") << QByteArray("<RecordAudio>true</RecordAudio><AllowClosedCaptions>true"
                                                       "</AllowClosedCaptions>")
                                         << 5 << 100LL << 500LL << 1000LL;
    QTest::newRow("bitrates") << QByteArray("<lowBitrate>250kb</lowBitrate><midBitrate>x</midBitrate><highBitrate>"
                                            "</highBitrate>")
                              << 0 << 250LL << 0LL << 1000LL;
}

void TestCstaGroupEvents::conferenceNumbersAndFlags()
{
    QFETCH(QByteArray, body);
    QFETCH(int, flags);
    QFETCH(qlonglong, low);
    QFETCH(qlonglong, mid);
    QFETCH(qlonglong, high);
    ImGroupConferenceChangedEvent event;
    QVERIFY(event.parse("<ImGroupConferenceChanged>" + body.toStdString() + "</ImGroupConferenceChanged>"));
    QCOMPARE(event.params.conference.mediaFlags, flags);
    QCOMPARE(qlonglong(event.params.conference.videoRoom.lowBitrate), low);
    QCOMPARE(qlonglong(event.params.conference.videoRoom.midBitrate), mid);
    QCOMPARE(qlonglong(event.params.conference.videoRoom.highBitrate), high);
}

void TestCstaGroupEvents::participants()
{
    ImGroupConfParticipAddedEvent added;
    QVERIFY(added.parse("<ImGroupConfParticipAdded><groupId>g</groupId><participant><id>p1</id><name>A</name>"
                        "<name>B</name><state>connected</state><mute>true</mute><userType>Group</userType>"
                        "</participant></ImGroupConfParticipAdded>"));
    QCOMPARE(added.params.participant.name, std::string("B"));
    QVERIFY(added.params.participant.mute);
    QCOMPARE(added.params.participant.userType, ImRecipGroup);
    ImGroupConfParticipUpdatedEvent two;
    QVERIFY(!two.parse("<ImGroupConfParticipUpdated><participant/><participant/></ImGroupConfParticipUpdated>"));
    ImGroupConfParticipUpdatedEvent none;
    QVERIFY(!none.parse("<ImGroupConfParticipUpdated><groupId>g</groupId></ImGroupConfParticipUpdated>"));
    ImGroupConfParticipantsEvent list;
    QVERIFY(list.parse("<ImGroupConfParticipantsEvent><participants><participant><id>1</id></participant><participant>"
                       "<id>2</id></participant><participant><id>3</id></participant></participants>"
                       "</ImGroupConfParticipantsEvent>"));
    QCOMPARE(int(list.params.participants.size()), 3);
    QCOMPARE(list.params.participants[2].id, std::string("3"));
    ImGroupConfParticipantsEvent empty;
    QVERIFY(empty.parse("<ImGroupConfParticipantsEvent><participants/></ImGroupConfParticipantsEvent>"));
    QVERIFY(empty.params.participants.empty());
}

void TestCstaGroupEvents::invitedAndSimple()
{
    ImGroupInvitedConfParticipEvent invited;
    QVERIFY(invited.parse("<ImGroupConfParticipInvited><participant><number>555</number><state>dialing</state>"
                          "</participant></ImGroupConfParticipInvited>"));
    QCOMPARE(invited.params.participant.state, InvitedDialing);
    QCOMPARE(invited.params.participant.res, InvitedUserNotFound);
    QCOMPARE(str2InvitedConfParticipantRes("ringingTimeout"), InvitedUserNotFound);
    QCOMPARE(str2InvitedConfParticipantRes(""), InvitedNormalDisconnect);
    QCOMPARE(str2InvitedConfParticipantState("disconnected"), InvitedDisconnected);
    ImGroupConfSpeakerEvent speaker;
    QVERIFY(speaker.parse("<ImGroupConfSpeakerChanged><groupId>g</groupId><id></id></ImGroupConfSpeakerChanged>"));
    QVERIFY(speaker.params.id.empty());
    ImGroupConfParticipRemovedEvent removed;
    QVERIFY(removed.parse("<ImGroupConfParticipRemoved><id>p9</id></ImGroupConfParticipRemoved>"));
    QCOMPARE(removed.params.id, std::string("p9"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaGroupEvents)
#include "tst_cstagroupevents.moc"
