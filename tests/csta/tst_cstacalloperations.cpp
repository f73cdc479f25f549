// Call control and monitoring operations of the Connector and their flat
// functions, end to end against the local test PBX.

#include "connectorfixture.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/connector/packet.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/cstageneralresponse.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <future>
#include <thread>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string kNs = " xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed4\"";

const char kMakeCallAnswer[] = "<MakeCallResponse><callingDevice><callID>c7</callID><deviceID>d7</deviceID>"
                               "</callingDevice><calledDevice>pbx-says-300</calledDevice></MakeCallResponse>";
const char kBusyError[] = "<CSTAErrorCode><privateErrorCode>Device busy</privateErrorCode></CSTAErrorCode>";

// What an asynchronous callback saw, with the make-call answer's fields.
struct CallbackRecord : CstaTest::ResponseRecord
{
    std::string callID, deviceID, calledDevice;

    CallbackRecord()
    {
        inspect = [this](CSTAGeneralResponse *response) {
            if (auto *makeCall = dynamic_cast<MakeCallResponse *>(response)) {
                callID = makeCall->callID;
                deviceID = makeCall->deviceID;
                calledDevice = makeCall->calledDevice;
            }
        };
    }
};

} // namespace

class TestCstaCallOperations : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void makeCall();
    void makeCallAnswers_data();
    void makeCallAnswers();
    void makeCallRefusesMissingResponse();
    void asyncMakeCall();
    void unparsedAnswers_data();
    void unparsedAnswers();
    void documentsSent_data();
    void documentsSent();
    void timeOut();
    void waitsForItsOwnAnswer();
    void stopEndsTheWait();
    void clearConnectionSendsOnly();
    void monitorStart();
    void monitorStartTimeOutClearsId();
    void monitorStopAbParsed();
    void snapshotDeviceWaitsAndSucceeds();
    void getCallsWithoutCallbackIsDropped();
    void documentsTooLongForAFrame_data();
    void documentsTooLongForAFrame();

private:
};

void TestCstaCallOperations::init()
{
    QVERIFY(openPeerLink(2));
}

void TestCstaCallOperations::cleanup()
{
    closePeerLink();
}

void TestCstaCallOperations::makeCall()
{
    m_peer->answer("MakeCall", kMakeCallAnswer);
    MakeCallResponse response;
    QCOMPARE(CSTA_MakeCall(connector(), L"100", L"300", nullptr, L"cid", L"A&B", &response), 0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(response.isValid);
    QVERIFY(!response.isError);
    QCOMPARE(response.callID, std::string("c7"));
    QCOMPARE(response.deviceID, std::string("d7"));
    // The number dialled, not the PBX's report of the called device.
    QCOMPARE(response.calledDevice, std::string("300"));

    const auto sent = m_peer->receivedWithRoot("MakeCall");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].document, kDecl + "<MakeCall" + kNs +
                                   "><callingDevice>100</callingDevice><calledDirectoryNumber>300"
                                   "</calledDirectoryNumber><callerID>cid</callerID><callerName>A&amp;B"
                                   "</callerName></MakeCall>");
}

void TestCstaCallOperations::makeCallAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("flatResult");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("PBX error answer") << kBusyError << 0 << 0 << true << true << "Device busy"
                                      << "Error parsing make call response";
    QTest::newRow("neither answer nor error") << "<SomethingElse/>" << 1 << 5 << false << false << ""
                                              << "bad error message";
}

void TestCstaCallOperations::makeCallAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, flatResult);
    QFETCH(int, code);
    QFETCH(bool, valid);
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, logLine);

    m_peer->answer("MakeCall", answer.toStdString());
    MakeCallResponse response;
    QCOMPARE(CSTA_MakeCall(connector(), L"100", L"300", nullptr, nullptr, nullptr, &response), flatResult);
    QCOMPARE(int(connector()->getError()), code);
    QCOMPARE(response.isValid, valid);
    QCOMPARE(response.isError, error);
    QCOMPARE(QString::fromStdString(response.errorText), text);
    QVERIFY(response.callID.empty());
    QVERIFY(m_log->contains(logLine.toStdString()));
}

void TestCstaCallOperations::makeCallRefusesMissingResponse()
{
    QCOMPARE(connector()->MakeCall(L"100", L"300", nullptr, nullptr, nullptr, nullptr), -1);
    QCOMPARE(CSTA_MakeCall(connector(), L"100", L"300", nullptr, nullptr, nullptr, nullptr), 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);
    // A request sent afterwards is the first the PBX sees.
    m_peer->answer("HoldCall", "<HoldCallResponse/>");
    CSTAGeneralResponse hold;
    QCOMPARE(connector()->HoldCall(L"c", L"d", &hold), 1);
    QCOMPARE(m_peer->receivedCount(), std::size_t(1));
}

