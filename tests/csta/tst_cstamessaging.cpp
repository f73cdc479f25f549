// Instant-message vocabulary, message contexts and the send-message request.

#include "csta/messages/sendimmsgrequest.h"
#include "csta/xml/xmldocument.h"

#include "support/testmain.h"

namespace {
const std::string kPlain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

SendImMsgRequestParams basic()
{
    SendImMsgRequestParams p;
    p.text = "hi";
    p.to = "200";
    p.msgId = 7;
    return p;
}
} // namespace

class TestCstaMessaging : public QObject
{
    Q_OBJECT

private slots:
    void vocabulary();
    void contextsFromAcknowledgement();
    void contextsFromElement();
    void contextWriting();
    void sendMessage_data();
    void sendMessage();
};

void TestCstaMessaging::vocabulary()
{
    QCOMPARE(str2AckType("IMS_ERROR"), IMS_ERROR);
    QCOMPARE(str2AckType("ims_seen"), IMS_ERROR);
    QCOMPARE(str2AckType("IMS_FILES_DELETED"), IMS_FILES_DELETED);
    QCOMPARE(ackType2Str(AckType(26)), std::string());
    QCOMPARE(str2MsgType(""), ImRecipUser);
    QCOMPARE(msgType2Str(ImMsgRecipType(6)), std::string());
    QCOMPARE(str2MsgType("ExtWeb"), ImRecipExtWeb);
    QVERIFY(!msgPacketType(PTC_WC));
    QVERIFY(!filePacketType(PTC_WC));
    QVERIFY(filePacketType(PTC_FILE));
    QVERIFY(msgPacketType(PTC_SMS));
    QCOMPARE(str2PacketType("PTC_SYS"), PTC_SYS);
    QCOMPARE(str2WcInfoType("sms"), 1);
    QCOMPARE(str2WcInfoType("SMS"), 0);
}

void TestCstaMessaging::contextsFromAcknowledgement()
{
    XmlDocument doc("<messageAck status=\"ok\" chatId=\"g1\" chatType=\"Group\"><text>edited &amp; fixed</text>"
                    "<forward msgId=\"m\" senderType=\"Group\" senderName=\"S\"/><webchat><roomId>r</roomId>"
                    "<cid>c</cid><webChatType>sms</webChatType></webchat><extWeb><name>N</name></extWeb></messageAck>");
    EditedImContext edited;
    edited.parse(doc.context());
    QCOMPARE(edited.text, std::string("edited & fixed"));
    QCOMPARE(edited.forward.senderType, ImRecipGroup);
    QCOMPARE(edited.forward.sendTime, std::int64_t(0));
    FileDownloadReadyContext ready;
    ready.parse(doc.context());
    QVERIFY(ready.ready);
    FilesDeletedContext deleted;
    deleted.timestamp = 42;
    deleted.parse(doc.context());
    QCOMPARE(deleted.chatId, std::string("g1"));
    QCOMPARE(deleted.chatType, ImRecipGroup);
    QCOMPARE(deleted.timestamp, 42);
    WcInfo wc;
    wc.parse(doc.context());
    QCOMPARE(wc.roomId, std::string("r"));
    QVERIFY(wc.isSms);
    ExtWebInfo ext;
    ext.parse(doc.context());
    QCOMPARE(ext.name, std::string("N"));
}

void TestCstaMessaging::contextsFromElement()
{
    XmlDocument doc("<message contentSize=\"123456789012\" deleted=\"true\"><roomId>r1</roomId><roomId>r2</roomId>"
                    "<page>p</page></message>");
    FileContext file;
    file.parse(doc.root());
    QCOMPARE(file.contentSize, std::int64_t(123456789012LL));
    QVERIFY(file.deleted);
    WcInfo wc;
    wc.name = "kept";
    wc.isSms = true;
    wc.parse(doc.root());
    QCOMPARE(wc.roomId, std::string("r1"));
    QCOMPARE(wc.name, std::string("kept"));
    QCOMPARE(wc.page, std::string("p"));
    QVERIFY(wc.isSms);
}

void TestCstaMessaging::contextWriting()
{
    QCOMPARE(UplImContext().serialize(), std::string("<binUplProgress uploadedSize=\"0\" totalSize=\"0\"/>"));
    QCOMPARE(ExtWebInfo().serialize(), std::string());
    WcInfo wc;
    wc.roomId = "r<1";
    QCOMPARE(wc.serialize(), std::string("<webchat><roomId>r&lt;1</roomId></webchat>"));
}

void TestCstaMessaging::sendMessage_data()
{
    QTest::addColumn<bool>("structured");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("document");
    const QByteArray head = QByteArray::fromStdString(kPlain) + "<message  to=\"200\" recipType=\"User\" msgId=\"7\"";
    QTest::newRow("structured") << true << 0 << QByteArray(head + "><text>hi</text></message>");
    QTest::newRow("plain") << false << 0 << QByteArray(head + ">hi</message>");
    QTest::newRow("escaped structured") << true << 1 << QByteArray(head + "><text>a&lt;b&amp;c</text></message>");
    QTest::newRow("escaped plain") << false << 1 << QByteArray(head + ">a&lt;b&amp;c</message>");
    QTest::newRow("web chat context") << true << 2 << QByteArray(head + "><text>hi</text><webchat><roomId>r1</roomId>"
                                                                        "</webchat></message>");
    QTest::newRow("web chat context, plain: no context") << false << 2 << QByteArray(head + ">hi</message>");
    QTest::newRow("quote without time") << true << 3 << QByteArray(head + "><text>hi</text></message>");
    QTest::newRow("complete quote") << true << 4
                                    << QByteArray(head + " quoteMsgId=\"q1\"><text>hi</text><quote senderName=\"Bo\" "
                                                         "sendTime=\"99\">old &quot;one&quot;</quote></message>");
    QTest::newRow("forward without sender and recipient ids") << true << 5 << QByteArray(head + "><text>hi</text></message>");
    QTest::newRow("complete forward")
        << true << 6
        << QByteArray(head + "><text>hi</text><forward msgId=\"f1\" senderId=\"s\" senderType=\"Group\" senderName=\"S\" "
                             "sendTime=\"5\" recipType=\"User\" recipName=\"R\"/></message>");
    QTest::newRow("empty text keeps context") << true << 7 << QByteArray(head + "><webchat><roomId>r1</roomId></webchat></message>");
}

void TestCstaMessaging::sendMessage()
{
    QFETCH(bool, structured);
    QFETCH(int, variant);
    QFETCH(QByteArray, document);
    SendImMsgRequestParams p = basic();
    WcInfo wc;
    wc.roomId = "r1";
    switch (variant) {
    case 1: p.text = "a<b&c"; break;
    case 2: p.context = &wc; break;
    case 3: p.quote = {"old", "q1", "Bo", 0}; break;
    case 4: p.quote = {"old \"one\"", "q1", "Bo", 99}; break;
    case 5: p.forward.msgId = "f1"; p.forward.senderName = "S"; p.forward.sendTime = 5; p.forward.recipName = "R"; break;
    case 6:
        p.forward.msgId = "f1";
        p.forward.senderName = "S";
        p.forward.sendTime = 5;
        p.forward.recipName = "R";
        p.forward.senderId = "s";
        p.forward.senderType = ImRecipGroup;
        break;
    case 7: p.text.clear(); p.context = &wc; break;
    default: break;
    }
    QCOMPARE(QByteArray::fromStdString(SendImMsgRequest(p, structured).toXml()), document);
}

VESTO_TEST_GUILESS_MAIN(TestCstaMessaging)
#include "tst_cstamessaging.moc"
