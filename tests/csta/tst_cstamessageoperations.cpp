// Sending instant messages and acknowledgements through the Connector, its
// flat functions and the facade, end to end against the local test PBX.

#include "connectorfixture.h"

#include "csta/api/connectorholder.h"
#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/connector/packet.h"
#include "csta/messages/imvocabulary.h"
#include "csta/messages/messageackrequest.h"
#include "csta/messages/sendimmsgrequest.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <memory>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

enum ContextKind { NoContext, UploadProgress, WebChat, FileOffer };

std::unique_ptr<ImContext> makeContext(ContextKind kind)
{
    switch (kind) {
    case UploadProgress: {
        auto *progress = new UplImContext;
        progress->uploadedSize = 100;
        progress->totalSize = 2048;
        return std::unique_ptr<ImContext>(progress);
    }
    case WebChat: {
        auto *chat = new WcInfo;
        chat->roomId = "room<1>";
        return std::unique_ptr<ImContext>(chat);
    }
    case FileOffer:
        return std::unique_ptr<ImContext>(new FileContext);
    case NoContext:
        break;
    }
    return nullptr;
}

SendImMsgRequestParams webChatMessage()
{
    SendImMsgRequestParams params;
    params.text = "a<b & \"c\"";
    params.msgId = 7;
    params.to = "200\"/><x a=\"";
    params.recipType = ImRecipWebChat;
    return params;
}

} // namespace

Q_DECLARE_METATYPE(ContextKind)

class TestCstaMessageOperations : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acknowledgementDocuments_data();
    void acknowledgementDocuments();
    void messageDocuments_data();
    void messageDocuments();
    void nothingWaitsForAnAnswer();
    void oversizedMessageIsAFailure();
    void facadeMethods();
    void heldSendMessage();

private:
};

void TestCstaMessageOperations::init()
{
    QVERIFY(openPeerLink());
}

void TestCstaMessageOperations::cleanup()
{
    ConnectorHolder::cleanupConnector();
    closePeerLink();
}

void TestCstaMessageOperations::acknowledgementDocuments_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<QString>("reqId");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("persistId");
    QTest::addColumn<QString>("docName");
    QTest::addColumn<qulonglong>("contentSize");
    QTest::addColumn<bool>("typingStart");
    QTest::addColumn<ContextKind>("context");
    QTest::addColumn<int>("recipType");
    QTest::addColumn<QString>("document");

    const QString common = "to=\"200\" code=\"%1\" msgId=\"m1\" reqId=\"r1\" persistId=\"p1\" recipType=\"%2\"";
    auto ack = [&](const char *code, const char *recipType, const QString &content) {
        return QString::fromStdString(kDecl) + "<messageAck " + common.arg(code, recipType) + ">" + content
               + "</messageAck>";
    };

    QTest::newRow("typing starts, no context")
        << "200" << "m1" << "r1" << int(IMS_TYPING) << "p1" << "" << 0ull << true << NoContext << int(ImRecipUser)
        << ack("IMS_TYPING", "User", "<typing actionStart=\"true\"/>");
    QTest::newRow("seen ignores the typing flag")
        << "200" << "m1" << "r1" << int(IMS_SEEN) << "p1" << "" << 0ull << true << NoContext << int(ImRecipUser)
        << ack("IMS_SEEN", "User", "");
    QTest::newRow("typing stops after the context's fragment")
        << "200" << "m1" << "r1" << int(IMS_TYPING) << "p1" << "" << 0ull << false << WebChat
        << int(ImRecipWebChat)
        << ack("IMS_TYPING", "WebChat",
               "<webchat><roomId>room&lt;1&gt;</roomId></webchat><typing actionStart=\"false\"/>");
    QTest::newRow("binary request replaces the context")
        << "200" << "m1" << "r1" << int(IMS_BIN_REQUEST) << "p1" << "Q&A \"draft\" <1>.pdf" << 2048ull << true
        << WebChat << int(ImRecipGroup)
        << ack("IMS_BIN_REQUEST", "Group",
               "<binRequest docName=\"Q&amp;A &quot;draft&quot; &lt;1&gt;.pdf\" contentSize=\"2048\"/>");
    QTest::newRow("accepted carries the context alone")
        << "200" << "m1" << "r1" << int(IMS_ACCEPTED) << "p1" << "ignored" << 5ull << true << UploadProgress
        << int(ImRecipSms) << ack("IMS_ACCEPTED", "Sms", "<binUplProgress uploadedSize=\"100\" totalSize=\"2048\"/>");
    QTest::newRow("file offer context writes nothing")
        << "200" << "m1" << "r1" << int(IMS_BIN_ACCEPTED) << "p1" << "" << 0ull << false << FileOffer
        << int(ImRecipExtWeb) << ack("IMS_BIN_ACCEPTED", "ExtWeb", "");
    QTest::newRow("outside text in every identifier is escaped")
        << "a&b\"/><x y='1'" << "<m>" << "r&amp;" << int(IMS_DELIVERED) << "p\"q" << "" << 0ull << false
        << NoContext << int(ImRecipSystem)
        << QString::fromStdString(kDecl)
               + "<messageAck to=\"a&amp;b&quot;/&gt;&lt;x y=&apos;1&apos;\" code=\"IMS_DELIVERED\" "
                 "msgId=\"&lt;m&gt;\" reqId=\"r&amp;amp;\" persistId=\"p&quot;q\" recipType=\"System\"></messageAck>";
    QTest::newRow("control bytes become blanks")
        << QString("a\x02" "b") << QString("m\x11") << "r1" << int(IMS_BIN_REQUEST) << "p1" << QString("x\x1B.pdf")
        << 1ull << false << NoContext << int(ImRecipUser)
        << QString::fromStdString(kDecl)
               + "<messageAck to=\"a b\" code=\"IMS_BIN_REQUEST\" msgId=\"m \" reqId=\"r1\" persistId=\"p1\" "
                 "recipType=\"User\"><binRequest docName=\"x .pdf\" contentSize=\"1\"/></messageAck>";
    QTest::newRow("wide text as UTF-8")
        << QString::fromUtf8("Zoë") << "m1" << "r1" << int(IMS_SAVED) << "p1" << "" << 0ull << false << NoContext
        << int(ImRecipUser)
        << QString::fromStdString(kDecl)
               + QString::fromUtf8("<messageAck to=\"Zoë\" code=\"IMS_SAVED\" msgId=\"m1\" reqId=\"r1\" "
                                   "persistId=\"p1\" recipType=\"User\"></messageAck>");
    QTest::newRow("values without protocol text, empty identifiers")
        << "" << "" << "" << 26 << "" << "" << 0ull << true << NoContext << 6
        << QString::fromStdString(kDecl)
               + "<messageAck to=\"\" code=\"\" msgId=\"\" reqId=\"\" persistId=\"\" recipType=\"\"></messageAck>";
}

