// Call control, monitoring and agent state requests, the call events and the
// call snapshot.

#include "csta/events/callevent.h"
#include "csta/messages/agentstaterequests.h"
#include "csta/messages/callcontrolrequests.h"

#include "support/testmain.h"

#include <memory>

namespace {

const std::string kPlain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string kSpaced = "<?xml version = \"1.0\" encoding=\"UTF-8\"?>";
const std::string kNs = " xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed4\"";

const ConnectionInfo kCall(L"12", L"201");
const ConnectionInfo kOther(L"13", L"202");

std::string golden(const std::string& decl, const std::string& root, const std::string& content)
{
    return decl + "<" + root + kNs + ">" + content + "</" + root + ">";
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<Request>)

class TestCstaCallMessages : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void presenceChecks_data();
    void presenceChecks();
    void makeCallAnswer_data();
    void makeCallAnswer();
    void monitorStartAnswer();
    void agentState_data();
    void agentState();
    void setAgentState();
    void deliveredEvent();
    void establishedEvent();
    void eventWithoutCrossRef();
    void commandsAndParties();
    void snapshot_data();
    void snapshot();
    void snapshotCall();
};

void TestCstaCallMessages::documents_data()
{
    QTest::addColumn<std::shared_ptr<Request>>("request");
    QTest::addColumn<QByteArray>("document");
    auto row = [](const char* name, Request* r, const std::string& doc) {
        QTest::newRow(name) << std::shared_ptr<Request>(r) << QByteArray::fromStdString(doc);
    };
    row("answer", new AnswerCallRequest(kCall),
        golden(kPlain, "AnswerCall", "<callToBeAnswered><callID>12</callID><deviceID>201</deviceID></callToBeAnswered>"));
    row("clear", new ClearConnectionRequest(kCall),
        golden(kPlain, "ClearConnection",
               "<connectionToBeCleared><callID>12</callID><deviceID>201</deviceID></connectionToBeCleared>"));
    row("hold", new HoldCallRequest(kCall),
        golden(kPlain, "HoldCall", "<callToBeHeld><callID>12</callID><deviceID>201</deviceID></callToBeHeld>"));
    row("retrieve", new RetrieveCallRequest(kCall),
        golden(kPlain, "RetrieveCall",
               "<callToBeRetrieved><callID>12</callID><deviceID>201</deviceID></callToBeRetrieved>"));
    row("park", new ParkCallRequest("7&", "201"),
        golden(kPlain, "ParkCall", "<parking><callID>7&amp;</callID><deviceID>201</deviceID></parking>"));
    row("deflect", new DeflectCallRequest(kCall, L"300<"),
        golden(kSpaced, "DeflectCall",
               "<callToBeDiverted><callID>12</callID><deviceID>201</deviceID></callToBeDiverted>"
               "<newDestination>300&lt;</newDestination>"));
    row("deflect null destination", new DeflectCallRequest(kCall, nullptr),
        golden(kSpaced, "DeflectCall",
               "<callToBeDiverted><callID>12</callID><deviceID>201</deviceID></callToBeDiverted>"
               "<newDestination></newDestination>"));
    row("single step transfer", new SingleStepTransferCallRequest(kCall, L"400"),
        golden(kPlain, "SingleStepTransferCall",
               "<activeCall><callID>12</callID><deviceID>201</deviceID></activeCall><transferredTo>400</transferredTo>"));
    row("two step transfer: held first", new TwoStepTransferCallRequest(kCall, kOther),
        golden(kPlain, "TransferCall",
               "<heldCall><callID>13</callID><deviceID>202</deviceID></heldCall>"
               "<activeCall><callID>12</callID><deviceID>201</deviceID></activeCall>"));
    row("make call, no device, no group", new MakeCallRequest(nullptr, L"5551", nullptr, nullptr, nullptr),
        golden(kPlain, "MakeCall",
               "<callingDevice typeOfNumber=\"deviceID\"></callingDevice><calledDirectoryNumber>5551"
               "</calledDirectoryNumber><callerID></callerID><callerName></callerName>"));
    row("make call, all", new MakeCallRequest(L"201", L"A&B", L"g&1", L"77", L"Jo \"J\""),
        golden(kPlain, "MakeCall",
               "<callingDevice>201</callingDevice><calledDirectoryNumber>A&amp;B</calledDirectoryNumber>"
               "<group>g&amp;1</group><callerID>77</callerID><callerName>Jo &quot;J&quot;</callerName>"));
    row("snapshot", new SnapshotDeviceRequest(L"201"),
        golden(kPlain, "SnapshotDevice", "<snapshotObject>201</snapshotObject>"));
    row("monitor stop", new MonitorStopRequest("m'1"),
        golden(kSpaced, "MonitorStop", "<monitorCrossRefID>m&apos;1</monitorCrossRefID>"));
    row("monitor start ab", new MonitorStartAbRequest, golden(kSpaced, "MonitorStartAb", ""));
    row("monitor stop ab", new MonitorStopAbRequest, golden(kPlain, "MonitorStopAb", ""));
    row("get agent state, no group", new GetAgentStateRequest(nullptr, nullptr),
        golden(kPlain, "GetAgentState", "<device></device>"));
    row("get agent state", new GetAgentStateRequest(L"2&01", L"sales"),
        golden(kPlain, "GetAgentState", "<device>2&amp;01</device><group>sales</group>"));
    row("set agent state, no roles", new SetAgentStateRequest(AgentRoleLoggedOff, {}),
        golden(kPlain, "SetAgentState", "<requestedAgentState>loggedOff</requestedAgentState>"));
    row("set agent state", new SetAgentStateRequest(AgentRoleLoggedOn, {L"1", L"<2>"}),
        golden(kPlain, "SetAgentState",
               "<requestedAgentState>loggedOn</requestedAgentState><group>1</group><group>&lt;2&gt;</group>"));
    row("agent presence", new SetAgentPresenceRequest("Wrap\"up"),
        kPlain + "<agentPresence status=\"Wrap&quot;up\"/>");
    row("call snapshot", new GetCallsRequest, kPlain + "<GetSessions/>");
}

