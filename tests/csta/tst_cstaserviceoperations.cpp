// The service list, full SMS number and screen-sharing operations of the
// Connector, their flat functions and facade methods, end to end against the
// local test PBX.

#include "connectorfixture.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/fullsmsnumberrequest.h"
#include "csta/messages/screensharing.h"
#include "csta/messages/servicelist.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <mutex>
#include <vector>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// What one callback saw, with the service and screen-sharing answers' fields.
struct Outcome : CstaTest::ResponseRecord
{
    std::string type = "none";
    std::vector<ServiceInfo> services;
    std::string number, fullNumber;
    ScreenSharingParams sharing;
    ScreenSharingWebParams webParams;

    Outcome()
    {
        inspect = [this](CSTAGeneralResponse *response) {
            type = "general";
            if (auto *list = dynamic_cast<GetServiceListResponse *>(response)) {
                type = "services";
                services = list->services;
            } else if (auto *sms = dynamic_cast<FullSmsNumberResponse *>(response)) {
                type = "sms";
                number = sms->number;
                fullNumber = sms->fullNumber;
            } else if (auto *start = dynamic_cast<StartScreenSharingResponse *>(response)) {
                type = "start";
                sharing = start->params;
                webParams = start->webParams;
            } else if (auto *stop = dynamic_cast<StopScreenSharingResponse *>(response)) {
                type = "stop";
                sharing = stop->params;
            }
        };
    }
};

enum Operation { ServiceList, SmsNumber, StartSharing, Joined, Left, StopSharing };

ScreenSharingWebParams webParams()
{
    ScreenSharingWebParams params;
    params.pipelineId = "p<1>";
    params.endpointId = "e&1";
    params.presenterNode = 3;
    params.janusIp = "127.0.0.1";
    params.janusToken = "gateway-secret";
    return params;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestCstaServiceOperations : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void operations_data();
    void operations();
    void serviceListComesWithTheAnswer();
    void fullSmsNumberKeepsTheNumberAsked();
    void startScreenSharing();
    void stopScreenSharingKeepsItsOwnValues();
    void errorAnswers_data();
    void errorAnswers();
    void facadeWithoutConnector();

private:
    int run(Operation operation, AsyncResponseCallback &callback);

};

void TestCstaServiceOperations::init()
{
    QVERIFY(openPeerLink());
}

void TestCstaServiceOperations::cleanup()
{
    closePeerLink();
}

int TestCstaServiceOperations::run(Operation operation, AsyncResponseCallback &callback)
{
    Connector *c = connector();
    switch (operation) {
    case ServiceList:
        return CSTA_AsyncGetServiceList(c, callback);
    case SmsNumber:
        return CSTA_GetFullSmsNumber(c, "+1 (555) <&>", callback);
    case StartSharing:
        return CSTA_AsyncStartScreenSharing(c, "g\"7", ImRecipGroup, webParams(), callback);
    case Joined:
        return CSTA_AsyncScreenSharingJoined(c, "1005", ImRecipUser, "s&2", callback);
    case Left:
        return CSTA_AsyncScreenSharingLeft(c, "r9", ImRecipExtWeb, "s3", callback);
    case StopSharing:
        return CSTA_AsyncStopScreenSharing(c, "room</roomId>", ImRecipWebChat, "s1", callback);
    }
    return -100;
}

void TestCstaServiceOperations::operations_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("responseType");

    auto doc = [](const char *body) { return QString::fromStdString(kDecl) + body; };
    QTest::newRow("service list") << ServiceList << "GetServiceList" << doc("<GetServiceList/>")
                                  << "<ServiceListResponse rowCount=\"0\"/>" << "services";
    QTest::newRow("full SMS number") << SmsNumber << "GetFullSMSNumber"
                                     << doc("<GetFullSMSNumber>+1 (555) &lt;&amp;&gt;</GetFullSMSNumber>")
                                     << "<GetFullSMSNumberResponse>15550100</GetFullSMSNumberResponse>" << "sms";
    // The gateway's token stays out of the document.
    QTest::newRow("start sharing with a group")
        << StartSharing << "StartScreenSharing"
        << doc("<StartScreenSharing><type>group</type><groupId>g&quot;7</groupId><webParams><pipelineId>p&lt;1&gt;"
               "</pipelineId><endpointId>e&amp;1</endpointId></webParams></StartScreenSharing>")
        << "<StartScreenSharingResponse><sessionId>s-1</sessionId></StartScreenSharingResponse>" << "start";
    QTest::newRow("viewer joined") << Joined << "ScreenSharingJoined"
                                   << doc("<ScreenSharingJoined><type>user</type><userId>1005</userId>"
                                          "<sessionId>s&amp;2</sessionId></ScreenSharingJoined>")
                                   << "<ScreenSharingJoinedResponse/>" << "general";
    QTest::newRow("viewer left") << Left << "ScreenSharingLeft"
                                 << doc("<ScreenSharingLeft><type>extWeb</type><roomId>r9</roomId><sessionId>s3"
                                        "</sessionId></ScreenSharingLeft>")
                                 << "<ScreenSharingLeftResponse/>" << "general";
    QTest::newRow("stop sharing in a web chat")
        << StopSharing << "StopScreenSharing"
        << doc("<StopScreenSharing><type>webchat</type><roomId>room&lt;/roomId&gt;</roomId><sessionId>s1</sessionId>"
               "</StopScreenSharing>")
        << "<StopScreenSharingResponse/>" << "stop";
}