void TestCstaMessageOperations::acknowledgementDocuments()
{
    QFETCH(QString, to);
    QFETCH(QString, msgId);
    QFETCH(QString, reqId);
    QFETCH(int, code);
    QFETCH(QString, persistId);
    QFETCH(QString, docName);
    QFETCH(qulonglong, contentSize);
    QFETCH(bool, typingStart);
    QFETCH(ContextKind, context);
    QFETCH(int, recipType);
    QFETCH(QString, document);

    std::unique_ptr<ImContext> ctx = makeContext(context);
    QCOMPARE(CSTA_SendAck(connector(), to.toStdWString(), msgId.toStdWString(), reqId.toStdWString(),
                          AckType(code), persistId.toStdWString(), docName.toStdWString(),
                          static_cast<unsigned long>(contentSize), typingStart, ctx.get(),
                          ImMsgRecipType(recipType)),
             0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    const auto sent = m_peer->received();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].document), document);
    // The request class writes the same document by itself.
    QCOMPARE(MessageAckRequest(to.toStdWString(), msgId.toStdWString(), reqId.toStdWString(), AckType(code),
                               persistId.toStdWString(), docName.toStdWString(), contentSize, typingStart,
                               ctx.get(), ImMsgRecipType(recipType))
                 .toXml(),
             document.toStdString());
}

void TestCstaMessageOperations::messageDocuments_data()
{
    QTest::addColumn<int>("apiVersion");
    QTest::addColumn<QString>("document");

    const std::string attributes = "<message  to=\"200&quot;/&gt;&lt;x a=&quot;\" recipType=\"WebChat\" msgId=\"7\">";
    QTest::newRow("version 10: bare text, no context")
        << 10 << QString::fromStdString(kDecl + attributes + "a&lt;b &amp; &quot;c&quot;</message>");
    QTest::newRow("version 11: text element and context")
        << 11
        << QString::fromStdString(kDecl + attributes
                                  + "<text>a&lt;b &amp; &quot;c&quot;</text><webchat><roomId>r1</roomId></webchat>"
                                    "</message>");
    QTest::newRow("version 12: as 11")
        << 12
        << QString::fromStdString(kDecl + attributes
                                  + "<text>a&lt;b &amp; &quot;c&quot;</text><webchat><roomId>r1</roomId></webchat>"
                                    "</message>");
}