void TestCstaCallOperations::asyncMakeCall()
{
    AsyncResponseCallback empty;
    QCOMPARE(connector()->AsyncMakeCall(L"100", L"300", nullptr, nullptr, nullptr, empty), -1);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));

    m_peer->answer("MakeCall", kMakeCallAnswer, 100);
    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncMakeCall(connector(), L"100", L"300", nullptr, nullptr, nullptr, callback), 0);
    QCOMPARE(record.callCount(), 0); // returned before the answer
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.result, 0);
    QVERIFY(record.thread != std::this_thread::get_id());
    QCOMPARE(record.callID, std::string("c7"));
    QCOMPARE(record.deviceID, std::string("d7"));
    // Asynchronously the PBX's own report of the called device arrives.
    QCOMPARE(record.calledDevice, std::string("pbx-says-300"));
    QCOMPARE(m_peer->receivedWithRoot("MakeCall").size(), std::size_t(1));
}

void TestCstaCallOperations::unparsedAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive answer") << "<HoldCallResponse/>" << false << "";
    QTest::newRow("error answer, private code") << kBusyError << true << "Device busy";
    QTest::newRow("error answer, operation only")
        << "<CSTAErrorCode><operation>invalidCallID</operation></CSTAErrorCode>" << true << "invalidCallID";
    QTest::newRow("not XML counts as an error") << "garbage" << true << "";
}

void TestCstaCallOperations::unparsedAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, error);
    QFETCH(QString, text);

    // The same reading for every call operation that does not parse its answer.
    struct Case
    {
        const char *root;
        std::function<int(Connector *, CSTAGeneralResponse *)> call;
    };
    const std::vector<Case> cases = {
        {"HoldCall", [](Connector *c, CSTAGeneralResponse *r) { return CSTA_HoldCall(c, L"c1", L"d1", r); }},
        {"RetrieveCall",
         [](Connector *c, CSTAGeneralResponse *r) { return CSTA_RetrieveCall(c, L"c1", L"d1", r); }},
        {"DeflectCall",
         [](Connector *c, CSTAGeneralResponse *r) { return c->DeflectCall(L"c1", L"d1", L"400", r) == 1 ? 0 : 1; }},
        {"SingleStepTransferCall",
         [](Connector *c, CSTAGeneralResponse *r) {
             return CSTA_SingleStepTransferCall(c, L"c1", L"d1", L"400", r);
         }},
        {"TransferCall",
         [](Connector *c, CSTAGeneralResponse *r) {
             return CSTA_TwoStepTransferCall(c, L"a1", L"ad", L"h1", L"hd", r);
         }},
        {"ParkCall", [](Connector *c, CSTAGeneralResponse *r) { return CSTA_ParkCall(c, "c1", "d1", r); }},
    };
    for (const Case &one : cases) {
        m_peer->answer(one.root, answer.toStdString());
        CSTAGeneralResponse response;
        QCOMPARE(one.call(connector(), &response), 0);
        QVERIFY2(response.isValid, one.root);
        QVERIFY2(response.isError == error, one.root);
        QCOMPARE(QString::fromStdString(response.errorText), text);
    }
}

void TestCstaCallOperations::documentsSent_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("document");
    const QString transfer = QString::fromStdString(
        kDecl + "<TransferCall" + kNs +
        "><heldCall><callID>h1</callID><deviceID>hd</deviceID></heldCall><activeCall>"
        "<callID>a1</callID><deviceID>ad</deviceID></activeCall></TransferCall>");
    QTest::newRow("hold, null device is an empty element")
        << "HoldCall" << "HoldCall"
        << QString::fromStdString(kDecl + "<HoldCall" + kNs +
                                  "><callToBeHeld><callID>c1</callID><deviceID></deviceID></callToBeHeld></HoldCall>");
    QTest::newRow("two-step transfer: active call given first, held call written first")
        << "TwoStepTransferCall" << "TransferCall" << transfer;
    QTest::newRow("two-step transfer, asynchronous: the same document")
        << "AsyncTwoStepTransferCall" << "TransferCall" << transfer;
    QTest::newRow("two-step transfer through the facade: the same document")
        << "CstaAsyncTwoStepTransferCall" << "TransferCall" << transfer;
    QTest::newRow("park")
        << "ParkCall" << "ParkCall"
        << QString::fromStdString(kDecl + "<ParkCall" + kNs +
                                  "><parking><callID>c</callID><deviceID>d</deviceID></parking></ParkCall>");
}