void TestCstaCallMessages::documents()
{
    QFETCH(std::shared_ptr<Request>, request);
    QFETCH(QByteArray, document);
    QCOMPARE(QByteArray::fromStdString(request->toXml()), document);
}

void TestCstaCallMessages::presenceChecks_data()
{
    QTest::addColumn<std::shared_ptr<Request>>("request");
    QTest::addColumn<QByteArray>("accepted");
    QTest::addColumn<QByteArray>("refused");
    auto row = [](const char* name, Request* r, const char* ok, const char* bad) {
        QTest::newRow(name) << std::shared_ptr<Request>(r) << QByteArray(ok) << QByteArray(bad);
    };
    row("answer", new AnswerCallRequest(kCall), "<AnswerCallResponse/>", "<AnswerCallResponce/>");
    row("hold: Responce only", new HoldCallRequest(kCall), "<HoldCallResponce/>", "<HoldCallResponse/>");
    row("retrieve: Responce only", new RetrieveCallRequest(kCall), "<RetrieveCallResponce/>", "<RetrieveCallResponse/>");
    row("park: Responce only", new ParkCallRequest("1", "2"), "<ParkCallResponce/>", "<ParkCallResponse/>");
    row("transfer", new TwoStepTransferCallRequest(kCall, kOther), "<TransferCallResponse/>", "<x/>");
    row("monitor start ab: upper AB", new MonitorStartAbRequest, "<MonitorStartABResponse/>", "<MonitorStartAbResponse/>");
    row("monitor stop ab: upper AB", new MonitorStopAbRequest, "<MonitorStopABResponse/>", "<MonitorStopAbResponse/>");
    row("clear", new ClearConnectionRequest(kCall), "<ClearConnectionResponse/>",
        "<CSTAErrorCode><operation>x</operation></CSTAErrorCode>");
}

void TestCstaCallMessages::presenceChecks()
{
    QFETCH(std::shared_ptr<Request>, request);
    QFETCH(QByteArray, accepted);
    QFETCH(QByteArray, refused);
    QVERIFY(request->parse(accepted.toStdString()));
    QVERIFY(!request->parse(refused.toStdString()));
    QVERIFY(!request->parse("not xml"));
}

void TestCstaCallMessages::makeCallAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("callID");
    QTest::addColumn<QByteArray>("calledDevice");
    QTest::newRow("complete") << QByteArray("<MakeCallResponse><callingDevice><callID>5</callID><deviceID>201</deviceID>"
                                            "</callingDevice><calledDevice>300</calledDevice></MakeCallResponse>")
                              << true << QByteArray("5") << QByteArray("300");
    QTest::newRow("called device with identifier child")
        << QByteArray("<MakeCallResponse><callingDevice><callID>5</callID><deviceID>201</deviceID></callingDevice>"
                      "<calledDevice><deviceIdentifier>301</deviceIdentifier></calledDevice></MakeCallResponse>")
        << true << QByteArray("5") << QByteArray("301");
    QTest::newRow("missing called device") << QByteArray("<MakeCallResponse><callingDevice><callID>5</callID>"
                                                         "<deviceID>201</deviceID></callingDevice></MakeCallResponse>")
                                           << false << QByteArray("5") << QByteArray();
    // Neither an error answer nor a text that is not XML is a success.
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false
                                  << QByteArray() << QByteArray();
    QTest::newRow("not xml") << QByteArray("garbage") << false << QByteArray() << QByteArray();
}

