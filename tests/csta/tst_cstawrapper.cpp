// The object facade against the local test PBX: the connector it owns and
// replaces, its callback table and its result conventions.

#include "connectorfixture.h"

#include "csta/api/cstawrapper.h"
#include "csta/connector/connector.h"
#include "csta/connector/packet.h"
#include "csta/messages/addressbook.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/cstageneralresponse.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

struct Counter
{
    std::atomic<int> calls {0};
    std::atomic<int> result {-1};
    AsyncResponseCallback callback()
    {
        return [this](_AsyncResponseParams &params) {
            result = params.result;
            ++calls;
        };
    }
};

_CSTACallbacks countingCallbacks(std::shared_ptr<std::atomic<int>> networkErrors)
{
    _CSTACallbacks callbacks;
    callbacks.onNetworkError = [networkErrors](const _NetworkErrParams &) { ++*networkErrors; };
    return callbacks;
}

} // namespace

class TestCstaWrapper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutConnector();
    void connectReplacesTheConnector();
    void requestsAfterDisconnect();
    void callbacksReachTheNextConnector();
    void clearedCallbacksReachNothing();
    void clearCallbacksStopsAddressBookDelivery();

private:
    std::unique_ptr<TestPbxPeer> m_peer;
    std::unique_ptr<RecordingLogger> m_log;
    std::unique_ptr<ScopedLogger> m_scopedLogger;
    CstaTlsSettings m_previousTls;
};

void TestCstaWrapper::init()
{
    m_log.reset(new RecordingLogger);
    m_scopedLogger.reset(new ScopedLogger(m_log.get()));
    m_peer.reset(new TestPbxPeer);
    QVERIFY(m_peer->start());
    // Connectors made by the facade trust the test PBX's root.
    m_previousTls = Connector::defaultTlsSettings();
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = m_peer->rootCertificateFile();
    Connector::setDefaultTlsSettings(settings);
}

void TestCstaWrapper::cleanup()
{
    Connector::setDefaultTlsSettings(m_previousTls);
    m_peer.reset();
    m_scopedLogger.reset();
    m_log.reset();
}

void TestCstaWrapper::withoutConnector()
{
    {
        CstaWrapper wrapper {_CSTACallbacks()};
        MakeCallResponse response;
        QCOMPARE(wrapper.CstaMakeCall(L"1", L"2", nullptr, nullptr, nullptr, &response), -1);
        QCOMPARE(wrapper.CstaDisconnect(), -1);
        QCOMPARE(wrapper.CstaLogout(), -1);
        QVERIFY(wrapper.CstaAbUsers().empty());
        wrapper.clearCallbacks(); // touches no connector
    }
    QCOMPARE(m_peer->connectionCount(), 0);
    QVERIFY(!m_log->contains("CSTA connector object created"));
}

void TestCstaWrapper::connectReplacesTheConnector()
{
    CstaWrapper wrapper {_CSTACallbacks()};
    const std::string url = m_peer->address();
    Counter first;
    AsyncResponseCallback firstCallback = first.callback();
    QCOMPARE(wrapper.CstaAsyncConnect(url.c_str(), true, firstCallback, false), 0);
    QTRY_COMPARE(first.calls.load(), 1);
    QCOMPARE(first.result.load(), 0); // connected
    Connector *old = wrapper.connector();

    Counter second;
    AsyncResponseCallback secondCallback = second.callback();
    QCOMPARE(wrapper.CstaAsyncConnect(url.c_str(), true, secondCallback, false), 0);
    QVERIFY(wrapper.connector());
    QTRY_COMPARE(second.calls.load(), 1);
    QCOMPARE(second.result.load(), 0);
    QVERIFY(m_peer->waitForConnection(2, 5000));

    // Both connects logged their address; the first connector was destroyed
    // before the second was created.
    QCOMPARE(m_log->count("CstaAsyncConnect=" + url), 2);
    QCOMPARE(m_log->count("CstaAsyncConnect ready =" + url), 2);
    const auto lines = m_log->lines();
    int destroyed = -1, created = -1, readyLines = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[i].find("CstaAsyncConnect ready =") != std::string::npos)
            ++readyLines;
        if (readyLines == 1 && destroyed < 0 && lines[i].find("CSTA connector object destroyed") != std::string::npos)
            destroyed = i;
        if (readyLines == 1 && destroyed >= 0 && lines[i].find("CSTA connector object created") != std::string::npos)
            created = i;
    }
    QVERIFY(destroyed >= 0);
    QVERIFY(created > destroyed);
    Q_UNUSED(old);
}

