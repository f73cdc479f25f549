// Event parsers, the callback table and the event dispatch, first on their
// own and then end to end: the test PBX pushes a document, the worker thread
// parses it and the test's callback table receives the structure.

#include "connectorfixture.h"

#include "csta/events/callstateevents.h"
#include "csta/events/chatmessageevents.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/directoryevents.h"
#include "csta/events/ruleevents.h"
#include "csta/rules/chrparts.h"
#include "csta/rules/vmntfparts.h"
#include "csta/events/eventdispatch.h"
#include "csta/events/callevent.h"
#include "csta/events/cadchangedevent.h"
#include "csta/events/statusmessageevent.h"
#include "csta/messages/messagelimits.h"
#include "csta/xml/xmldocument.h"

#include "support/testmain.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// A frame as the transport queues it: 8-byte header, then the document.
std::string message(const std::string& document)
{
    return std::string("\0\0\0\0" "9999", 8) + document;
}

struct Routes
{
    std::map<std::string, CstaEvents::EventProcessor> table;
    bool stopping = false;
    int apiVersion = 11;
    std::vector<AbEntry> abUsers;
    int abReady = 0;

    void build(const _CSTACallbacks& callbacks)
    {
        table.clear();
        CstaEvents::DispatchContext ctx;
        ctx.stopping = [this]() { return stopping; };
        ctx.apiVersion = [this]() { return apiVersion; };
        ctx.addAbUser = [this](const AbEntry& e) { abUsers.push_back(e); };
        ctx.abNextRequest = [](int, int) {};
        ctx.abReady = [this]() { ++abReady; };
        CstaEvents::registerEventRoutes(callbacks, ctx, [this](const std::string& name, const CstaEvents::EventProcessor& p) {
            QVERIFY2(table.count(name) == 0, name.c_str());
            table[name] = p;
        });
    }

    bool dispatch(const std::string& root, const std::string& document)
    {
        auto it = table.find(root);
        if (it == table.end())
            return false;
        it->second(message(document));
        return true;
    }
};

// What the end-to-end callbacks received; filled on the worker thread.
struct Received
{
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::string> held;

    void add(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(what);
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(calls.size());
    }
    std::string at(int i)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return i < int(calls.size()) ? calls[i] : std::string();
    }
};

const char* kDelivered =
    "<DeliveredEvent><monitorCrossRefID>m1</monitorCrossRefID><connection><callID>c1</callID><deviceID>201</deviceID>"
    "</connection><callingDevice><deviceIdentifier>5551</deviceIdentifier></callingDevice><state>Alerting</state>"
    "</DeliveredEvent>";

} // namespace

class TestCstaEvents : public QObject
{
    Q_OBJECT

private slots:
    void callbackTable();
    void callStateEvents_data();
    void callStateEvents();
    void holdCommands();
    void transferredAndParked();
    void chatMessage_data();
    void chatMessage();
    void chatMessageKinds();
    void historyChunk();
    void directoryEvents();
    void familiesAreRegistered();
    void routesReachTheirMembers();
    void routeRules();
    void handlerExceptionsStayInside();
    void chatRoutes();
    void endToEnd();
    void endToEndReplaceAndClear();
    void endToEndRules();
};

void TestCstaEvents::callbackTable()
{
    QCOMPARE(_CSTACallbacks::MemberCount, 150);
    _CSTACallbacks table;
    int calls = 0;
    table.onDelivered = [&calls](const CallParams&) { ++calls; };
    table.onSpeedDialChanged = [&calls]() { ++calls; };
    _CSTACallbacks copy(table);
    {
        _CSTACallbacks source(table);
        _CSTACallbacks other;
        other = source;
        QVERIFY(other.onDelivered);
    }
    QVERIFY(copy.onDelivered);
    QVERIFY(copy.onSpeedDialChanged);
    QVERIFY(!copy.onEstablished);
    copy.onSpeedDialChanged();
    QCOMPARE(calls, 1);
    copy = copy;
    QVERIFY(copy.onSpeedDialChanged);
    copy.reset();
    QVERIFY(!copy.onDelivered);
    QVERIFY(!copy.onSpeedDialChanged);
    QVERIFY(table.onDelivered);
}