void TestCstaServiceOperations::operations()
{
    QFETCH(Operation, operation);
    QFETCH(QString, root);
    QFETCH(QString, document);
    QFETCH(QString, answer);
    QFETCH(QString, responseType);

    m_peer->answer(root.toStdString(), answer.toStdString());
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(run(operation, callback), 0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QTRY_COMPARE(outcome.callCount(), 1);

    const auto sent = m_peer->received();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].document), document);
    QCOMPARE(outcome.result, 0);
    QVERIFY(!outcome.isError);
    QCOMPARE(QString::fromStdString(outcome.type), responseType);
    QCOMPARE(outcome.invokeId, sent[0].invokeId);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaServiceOperations::serviceListComesWithTheAnswer()
{
    m_peer->answer("GetServiceList",
                   "<ServiceListResponse rowCount=\"2\">"
                   "<Service><serviceId>s1</serviceId><serviceName>Sales</serviceName><canChat>true</canChat></Service>"
                   "<Service><serviceId>s2</serviceId><serviceName>Support &amp; Help</serviceName></Service>"
                   "</ServiceListResponse>");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(connector()->AsyncGetServiceList(callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.services.size(), std::size_t(2));
    QCOMPARE(outcome.services[0].serviceId, std::string("s1"));
    QVERIFY(outcome.services[0].canChat);
    QCOMPARE(outcome.services[1].serviceName, std::string("Support & Help"));
    QVERIFY(!outcome.services[1].canChat);
}

void TestCstaServiceOperations::fullSmsNumberKeepsTheNumberAsked()
{
    m_peer->answer("GetFullSMSNumber", "<GetFullSMSNumberResponse>+15550100</GetFullSMSNumberResponse>");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(connector()->AsyncGetFullSmsNumber("555-0100", callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.type, std::string("sms"));
    QCOMPARE(outcome.number, std::string("555-0100"));
    QCOMPARE(outcome.fullNumber, std::string("+15550100"));
}

void TestCstaServiceOperations::startScreenSharing()
{
    m_peer->answer("StartScreenSharing", "<StartScreenSharingResponse><sessionId>s-9</sessionId>"
                                         "<janusToken>answer-secret</janusToken></StartScreenSharingResponse>");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(connector()->AsyncStartScreenSharing("g-7", ImRecipGroup, webParams(), callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.type, std::string("start"));
    QCOMPARE(outcome.sharing.type, ImRecipGroup);
    QCOMPARE(outcome.sharing.id, std::string("g-7"));
    QCOMPARE(outcome.sharing.sessionId, std::string("s-9"));
    QCOMPARE(outcome.webParams.pipelineId, std::string("p<1>"));
    QCOMPARE(outcome.webParams.endpointId, std::string("e&1"));
    QCOMPARE(outcome.webParams.presenterNode, 3);
    QCOMPARE(outcome.webParams.janusToken, std::string("gateway-secret"));

    // The answer was logged, its gateway token masked.
    QVERIFY(m_log->contains("StartScreenSharingResponse"));
    QVERIFY(!m_log->contains("answer-secret"));
    QVERIFY(!m_log->contains("gateway-secret"));
}

void TestCstaServiceOperations::stopScreenSharingKeepsItsOwnValues()
{
    m_peer->answer("StopScreenSharing", "<StopScreenSharingResponse><sessionId>other</sessionId>"
                                        "<roomId>elsewhere</roomId></StopScreenSharingResponse>");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(connector()->AsyncStopScreenSharing("room-1", ImRecipWebChat, "s-1", callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.type, std::string("stop"));
    QCOMPARE(outcome.sharing.type, ImRecipWebChat);
    QCOMPARE(outcome.sharing.id, std::string("room-1"));
    QCOMPARE(outcome.sharing.sessionId, std::string("s-1"));
}

void TestCstaServiceOperations::errorAnswers_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("root");
    QTest::newRow("service list") << ServiceList << "GetServiceList";
    QTest::newRow("full SMS number") << SmsNumber << "GetFullSMSNumber";
    QTest::newRow("start sharing") << StartSharing << "StartScreenSharing";
    QTest::newRow("viewer joined") << Joined << "ScreenSharingJoined";
    QTest::newRow("stop sharing") << StopSharing << "StopScreenSharing";
}

void TestCstaServiceOperations::errorAnswers()
{
    QFETCH(Operation, operation);
    QFETCH(QString, root);

    // A refusal never passes for a successful answer with empty values.
    m_peer->answer(root.toStdString(), "<CSTAErrorCode><operation>notAllowed</operation></CSTAErrorCode>");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(run(operation, callback), 0);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.result, 0);
    QVERIFY(outcome.isError);
    QCOMPARE(outcome.errorText, std::string("notAllowed"));
    QCOMPARE(outcome.type, std::string("general"));
    QCOMPARE(outcome.invokeId, -1);
}

void TestCstaServiceOperations::facadeWithoutConnector()
{
    CstaWrapper wrapper {_CSTACallbacks()};
    AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    QCOMPARE(wrapper.CstaAsyncGetServiceList(callback), -1);
    QCOMPARE(wrapper.CstaAsyncGetFullSmsNumber("1", callback), -1);
    QCOMPARE(wrapper.CstaAsyncStartScreenSharing("1", ImRecipUser, webParams(), callback), -1);
    QCOMPARE(wrapper.CstaAsyncStopScreenSharing("1", ImRecipUser, "s", callback), -1);

    QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), false, false), 0);
    QVERIFY(m_peer->waitForConnection(2, 5000));
    m_peer->answer("ScreenSharingLeft", "<ScreenSharingLeftResponse/>");
    Outcome outcome;
    AsyncResponseCallback recorded = outcome.callback();
    QCOMPARE(wrapper.CstaAsyncScreenSharingLeft("1005", ImRecipUser, "s-2", recorded), 0);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.type, std::string("general"));
    QVERIFY(!outcome.isError);
}

VESTO_TEST_GUILESS_MAIN(TestCstaServiceOperations)
#include "tst_cstaserviceoperations.moc"