void TestCstaWrapper::requestsAfterDisconnect()
{
    CstaWrapper wrapper {_CSTACallbacks()};
    QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));

    m_peer->answer("MakeCall", "<MakeCallResponse><callingDevice><callID>c1</callID><deviceID>d1</deviceID>"
                               "</callingDevice><calledDevice>2</calledDevice></MakeCallResponse>");
    MakeCallResponse response;
    QCOMPARE(wrapper.CstaMakeCall(L"1", L"2", nullptr, nullptr, nullptr, &response), 0);
    QCOMPARE(response.callID, std::string("c1"));
    QCOMPARE(wrapper.CstaMakeCall(L"1", L"2", nullptr, nullptr, nullptr, nullptr), 1);
    QCOMPARE(wrapper.connector()->getError(), CSTA_UNKNOWN_ERROR);

    QCOMPARE(wrapper.CstaDisconnect(), 0);
    QVERIFY(wrapper.connector()); // kept, stopped
    Counter counter;
    AsyncResponseCallback callback = counter.callback();
    QCOMPARE(wrapper.CstaAsyncHoldCall(L"c", L"d", callback), 0); // reaches the stopped connector
    wrapper.releaseConnector();
    QVERIFY(!wrapper.connector());
    QCOMPARE(wrapper.CstaAsyncHoldCall(L"c", L"d", callback), -1);
}

void TestCstaWrapper::callbacksReachTheNextConnector()
{
    auto errors = std::make_shared<std::atomic<int>>(0);
    CstaWrapper wrapper {_CSTACallbacks()};
    wrapper.setCallbacks(countingCallbacks(errors)); // before the first connect
    QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
    m_peer->dropLink();
    QTRY_COMPARE(errors->load(), 1);
}

void TestCstaWrapper::clearedCallbacksReachNothing()
{
    auto errors = std::make_shared<std::atomic<int>>(0);
    CstaWrapper wrapper(countingCallbacks(errors));
    wrapper.clearCallbacks();
    QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
    m_peer->dropLink();
    QTRY_VERIFY(m_log->contains("Connection to the phone system is not available") ||
                m_log->contains("Socket error"));
    QCOMPARE(errors->load(), 0);
}

void TestCstaWrapper::clearCallbacksStopsAddressBookDelivery()
{
    CstaWrapper wrapper {_CSTACallbacks()};
    QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
    Connector *c = wrapper.connector();
    const auto routeAddressBook = [c] {
        c->RegisterEventProcessor("ablist", [c](std::string frame) {
            GetAddressBookRequest::parseEvent(c, CstaFrame::document(frame));
        });
    };
    routeAddressBook();
    std::atomic<int> deliveries {0};
    QCOMPARE(wrapper.CstaGetAddressBook(AddrBookSortFirst, 5,
                                        [&deliveries](const std::vector<AbEntry> &) { ++deliveries; }),
             0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    wrapper.clearCallbacks(); // as at logout; the routes go too
    routeAddressBook();
    m_peer->pushEvent("<ablist size=\"1\" index=\"0\" chunkSize=\"1\"><abentry jid=\"a\"/></ablist>");
    QTRY_VERIFY(m_log->contains("Skip AbReady after logout"));
    QCOMPARE(deliveries.load(), 0);
    QCOMPARE(wrapper.CstaAbUsers().size(), std::size_t(1));
}

VESTO_TEST_GUILESS_MAIN(TestCstaWrapper)
#include "tst_cstawrapper.moc"
