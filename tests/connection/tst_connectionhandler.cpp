// The link to the PBX: opening, closing, pending closes, failed connects and
// a link that breaks, against the test PBX.

#include "connectionfixture.h"

#include "connection/link/kivconnectionhandler.h"

#include "connection/callbacks/cstacallbacksconnector.h"
#include "csta/api/cstawrapper.h"

#include "support/testmain.h"

#include <QtTest>

using namespace ConnectionTest;

class TestConnectionHandler : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void texts();
    void emptyHostIsRefused();
    void connectAndDisconnect();
    void disconnectWhileConnecting();
    void deadAddress();
    void pendingDisconnectThenFailedConnect();
    void brokenLink();

private:
    void watch(KivConnectionHandler &handler)
    {
        m_log.record(&handler, &KivConnectionHandler::statusChanged, "status");
        m_log.record(&handler, &KivConnectionHandler::connected, "connected");
        m_log.record(&handler, &KivConnectionHandler::disconnected, "disconnected");
        m_log.record(&handler, &KivConnectionHandler::errorOcurred, "error");
    }

    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivConnectionHandler> m_handler;
    std::unique_ptr<MessageRecorder> m_messages;
    SignalLog m_log;
};

void TestConnectionHandler::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_handler.reset(new KivConnectionHandler(m_wrapper.get()));
    // The network-error member goes into the facade, as the callbacks
    // connector does while the link is up.
    _CSTACallbacks table;
    m_handler->callbacksConnector()->connectCallbacks(table);
    m_wrapper->setCallbacks(table);
    m_log.clear();
    watch(*m_handler);
}

void TestConnectionHandler::cleanup()
{
    m_wrapper.reset(); // stops the connector before the handler goes
    m_handler.reset();
    m_messages.reset();
    stopPeer();
}

void TestConnectionHandler::texts()
{
    QCOMPARE(toString(KivConnectionStatus::Disconnecting), QString("Disconnecting"));
    QCOMPARE(toString(KivConnectionStatus(4)), QString());
    QCOMPARE(toString(KivDisconnectReason::NetworkError), QString("NetworkError"));
    QCOMPARE(toString(KivDisconnectReason(2)), QString());
    QCOMPARE(toString(KivConnectionLostChangeReason::Failover), QString("Failover"));
    QCOMPARE(toString(KivConnectionLostChangeReason(3)), QString());
}

void TestConnectionHandler::emptyHostIsRefused()
{
    m_handler->connectToServer(StrongShortUrl(QString(), 7778));
    QVERIFY(m_messages->contains("KivConnectionHandler::connectToServer: url is empty"));
    QCOMPARE(m_handler->status(), KivConnectionStatus::Unconnected);
    QVERIFY(m_log.entries.isEmpty());
    QCOMPARE(m_peer->connectionCount(), 0);
}

void TestConnectionHandler::connectAndDisconnect()
{
    m_handler->connectToServer(peerUrl());
    QCOMPARE(m_handler->status(), KivConnectionStatus::Connecting);
    QTRY_COMPARE(m_handler->status(), KivConnectionStatus::Connected);
    QVERIFY(m_handler->isConnected());

    // A second connect, even to another address, is ignored.
    m_handler->connectToServer(StrongShortUrl("127.0.0.2", 1));
    QCOMPARE(m_handler->url(), peerUrl());

    m_handler->disconnectFromServer();
    // Reported before the call returned.
    QCOMPARE(m_handler->status(), KivConnectionStatus::Unconnected);
    QCOMPARE(m_log.entries, (QStringList {"status(Connecting)", "status(Connected)", "connected",
                                          "status(Disconnecting)", "status(Unconnected)", "disconnected(Normal)"}));
    QVERIFY(m_log.allOnThread(thread()));
    QVERIFY(m_messages->contains(QString("KivConnectionHandler::connectToServer: url(127.0.0.1:%1)").arg(m_peer->port())));

    m_handler->disconnectFromServer(); // Unconnected: nothing
    QCOMPARE(m_log.entries.size(), 6);
}

void TestConnectionHandler::disconnectWhileConnecting()
{
    m_handler->connectToServer(peerUrl());
    m_handler->disconnectFromServer();
    m_handler->disconnectFromServer(); // logged once
    QCOMPARE(m_handler->status(), KivConnectionStatus::Connecting);
    QTRY_COMPARE(m_log.entries.size(), 6);
    QCOMPARE(m_log.entries, (QStringList {"status(Connecting)", "status(Connected)", "connected",
                                          "status(Disconnecting)", "status(Unconnected)", "disconnected(Normal)"}));
    QCOMPARE(m_messages->count("pending disconnect from url"), 1);
}

void TestConnectionHandler::deadAddress()
{
    m_handler->connectToServer(deadUrl());
    QTRY_COMPARE(m_log.entries.size(), 3);
    QCOMPARE(m_log.entries, (QStringList {"status(Connecting)", "status(Unconnected)",
                                          "error(Connection to the phone system is not available)"}));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestConnectionHandler::pendingDisconnectThenFailedConnect()
{
    m_handler->connectToServer(deadUrl());
    m_handler->disconnectFromServer();
    QTRY_COMPARE(m_handler->status(), KivConnectionStatus::Unconnected);
    QTRY_VERIFY(m_log.entries.contains("error(Connection to the phone system is not available)"));
    QVERIFY(!m_log.only({"disconnected"}).size());

    // The stale pending close does not hit the next link.
    m_log.clear();
    m_handler->connectToServer(peerUrl());
    QTRY_COMPARE(m_handler->status(), KivConnectionStatus::Connected);
    QCOMPARE(m_log.entries, (QStringList {"status(Connecting)", "status(Connected)", "connected"}));
}

void TestConnectionHandler::brokenLink()
{
    m_handler->connectToServer(peerUrl());
    QTRY_COMPARE(m_handler->status(), KivConnectionStatus::Connected);
    QVERIFY(m_peer->waitForConnection(1, 5000));
    m_log.clear();
    m_peer->dropLink();
    QTRY_COMPARE(m_log.entries.size(), 3);
    QCOMPARE(m_log.entries.mid(0, 2), (QStringList {"status(Unconnected)", "disconnected(NetworkError)"}));
    QVERIFY(m_log.entries.at(2).startsWith("error("));
    QVERIFY(m_log.allOnThread(thread()));
    QCOMPARE(m_handler->status(), KivConnectionStatus::Unconnected);
}

VESTO_TEST_GUILESS_MAIN(TestConnectionHandler)
#include "tst_connectionhandler.moc"
