// Greeting requests (rename, activate, delete, cancel, upload) and the
// chat-file upload.

#include "csta/messages/greetingrequests.h"

#include "support/testmain.h"

class TestCstaGreetings : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
};

void TestCstaGreetings::documents_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    // The attribute writers start with a blank and the document writer adds
    // one before them, so these roots carry two blanks; Base64 ends with a
    // line break. Both are what the PBX receives.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto row = [&decl](const char* name, const Request& request, const char* body) {
        QTest::newRow(name) << QByteArray::fromStdString(request.toXml()) << decl + body;
    };
    row("rename", GreetUpdateRequest(3, "Out & about", "u7", OwnerUser),
        "<UpdateGreeting  index=\"3\"><name>Out &amp; about</name><ownerType>user</ownerType><ownerId>u7</ownerId>"
        "</UpdateGreeting>");
    row("activate, owner type without text", GreetActiveRequest(2, "g1", static_cast<eOwnerType>(9)),
        "<SetActiveGreeting><index>2</index><ownerId>g1</ownerId></SetActiveGreeting>");
    row("delete", GreetDeleteRequest(GreetTypeNameRecorded, 2, "u", OwnerGroup),
        "<DeleteGreeting><index>2</index><type>nameRecorded</type><ownerType>group</ownerType><ownerId>u</ownerId>"
        "</DeleteGreeting>");
    row("delete, type without text", GreetDeleteRequest(static_cast<eGreetType>(8), 0, "u", OwnerUser),
        "<DeleteGreeting><index>0</index><ownerType>user</ownerType><ownerId>u</ownerId></DeleteGreeting>");
    row("cancel download", GreetCancelRequest(GreetTypeAutoAttendant, 1, "u", OwnerUser),
        "<GreetingCancelReceive><index>1</index><type>greetingAA</type><ownerType>user</ownerType><ownerId>u</ownerId>"
        "</GreetingCancelReceive>");
    GreetInfo greeting;
    greeting.name = "Hi";
    greeting.type = GreetTypeGreeting;
    greeting.index = 4;
    greeting.ownerId = "u";
    row("upload chunk", GreetDataRequest({'a', 'b', 'c'}, 1, 2, greeting),
        "<SendGreeting  chunkNumber=\"1\" totalChunks=\"2\"><name>Hi</name><type>greeting</type><index>4</index>"
        "<ownerType>user</ownerType><ownerId>u</ownerId><data>YWJj\n</data></SendGreeting>");
    row("chat file chunk", MsgFileSendRequest({'x'}, "a<b.txt", {"u1", "", "u2"}, "", 1, 1),
        "<MsgFileSend  chunkNumber=\"1\" totalChunks=\"1\"><recipient>u1</recipient><recipient>u2</recipient>"
        "<docName>a&lt;b.txt</docName><data>eA==\n</data></MsgFileSend>");
}

void TestCstaGreetings::documents()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaGreetings::answers()
{
    QVERIFY(GreetUpdateRequest(1, "n", "u", OwnerUser).parse("<GreetingUpdateResponse/>"));
    QVERIFY(!GreetUpdateRequest(1, "n", "u", OwnerUser).parse("<UpdateGreetingResponse/>"));
    QVERIFY(GreetDeleteRequest().parse("<GreetingDeleteResponse/>"));
    QVERIFY(GreetActiveRequest().parse("<SetActiveGreetingResponse/>"));
    QVERIFY(GreetCancelRequest().parse("<GreetingCancelReceiveResponse/>"));
    GreetDataRequest upload({'a'}, 1, 1, GreetInfo());
    QVERIFY(upload.sendResponse());
    QVERIFY(upload.parse("<SendGreetingResponse/>"));

    MsgFileSendRequest file({'a'}, "f", {}, "", 1, 1);
    QVERIFY(file.parse("<Anything><fileId>abc</fileId></Anything>") == false);
    QVERIFY(file.parse("<MsgFileSendResponse><fileId>abc</fileId></MsgFileSendResponse>"));
    QCOMPARE(file.sendResponse()->fileId, std::string("abc"));
    MsgFileSendRequest noId({'a'}, "f", {}, "", 1, 1);
    QVERIFY(!noId.parse("<MsgFileSendResponse/>"));
    QVERIFY(!noId.parse("<CSTAErrorCode><fileId>abc</fileId></CSTAErrorCode>"));
    QVERIFY(noId.sendResponse()->fileId.empty());
}

VESTO_TEST_GUILESS_MAIN(TestCstaGreetings)
#include "tst_cstagreetings.moc"
