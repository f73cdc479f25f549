// Requests on running conferences: joining calls, muting and removing
// participants, and the conference made from the user's calls.

#include "csta/messages/chatgroupconference.h"
#include "csta/messages/conferencecontrol.h"
#include "csta/messages/conferencemanagement.h"
#include "csta/messages/messagelimits.h"

#include "support/testmain.h"

class TestCstaConferenceControl : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
    void management();
    void listing();
    void chatGroupConference();
};

void TestCstaConferenceControl::documents_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto row = [&decl](const char* name, const Request& request, const char* body) {
        QTest::newRow(name) << QByteArray::fromStdString(request.toXml()) << decl + body;
    };
    row("join calls", JoinCallsToConfRequest(L"55", {L"3", L"4"}),
        "<JoinConf><accessId>55</accessId><callId>3</callId><callId>4</callId></JoinConf>");
    row("join without calls", JoinCallsToConfRequest(L"5&5", {}), "<JoinConf><accessId>5&amp;5</accessId></JoinConf>");
    row("remove participant", CancelConfParticipRequest(ParticipantInfo{L"p<1>", L""}),
        "<CancelConfParticip><participId>p&lt;1&gt;</participId><groupId></groupId></CancelConfParticip>");
    MuttingInfo mute;
    mute.mute = true;
    mute.muteType = MuttingInfo::ParticipantId;
    mute.id = L"7";
    row("mute", MuttingConfRequest(mute),
        "<MuttingConf><mute>true</mute><muteOthers>false</muteOthers><muteType>ParticipantId</muteType><id>7</id>"
        "<groupId></groupId></MuttingConf>");
    row("conference from calls", CreateConfFromCallsRequest("", "9", {}, false),
        "<CreateConfFromCalls><ownerId>9</ownerId><group>false</group></CreateConfFromCalls>");
    row("allocate id", AllocConfIdRequest(), "<AllocConfId></AllocConfId>");
    row("register id", RegisterConfIdRequest(L"c&1"), "<RegisterConfId><confId>c&amp;1</confId></RegisterConfId>");
    row("release id", ReleaseConfIdRequest(L"c1"), "<ReleaseConfId><confId>c1</confId></ReleaseConfId>");
    const char* record = "<confId>0</confId><ownerId>0</ownerId><name>unknown</name><accessId>0</accessId>"
                         "<description></description><type>Once</type><startDate>0</startDate><duration>0</duration>"
                         "<waitForOwner>false</waitForOwner><delOnOwnerLeave>true</delOnOwnerLeave><ws>None</ws>"
                         "<wsType>Undefined</wsType>";
    row("create", ConfAddRequest(ConferenceInfo()), (std::string("<CreateConference>") + record + "</CreateConference>").c_str());
    row("update", ConfUpdateRequest(ConferenceInfo()), (std::string("<UpdateConference>") + record + "</UpdateConference>").c_str());
    QTest::newRow("list chunk") << QByteArray::fromStdString(ConfGetListRequest(L"12").toXml(5))
                                << decl + "<GetConfList><ownerId>12</ownerId><iter>5</iter></GetConfList>";
    row("group conference id", AllocChatGroupConfIdRequest("g&1"),
        "<AllocChatGroupConfId><groupId>g&amp;1</groupId></AllocChatGroupConfId>");
    ChatGroupCreateConferenceInfo create("g&1", "a1", "c1");
    create.isAuto = true;
    row("group conference create", CreateChatGroupConferenceRequest(create),
        "<CreateChatGroupConference><groupId>g&amp;1</groupId><confId>c1</confId><accessId>a1</accessId>"
        "<isAuto>true</isAuto></CreateChatGroupConference>");
    ChatGroupJoinConferenceInfo join("g", "a", "c");
    row("group conference join, no numbers", JoinChatGroupConferenceRequest(join),
        "<JoinChatGroupConference><groupId>g</groupId><confId>c</confId><accessId>a</accessId>"
        "<playScript>false</playScript><phoneNumbers></phoneNumbers></JoinChatGroupConference>");
    join.playScript = true;
    join.phoneNumbers = {"200", "3<1"};
    row("group conference join", JoinChatGroupConferenceRequest(join),
        "<JoinChatGroupConference><groupId>g</groupId><confId>c</confId><accessId>a</accessId>"
        "<playScript>true</playScript><phoneNumbers><number>200</number><number>3&lt;1</number></phoneNumbers>"
        "</JoinChatGroupConference>");
    row("group conference participants", GetChatGroupConfParticipRequest(ChatGroupConferenceInfo("g", "", "c")),
        "<GetChatGroupConfParticipants><groupId>g</groupId><confId>c</confId><accessId></accessId>"
        "</GetChatGroupConfParticipants>");
    QTest::newRow("list without iterator") << QByteArray::fromStdString(ConfGetListRequest(L"12").toXml()) << QByteArray();
}