void TestCstaEvents::callStateEvents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QByteArray>("callID");
    QTest::addColumn<QByteArray>("device");
    QTest::newRow("failed") << 0 << QByteArray("<FailedEvent><monitorCrossRefID>m</monitorCrossRefID><failedConnection>"
                                               "<callID>c</callID></failedConnection><calledDevice><x/></calledDevice>"
                                               "<callingDevice><deviceIdentifier>5</deviceIdentifier></callingDevice>"
                                               "</FailedEvent>")
                            << true << QByteArray("c") << QByteArray("5");
    QTest::newRow("failed without cross ref") << 0 << QByteArray("<FailedEvent><failedConnection><callID>c</callID>"
                                                                 "</failedConnection></FailedEvent>")
                                              << false << QByteArray("c") << QByteArray();
    QTest::newRow("failed: not xml is dropped") << 0 << QByteArray("<<") << false << QByteArray() << QByteArray();
    QTest::newRow("cleared") << 1 << QByteArray("<ConnectionClearedEvent><monitorCrossRefID>m</monitorCrossRefID>"
                                                "<droppedConnection><callID>c2</callID></droppedConnection>"
                                                "<releasingDevice><deviceIdentifier>r</deviceIdentifier>"
                                                "</releasingDevice><cause>normalClearing</cause></ConnectionClearedEvent>")
                             << true << QByteArray("c2") << QByteArray("r");
    QTest::newRow("diverted") << 2 << QByteArray("<DivertedEvent><monitorCrossRefID>m</monitorCrossRefID><connection>"
                                                 "<callID>c3</callID></connection><newDestination><deviceIdentifier>"
                                                 "300</deviceIdentifier></newDestination></DivertedEvent>")
                              << true << QByteArray("c3") << QByteArray("300");
    QTest::newRow("service initiated") << 3 << QByteArray("<ServiceInitiatedEvent><monitorCrossRefID>m</monitorCrossRefID>"
                                                          "<initiatedConnection><callID>c4</callID></initiatedConnection>"
                                                          "<initiatingDevice><deviceIdentifier>201</deviceIdentifier>"
                                                          "</initiatingDevice></ServiceInitiatedEvent>")
                                       << true << QByteArray("c4") << QByteArray("201");
    QTest::newRow("network reached") << 4 << QByteArray("<NetworkReachedEvent><monitorCrossRefID>m</monitorCrossRefID>"
                                                        "<outboundConnection><callID>c5</callID></outboundConnection>"
                                                        "<networkInterfaceUsed><deviceIdentifier>T1</deviceIdentifier>"
                                                        "</networkInterfaceUsed></NetworkReachedEvent>")
                                     << true << QByteArray("c5") << QByteArray("T1");
    QTest::newRow("originated") << 5 << QByteArray("<OriginatedEvent><monitorCrossRefID>m</monitorCrossRefID>"
                                                   "<originatedConnection><callID>c6</callID></originatedConnection>"
                                                   "<calledDevice><deviceIdentifier>9</deviceIdentifier></calledDevice>"
                                                   "</OriginatedEvent>")
                                << true << QByteArray("c6") << QByteArray("9");
    // Whatever the kind, an event without its monitor is refused (its fields
    // still read), and a text that is not XML is dropped with nothing read.
    const char* kinds[] = {"cleared", "diverted", "service initiated", "network reached", "originated"};
    const char* bodies[][3] = {
        {"ConnectionClearedEvent", "droppedConnection", "releasingDevice"},
        {"DivertedEvent", "connection", "newDestination"},
        {"ServiceInitiatedEvent", "initiatedConnection", "initiatingDevice"},
        {"NetworkReachedEvent", "outboundConnection", "networkInterfaceUsed"},
        {"OriginatedEvent", "originatedConnection", "calledDevice"},
    };
    for (int kind = 1; kind <= 5; ++kind) {
        const auto& b = bodies[kind - 1];
        const QByteArray unmonitored = QByteArray("<") + b[0] + "><" + b[1] + "><callID>x" + QByteArray::number(kind)
                                       + "</callID></" + b[1] + "><" + b[2] + "><deviceIdentifier>d</deviceIdentifier></"
                                       + b[2] + "></" + b[0] + ">";
        QTest::addRow("%s without cross ref", kinds[kind - 1])
            << kind << unmonitored << false << "x" + QByteArray::number(kind) << QByteArray("d");
        QTest::addRow("%s: not xml is dropped", kinds[kind - 1]) << kind << QByteArray("<<") << false << QByteArray()
                                                                 << QByteArray();
        QTest::addRow("%s: empty is dropped", kinds[kind - 1]) << kind << QByteArray() << false << QByteArray()
                                                               << QByteArray();
    }
}