void TestCstaCallOperations::documentsSent()
{
    QFETCH(QString, operation);
    QFETCH(QString, root);
    QFETCH(QString, document);
    m_peer->answer(root.toStdString(), "<Ok/>");
    CSTAGeneralResponse response;
    AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    if (operation == "HoldCall") {
        QCOMPARE(connector()->HoldCall(L"c1", nullptr, &response), 1);
    } else if (operation == "TwoStepTransferCall") {
        QCOMPARE(connector()->TwoStepTransferCall(L"a1", L"ad", L"h1", L"hd", &response), 1);
    } else if (operation == "AsyncTwoStepTransferCall") {
        QCOMPARE(CSTA_AsyncTwoStepTransferCall(connector(), L"a1", L"ad", L"h1", L"hd", callback), 0);
    } else if (operation == "CstaAsyncTwoStepTransferCall") {
        // A facade of its own on the same peer.
        CstaWrapper wrapper{_CSTACallbacks()};
        QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), false, false), 0);
        QVERIFY(m_peer->waitForConnection(2, 5000));
        QCOMPARE(wrapper.CstaAsyncTwoStepTransferCall(L"a1", L"ad", L"h1", L"hd", callback), 0);
        QVERIFY(m_peer->waitForReceived(1, 5000));
    } else {
        QCOMPARE(connector()->ParkCall("c", "d", &response), 1);
    }
    QVERIFY(m_peer->waitForReceived(1, 5000));
    const auto sent = m_peer->receivedWithRoot(root.toStdString());
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].document), document);
}

void TestCstaCallOperations::timeOut()
{
    connector()->SetTimeout(1);
    m_peer->withhold("HoldCall");
    CSTAGeneralResponse response;
    response.errorText = "untouched";
    QCOMPARE(CSTA_HoldCall(connector(), L"c1", L"d1", &response), 1);
    QCOMPARE(connector()->getError(), CSTA_TIME_OUT);
    QCOMPARE(response.errorText, std::string("untouched"));
    QVERIFY(m_log->contains("Error timeout"));
}

void TestCstaCallOperations::waitsForItsOwnAnswer()
{
    // The retrieve is answered at once and wakes every waiter; the hold,
    // answered later, must still receive its own answer.
    m_peer->answer("HoldCall", kBusyError, 400);
    m_peer->answer("RetrieveCall", "<RetrieveCallResponse/>");
    CSTAGeneralResponse hold;
    auto holding = std::async(std::launch::async, [&] { return connector()->HoldCall(L"h", L"d", &hold); });
    QVERIFY(m_peer->waitForReceived(1, 5000));
    CSTAGeneralResponse retrieve;
    QCOMPARE(connector()->RetrieveCall(L"r", L"d", &retrieve), 1);
    QVERIFY(!retrieve.isError);
    QCOMPARE(holding.get(), 1);
    QVERIFY(hold.isError);
    QCOMPARE(hold.errorText, std::string("Device busy"));
    QVERIFY(!m_log->contains("Error invoke id (wait hold call)"));
}

void TestCstaCallOperations::stopEndsTheWait()
{
    connector()->SetTimeout(30);
    m_peer->withhold("HoldCall");
    CSTAGeneralResponse response;
    auto holding = std::async(std::launch::async, [&] { return connector()->HoldCall(L"h", L"d", &response); });
    QVERIFY(m_peer->waitForReceived(1, 5000));
    connector()->Stop();
    QCOMPARE(holding.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    QCOMPARE(holding.get(), 0);
    QVERIFY(m_log->contains("Error invoke id (wait hold call)"));
}

void TestCstaCallOperations::clearConnectionSendsOnly()
{
    connector()->SetTimeout(30);
    m_peer->answer("ClearConnection", kBusyError, 200);
    CSTAGeneralResponse response;
    response.isValid = false;
    response.isError = true;
    QCOMPARE(CSTA_ClearConnection(connector(), L"c1", L"d1", &response), 0);
    QVERIFY(response.isValid);
    QVERIFY(!response.isError);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->received()[0].rootName, std::string("ClearConnection"));
}