void TestCstaCallMessages::makeCallAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(QByteArray, callID);
    QFETCH(QByteArray, calledDevice);
    MakeCallRequest request(L"201", L"300", nullptr, nullptr, nullptr);
    QCOMPARE(request.parse(answer.toStdString()), ok);
    QCOMPARE(QByteArray::fromStdString(request.makeCallResponse()->callID), callID);
    QCOMPARE(QByteArray::fromStdString(request.makeCallResponse()->calledDevice), calledDevice);
}

void TestCstaCallMessages::monitorStartAnswer()
{
    MonitorStartRequest request("201");
    QCOMPARE(request.toXml(), std::string());
    QCOMPARE(request.toXml(true),
             golden(kPlain, "MonitorStart",
                    "<monitorObject><deviceObject>201</deviceObject></monitorObject><confEvents>true</confEvents>"));
    QCOMPARE(request.toXml(false),
             golden(kPlain, "MonitorStart", "<monitorObject><deviceObject>201</deviceObject></monitorObject>"));
    QVERIFY(request.parse("<MonitorStartResponse><monitorCrossRefID>99</monitorCrossRefID></MonitorStartResponse>"));
    QCOMPARE(request.monitorStartResponse()->monitorCrossRefID, std::string("99"));
    QVERIFY(!request.parse("<MonitorStartResponse/>"));
    QVERIFY(!request.parse("<<not xml"));
}

void TestCstaCallMessages::agentState_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("roles");
    QTest::addColumn<bool>("ready");
    const QByteArray head = "<GetAgentStateResponse><readyState>true</readyState><presence>Available</presence>";
    const QByteArray entries = "<agentStateEntry><roleId>1</roleId><roleType>acd</roleType><loggedOnState>true"
                               "</loggedOnState></agentStateEntry><agentStateEntry><roleId>2</roleId>"
                               "<roleId>3</roleId></agentStateEntry>";
    QTest::newRow("count 3, two entries: one default role")
        << QByteArray(head + "<agentStateList rowCount=\"3\">" + entries + "</agentStateList></GetAgentStateResponse>")
        << true << 3 << true;
    QTest::newRow("count 0") << QByteArray(head + "<agentStateList rowCount=\"0\"/></GetAgentStateResponse>") << true
                             << 0 << true;
    QTest::newRow("no list") << QByteArray(head + "</GetAgentStateResponse>") << false << 0 << true;
    QTest::newRow("huge count is capped")
        << QByteArray(head + "<agentStateList rowCount=\"2000000000\">" + entries + "</agentStateList></GetAgentStateResponse>")
        << true << 2 + kMaxPaddedRecords << true;
    QTest::newRow("ready in capitals") << QByteArray("<GetAgentStateResponse><readyState>TRUE</readyState><presence>x"
                                                     "</presence><agentStateList rowCount=\"0\"/></GetAgentStateResponse>")
                                       << true << 0 << false;
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false
                                  << 0 << false;
    QTest::newRow("not xml") << QByteArray("{]") << false << 0 << false;
}

void TestCstaCallMessages::agentState()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, roles);
    QFETCH(bool, ready);
    GetAgentStateRequest request(L"201", nullptr);
    QCOMPARE(request.parse(answer.toStdString()), ok);
    const GetAgentStateResponse* r = request.agentStateResponse();
    QCOMPARE(int(r->roles.size()), roles);
    QCOMPARE(r->readyState, ready);
    if (roles >= 2) {
        QCOMPARE(r->roles[0].roleType, CallGroupAcd);
        QVERIFY(r->roles[0].loggedOnState);
        QCOMPARE(r->roles[1].roleId, std::string("3"));
        QVERIFY(r->roles.back().roleId.empty() || roles == 2);
    }
}

void TestCstaCallMessages::setAgentState()
{
    SetAgentStateRequest request(AgentRoleLoggedOn, {L"1"});
    QVERIFY(request.parse("<SetAgentStateResponse><group success=\"true\">1</group><group success=\"false\">1</group>"
                          "<group success=\"true\"></group><group>a&amp;b</group></SetAgentStateResponse>"));
    const auto& groups = request.agentStateResponse()->groups;
    QCOMPARE(int(groups.size()), 2);
    QCOMPARE(groups.at("1"), true);
    QCOMPARE(groups.at("a&b"), false);
    SetAgentStateRequest other(AgentRoleLoggedOn, {});
    QVERIFY(!other.parse("<Other/>"));
    QVERIFY(!other.parse("nope"));
    QVERIFY(SetAgentPresenceRequest("x").parse("anything"));
}