void TestCstaEvents::callStateEvents()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, document);
    QFETCH(bool, parsed);
    QFETCH(QByteArray, callID);
    QFETCH(QByteArray, device);
    const std::string doc = document.toStdString();
    auto check = [&](auto& event, const std::string& dev) {
        QCOMPARE(event.parse(doc), parsed);
        QCOMPARE(QByteArray::fromStdString(event.params.callID), callID);
        QCOMPARE(QByteArray::fromStdString(dev), device);
    };
    switch (kind) {
    case 0: { FailedEvent e; e.parse(doc); check(e, e.params.callingDevice); QVERIFY(e.params.calledDevice.empty()); break; }
    case 1: { ConnectionClearedEvent e; e.parse(doc); check(e, e.params.releasingDevice); QCOMPARE(e.params.cause, std::string(callID == "c2" ? "normalClearing" : "")); break; }
    case 2: { DivertedEvent e; e.parse(doc); check(e, e.params.newDestination); break; }
    case 3: { ServiceInitiatedEvent e; e.parse(doc); check(e, e.params.initiatingDevice); break; }
    case 4: { NetworkReachedEvent e; e.parse(doc); check(e, e.params.networkInterfaceUsed); break; }
    case 5: { OriginatedEvent e; e.parse(doc); check(e, e.params.calledDevice); break; }
    }
}

void TestCstaEvents::holdCommands()
{
    const std::string body = "<monitorCrossRefID>m</monitorCrossRefID><x><heldConnection><callID>c</callID>"
                             "</heldConnection></x><cmdsAllowed><cmd via=\"Kiv\">Retrieve</cmd><cmd>Disconnect</cmd>"
                             "</cmdsAllowed>";
    HoldEvent held;
    HoldEvent hold;
    QVERIFY(held.parse("<HeldEvent>" + body + "</HeldEvent>"));
    QVERIFY(hold.parse("<HoldEvent>" + body + "</HoldEvent>"));
    QCOMPARE(held.params.callID, hold.params.callID);
    QCOMPARE(held.params.cmdsAllowed, std::uint64_t(16 | 4));
    QCOMPARE(int(held.params.cmdsVia.size()), 1);
    QCOMPARE(held.params.state, CallStateNull);
    QCOMPARE(held.params.direction, CallDirectionNone);
    QCOMPARE(held.params.callTypeFlags, std::int64_t(0));
    RetrievedEvent retrieved;
    QVERIFY(retrieved.parse("<RetrieveEvent><monitorCrossRefID>m</monitorCrossRefID><retrievedConnection><callID>r"
                            "</callID></retrievedConnection><state>Connected</state><callTypeFlags>12x"
                            "</callTypeFlags></RetrieveEvent>"));
    QCOMPARE(retrieved.params.callID, std::string("r"));
    QCOMPARE(retrieved.params.state, CallStateConnected);
    QCOMPARE(retrieved.params.callTypeFlags, std::int64_t(12));
}

void TestCstaEvents::transferredAndParked()
{
    TransferredEvent transferred;
    QVERIFY(transferred.parse("<TransferedEvent><monitorCrossRefID>m</monitorCrossRefID><primaryOldCall><callID>\xc3\xa9"
                              "</callID></primaryOldCall><localConnectionInfo><a>x</a><b>y</b></localConnectionInfo>"
                              "</TransferedEvent>"));
    QCOMPARE(transferred.params.callID, std::wstring(L"\u00e9"));
    QCOMPARE(transferred.params.localConnectionInfo, std::string("xy"));
    QVERIFY(!TransferredEvent().parse("<TransferredEvent><monitorCrossRefID>m</monitorCrossRefID></TransferredEvent>"));
    ParkedEvent parked;
    QVERIFY(parked.parse("<callParkInfo><monitorCrossRefID>m</monitorCrossRefID><parkID>7</parkID></callParkInfo>"));
    QCOMPARE(parked.params.parkID, std::string("7"));
    QVERIFY(!ParkedEvent().parse("<callParkInfo><monitorCrossRefID>m</monitorCrossRefID><parkID/></callParkInfo>"));
}

