#include "testmain.h"
#include "testpbxpeer.h"

#include <QTcpSocket>

using VestoTest::TestPbxPeer;

namespace {

// Reads whole frames from a plain TCP link to the peer.
class FrameReader
{
public:
    explicit FrameReader(QTcpSocket *socket) : m_socket(socket) {}

    bool next(int *invokeId, QByteArray *document, int timeoutMs = 5000)
    {
        for (;;) {
            if (m_buffer.size() >= 8) {
                const auto *b = reinterpret_cast<const unsigned char *>(m_buffer.constData());
                const int length = (b[1] << 16) | (b[2] << 8) | b[3];
                if (m_buffer.size() >= length) {
                    *invokeId = m_buffer.mid(4, 4).toInt();
                    *document = m_buffer.mid(8, length - 8);
                    m_buffer.remove(0, length);
                    return true;
                }
            }
            if (!m_socket->waitForReadyRead(timeoutMs))
                return false;
            m_buffer += m_socket->readAll();
        }
    }

private:
    QTcpSocket *m_socket;
    QByteArray m_buffer;
};

QByteArray frame(int invokeId, const std::string &document)
{
    return QByteArray::fromStdString(TestPbxPeer::frame(invokeId, document));
}

} // namespace

// The local test PBX itself, spoken to over plain TCP.
class TestTestPbxPeer : public QObject
{
    Q_OBJECT

private slots:
    void helpers()
    {
        QCOMPARE(frame(37, "<keepalive/>"), QByteArray("\x00\x00\x00\x14" "0037<keepalive/>", 20));
        QCOMPARE(TestPbxPeer::rootName("<?xml version=\"1.0\"?><!-- c --><MakeCall x=\"1\"/>"), std::string("MakeCall"));
        QCOMPARE(TestPbxPeer::rootName("no xml"), std::string());
    }

    // Two nodes of a redundant pair: the same port on two loopback
    // addresses, each answering its own clients; only loopback is taken.
    void pairOfNodesOnOnePort()
    {
        TestPbxPeer::Options options;
        options.tls = false;
        TestPbxPeer first(options);
        QVERIFY(first.start());
        options.address = "127.0.0.2";
        options.port = first.port();
        TestPbxPeer second(options);
        QVERIFY(second.start());
        QCOMPARE(second.port(), first.port());
        QCOMPARE(second.address(), "127.0.0.2:" + std::to_string(first.port()));
        first.answer("Ping", "<One/>");
        second.answer("Ping", "<Two/>");

        QTcpSocket socket;
        socket.connectToHost("127.0.0.2", quint16(first.port()));
        QVERIFY(socket.waitForConnected(5000));
        QVERIFY(second.waitForConnection(1, 5000));
        socket.write(frame(5, "<Ping/>"));
        FrameReader reader(&socket);
        int invokeId = 0;
        QByteArray document;
        QVERIFY(reader.next(&invokeId, &document));
        QCOMPARE(document, QByteArray("<Two/>"));
        QCOMPARE(first.connectionCount(), 0);

        options.address = "10.1.2.3";
        options.port = 0;
        TestPbxPeer outside(options);
        QVERIFY(!outside.start());
    }

    void answersRecordsAndScripts()
    {
        TestPbxPeer::Options options;
        options.tls = false;
        TestPbxPeer peer(options);
        QVERIFY(peer.start());
        peer.answer("Ping", "<PingResponse/>");
        peer.answerWith("Echo", [](const TestPbxPeer::Frame &request) { return "<EchoResponse>" + request.document + "</EchoResponse>"; });
        peer.withhold("Quiet");
        peer.dropOn("Bye");

        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", quint16(peer.port()));
        QVERIFY(socket.waitForConnected(5000));
        QVERIFY(peer.waitForConnection(1, 5000));
        FrameReader reader(&socket);

        // Two requests in one write, the second split from a third.
        const QByteArray echo = frame(8, "<Echo/>");
        socket.write(frame(7, "<Ping/>") + frame(9, "<Quiet/>") + echo.left(3));
        socket.flush();
        QVERIFY(peer.waitForReceived(2, 5000));
        socket.write(echo.mid(3));
        QVERIFY(socket.waitForBytesWritten(5000));
        int id = -1;
        QByteArray document;
        QVERIFY(reader.next(&id, &document));
        QCOMPARE(id, 7);
        QCOMPARE(document, QByteArray("<PingResponse/>"));
        QVERIFY(reader.next(&id, &document));
        QCOMPARE(id, 8); // "Quiet" got no answer
        QCOMPARE(document, QByteArray("<EchoResponse><Echo/></EchoResponse>"));

        peer.pushEvent("<Tick/>");
        QVERIFY(reader.next(&id, &document));
        QCOMPARE(id, 9999);
        QCOMPARE(document, QByteArray("<Tick/>"));

        const auto received = peer.received();
        QCOMPARE(received.size(), size_t(3));
        QCOMPARE(received.at(1).rootName, std::string("Quiet"));
        QCOMPARE(received.at(1).invokeId, 9);

        socket.write(frame(10, "<Bye/>"));
        QVERIFY(socket.waitForBytesWritten(5000));
        QVERIFY(peer.waitForDisconnect(5000));
        QCOMPARE(peer.receivedWithRoot("Bye").size(), size_t(1));
    }

    void certificatesAreMadeAtRunTime()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        QFile root(QString::fromStdString(peer.rootCertificateFile()));
        QVERIFY(root.open(QIODevice::ReadOnly));
        const QByteArray pem = root.readAll();
        QVERIFY(pem.startsWith("-----BEGIN CERTIFICATE-----"));
        QVERIFY(!pem.contains("PRIVATE KEY"));
    }
};

VESTO_TEST_GUILESS_MAIN(TestTestPbxPeer)
#include "tst_testpbxpeer.moc"