void TestCstaCallMessages::deliveredEvent()
{
    DeliveredEvent event;
    QVERIFY(event.parse(
        "<DeliveredEvent><monitorCrossRefID>m1</monitorCrossRefID>"
        "<connection><callID>c1</callID><deviceID>201</deviceID><globalCallID>g1</globalCallID></connection>"
        "<alertingDevice><deviceIdentifier>201</deviceIdentifier><deviceServiceClass>SERVICE_PERSON</deviceServiceClass>"
        "</alertingDevice><alertingDisplayName>Me</alertingDisplayName>"
        "<callingDevice><deviceIdentifier>5551</deviceIdentifier><addressSpace>Number</addressSpace></callingDevice>"
        "<callingDisplayName>Caller &amp; Co</callingDisplayName><calledDevice><deviceIdentifier>201</deviceIdentifier>"
        "</calledDevice><cause>newCall</cause><state>Alerting</state><direction>INCOMING</direction>"
        "<callTypeFlags>3</callTypeFlags><CallOptFlag>MONITORING</CallOptFlag></DeliveredEvent>"));
    const CallParams& p = event.params;
    QCOMPARE(p.monitorCrossRefID, std::string("m1"));
    QCOMPARE(p.callID, std::string("c1"));
    QCOMPARE(p.deviceID, std::string("201"));
    QCOMPARE(p.globalCallID, std::string("g1"));
    QCOMPARE(p.toDevice.deviceIdentifier, std::string("201"));
    QCOMPARE(p.toDevice.displayName, std::string("Me"));
    QCOMPARE(p.toDevice.serviceClass, SERVICE_PERSON);
    QCOMPARE(p.fromDevice.deviceIdentifier, std::string("5551"));
    QCOMPARE(p.fromDevice.displayName, std::string("Caller & Co"));
    QCOMPARE(p.fromDevice.addressSpace, AddressSpaceNumber);
    QCOMPARE(p.calledDevice, std::string("201"));
    QCOMPARE(p.state, CallStateAlerting);
    QCOMPARE(p.direction, CallDirectionIncoming);
    QCOMPARE(p.callTypeFlags, std::int64_t(3));
    QVERIFY(p.monitoring);
    QCOMPARE(p.cadHandle, 0);
}

void TestCstaCallMessages::establishedEvent()
{
    EstablishedEvent event;
    QVERIFY(event.parse("<EstablishedEvent><monitorCrossRefID>m1</monitorCrossRefID><connection><callID>wrong</callID>"
                        "</connection><establishedConnection><callID>c2</callID><deviceID>202</deviceID>"
                        "</establishedConnection><answeringDevice><deviceIdentifier>300</deviceIdentifier>"
                        "</answeringDevice><CADHandle><Handle>17</Handle><KivNode>2x</KivNode></CADHandle>"
                        "<cad name=\"n\" type=\"t\">v</cad><cad name=\"m\">w</cad></EstablishedEvent>"));
    QCOMPARE(event.params.callID, std::string("c2"));
    QCOMPARE(event.params.toDevice.deviceIdentifier, std::string("300"));
    QCOMPARE(event.params.callTypeFlags, std::int64_t(128));
    QCOMPARE(event.params.cadHandle, 17);
    QCOMPARE(event.params.cadKivNode, 2);
    QCOMPARE(int(event.params.cadValues.size()), 2);
    QCOMPARE(event.params.cadValues[0].type, std::string("t"));
    QCOMPARE(event.params.cadValues[1].value, std::string("w"));
}

void TestCstaCallMessages::eventWithoutCrossRef()
{
    DeliveredEvent empty;
    QVERIFY(!empty.parse("<DeliveredEvent><monitorCrossRefID></monitorCrossRefID><connection><callID>c</callID>"
                         "</connection></DeliveredEvent>"));
    QVERIFY(empty.params.callID.empty());
    QVERIFY(!empty.parse("not a document"));
    EstablishedEvent twoHandles;
    QVERIFY(twoHandles.parse("<EstablishedEvent><monitorCrossRefID>m</monitorCrossRefID><CADHandle><Handle>1</Handle>"
                             "</CADHandle><CADHandle><Handle>2</Handle></CADHandle></EstablishedEvent>"));
    QCOMPARE(twoHandles.params.cadHandle, 0);
}