void TestCstaEvents::chatMessage_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("edited");
    QTest::newRow("no flags: delivered and seen") << QByteArray("") << true << true << false;
    QTest::newRow("not delivered") << QByteArray(" delivered=\"false\" seen=\"true\"") << false << false << false;
    QTest::newRow("delivered, not seen") << QByteArray(" seen=\"false\"") << true << false << false;
    QTest::newRow("edited in capitals") << QByteArray(" edited=\"TRUE\"") << true << true << false;
    QTest::newRow("edited") << QByteArray(" edited=\"true\"") << true << true << true;
}

void TestCstaEvents::chatMessage()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, delivered);
    QFETCH(bool, seen);
    QFETCH(bool, edited);
    ServerMessageEvent event(false, true);
    QVERIFY(event.parse("<message from=\"7\" msgId=\"m1\" packetType=\"PTC_TEXT\"" + attributes.toStdString() +
                        "><text timestamp=\"123\">hi &amp; bye</text><quote senderName=\"Q\" sendTime=\"5\">old</quote>"
                        "<forward senderType=\"Group\" msgId=\"f\"/><crId>99</crId></message>"));
    const ImMsgParams* m = event.message();
    QVERIFY(m);
    QCOMPARE(m->delivered, delivered);
    QCOMPARE(m->seen, seen);
    QCOMPARE(m->edited, edited);
    QCOMPARE(m->text, std::string("hi & bye"));
    QCOMPARE(m->timestamp, std::string("123"));
    QCOMPARE(m->quote.sendTime, std::int64_t(5));
    QCOMPARE(m->forward.senderType, ImRecipGroup);
    QCOMPARE(m->crId, std::int64_t(99));
    QVERIFY(!m->history);
}

void TestCstaEvents::chatMessageKinds()
{
    // Without the text child the whole content is the text.
    ServerMessageEvent old(false, false);
    QVERIFY(old.parse("<message packetType=\"PTC_TEXT\">plain</message>"));
    QCOMPARE(old.message()->text, std::string("plain"));
    ServerMessageEvent binary(true, true);
    QVERIFY(binary.parse("<messageHist packetType=\"PTC_BINARY\">ignored</messageHist>"));
    QVERIFY(binary.message()->text.empty());
    QVERIFY(binary.message()->history);
    ServerMessageEvent wc(false, true);
    QVERIFY(wc.parse("<message packetType=\"PTC_WC\" recipType=\"WebChat\"><text>x</text></message>"));
    QVERIFY(wc.message()->text.empty());
    QVERIFY(!wc.message()->context);
    ServerMessageEvent file(false, true);
    QVERIFY(file.parse("<message packetType=\"PTC_FILE\" recipType=\"ExtWeb\"><file contentSize=\"42\" deleted=\"true\"/>"
                       "<extWeb><roomId>r</roomId></extWeb></message>"));
    QCOMPARE(file.message()->contentSize, std::uint64_t(42));
    QVERIFY(file.message()->fileDeleted);
    auto* ext = dynamic_cast<ExtWebInfo*>(file.message()->context.get());
    QVERIFY(ext);
    QCOMPARE(ext->roomId, std::string("r"));
    ServerMessageEvent conf(false, true);
    QVERIFY(conf.parse("<message packetType=\"PTC_CONF\"><conference finished=\"True\"><text>c</text></conference></message>"));
    QVERIFY(!conf.message()->finished);
    QCOMPARE(conf.message()->text, std::string("c"));
    ServerMessageEvent broken(false, true);
    QVERIFY(broken.parse("nope"));
    QVERIFY(!broken.message());
}

