// Chat-group lists, changes and conference events; the conference record and
// the conference requests.

#include "csta/events/groupconferenceevents.h"
#include "csta/events/groupevents.h"
#include "csta/events/conferenceendedevent.h"
#include "csta/events/conferenceevents.h"
#include "csta/messages/conferenceinfo.h"
#include "csta/xml/xmldocument.h"
#include "csta/messages/messagelimits.h"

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
    void groupList_data();
    void groupList();
    void groupRecord();
    void memberList();
    void groupChanges();
    void memberChanges();
    void conferenceInfo();
    void conferenceRequests();
    void conferenceEvents();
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

void TestCstaGroupEvents::groupList_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("groups");
    const QByteArray three = "<ImGroup><groupId>a</groupId></ImGroup><ImGroup><groupId>b</groupId></ImGroup>"
                             "<ImGroup><groupId>c</groupId></ImGroup>";
    QTest::newRow("row count below elements") << QByteArray("<ImGroupsEvent rowCount=\"2\" totalCount=\"3\">" + three +
                                                            "</ImGroupsEvent>")
                                              << true << 2;
    QTest::newRow("row count above elements") << QByteArray("<ImGroupsEvent rowCount=\"5\"><ImGroup><groupId>a</groupId>"
                                                            "</ImGroup></ImGroupsEvent>")
                                              << true << 5;
    QTest::newRow("no row count") << QByteArray("<ImGroupsEvent totalCount=\"3\">" + three + "</ImGroupsEvent>") << true << 0;
    QTest::newRow("huge row count is capped") << QByteArray("<ImGroupsEvent rowCount=\"2000000000\">" + three +
                                                            "</ImGroupsEvent>")
                                              << true << 3 + kMaxPaddedRecords;
    // Not delivered as an empty list that would wipe the user's groups.
    QTest::newRow("not xml") << QByteArray("<ImGroupsEvent") << false << 0;
}

void TestCstaGroupEvents::groupList()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, parsed);
    QFETCH(int, groups);
    ImGroupsEvent event;
    QCOMPARE(event.parse(document.toStdString()), parsed);
    QCOMPARE(int(event.params.groups.size()), groups);
    if (groups == 5) {
        QVERIFY(event.params.groups[1].groupId.empty());
        QVERIFY(event.params.groups[1].isPrivate);
        QVERIFY(event.params.groups[1].notify);
        QCOMPARE(event.params.groups[1].conference.videoRoom.midBitrate, std::int64_t(500));
    }
}

void TestCstaGroupEvents::groupRecord()
{
    ImGroupsEvent event;
    QVERIFY(event.parse("<ImGroupsEvent rowCount=\"2\" userId=\"me\"><ImGroup><groupId>g</groupId><private>True</private>"
                        "<groupType>ConfGroup</groupType><RecordAudio>true</RecordAudio><RecordAudio>false</RecordAudio>"
                        "<lowBitrate>abc</lowBitrate><screenSharing><presenterId>p</presenterId><webParams><janusIp>j"
                        "</janusIp></webParams></screenSharing></ImGroup><ImGroup><groupType>confgroup</groupType>"
                        "<screenSharing><sessionId>s</sessionId><presenterNode>4294967296</presenterNode></screenSharing>"
                        "</ImGroup></ImGroupsEvent>"));
    const ImGroupInfo& a = event.params.groups[0];
    QCOMPARE(event.params.userId, std::string("me"));
    QVERIFY(!a.isPrivate);
    QVERIFY(a.isConferenceGroup);
    QCOMPARE(a.conference.mediaFlags, 1);
    QCOMPARE(a.conference.videoRoom.lowBitrate, std::int64_t(0));
    QVERIFY(a.screenSharing.sessionId.empty());
    QVERIFY(a.screenSharing.presenterId.empty());
    const ImGroupInfo& b = event.params.groups[1];
    QVERIFY(!b.isConferenceGroup);
    QCOMPARE(b.screenSharing.sessionId, std::string("s"));
    QCOMPARE(b.screenSharing.webParams.presenterNode, 0);
}

void TestCstaGroupEvents::memberList()
{
    ImGroupUsersEvent event;
    QVERIFY(event.parse("<ImGroupUsersEvent rowCount=\"1\" groupId=\"g\"><userId userName=\"A\" userType=\"Sms\" "
                        "acceptStatus=\"ConfLeft\" kivStatus=\"USER_ACCEPTS_IM\">u1</userId><user>x</user><userId>u2"
                        "</userId><userId>u3</userId></ImGroupUsersEvent>"));
    QCOMPARE(int(event.params.users.size()), 3);
    QCOMPARE(event.params.users[0].userType, ImRecipSms);
    QCOMPARE(event.params.users[0].acceptStatus, ConfLeft);
    QCOMPARE(event.params.users[0].kivStatus, 1u);
    QCOMPARE(event.params.users[1].acceptStatus, ConfAccepted);
    QCOMPARE(event.params.groupId, std::string("g"));
    QVERIFY(!ImGroupUsersEvent().parse("no"));
}