void TestCstaConferenceControl::documents()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaConferenceControl::answers()
{
    QVERIFY(JoinCallsToConfRequest(L"1", {}).parse("<JoinConfResponse/>"));
    QVERIFY(!JoinCallsToConfRequest(L"1", {}).parse("<CSTAErrorCode/>"));
    QVERIFY(MuttingConfRequest(MuttingInfo()).parse("<MuttingConfResponse/>"));
    QVERIFY(!MuttingConfRequest(MuttingInfo()).parse("<JoinConfResponse/>"));

    CancelConfParticipRequest wrong(ParticipantInfo{L"1", L""});
    QVERIFY(wrong.parse("<CancelConfParticipResponse><res>WrongParticipantID</res></CancelConfParticipResponse>"));
    QCOMPARE(wrong.conferenceResponse()->result, ConfCmgr::WrongParticipantID);
    CancelConfParticipRequest bare(ParticipantInfo{L"1", L""});
    QVERIFY(bare.parse("<CancelConfParticipResponse/>"));
    QCOMPARE(bare.conferenceResponse()->result, ConfCmgr::GenericFailure);
    // Neither garbage nor the error answer counts as a removed participant.
    QVERIFY(!CancelConfParticipRequest(ParticipantInfo()).parse("garbage"));
    QVERIFY(!CancelConfParticipRequest(ParticipantInfo()).parse("<CSTAErrorCode><res>Success</res></CSTAErrorCode>"));

    CreateConfFromCallsRequest calls("1", "2", {"3"}, true);
    QVERIFY(calls.getResponse());
    QVERIFY(calls.parse("<CreateConfFromCallsResponse/>"));
}

void TestCstaConferenceControl::management()
{
    AllocConfIdRequest alloc;
    QVERIFY(alloc.parse("<AllocConfIdResponse><res>Success</res><accessId>4711</accessId></AllocConfIdResponse>"));
    QCOMPARE(alloc.allocResponse()->accessId, std::string("4711"));
    QCOMPARE(alloc.allocResponse()->result, ConfCmgr::Success);
    // Neither garbage nor the error answer is an allocated id.
    QVERIFY(!AllocConfIdRequest().parse("not xml"));
    QVERIFY(!AllocConfIdRequest().parse("<CSTAErrorCode><res>Success</res></CSTAErrorCode>"));

    RegisterConfIdRequest registered(L"1");
    QVERIFY(registered.parse("<RegisterConfIdResponse/>"));
    QCOMPARE(registered.conferenceResponse()->result, ConfCmgr::GenericFailure);
    ConfUpdateRequest update{ConferenceInfo()};
    QVERIFY(update.parse("<UpdateConferenceResponse><res>WrongState</res></UpdateConferenceResponse>"));
    QCOMPARE(update.conferenceResponse()->result, ConfCmgr::WrongState);
    ConfAddRequest add{ConferenceInfo()};
    QVERIFY(add.parse("<CreateConferenceResponse><res>Success</res></CreateConferenceResponse>"));
    QCOMPARE(add.conferenceResponse()->result, ConfCmgr::Success);
    QVERIFY(ReleaseConfIdRequest(L"1").parse("<ReleaseConfIdResponse/>"));
    QVERIFY(!ReleaseConfIdRequest(L"1").parse("<CSTAErrorCode/>"));
}

