#include "support/testmain.h"

#include "connectorfixture.h"

#include "csta/connector/packet.h"

#include <atomic>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <mutex>
#include <thread>

using namespace CstaTest;
using VestoTest::TestPbxPeer;

#include "support/loopbackname.h"

namespace {

// Records the frames an event processor receives.
struct EventSink
{
    std::mutex mutex;
    std::vector<std::string> frames;
    std::vector<std::thread::id> threads;

    Connector::EventProcessor processor()
    {
        return [this](std::string frame) {
            std::lock_guard<std::mutex> lock(mutex);
            frames.push_back(frame);
            threads.push_back(std::this_thread::get_id());
        };
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(frames.size());
    }
    std::string document(int i)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return CstaFrame::document(frames.at(std::size_t(i)));
    }
};

std::string testEvent(int n, std::size_t padding = 0)
{
    return "<TestEvent n=\"" + std::to_string(n) + "\">" + std::string(padding, 'p') + "</TestEvent>";
}

} // namespace

// The link of a Connector against the local test PBX: addresses, TCP and TLS
// connects with the certificate checks, frame reassembly, keepalives and the
// failures of a running link.
namespace {

using VestoTest::localhostIsLoopback;

} // namespace

class TestCstaLink : public QObject
{
    Q_OBJECT

private slots:
    void serverAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << "pbx.example:8443" << true << "pbx.example" << 8443;
        QTest::newRow("tls default") << "pbx.example" << true << "pbx.example" << 8070;
        QTest::newRow("plain default") << "pbx.example" << false << "pbx.example" << 7777;
        QTest::newRow("empty port") << "pbx.example:" << true << "pbx.example" << 0;
        QTest::newRow("too long") << QString(3000, 'a') << true << "" << 0;
    }

    void serverAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, tls);
        QFETCH(QString, host);
        QFETCH(int, port);
        Connector connector(address.toStdString(), tls, _CSTACallbacks(), false);
        QCOMPARE(QString::fromStdString(connector.host()), host);
        QCOMPARE(connector.port(), port);
        if (port == 0)
            QCOMPARE(connector.InternalConnect(), -1); // refused without touching the network
    }

    void destinationHostFollowsTlsFlag()
    {
        Connector connector("a:1", true, _CSTACallbacks(), false);
        connector.SetDestinationHost("b", false);
        QCOMPARE(connector.port(), 7777);
        connector.SetDestinationHost("c", true);
        QCOMPARE(connector.port(), 8070);
    }

    void connectsOverTlsAndPlainTcp_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("tls") << true;
        QTest::newRow("plain") << false;
    }

    void connectsOverTlsAndPlainTcp()
    {
        QFETCH(bool, tls);
        TestPbxPeer::Options options;
        options.tls = tls;
        TestPbxPeer peer(options);
        QVERIFY(peer.start());
        peer.answer("Ping", "<PingResponse/>");
        Link link;
        link.create(peer, tls);
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        QVERIFY(peer.waitForConnection(1, 5000));

        link.connector->WritePacket("<Ping/>", link.connector->GetNextInvokeId(), false, false);
        QVERIFY(peer.waitForReceived(1, 5000));
        QCOMPARE(peer.received().at(0).document, std::string("<Ping/>"));
        QCOMPARE(peer.received().at(0).invokeId, 0);
        std::string frame;
        QVERIFY(link.connector->waitForResponse(0, &frame));
        QCOMPARE(CstaFrame::document(frame), std::string("<PingResponse/>"));
        QCOMPARE(link.record->errorCount(), 0);
    }

    void refusesServerCertificate_data()
    {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QStringList>("dnsNames");
        QTest::addColumn<QStringList>("ipAddresses");
        QTest::addColumn<bool>("trustRoot");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("result");
        const QStringList localhost {"localhost"};
        const QStringList loopback {"127.0.0.1"};
        QTest::newRow("trusted by ip") << "Corvale" << localhost << loopback << true << "127.0.0.1" << 0;
        QTest::newRow("trusted by name") << "Corvale" << localhost << loopback << true << "localhost" << 0;
        QTest::newRow("issuer without organisation") << "" << localhost << loopback << true << "127.0.0.1" << 2;
        QTest::newRow("other organisation") << "Other Ltd" << localhost << loopback << true << "127.0.0.1" << 2;
        QTest::newRow("organisation only starts the same")
            << "Corvale Labs" << localhost << loopback << true << "127.0.0.1" << 2;
        QTest::newRow("untrusted root") << "Corvale" << localhost << loopback << false << "127.0.0.1" << 2;
        QTest::newRow("certificate for another ip") << "Corvale" << localhost << QStringList {"127.0.0.2"} << true
                                                    << "127.0.0.1" << 2;
        QTest::newRow("certificate for another name")
            << "Corvale" << QStringList {"pbx.example"} << QStringList() << true << "localhost" << 2;
    }

    void refusesServerCertificate()
    {
        QFETCH(QString, organisation);
        QFETCH(QStringList, dnsNames);
        QFETCH(QStringList, ipAddresses);
        QFETCH(bool, trustRoot);
        QFETCH(QString, dial);
        QFETCH(int, result);
        if (dial == QLatin1String("localhost") && !localhostIsLoopback())
            QSKIP("\"localhost\" does not resolve to 127.0.0.1 on this machine");
        TestPbxPeer::Options options;
        options.certificates.issuerOrganisation = organisation.toStdString();
        options.certificates.dnsNames.clear();
        for (const QString &name : dnsNames)
            options.certificates.dnsNames.push_back(name.toStdString());
        options.certificates.ipAddresses.clear();
        for (const QString &ip : ipAddresses)
            options.certificates.ipAddresses.push_back(ip.toStdString());
        TestPbxPeer peer(options);
        QVERIFY(peer.start());
        Link link;
        link.create(peer, true, false, dial.toStdString() + ":" + std::to_string(peer.port()));
        if (!trustRoot) {
            CstaTlsSettings settings;
            settings.useSystemRoots = false;
            link.connector->SetTlsSettings(settings);
        }
        // A caller flushing the queue while the link comes up writes nothing
        // before every check of the certificate has passed.
        link.connector->WritePacket("<loginRequest><pwd>secret</pwd></loginRequest>", 0, false, false);
        std::atomic<bool> flushing {true};
        Connector *connector = link.connector.get();
        std::thread flusher([&flushing, connector] {
            while (flushing)
                connector->sendAllPackages();
        });
        link.connectAsync();
        QTRY_COMPARE(link.record->connectCalls.load(), 1);
        flushing = false;
        flusher.join();
        QCOMPARE(link.record->connectResult.load(), result);
        QCOMPARE(link.record->errorCount(), 0); // the connect callback had it
        if (result != 0) {
            QVERIFY(!peer.waitForReceived(1, 100));
        } else {
            QVERIFY(peer.waitForReceived(1, 5000));
        }
    }

    void expectedOrganisationIsASetting()
    {
        TestPbxPeer::Options options;
        options.certificates.issuerOrganisation = "Own Root Org";
        TestPbxPeer peer(options);
        QVERIFY(peer.start());
        Link link;
        link.create(peer);
        CstaTlsSettings settings = link.connector->tlsSettings();
        QCOMPARE(QString::fromStdString(settings.expectedIssuerOrganization), QString("Corvale"));
        settings.expectedIssuerOrganization = "Own Root Org";
        link.connector->SetTlsSettings(settings);
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
    }

    void failedConnectWithoutCallbackReportsNetworkError()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        const std::string address = peer.address();
        peer.stop(); // nothing listens there any more
        Link link;
        link.create(peer, true, false, address);
        link.connector->Connect();
        QTRY_COMPARE(link.record->errorCount(), 1);
        QCOMPARE(link.record->errors().at(0), std::string("Bad connect callback"));
        QTRY_VERIFY(link.connector->isStopping());
    }

    void stalledHandshake_data()
    {
        QTest::addColumn<bool>("secondCaller");
        QTest::newRow("stop ends it") << false;
        QTest::newRow("a second connect caller hears the failure") << true;
    }

    void stalledHandshake()
    {
        QFETCH(bool, secondCaller);
        // A plain server never answers the TLS hello: the handshake waits
        // until the link is stopped or dropped.
        TestPbxPeer::Options options;
        options.tls = false;
        TestPbxPeer peer(options);
        QVERIFY(peer.start());
        Link link;
        link.create(peer, true);
        link.connectAsync();
        QVERIFY(peer.waitForConnection(1, 5000));
        if (!secondCaller) {
            link.connector->Stop(); // returns
            QVERIFY(link.connector->isStopping());
            QCOMPARE(link.record->connectCalls.load(), 0); // no callback once stopped
            return;
        }
        // The newest caller's callback is the one that hears the result.
        std::atomic<int> secondResult {-1};
        std::atomic<int> secondCalls {0};
        AsyncResponseCallback second = [&](_AsyncResponseParams &params) {
            secondResult = params.result;
            ++secondCalls;
        };
        QCOMPARE(link.connector->AsyncConnect(second), 0);
        peer.dropLink();
        QTRY_COMPARE(secondCalls.load(), 1);
        QCOMPARE(secondResult.load(), int(CSTA_SERVER_ERROR));
        QCOMPARE(link.record->connectCalls.load(), 0);
        link.connector.reset();
        QCOMPARE(secondCalls.load(), 1);
        QVERIFY(!peer.waitForConnection(2, 200)); // no second link
    }

    void reassemblesFrames()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        Link link;
        link.create(peer);
        EventSink sink;
        link.connector->RegisterEventProcessor("TestEvent", sink.processor());
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        QVERIFY(peer.waitForConnection(1, 5000));

        const std::string one = TestPbxPeer::frame(9999, testEvent(1));
        const std::string two = TestPbxPeer::frame(9999, testEvent(2));
        const std::string three = TestPbxPeer::frame(9999, testEvent(3, 5000)); // more than two reads
        const std::string four = TestPbxPeer::frame(9999, testEvent(4));
        // Two frames in one write; a header split after 2 bytes; a large frame
        // in pieces, the last piece carrying the start of the next frame.
        peer.sendWrites({one + two, three.substr(0, 2), three.substr(2, 3000),
                         three.substr(3002) + four.substr(0, 5), four.substr(5)},
                        20);
        QTRY_COMPARE(sink.count(), 4);
        QCOMPARE(sink.document(0), testEvent(1));
        QCOMPARE(sink.document(1), testEvent(2));
        QCOMPARE(sink.document(2), testEvent(3, 5000));
        QCOMPARE(sink.document(3), testEvent(4));
        QVERIFY(sink.threads.at(0) != std::this_thread::get_id()); // the worker thread
        QCOMPARE(link.record->errorCount(), 0);
    }

    void largeFrames_data()
    {
        QTest::addColumn<int>("frameSize");
        // Frames of many reads and many TLS records, with nothing arriving
        // after them: bytes the TLS layer holds are taken without waiting.
        QTest::newRow("8 records") << 8 * 16384;
        QTest::newRow("8 records and a bit") << 8 * 16384 + 100;
        QTest::newRow("one megabyte") << 1024 * 1024;
    }

    void largeFrames()
    {
        QFETCH(int, frameSize);
        TestPbxPeer peer;
        QVERIFY(peer.start());
        Link link;
        link.create(peer);
        EventSink sink;
        link.connector->RegisterEventProcessor("TestEvent", sink.processor());
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        QVERIFY(peer.waitForConnection(1, 5000));
        const std::string document = testEvent(1, std::size_t(frameSize - 8 - int(testEvent(1).size())));
        QCOMPARE(int(TestPbxPeer::frame(9999, document).size()), frameSize);
        peer.pushEvent(document);
        QTRY_COMPARE(sink.count(), 1);
        QCOMPARE(sink.document(0), document);
    }

    void linkFailures_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("logLine");
        const QString closed("Probably remote host will disconnect. Closing connection...");
        // The test PBX closes its socket without ending the TLS session first.
        QTest::newRow("server closes") << 0 << true << closed;
        QTest::newRow("server closes, plain") << 0 << false << closed;
        QTest::newRow("length below header") << 1 << true << "Invalid frame length";
        // A header announcing the largest frame, a later frame swallowed into
        // it, then silence: the frame is given up after the time-out.
        QTest::newRow("frame never completes") << 2 << true << "Frame not complete within 1 s";
    }

    void linkFailures()
    {
        QFETCH(int, how);
        QFETCH(bool, tls);
        QFETCH(QString, logLine);
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        TestPbxPeer::Options options;
        options.tls = tls;
        TestPbxPeer peer(options);
        QVERIFY(peer.start());
        peer.withhold("Wait");
        Link link;
        link.create(peer, tls);
        if (how == 2)
            link.connector->SetTimeout(1);
        EventSink sink;
        link.connector->RegisterEventProcessor("TestEvent", sink.processor());
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        QVERIFY(peer.waitForConnection(1, 5000));

        // A synchronous caller waits (60 s time-out) when the link fails.
        std::atomic<int> waitResult {-1};
        std::thread waiter([&] {
            const int id = link.connector->GetNextInvokeId();
            link.connector->WritePacket("<Wait/>", id, false, false);
            std::string frame;
            waitResult = link.connector->waitForResponse(id, &frame) ? 1 : 0;
        });
        QVERIFY(peer.waitForReceived(1, 5000));
        if (how == 0)
            peer.dropLink();
        else if (how == 1)
            peer.sendWrites({std::string("\0\0\0\x04" "0001", 8)});
        else
            peer.sendWrites({std::string("\0\xff\xff\xff" "9999<TestEvent>", 19),
                             TestPbxPeer::frame(9999, testEvent(1))});
        QTRY_COMPARE(link.record->errorCount(), 1);
        waiter.join();
        QCOMPARE(waitResult.load(), 0);
        QCOMPARE(link.record->errors().at(0), std::string("Connection to the phone system is not available"));
        QVERIFY(link.connector->isStopping());
        QVERIFY(peer.waitForDisconnect(5000));
        link.connector.reset();
        QCOMPARE(link.record->errorCount(), 1); // exactly once
        QVERIFY(logger.contains(logLine.toStdString()));
        QVERIFY(!logger.contains("Socket error during read data"));
        QCOMPARE(sink.count(), 0);
    }

    void stopReportsNoNetworkError()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        Link link;
        link.create(peer);
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        link.connector->Disconnect();
        QVERIFY(peer.waitForDisconnect(5000));
        QCOMPARE(link.record->errorCount(), 0);
        QCOMPARE(link.connector->Connect(), 0); // runs once: no new link
        QVERIFY(!peer.waitForConnection(2, 200));
    }

    void keepalives()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        Link link;
        link.create(peer);
        link.connector->SetKeepaliveInterval(1);
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(peer.receivedWithRoot("keepalive").size() >= 2, 5000);
        const auto keepalives = peer.receivedWithRoot("keepalive");
        QCOMPARE(keepalives.at(0).document, std::string("<keepalive/>"));
        QVERIFY(keepalives.at(0).invokeId != keepalives.at(1).invokeId);
    }

    void logsWithoutSecrets()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        TestPbxPeer peer;
        QVERIFY(peer.start());
        peer.answer("loginRequest", "<loginResponce Code=\"0\" softPhonePwd=\"sp-secret\" ctiToken='cti-secret'>x</loginResponce>");
        Link link;
        link.create(peer);
        link.connectAsync();
        QTRY_COMPARE(link.record->connectResult.load(), 0);
        const int id = link.connector->GetNextInvokeId();
        link.connector->WritePacket("<loginRequest webToken=\"web-secret\"><userName>u</userName><pwd>pw-secret</pwd></loginRequest>",
                                    id, false, false);
        std::string frame;
        QVERIFY(link.connector->waitForResponse(id, &frame));
        QVERIFY(CstaFrame::document(frame).find("sp-secret") != std::string::npos); // the document itself is whole
        QVERIFY(logger.contains("Packet sent <"));
        QVERIFY(logger.contains("Sync Response <"));

        // Asynchronous answers and events go through the worker's log line.
        std::atomic<int> answered {0};
        const int asyncId = link.connector->GetNextInvokeId();
        link.connector->registerAsyncPacket(
            asyncId, link.connector->buildAsyncPacket([&answered](_AsyncResponseParams &) { ++answered; },
                                                      [](AsyncPacketInfo &info, const std::string &) {
                                                          _AsyncResponseParams params;
                                                          info.callback(params);
                                                      }));
        peer.sendWrites({TestPbxPeer::frame(asyncId, "<GetWebTokenResponse>token-secret</GetWebTokenResponse>")
                         + TestPbxPeer::frame(9999, "<VideoRoomCreatedEvent><janusToken>gw-secret</janusToken></VideoRoomCreatedEvent>")});
        QTRY_COMPARE(answered.load(), 1);
        QTRY_COMPARE(logger.count("Async Response <"), 2);
        link.connector.reset();
        for (const std::string &line : logger.lines())
            QVERIFY2(line.find("secret") == std::string::npos, line.c_str());
    }
};

VESTO_TEST_GUILESS_MAIN(TestCstaLink)
#include "tst_cstalink.moc"