void TestCstaEvents::historyChunk()
{
    ServerMessageHistoryEvent chunk(true);
    QVERIFY(chunk.parse("<messageHistChunks chunkSize=\"3\" fromIndex=\"10\" totalCount=\"40\" recipType=\"Group\" "
                        "recipId=\"g\"><message msgId=\"a\"><text>1</text></message><message msgId=\"b\"/>"
                        "</messageHistChunks>"));
    QCOMPARE(int(chunk.params.messages.size()), 3);
    QCOMPARE(chunk.params.messages[0]->text, std::string("1"));
    QVERIFY(chunk.params.messages[2]->msgId.empty());
    QVERIFY(chunk.params.messages[2]->history);
    QCOMPARE(chunk.params.recipType, ImRecipGroup);
    ServerMessageHistoryEvent negative(true);
    QVERIFY(negative.parse("<messageHistChunks chunkSize=\"-4\"><message/></messageHistChunks>"));
    QVERIFY(negative.params.messages.empty());
    ServerMessageHistoryEvent huge(true);
    QVERIFY(huge.parse("<messageHistChunks chunkSize=\"2000000000\"><message/></messageHistChunks>"));
    QCOMPARE(int(huge.params.messages.size()), 1 + kMaxPaddedRecords);
    QVERIFY(!ServerMessageHistoryEvent(true).parse("garbage"));
}

void TestCstaEvents::directoryEvents()
{
    AbUserAddedEvent added;
    QVERIFY(added.parse("<AbAddUserEvent><abentry jid=\"5\" presence=\"Busy\" clients=\"desktop\"><firstName>A"
                        "</firstName><isBuddy>true</isBuddy><homeSystem>2</homeSystem><did></did></abentry>"
                        "</AbAddUserEvent>"));
    QCOMPARE(added.params.jid, std::string("5"));
    QCOMPARE(added.params.status, std::string("Busy"));
    QCOMPARE(added.params.clients, 4u);
    QVERIFY(added.params.isBuddy);
    QCOMPARE(added.params.homeSystem, 2);
    QVERIFY(added.params.did.empty());
    AbUserUpdatedEvent updated;
    QVERIFY(updated.parse("<AbUpdateUserEvent><abentry jid=\"6\"/></AbUpdateUserEvent>"));
    QCOMPARE(updated.params.jid, std::string("6"));
    BuddiesEvent list;
    QVERIFY(list.parse("<contactList><item jid=\"1\" name=\"A\"><presenceNote>\xc3\xa9</presenceNote></item>"
                       "<other jid=\"2\"/></contactList>"));
    QCOMPARE(int(list.params.size()), 2);
    QCOMPARE(list.params[0].presenceNote, std::wstring(L"\u00e9"));
    BuddyRemovedEvent removed;
    QVERIFY(removed.parse("<removeContact jid=\"9\"/>"));
    QCOMPARE(removed.params, std::string("9"));
    KivGroupsListChangedEvent systems;
    QVERIFY(systems.parse("<KivGroupsListChangedEvent><myKivGroupId>3</myKivGroupId><KivGroups rowCount=\"3\">"
                          "<KivGroup><id>1</id><name>A</name></KivGroup><KivGroup><id>3</id></KivGroup></KivGroups>"
                          "</KivGroupsListChangedEvent>"));
    QCOMPARE(systems.params.myGroupId, std::int64_t(3));
    QCOMPARE(int(systems.params.groups.size()), 3);
    QCOMPARE(systems.params.groups[2].id, std::int64_t(0));
    QVERIFY(!KivGroupsListChangedEvent().parse("garbage"));
}

void TestCstaEvents::familiesAreRegistered()
{
    Routes routes;
    routes.build(_CSTACallbacks());
    // Calls and devices; instant messages, chat groups, screen sharing and
    // video rooms: every name of both families has its route.
    for (const char* name :
         {"AssignDeviceInfo", "AssignDeviceByCallEvent", "DeviceStateChangedEvent", "FailedEvent", "NetworkReachedEvent",
          "OriginatedEvent", "callParkInfo", "ConnectionClearedEvent", "ServiceInitiatedEvent", "HeldEvent", "HoldEvent",
          "RetrievedEvent", "RetrieveEvent", "EstablishedEvent", "DeliveredEvent", "DivertedEvent", "CADTemplateEvent",
          "CADValueListEvent", "RecordingStateEvent", "CallRecordDownloadEvent", "Transcript", "Sentiment",
          "DevicePswChanged", "EmergencyCallEvent", "imGroupUsersUpToDate", "imGroupsUpToDate", "imHistoryGroupUpToDate",
          "imHistoryUpToDate", "ImGroupUsersEvent", "ImGroupsEvent", "ImGroupUserRemoved", "ImGroupUserAdded",
          "ImGroupUserUpdated", "ImGroupRemoved", "ImGroupConferenceChanged", "ImGroupConferenceVRCreated",
          "ImGroupConfParticipAdded", "ImGroupConfParticipUpdated", "ImGroupConfParticipRemoved",
          "ImGroupConfParticipInvited", "ImGroupConfParticipantsEvent", "ImGroupConfSpeakerChanged", "ImGroupUpdated",
          "ImGroupStartScreenSharingEvent", "ImGroupStopScreenSharingEvent", "ImGroupActivityEvent",
          "VideoRoomCreatedEvent", "StartScreenSharingEvent", "StopScreenSharingEvent", "ScreenSharingServerEvent",
          "messageAck", "messageHistChunks", "MsgFileParamsEvent", "FileTransferParamsEvent", "messageHist", "message"})
        QVERIFY2(routes.table.count(name) == 1, name);
}