void TestCstaGroupEvents::groupChanges()
{
    ImGroupUpdatedEvent updated;
    QVERIFY(updated.parse("<ImGroupUpdated><groupId>g</groupId><name>N</name></ImGroupUpdated>"));
    QVERIFY(!updated.params.isPrivate);
    QCOMPARE(updated.params.groupNode, 0);
    ImGroupUpdatedEvent conf;
    QVERIFY(conf.parse("<ImGroupUpdated><groupNode>3</groupNode><groupType>ConfGroup</groupType></ImGroupUpdated>"));
    QCOMPARE(conf.params.groupNode, 3);
    QVERIFY(conf.params.isConferenceGroup);
    ImGroupUserRemovedEvent removed;
    QVERIFY(removed.parse("<ImGroupUserRemoved><groupId>g</groupId></ImGroupUserRemoved>"));
    QVERIFY(removed.params.userId.empty());
    QVERIFY(!ImGroupRemovedEvent().parse("x"));
}

void TestCstaGroupEvents::memberChanges()
{
    ImGroupUserUpdatedEvent updated;
    QVERIFY(updated.parse("<ImGroupUserUpdated><userId>u</userId><groupId>g</groupId><userType>Sms</userType>"
                          "</ImGroupUserUpdated>"));
    auto* u = dynamic_cast<const ImGroupUserUpdatedParams*>(updated.paramsPointer());
    QVERIFY(u);
    QCOMPARE(u->groupId, std::string("g"));
    QCOMPARE(u->userType, ImRecipSms);
    QCOMPARE(u->acceptStatus, ConfAccepted);
    ImGroupUserAddedEvent added;
    QVERIFY(added.parse("<ImGroupUserAdded><userId>u</userId><groupId>g</groupId><buddy>true</buddy><lowBitrate>250"
                        "</lowBitrate><screenSharing><presenterId>p</presenterId><webParams><janusToken>t</janusToken>"
                        "</webParams></screenSharing></ImGroupUserAdded>"));
    auto* a = dynamic_cast<const ImGroupUserAddedParams*>(added.paramsPointer());
    QVERIFY(a);
    QCOMPARE(a->group.groupId, std::string("g"));
    QVERIFY(!a->group.buddy);
    QVERIFY(!a->group.isPrivate);
    QCOMPARE(a->group.conference.videoRoom.lowBitrate, std::int64_t(250));
    QCOMPARE(a->group.conference.videoRoom.highBitrate, std::int64_t(1000));
    QVERIFY(a->group.screenSharing.sessionId.empty());
    QCOMPARE(a->group.screenSharing.presenterId, std::string("p"));
    QCOMPARE(a->group.screenSharing.webParams.janusToken, std::string("t"));
    QVERIFY(!ImGroupUserAddedEvent().parse("x"));
}

void TestCstaGroupEvents::conferenceInfo()
{
    QCOMPARE(ConferenceInfo().serialize(),
             std::string("<confId>0</confId><ownerId>0</ownerId><name>unknown</name><accessId>0</accessId><description>"
                         "</description><type>Once</type><startDate>0</startDate><duration>0</duration><waitForOwner>"
                         "false</waitForOwner><delOnOwnerLeave>true</delOnOwnerLeave><ws>None</ws><wsType>Undefined"
                         "</wsType>"));
    ConferenceInfo named;
    named.name = L"A&B";
    named.ownerId = L"o&1";
    named.type = ConferenceInfo::ConfType(9);
    const std::string xml = named.serialize();
    QVERIFY(xml.find("<name>A&amp;B</name>") != std::string::npos);
    QVERIFY(xml.find("<ownerId>o&amp;1</ownerId>") != std::string::npos);
    QVERIFY(xml.find("<type>unknown</type>") != std::string::npos);
    QCOMPARE(ConferenceInfo::toType("unknown"), ConferenceInfo::AdHoc);
    XmlDocument doc("<conf><owner>u1</owner><ownerId>x</ownerId><RecordAudio>true</RecordAudio><AllowClosedCaptions>"
                    "true</AllowClosedCaptions><startDate>9999999999</startDate><duration>30min</duration>"
                    "<type>SchedChatGroup</type><recurType>EveryWeek</recurType><wsType>Seminar</wsType></conf>");
    const ConferenceInfo info = parseConf(doc.root());
    QCOMPARE(info.ownerId, std::wstring(L"u1"));
    QCOMPARE(info.flags, 5u);
    QCOMPARE(info.startDate, 0);
    QCOMPARE(info.duration, 30);
    QCOMPARE(info.type, ConferenceInfo::ScheduledChatGroup);
    QCOMPARE(info.recurringType, ConferenceInfo::EveryWeek);
    QCOMPARE(info.webServiceType, int(ConferenceInfo::Seminar));
    QCOMPARE(toCmgrResult("NotEnoughResorces"), ConfCmgr::NotEnoughResources);
    QCOMPARE(toCmgrResult("NotEnoughResources"), ConfCmgr::GenericFailure);
    QCOMPARE(invitedConfParticipantRes2Str(InvitedUserNotFound), std::string("userNotFound"));
    ConferenceEndedEvent ended;
    QVERIFY(ended.parse("<ConfEndedEvent><confId>c</confId><groupId>g</groupId></ConfEndedEvent>"));
    QCOMPARE(ended.params.groupId, std::string("g"));
}