void TestCstaConferenceControl::listing()
{
    ConfGetListRequest list(L"12");
    QVERIFY(list.parse("<GetConfListResponse><res>Success</res><iter>77</iter><conferences totalCount=\"3\" "
                       "lastChunk=\"Y\"><conf><confId>1</confId><owner>17</owner></conf><conf><confId>2</confId>"
                       "</conf></conferences></GetConfListResponse>"));
    const GetConfListResponse* r = list.listResponse();
    QCOMPARE(int(r->conferences.size()), 3);
    QCOMPARE(r->conferences[0].ownerId, std::wstring(L"17"));
    QCOMPARE(r->conferences[2].confId, std::wstring(L"0"));
    QVERIFY(r->lastChunk);
    QCOMPARE(r->iter, std::int64_t(77));

    ConfGetListRequest none(L"12");
    QVERIFY(none.parse("<GetConfListResponse><conferences totalCount=\"0\" lastChunk=\"Yes\"><conf/></conferences>"
                       "</GetConfListResponse>"));
    QVERIFY(none.listResponse()->conferences.empty());
    QVERIFY(!none.listResponse()->lastChunk);

    // An announced count far beyond the records present pads only a little.
    ConfGetListRequest huge(L"12");
    QVERIFY(huge.parse("<GetConfListResponse><conferences totalCount=\"2000000000\"><conf/></conferences>"
                       "</GetConfListResponse>"));
    QCOMPARE(int(huge.listResponse()->conferences.size()), 1 + kMaxPaddedRecords);
    ConfGetListRequest negative(L"12");
    QVERIFY(negative.parse("<GetConfListResponse><conferences totalCount=\"-4\"><conf/></conferences>"
                           "</GetConfListResponse>"));
    QVERIFY(negative.listResponse()->conferences.empty());
    QVERIFY(!ConfGetListRequest(L"12").parse("<CSTAErrorCode><conferences totalCount=\"2\"/></CSTAErrorCode>"));
    QVERIFY(!ConfGetListRequest(L"12").parse(""));
}

void TestCstaConferenceControl::chatGroupConference()
{
    AllocChatGroupConfIdRequest alloc("g7");
    QVERIFY(alloc.parse("<AllocChatGroupConfIdResponse><res>Success</res><accessId>A1</accessId><confId>C1</confId>"
                        "</AllocChatGroupConfIdResponse>"));
    QCOMPARE(alloc.groupResponse()->accessId, std::string("A1"));
    QCOMPARE(alloc.groupResponse()->confId, std::string("C1"));
    QCOMPARE(alloc.groupResponse()->groupId, std::string("g7"));
    QVERIFY(!alloc.groupResponse()->isError);
    AllocChatGroupConfIdRequest partial("g7");
    QVERIFY(partial.parse("<AllocChatGroupConfIdResponse><res>Success</res><accessId>A1</accessId>"
                          "</AllocChatGroupConfIdResponse>"));
    QVERIFY(partial.groupResponse()->isError);

    JoinChatGroupConferenceRequest join(ChatGroupJoinConferenceInfo("g2", "a", "c"));
    QVERIFY(join.parse("<JoinChatGroupConferenceResponse><res>WrongConferenceID</res></JoinChatGroupConferenceResponse>"));
    QCOMPARE(join.groupResponse()->result, ConfCmgr::WrongConferenceID);
    QCOMPARE(join.groupResponse()->groupId, std::string("g2"));

    CreateChatGroupConferenceRequest create(ChatGroupCreateConferenceInfo("g3", "a3", "c3"));
    QVERIFY(!create.parse("<JoinChatGroupConferenceResponse><res>Success</res></JoinChatGroupConferenceResponse>"));
    QVERIFY(!create.parse("<CSTAErrorCode/>"));
    QVERIFY(create.parse("<CreateChatGroupConferenceResponse><res>Success</res></CreateChatGroupConferenceResponse>"));
    QCOMPARE(create.groupResponse()->accessId, std::string("a3"));
    QVERIFY(create.groupResponse()->confId.empty());

    QVERIFY(GetChatGroupConfParticipRequest(ChatGroupConferenceInfo()).parse("<GetChatGroupConfParticipantsResponse/>"));
    QVERIFY(!GetChatGroupConfParticipRequest(ChatGroupConferenceInfo()).parse("x"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaConferenceControl)
#include "tst_cstaconferencecontrol.moc"
