// Web chat room requests: prepared replies, room users, join, leave,
// transfer and the group's web chat link.

#include "csta/messages/webchatrequests.h"
#include "csta/messages/webchatrooms.h"

#include "support/testmain.h"

class TestCstaWebChat : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
    void roomLists();
    void roomInfo();
};

void TestCstaWebChat::documents_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto row = [&decl](const char* name, const Request& request, const char* body) {
        QTest::newRow(name) << QByteArray::fromStdString(request.toXml()) << decl + body;
    };
    row("replies", GetWcRepliesRequest("g&1"), "<GetWcGroupsReplies groupId=\"g&amp;1\" />");
    row("replies, empty group", GetWcRepliesRequest(""), "<GetWcGroupsReplies groupId=\"\" />");
    row("add user", AddWcUserRequest("r1", "u\"2"), "<AddUserWc userId=\"u&quot;2\" roomId=\"r1\" />");
    row("remove user", RemoveWcUserRequest("r1", "u2"), "<RemoveUserWc userId=\"u2\" roomId=\"r1\" />");
    row("join", JoinWcRequest("r<1>", true), "<JoinWc roomId=\"r&lt;1&gt;\" silent=\"true\" />");
    row("leave", LeaveWcRequest("r1", false), "<LeaveWc roomId=\"r1\" silent=\"false\" />");
    row("link", GetExtWebUrlRequest("g1"), "<GetExtWebUrl groupId=\"g1\"></GetExtWebUrl>");
    row("link without group", GetExtWebUrlRequest(""), "<GetExtWebUrl/>");
    row("transfer", TransferWcRequest("r1", "g2", OwnerGroup),
        "<transferWc  roomId=\"r1\" id=\"g2\" type=\"group\"></transferWc>");
    row("transfer, owner type without text", TransferWcRequest("r1", "", static_cast<eOwnerType>(2)),
        "<transferWc  roomId=\"r1\"></transferWc>");
    row("rooms", GetExtWebSessionsRequest(0, 50), "<getExtWebRooms  fromIndex=\"0\" chunkSize=\"50\"></getExtWebRooms>");
    row("group rooms", GetWcGroupSessionsRequest(10, 5, "g&1"),
        "<getImRooms  fromIndex=\"10\" chunkSize=\"5\" groupId=\"g&amp;1\"></getImRooms>");
    row("room info", GetExtWebRoomInfoRequest("r1"), "<getExtRoomInfo  roomId=\"r1\"></getExtRoomInfo>");
    row("room users without room", GetWcUsersRequest(""), "<getImRoomUsers/>");
    row("room history", GetWcHistoryRequest("r1", 0, 20),
        "<getImRoomHistory  timestamp=\"0\"><roomId>r1</roomId><fromIndex>0</fromIndex><chunkSize>20</chunkSize>"
        "</getImRoomHistory>");
    row("transfer, nothing", TransferWcRequest("", "", static_cast<eOwnerType>(2)), "<transferWc/>");
}

void TestCstaWebChat::documents()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaWebChat::answers()
{
    GetWcRepliesRequest replies("g");
    QVERIFY(replies.parse("<GetWcGroupsRepliesResponse/>"));
    QVERIFY(replies.repliesResponse()->replies.empty());
    QVERIFY(replies.parse("<GetWcGroupsReplies groupId=\"g7\"><WcReply name=\"Hi\" text=\"Hello &amp; welcome\"/>"
                          "<WcReply/></GetWcGroupsReplies>"));
    QCOMPARE(replies.repliesResponse()->groupId, std::string("g7"));
    QCOMPARE(int(replies.repliesResponse()->replies.size()), 2);
    QCOMPARE(replies.repliesResponse()->replies[0].text, std::string("Hello & welcome"));
    QVERIFY(!GetWcRepliesRequest("g").parse("<CSTAErrorCode/>"));
    QVERIFY(!GetWcRepliesRequest("g").parse("oops"));

    QVERIFY(AddWcUserRequest("r", "u").parse("<AddUserWcResponse/>"));
    QVERIFY(!AddWcUserRequest("r", "u").parse("<RemoveUserWcResponse/>"));
    QVERIFY(RemoveWcUserRequest("r", "u").parse("<RemoveUserWcResponse/>"));
    QVERIFY(JoinWcRequest("r", false).parse("<JoinWcResponse/>"));
    QVERIFY(LeaveWcRequest("r", false).parse("<LeaveWcResponse/>"));
    QVERIFY(!LeaveWcRequest("r", false).parse("<JoinWcResponse/>"));
    QVERIFY(TransferWcRequest("r", "u", OwnerUser).parse("<transferWcResponse/>"));

    GetExtWebUrlRequest link("g3");
    QVERIFY(link.parse("<GetExtWebUrlResponse url=\"https://example.test/c?a=1&amp;b=2\"/>"));
    QCOMPARE(link.urlResponse()->url, std::string("https://example.test/c?a=1&b=2"));
    QCOMPARE(link.urlResponse()->groupId, std::string("g3"));
    QVERIFY(!GetExtWebUrlRequest("g").parse("<GetExtWebUrlResponse/>"));
    QVERIFY(!GetExtWebUrlRequest("g").parse("<CSTAErrorCode url=\"x\"/>"));
}