void TestCstaGroupEvents::conferenceRequests()
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    QCOMPARE(EndConferenceRequest().toXml(), head + "<EndConference/>");
    QCOMPARE(DeleteConferenceRequest("c", "", "g").toXml(),
             head + "<DeleteConference><confId>c</confId><groupId>g</groupId></DeleteConference>");
    EndConferenceRequest end("c");
    QVERIFY(!end.parse("<EndConferenceResponse/>"));
    QVERIFY(end.parse("<EndConferenceResponse><res>WrongState</res></EndConferenceResponse>"));
    QCOMPARE(end.conferenceResponse()->result, ConfCmgr::WrongState);
    JoinConferenceRequest join("123");
    QVERIFY(join.parse("<JoinConferenceResponse><accessId>123</accessId></JoinConferenceResponse>"));
    QCOMPARE(join.joinResponse()->type, ConferenceInfo::AdHoc);
    QVERIFY(!JoinConferenceRequest("1").parse("<Other/>"));
    QCOMPARE(CreateConfFromCallsRequest("oc", "o", {"a", "b"}, false).toXml(),
             head + "<CreateConfFromCalls><ownerCallId>oc</ownerCallId><ownerId>o</ownerId><callId>a</callId><callId>b"
                    "</callId><group>false</group></CreateConfFromCalls>");
    MuttingInfo mute;
    mute.muteType = MuttingInfo::ParticipantId;
    mute.id = L"p<1";
    QCOMPARE(mute.serialize(), std::string("<mute>false</mute><muteOthers>false</muteOthers><muteType>ParticipantId"
                                           "</muteType><id>p&lt;1</id><groupId></groupId>"));
}

void TestCstaGroupEvents::conferenceEvents()
{
    ConfAddedEvent added;
    QVERIFY(added.parse("<ConfAddEvent><conf><confId>12</confId><name>Review</name><type>Recurring</type></conf><conf>"
                        "<confId>13</confId></conf></ConfAddEvent>"));
    QCOMPARE(added.params.confId, std::wstring(L"12"));
    QCOMPARE(added.params.type, ConferenceInfo::Recurring);
    QVERIFY(added.params.delOnOwnerLeave);
    // Nothing made up for an unreadable document or one without a conference.
    QVERIFY(!ConfUpdatedEvent().parse("<ConfUpdEvent/>"));
    QVERIFY(!ConfUpdatedEvent().parse("junk"));
    ConfDeletedEvent deleted;
    QVERIFY(deleted.parse("<ConfDelEvent><confId>12</confId></ConfDelEvent>"));
    QVERIFY(deleted.params.accessId.empty());
    ParticipChangedEvent updated;
    QVERIFY(updated.parse("<ConfUpdParticipEvent><confId>1</confId><name>ConfAddParticipEvent fan</name><mute>true</mute>"
                          "</ConfUpdParticipEvent>"));
    QCOMPARE(updated.params.name, std::string("ConfAddParticipEvent fan"));
    QVERIFY(updated.params.mute);
    ParticipChangedEvent one;
    QVERIFY(one.parse("<ConfAddParticipEvent><mute>1</mute></ConfAddParticipEvent>"));
    QVERIFY(!one.params.mute);
    QVERIFY(!ParticipChangedEvent().parse("<ConfDelEvent/>"));
    // The root element decides, never a participant event's name in a text.
    QVERIFY(!ParticipChangedEvent().parse("<ConfDelEvent><name>ConfAddParticipEvent</name></ConfDelEvent>"));
    ConfAboutToStartEvent soon;
    QVERIFY(soon.parse("<ConfAboutStartEvent><startIn>7x</startIn></ConfAboutStartEvent>"));
    QCOMPARE(soon.params.startIn, 7);
    ConfStartedEvent started;
    QVERIFY(started.parse("<ConfStartedEvent/>"));
    ConfServerInfoEvent server;
    QVERIFY(server.parse("<ConfServerInfoEvent><DID>+49</DID><inviteBody>Join &amp; talk</inviteBody></ConfServerInfoEvent>"));
    QCOMPARE(server.params.inviteBody, std::string("Join & talk"));
    GetConfServerInfoRequest request;
    QCOMPARE(request.toXml(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GetConfServerInfo/>"));
    QVERIFY(request.parse("<GetConfServerInfoResponse><extension>800</extension></GetConfServerInfoResponse>"));
    QCOMPARE(request.serverInfoResponse()->info.extension, std::string("800"));
    QVERIFY(!GetConfServerInfoRequest().parse("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaGroupEvents)
#include "tst_cstagroupevents.moc"