void TestCstaEvents::routesReachTheirMembers()
{
    std::vector<std::string> got;
    _CSTACallbacks cb;
    cb.onHeld = [&got](const HoldParams& p) { got.push_back("held " + p.callID); };
    cb.onOtherHeld = [&got](const HoldParams& p) { got.push_back("other held " + p.callID); };
    cb.onRetrieved = [&got](const RetrievedParams&) { got.push_back("retrieved"); };
    cb.onOtherRetrieved = [&got](const RetrievedParams&) { got.push_back("other retrieved"); };
    cb.onDelivered = [&got](const CallParams& p) { got.push_back("delivered " + p.callID); };
    cb.onCadValueListChanged = [&got](const CadChangedParams& p) { got.push_back("cad " + p.id); };
    cb.onPresence = [&got](const StatusMsgParams& p) { got.push_back("presence " + p.from); };
    cb.onSpeedDialChanged = [&got]() { got.push_back("speed dial"); };
    Routes routes;
    routes.build(cb);
    const std::string hold = "<monitorCrossRefID>m</monitorCrossRefID><heldConnection><callID>h</callID></heldConnection>";
    QVERIFY(routes.dispatch("HeldEvent", "<HeldEvent>" + hold + "</HeldEvent>"));
    QVERIFY(routes.dispatch("HoldEvent", "<HoldEvent>" + hold + "</HoldEvent>"));
    QVERIFY(routes.dispatch("RetrievedEvent", "<RetrievedEvent><monitorCrossRefID>m</monitorCrossRefID></RetrievedEvent>"));
    QVERIFY(routes.dispatch("RetrieveEvent", "<RetrieveEvent><monitorCrossRefID>m</monitorCrossRefID></RetrieveEvent>"));
    QVERIFY(routes.dispatch("DeliveredEvent", kDelivered));
    QVERIFY(routes.dispatch("CADValueListEvent", "<CADValueListEvent><id>4</id><type>added</type></CADValueListEvent>"));
    QVERIFY(routes.dispatch("presence", "<presence from=\"0\"/>"));
    QVERIFY(routes.dispatch("SpeedDialChangedEvent", "<SpeedDialChangedEvent/>"));
    const std::vector<std::string> expected{"held h", "other held h", "retrieved", "other retrieved", "delivered c1",
                                            "cad 4", "presence 0", "speed dial"};
    QCOMPARE(got, expected);
    // Names are exact: letter case and the transfer event reach nothing.
    QVERIFY(!routes.table.count("heldEvent"));
    QVERIFY(!routes.table.count("TransferredEvent"));
    QVERIFY(!routes.table.count("TransferedEvent"));
}