void TestCstaMessageOperations::messageDocuments()
{
    QFETCH(int, apiVersion);
    QFETCH(QString, document);

    connector()->setApiVersion(apiVersion);
    WcInfo chat;
    chat.roomId = "r1";
    SendImMsgRequestParams params = webChatMessage();
    params.context = &chat;
    QCOMPARE(CSTA_SendMessage(connector(), params), 0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(QString::fromStdString(m_peer->received().at(0).document), document);
}

void TestCstaMessageOperations::nothingWaitsForAnAnswer()
{
    // Whatever the PBX answers reaches no callback and leaves nothing behind.
    m_peer->answer("message", "<messageResponse/>");
    m_peer->answer("messageAck", "<CSTAErrorCode><privateErrorCode>x</privateErrorCode></CSTAErrorCode>");
    QCOMPARE(connector()->SendMessage(webChatMessage()), 1);
    QCOMPARE(connector()->SendAck(L"200", L"m", L"r", IMS_SEEN, L"p", L"", 0, false, nullptr, ImRecipUser), 1);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
    QVERIFY(m_peer->waitForReceived(2, 5000));
    const auto sent = m_peer->received();
    QCOMPARE(sent[0].rootName, std::string("message"));
    QCOMPARE(sent[1].rootName, std::string("messageAck"));
    QVERIFY(sent[0].invokeId != sent[1].invokeId);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaMessageOperations::oversizedMessageIsAFailure()
{
    SendImMsgRequestParams params;
    params.to = "200";
    params.text.assign(CstaFrame::MaxDocumentSize, 'x');
    QCOMPARE(connector()->SendMessage(params), -1);
    QCOMPARE(CSTA_SendMessage(connector(), params), 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);
    const std::wstring longName(CstaFrame::MaxDocumentSize, L'n');
    QCOMPARE(connector()->SendAck(L"200", L"m", L"r", IMS_BIN_REQUEST, L"p", longName, 1, false, nullptr,
                                  ImRecipUser),
             -1);

    // Nothing of them went out: the next document is the first the PBX sees.
    QCOMPARE(CSTA_SendMessage(connector(), webChatMessage()), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->receivedCount(), std::size_t(1));
    QCOMPARE(m_peer->received().at(0).rootName, std::string("message"));
}

void TestCstaMessageOperations::facadeMethods()
{
    CstaWrapper wrapper {_CSTACallbacks()};
    UplImContext progress;
    QCOMPARE(wrapper.CstaSendMessage(webChatMessage()), -1);
    QCOMPARE(wrapper.CstaMsgAck(L"200", L"m", L"r", IMS_ACCEPTED, L"p", L"", 0, false, &progress, ImRecipUser), -1);

    TestPbxPeer::Options options;
    options.tls = false;
    TestPbxPeer peer(options);
    QVERIFY(peer.start());
    QCOMPARE(wrapper.CstaConnect(peer.address().c_str(), false, false), 0);
    QVERIFY(peer.waitForConnection(1, 5000));
    QCOMPARE(wrapper.CstaSendMessage(webChatMessage()), 0);
    progress.uploadedSize = 1;
    progress.totalSize = 2;
    QCOMPARE(wrapper.CstaMsgAck(L"200", L"m", L"r", IMS_BIN_UPL_PRG, L"p", L"", 0, false, &progress, ImRecipGroup),
             0);
    QCOMPARE(wrapper.connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(peer.waitForReceived(2, 5000));
    QCOMPARE(peer.received().at(0).rootName, std::string("message"));
    QCOMPARE(peer.received().at(1).document,
             kDecl + "<messageAck to=\"200\" code=\"IMS_BIN_UPL_PRG\" msgId=\"m\" reqId=\"r\" persistId=\"p\" "
                     "recipType=\"Group\"><binUplProgress uploadedSize=\"1\" totalSize=\"2\"/></messageAck>");
}

void TestCstaMessageOperations::heldSendMessage()
{
    ConnectorHolder::cleanupConnector();
    QCOMPARE(CSTA_SendMessage(webChatMessage()), 1);
    QCOMPARE(CSTA_GetLastError(), CSTA_NOT_INITIALIZED);

    TestPbxPeer::Options options;
    options.tls = false;
    TestPbxPeer peer(options);
    QVERIFY(peer.start());
    const _CSTACallbacks callbacks;
    QCOMPARE(CSTA_Connect(peer.address().c_str(), false, &callbacks), 0);
    QVERIFY(peer.waitForConnection(1, 5000));
    QCOMPARE(CSTA_SendMessage(webChatMessage()), 0);
    QCOMPARE(CSTA_GetLastError(), CSTA_NO_ERROR);
    QVERIFY(peer.waitForReceived(1, 5000));
    QCOMPARE(peer.received().at(0).rootName, std::string("message"));
    ConnectorHolder::cleanupConnector();
}

VESTO_TEST_GUILESS_MAIN(TestCstaMessageOperations)
#include "tst_cstamessageoperations.moc"