void TestCstaCallMessages::commandsAndParties()
{
    DeliveredEvent event;
    QVERIFY(event.parse(
        "<DeliveredEvent><monitorCrossRefID>m</monitorCrossRefID><cmdsAllowed><cmd via=\"Phn\">Hold</cmd>"
        "<cmd>Transfer</cmd><cmd via=\"Kiv\">Hold</cmd><cmd via=\"Kiv\">Bogus</cmd></cmdsAllowed>"
        "<callingDevice><deviceIdentifier>1</deviceIdentifier><party><disp>P</disp></party>"
        "<origparty><addr>55</addr><disp>Orig</disp><on>bound</on><phy>SEP1</phy><kiv><actor><id>12</id>"
        "<class>SERVICE_PERSON</class></actor></kiv></origparty></callingDevice>"
        "<alertingDevice><party><kiv><actor><id>1</id></actor><owner><id>9</id><class>SERVICE_CALL_GROUP</class>"
        "</owner></kiv></party></alertingDevice></DeliveredEvent>"));
    const CallParams& p = event.params;
    QCOMPARE(p.cmdsAllowed, std::uint64_t(40));
    QCOMPARE(int(p.cmdVia.size()), 2);
    QCOMPARE(p.cmdVia.at(CallCmdHold), ViaPhone);
    QCOMPARE(p.cmdVia.at(CallCmdNone), ViaKiv);
    QCOMPARE(p.fromDevice.deviceIdentifier, std::string("55"));
    QCOMPARE(p.fromDevice.displayName, std::string("Orig"));
    QVERIFY(p.fromDevice.bound);
    QCOMPARE(p.fromDevice.physical, std::string("SEP1"));
    QCOMPARE(p.fromDevice.owner.id, std::string("12"));
    QCOMPARE(p.fromDevice.owner.serviceClass, SERVICE_PERSON);
    QCOMPARE(p.toDevice.owner.id, std::string("9"));
    QCOMPARE(p.toDevice.owner.serviceClass, SERVICE_CALL_GROUP);
}

void TestCstaCallMessages::snapshot_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("calls");
    const QByteArray three = "<Session/><Session/><Session/>";
    QTest::newRow("count below sessions: all read") << QByteArray("<GetSessionsResponse count=\"2\">" + three + "</GetSessionsResponse>") << true << 3;
    QTest::newRow("count 0") << QByteArray("<GetSessionsResponse count=\"0\">" + three + "</GetSessionsResponse>") << true << 0;
    QTest::newRow("no count") << QByteArray("<GetSessionsResponse>" + three + "</GetSessionsResponse>") << false << 0;
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false << 0;
}

void TestCstaCallMessages::snapshot()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, calls);
    GetCallsRequest request;
    QCOMPARE(request.parse(answer.toStdString()), ok);
    QCOMPARE(int(request.callsResponse()->calls.size()), calls);
}

void TestCstaCallMessages::snapshotCall()
{
    GetCallsRequest request;
    QVERIFY(request.parse(
        "<GetSessionsResponse count=\"1\"><Session><callingDisplayName>Late</callingDisplayName>"
        "<callingDevice><deviceIdentifier>1</deviceIdentifier><party><disp>Party</disp></party></callingDevice>"
        "<answeringDevice><deviceIdentifier>2</deviceIdentifier><party><disp>Ans</disp></party></answeringDevice>"
        "<answeringDisplayName>Ignored</answeringDisplayName><Connection><callID>c</callID></Connection>"
        "<state></state><connectTimestamp>1700000000123</connectTimestamp><cmdsAllowed><cmd>Answer</cmd>"
        "</cmdsAllowed><cad name=\"a\">1</cad><cad name=\"b\">2</cad><CADHandle><Handle>4</Handle></CADHandle>"
        "</Session></GetSessionsResponse>"));
    const CallParams& c = request.callsResponse()->calls.at(0);
    QCOMPARE(c.fromDevice.displayName, std::string("Party"));
    QCOMPARE(c.toDevice.displayName, std::string("Ans"));
    QCOMPARE(c.callID, std::string("c"));
    QCOMPARE(c.state, CallStateConnected);
    QCOMPARE(c.connectTimestamp, std::int64_t(1700000000123LL));
    QCOMPARE(c.cmdsAllowed, std::uint64_t(1));
    QCOMPARE(int(c.cadValues.size()), 2);
    QCOMPARE(c.cadHandle, 4);
    QCOMPARE(c.cadKivNode, 0);
}

VESTO_TEST_GUILESS_MAIN(TestCstaCallMessages)
#include "tst_cstacallmessages.moc"