void TestCstaEvents::routeRules()
{
    int delivered = 0;
    _CSTACallbacks cb;
    cb.onDelivered = [&delivered](const CallParams&) { ++delivered; };
    Routes routes;
    routes.build(cb);
    CstaTest::RecordingLogger logger;
    CstaTest::ScopedLogger scoped(&logger);
    // A document the parser rejects: one log line, no call.
    routes.dispatch("DeliveredEvent", "<DeliveredEvent/>");
    QCOMPARE(delivered, 0);
    QCOMPARE(logger.count("Can't parse parseEvent"), 1);
    // The XML ends at the first NUL byte.
    routes.table["DeliveredEvent"](message(std::string(kDelivered) + std::string("\0<junk", 6)));
    QCOMPARE(delivered, 1);
    // A stopping link parses but delivers nothing and logs nothing.
    routes.stopping = true;
    routes.dispatch("DeliveredEvent", kDelivered);
    QCOMPARE(delivered, 1);
    QCOMPARE(logger.count("Can't parse"), 1);
    routes.stopping = false;
    // A member empty at registration delivers nothing, silently; copies are taken
    // at registration, so a later change of the table does not reach the route.
    _CSTACallbacks empty;
    routes.build(empty);
    routes.dispatch("DeliveredEvent", kDelivered);
    routes.dispatch("EstablishedEvent", "<EstablishedEvent><monitorCrossRefID>m</monitorCrossRefID></EstablishedEvent>");
    QCOMPARE(delivered, 1);
    QCOMPARE(logger.count("Can't parse"), 1);
    // The address-book list feeds the download, not a member.
    routes.dispatch("ablist", "<ablist size=\"2\" index=\"0\"><abentry jid=\"1\"/><abentry jid=\"2\"/></ablist>");
    QCOMPARE(int(routes.abUsers.size()), 2);
    QCOMPARE(routes.abReady, 1);
}

void TestCstaEvents::handlerExceptionsStayInside()
{
    _CSTACallbacks cb;
    cb.onDelivered = [](const CallParams&) { throw std::runtime_error("boom"); };
    cb.onImGroupsUpToDate = []() { throw 42; };
    Routes routes;
    routes.build(cb);
    CstaTest::RecordingLogger logger;
    CstaTest::ScopedLogger scoped(&logger);
    routes.dispatch("DeliveredEvent", kDelivered);
    routes.dispatch("imGroupsUpToDate", "<imGroupsUpToDate/>");
    QCOMPARE(logger.count("Event handler failed in parseEvent: boom"), 1);
    QCOMPARE(logger.count("Event handler failed in parseEventWithoutParams: unknown exception"), 1);
}

void TestCstaEvents::chatRoutes()
{
    std::vector<std::string> got;
    _CSTACallbacks cb;
    cb.onImMessage = [&got](const ImMsgParams& m) { got.push_back((m.history ? "hist " : "live ") + m.text); };
    cb.onImMessageHistoryChunk = [&got](const ImMsgHistoryParams& h) {
        got.push_back("chunk " + std::to_string(h.messages.size()));
    };
    Routes routes;
    routes.build(cb);
    routes.dispatch("message", "<message><text>new</text></message>");
    routes.dispatch("messageHist", "<messageHist><text>old</text></messageHist>");
    routes.apiVersion = 10;
    routes.dispatch("message", "<message>whole</message>");
    routes.dispatch("messageHistChunks", "<messageHistChunks chunkSize=\"0\"/>");
    routes.dispatch("message", "not xml"); // no record: dropped silently
    const std::vector<std::string> expected{"live new", "hist old", "live whole", "chunk 0"};
    QCOMPARE(got, expected);
}

void TestCstaEvents::endToEnd()
{
    VestoTest::TestPbxPeer peer;
    QVERIFY(peer.start());
    auto received = std::make_shared<Received>();
    _CSTACallbacks table;
    table.onDelivered = [received](const CallParams& p) {
        received->add("delivered " + p.callID + " from " + p.fromDevice.deviceIdentifier + " state " +
                      std::to_string(int(p.state)));
    };
    table.onPresence = [received](const StatusMsgParams& p) { received->add("presence " + p.status); };
    table.onImMessage = [received](const ImMsgParams& m) { received->add("message " + m.text); };
    CstaTest::Link link;
    link.create(peer);
    link.connector->setCallbacks(table);
    link.connectAsync();
    QTRY_COMPARE(link.record->connectResult.load(), 0);
    QVERIFY(peer.waitForConnection(1, 5000));
    peer.pushEvent(kDelivered);
    peer.pushEvent("<presence from=\"7\" status=\"Busy\"/>");
    peer.pushEvent("<message packetType=\"PTC_TEXT\"><text>hello</text></message>");
    peer.pushEvent("<UnknownEvent/>");
    QTRY_COMPARE(received->count(), 3);
    QCOMPARE(received->at(0), std::string("delivered c1 from 5551 state 2"));
    QCOMPARE(received->at(1), std::string("presence Busy"));
    QCOMPARE(received->at(2), std::string("message hello"));
}

