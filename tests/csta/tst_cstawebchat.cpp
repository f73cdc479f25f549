// Web chat room requests: prepared replies, room users, join, leave,
// transfer and the group's web chat link.

#include "csta/messages/webchatrequests.h"

#include "support/testmain.h"

class TestCstaWebChat : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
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

VESTO_TEST_GUILESS_MAIN(TestCstaWebChat)
#include "tst_cstawebchat.moc"