void TestCstaCallOperations::monitorStart()
{
    m_peer->answer("MonitorStart", "<MonitorStartResponse><monitorCrossRefID>m42</monitorCrossRefID>"
                                   "</MonitorStartResponse>");
    MonitorStartResponse response;
    QCOMPARE(CSTA_MonitorStart(connector(), "100", &response, true), 0);
    QCOMPARE(response.monitorCrossRefID, std::string("m42"));
    const auto sent = m_peer->receivedWithRoot("MonitorStart");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].document, kDecl + "<MonitorStart" + kNs +
                                   "><monitorObject><deviceObject>100</deviceObject></monitorObject>"
                                   "<confEvents>true</confEvents></MonitorStart>");

    m_peer->answer("MonitorStop", "<MonitorStopResponse/>");
    CSTAGeneralResponse stop;
    QCOMPARE(CSTA_MonitorStop(connector(), response.monitorCrossRefID, &stop), 0);
    QVERIFY(!stop.isError);
}

void TestCstaCallOperations::monitorStartTimeOutClearsId()
{
    connector()->SetTimeout(1);
    m_peer->withhold("MonitorStart");
    MonitorStartResponse response;
    response.monitorCrossRefID = "stale";
    QCOMPARE(CSTA_MonitorStart(connector(), "100", &response, false), 1);
    QCOMPARE(connector()->getError(), CSTA_TIME_OUT);
    QVERIFY(response.monitorCrossRefID.empty());
}

void TestCstaCallOperations::monitorStopAbParsed()
{
    m_peer->answer("MonitorStopAb", "<MonitorStopABResponse/>");
    CSTAGeneralResponse response;
    QCOMPARE(CSTA_MonitorStopAb(connector(), &response), 0);
    QVERIFY(response.isValid);
    QVERIFY(!response.isError);

    m_peer->answer("MonitorStopAb", kBusyError);
    CSTAGeneralResponse refused;
    QCOMPARE(CSTA_MonitorStopAb(connector(), &refused), 0);
    QVERIFY(refused.isError);
    QCOMPARE(refused.errorText, std::string("Device busy"));
}

void TestCstaCallOperations::snapshotDeviceWaitsAndSucceeds()
{
    connector()->SetTimeout(1);
    m_peer->withhold("SnapshotDevice");
    QCOMPARE(CSTA_SnapshotDevice(connector(), L"100"), 0); // after the time-out, all the same
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QCOMPARE(m_peer->receivedWithRoot("SnapshotDevice").size(), std::size_t(1));
}

void TestCstaCallOperations::getCallsWithoutCallbackIsDropped()
{
    m_peer->answer("GetSessions", "<GetSessionsResponse count=\"0\"/>");
    AsyncResponseCallback empty;
    QCOMPARE(CSTA_AsyncGetCalls(connector(), empty), 0);
    QTRY_VERIFY(m_log->contains("Callback ptr = 0"));

    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncGetCalls(connector(), callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.result, 0);
    QVERIFY(record.hadResponse);
    QVERIFY(!record.isError);
}

void TestCstaCallOperations::documentsTooLongForAFrame_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("make call, answer awaited") << "MakeCall";
    QTest::newRow("monitor start, answer awaited") << "MonitorStart";
    QTest::newRow("snapshot") << "SnapshotDevice";
    QTest::newRow("clear connection, sent only") << "ClearConnection";
    QTest::newRow("status note, sent only") << "SetStatusNote";
}

void TestCstaCallOperations::documentsTooLongForAFrame()
{
    QFETCH(QString, operation);
    // Refused at once with nothing sent, instead of a wait that no answer
    // could ever end or a success for a request that never left.
    connector()->SetTimeout(30);
    const std::string text(CstaFrame::MaxDocumentSize, 'x');
    const std::wstring wide(text.begin(), text.end());
    int result = -2;
    if (operation == "MakeCall") {
        MakeCallResponse response;
        result = CSTA_MakeCall(connector(), L"100", wide.c_str(), nullptr, nullptr, nullptr, &response);
    } else if (operation == "MonitorStart") {
        MonitorStartResponse response;
        result = CSTA_MonitorStart(connector(), text, &response, false);
    } else if (operation == "SnapshotDevice") {
        result = CSTA_SnapshotDevice(connector(), wide.c_str());
    } else if (operation == "ClearConnection") {
        CSTAGeneralResponse response;
        result = CSTA_ClearConnection(connector(), wide.c_str(), L"d", &response);
    } else {
        result = CSTA_SetStatusNote(connector(), text);
    }
    QCOMPARE(result, 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);
    QVERIFY(!m_peer->waitForReceived(1, 200));
}

VESTO_TEST_GUILESS_MAIN(TestCstaCallOperations)
#include "tst_cstacalloperations.moc"