void TestCstaEvents::endToEndRules()
{
    VestoTest::TestPbxPeer peer;
    QVERIFY(peer.start());
    auto received = std::make_shared<Received>();
    _CSTACallbacks table;
    table.onChrChanged = [received](const RuleChangedParams& p) {
        const auto rule = boost::dynamic_pointer_cast<Chr>(p.rule);
        received->add("chr " + (rule ? rule->ruleId + " " + rule->ruleName : std::string("none")));
    };
    table.onVmNtfAdded = [received](const RuleChangedParams& p) {
        const auto rule = boost::dynamic_pointer_cast<VmNtfRule>(p.rule);
        received->add("ntf " + (rule ? rule->ruleId + " " + std::to_string(rule->parts.size()) : std::string("none")));
    };
    table.onChrStatusChanged = [received](const ChrStatusParams& p) {
        received->add(std::string("status ") + (p.chActive ? "active" : "inactive"));
    };
    CstaTest::Link link;
    link.create(peer);
    link.connector->setCallbacks(table);
    link.connectAsync();
    QTRY_COMPARE(link.record->connectResult.load(), 0);
    QVERIFY(peer.waitForConnection(1, 5000));
    peer.pushEvent("<ChrChanged><chrInfo><ruleId>r1</ruleId><name>Night &amp; day</name><number>2</number>"
                   "<Triggers><Busy></Busy></Triggers><Actions><Reject></Reject></Actions></chrInfo></ChrChanged>");
    peer.pushEvent("<ChrChanged><chrInfo><ruleId>hidden</ruleId><number>-10</number></chrInfo></ChrChanged>");
    peer.pushEvent("<VmNtfAdded><VmNtfRule><ruleId>n1</ruleId><VmNtf><Enabled><elem>true</elem></Enabled>"
                   "<IfUnread><elem>delete</elem></IfUnread></VmNtf></VmNtfRule></VmNtfAdded>");
    peer.pushEvent("<ChrStatusChanged><ChPresent>true</ChPresent><ChActive>true</ChActive></ChrStatusChanged>");
    QTRY_COMPARE(received->count(), 3);
    QCOMPARE(received->at(0), std::string("chr r1 Night & day"));
    QCOMPARE(received->at(1), std::string("ntf n1 1"));
    QCOMPARE(received->at(2), std::string("status active"));
}

void TestCstaEvents::endToEndReplaceAndClear()
{
    VestoTest::TestPbxPeer peer;
    QVERIFY(peer.start());
    auto first = std::make_shared<Received>();
    auto second = std::make_shared<Received>();
    _CSTACallbacks table;
    table.onDelivered = [first](const CallParams& p) { first->add(p.callID); };
    CstaTest::Link link;
    link.create(peer);
    link.connector->setCallbacks(table);
    link.connectAsync();
    QTRY_COMPARE(link.record->connectResult.load(), 0);
    QVERIFY(peer.waitForConnection(1, 5000));
    // Replacing the table while the worker dispatches a stream of events never
    // mixes tables and never crashes; every event reaches exactly one table.
    peer.pushEvents(kDelivered, 200);
    _CSTACallbacks other;
    other.onDelivered = [second](const CallParams& p) { second->add(p.callID); };
    for (int i = 0; i < 20; ++i)
        link.connector->setCallbacks(i % 2 ? table : other);
    link.connector->setCallbacks(other);
    QTRY_COMPARE(first->count() + second->count(), 200);
    // After clearing nothing is delivered. The worker logs each event before
    // dispatching it in arrival order, so the log line of a last event shows
    // that the ones before it were dispatched.
    CstaTest::RecordingLogger logger;
    CstaTest::ScopedLogger scoped(&logger);
    link.connector->clearCallbacks();
    const int before = second->count();
    peer.pushEvents(kDelivered, 5);
    peer.pushEvent("<presence from=\"1\"/>");
    QTRY_COMPARE(logger.count("Async Response <9999>"), 6);
    QCOMPARE(second->count(), before);
}

VESTO_TEST_GUILESS_MAIN(TestCstaEvents)
#include "tst_cstaevents.moc"