void TestCstaWebChat::roomLists()
{
    GetExtWebSessionsRequest rooms(0, 50);
    QVERIFY(rooms.parse("<getExtWebRoomsResponse count=\"2\" totalCount=\"9\"><room><id>a</id><name>A</name>"
                        "<connectTime>abc</connectTime><disconnectTime>17</disconnectTime></room><room><id>b</id></room>"
                        "<room><id>c</id></room></getExtWebRoomsResponse>"));
    const ExtWebSessionsResponse* r = rooms.sessionsResponse();
    QCOMPARE(int(r->sessions.size()), 2);
    QCOMPARE(r->sessions[0]->name, std::string("A"));
    QCOMPARE(r->sessions[0]->connectTime, std::int64_t(0));
    QCOMPARE(r->sessions[0]->disconnectTime, std::int64_t(17));
    QCOMPARE(r->totalCount, 9u);
    QCOMPARE(r->chunkSize, 50u);

    GetExtWebSessionsRequest fewer(0, 50);
    QVERIFY(fewer.parse("<getExtWebRoomsResponse count=\"2000000000\"><room/><room/></getExtWebRoomsResponse>"));
    QCOMPARE(int(fewer.sessionsResponse()->sessions.size()), 2);
    GetExtWebSessionsRequest none(0, 50);
    QVERIFY(none.parse("<getExtWebRoomsResponse count=\"0\" totalCount=\"4\"><room/></getExtWebRoomsResponse>"));
    QVERIFY(none.sessionsResponse()->sessions.empty());
    QCOMPARE(none.sessionsResponse()->totalCount, 4u);
    QVERIFY(!GetExtWebSessionsRequest(0, 50).parse("<getExtWebRoomsResponse><room/></getExtWebRoomsResponse>"));
    QVERIFY(!GetExtWebSessionsRequest(0, 50).parse("<CSTAErrorCode count=\"1\"><room/></CSTAErrorCode>"));

    GetWcGroupSessionsRequest group(0, 10, "g1");
    QVERIFY(group.parse("<getImRoomsResponse count=\"2\"><room><id>x</id><webChatType>SMS</webChatType></room>"
                        "<room><webChatType>sms</webChatType><smsRecip>555</smsRecip><callGroupId>cg</callGroupId>"
                        "</room></getImRoomsResponse>"));
    const auto* groupRooms = group.groupResponse();
    QCOMPARE(groupRooms->groupId, std::string("g1"));
    QCOMPARE(int(groupRooms->sessions.size()), 2);
    const Wc* first = dynamic_cast<const Wc*>(groupRooms->sessions[0].get());
    const Wc* second = dynamic_cast<const Wc*>(groupRooms->sessions[1].get());
    QVERIFY(first && second);
    QCOMPARE(first->type, WcTypeWebChat);
    QCOMPARE(first->id, std::string("x"));
    QCOMPARE(second->type, WcTypeSms);
    QCOMPARE(second->smsRecipient, std::string("555"));
    QCOMPARE(second->callGroupId, std::string("cg"));
}

void TestCstaWebChat::roomInfo()
{
    GetExtWebRoomInfoRequest info("r1");
    QVERIFY(info.parse("<getExtRoomInfoResponse><roomId>r1</roomId><screenSharing><roomId>r1</roomId>"
                       "<sessionId>s9</sessionId><presenterNode>3x</presenterNode><webParams><janusIp>10.0.0.1</janusIp>"
                       "<janusToken>tok</janusToken></webParams></screenSharing><joinedUserId extension=\"201\">u5"
                       "</joinedUserId></getExtRoomInfoResponse>"));
    const ExtWebInfoResponse* r = info.infoResponse();
    QCOMPARE(r->screenSharing.type, ImRecipExtWeb);
    QCOMPARE(r->screenSharing.sessionId, std::string("s9"));
    QCOMPARE(r->screenSharing.webParams.presenterNode, 3);
    QCOMPARE(r->screenSharing.webParams.janusToken, std::string("tok"));
    QCOMPARE(r->joinedUserExtension, std::string("201"));
    QCOMPARE(r->joinedUserId, std::string("u5"));

    GetExtWebRoomInfoRequest twice("r1");
    QVERIFY(twice.parse("<getExtRoomInfoResponse><roomId>r1</roomId><screenSharing><sessionId>a</sessionId>"
                        "</screenSharing><screenSharing/></getExtRoomInfoResponse>"));
    QVERIFY(twice.infoResponse()->screenSharing.sessionId.empty());
    QVERIFY(!GetExtWebRoomInfoRequest("r1").parse("<getExtRoomInfoResponse/>"));

    GetWcUsersRequest users("r1");
    QVERIFY(users.parse("<getImRoomUsersResponse roomId=\"r1\" count=\"1\"><user id=\"u1\" name=\"Ann\"/>"
                        "<user id=\"u2\"/></getImRoomUsersResponse>"));
    QCOMPARE(int(users.usersResponse()->users.size()), 1);
    QCOMPARE(users.usersResponse()->users[0].name, std::string("Ann"));
    QVERIFY(!GetWcUsersRequest("r1").parse("<getImRoomUsersResponse count=\"1\"><user/></getImRoomUsersResponse>"));
    QVERIFY(!GetWcUsersRequest("r1").parse("<getImRoomUsersResponse roomId=\"r\"><user/></getImRoomUsersResponse>"));
    GetWcUsersRequest empty("r1");
    QVERIFY(empty.parse("<getImRoomUsersResponse roomId=\"r\" count=\"-2\"><user/></getImRoomUsersResponse>"));
    QVERIFY(empty.usersResponse()->users.empty());
    QVERIFY(GetWcHistoryRequest("r", 0, 1).parse("<getImRoomHistoryResponse/>"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaWebChat)
#include "tst_cstawebchat.moc"
