// Every event family end to end: the test PBX pushes the document with the
// event invoke id over the real TLS link, the connector's own event registry
// parses it on the worker thread, and the callback table installed with
// setCallbacks receives the structure. Each callback notes the thread it ran
// on; a probe event registered next to the routes tells the worker thread.

#include "connectorfixture.h"

#include "csta/events/agentevents.h"
#include "csta/events/callstateevents.h"
#include "csta/events/chatmessageevents.h"
#include "csta/events/chatmsgackevent.h"
#include "csta/events/deviceevents.h"
#include "csta/events/directoryevents.h"
#include "csta/events/groupconferenceevents.h"
#include "csta/events/groupevents.h"
#include "csta/events/screensharingevents.h"
#include "csta/events/serviceevents.h"
#include "csta/events/sessionevents.h"
#include "csta/events/statusmessageevent.h"
#include "csta/messages/addressbook.h"
#include "csta/messages/callparams.h"
#include "csta/messages/groupconference.h"
#include "csta/messages/messagelimits.h"
#include "csta/messages/screensharing.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

// What the callbacks received, as one line per call, with the thread each
// call ran on. Written on the worker thread, read on the test thread.
class Sink
{
public:
    void add(const std::string &line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(QString::fromStdString(line));
        m_threads.push_back(std::this_thread::get_id());
    }
    void probe()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_probes;
        m_probeThread = std::this_thread::get_id();
    }
    int probes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_probes;
    }
    std::thread::id probeThread()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_probeThread;
    }
    QStringList lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    std::vector<std::thread::id> threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
        m_threads.clear();
    }

private:
    std::mutex m_mutex;
    QStringList m_lines;
    std::vector<std::thread::id> m_threads;
    int m_probes = 0;
    std::thread::id m_probeThread;
};

std::string n(long long value)
{
    return std::to_string(value);
}

std::string callLine(const char *kind, const CallParams &p)
{
    return std::string(kind) + " call=" + p.callID + " device=" + p.deviceID + " from=" +
           p.fromDevice.deviceIdentifier + " to=" + p.toDevice.deviceIdentifier + " state=" + n(p.state) +
           " cause=" + p.cause;
}

std::string messageLine(const char *kind, const ImMsgParams &m)
{
    return std::string(kind) + " msgId=" + m.msgId + " from=" + m.from + " recipType=" + n(m.recipType) +
           " history=" + n(m.history) + " text=" + m.text;
}

std::string conferenceLine(const char *kind, const ImGroupConferenceChangedParams &p)
{
    const ImGroupVideoRoom &room = p.conference.videoRoom;
    return std::string(kind) + " group=" + p.groupId + " conf=" + p.conference.confId + " room=" + room.videoRoomId +
           " janus=" + room.janusIp + " token=" + room.janusToken + " error=" + n(room.error.code);
}

std::string sharingLine(const char *kind, const ScreenSharingParams *p)
{
    std::string line = std::string(kind) + " type=" + n(p->type) + " id=" + p->id + " session=" + p->sessionId;
    if (const auto *start = dynamic_cast<const StartScreenSharingParams *>(p))
        line += " presenter=" + start->presenterId + " janus=" + start->webParams.janusIp;
    return line;
}

// One member per family under test, each writing one line.
_CSTACallbacks recordingTable(const std::shared_ptr<Sink> &sink)
{
    _CSTACallbacks t;
    // Calls.
    t.onDelivered = [sink](const CallParams &p) { sink->add(callLine("delivered", p)); };
    t.onEstablished = [sink](const CallParams &p) { sink->add(callLine("established", p)); };
    t.onConnectionCleared = [sink](const ClearedParams &p) {
        sink->add("cleared call=" + p.callID + " releasing=" + p.releasingDevice + " cause=" + p.cause);
    };
    t.onHeld = [sink](const HoldParams &p) { sink->add("held call=" + p.callID + " holding=" + p.holdingDevice); };
    t.onOtherHeld = [sink](const HoldParams &p) { sink->add("other held call=" + p.callID); };
    // Devices, assignment and emergency calls.
    t.onDeviceAssigned = [sink](const AssignParams &p) {
        sink->add("assigned device=" + p.deviceId + " type=" + n(p.type));
    };
    t.onAssignDeviceByCall = [sink](const AssignByCallParams &p) {
        sink->add("assigned by call device=" + p.deviceId + " success=" + n(p.success));
    };
    t.onDeviceStateChanged = [sink](const DeviceStateParams &p) {
        sink->add("device state device=" + p.deviceId + " active=" + n(p.active));
    };
    t.onEmergencyCall = [sink](const EmergencyCall &p) {
        std::string line = "emergency location=" + p.locationName + " device=" + p.deviceId + " start=" +
                           p.startTime + " success=" + n(p.success) + " cause=" + p.failureCause + " users=";
        for (const EmergencyCallUser &u : p.users)
            line += u.name + "/" + u.ext + ";";
        sink->add(line);
    };
    // Presence.
    t.onPresence = [sink](const StatusMsgParams &p) {
        sink->add("presence from=" + p.from + " self=" + n(p.isSelf) + " status=" + p.status + " note=" +
                  p.presenceNote + " agent=" + p.agentStatus + " kiv=" + n(p.kivStatus) + " clients=" +
                  n(p.clients));
    };
    t.onAgentState = [sink](const _AgentStatus &p) {
        sink->add("agent state status=" + p.status + " device=" + p.agentDevice);
    };
    t.onAgentPresence = [sink](const ServicePresenceParams &p) {
        sink->add("service presence role=" + p.roleId + " status=" + p.status);
    };
    // Instant messages, acknowledgements and history.
    t.onImMessage = [sink](const ImMsgParams &m) { sink->add(messageLine("message", m)); };
    t.onImMessageAck = [sink](const ImMsgAckParams &a) {
        sink->add("ack code=" + n(a.ackType) + " msgId=" + a.msgId + " persistId=" + a.persistId + " from=" +
                  a.from + " recipType=" + n(a.recipType) + " doc=" + a.docName + " size=" + n(a.contentSize));
    };
    t.onImMessageHistoryChunk = [sink](const ImMsgHistoryParams &h) {
        std::string line = "history chunk recip=" + h.recipId + " recipType=" + n(h.recipType) + " from=" +
                           n(h.fromIndex) + " chunk=" + n(h.chunkSize) + " total=" + n(h.totalCount) + " texts=";
        for (const auto &m : h.messages)
            line += m->text + "(" + n(m->history) + ");";
        sink->add(line);
    };
    t.onImHistoryUpToDate = [sink]() { sink->add("history up to date"); };
    // Directory: single entries (the list pages go to the download's own callback).
    t.onAbUserAdded = [sink](const AbEntry &e) {
        sink->add("ab added jid=" + e.jid + " first=" + e.firstName + " last=" + e.lastName);
    };
    t.onAbUserDeleted = [sink](const _AbUserDeletedParams &) { sink->add("ab deleted"); };
    // Chat groups.
    t.onImGroupUpdated = [sink](const ImGroupUpdatedParams &g) {
        sink->add("group updated id=" + g.groupId + " name=" + g.name + " owner=" + g.ownerId + " private=" +
                  n(g.isPrivate) + " conference=" + n(g.isConferenceGroup));
    };
    t.onImGroupUserAdded = [sink](const ImGroupUserParams *u) {
        const auto *added = dynamic_cast<const ImGroupUserAddedParams *>(u);
        sink->add("group user added user=" + u->userId + " name=" + u->userName + " derived=" + n(added != nullptr) +
                  " group=" + (added ? added->group.groupId : std::string()));
    };
    t.onImGroupRemoved = [sink](const ImGroupRemovedParams &) { sink->add("group removed"); };
    t.onImGroupsUpToDate = [sink]() { sink->add("groups up to date"); };
    t.onImGroupConferenceChanged = [sink](const ImGroupConferenceChangedParams &p) {
        sink->add(conferenceLine("group conference", p));
    };
    t.onImGroupConferenceVideoRoomCreated = [sink](const ImGroupConferenceChangedParams &p) {
        sink->add(conferenceLine("group video room", p));
    };
    // Screen sharing and video rooms.
    t.onScreenSharingStarted = [sink](const ScreenSharingParams *p) { sink->add(sharingLine("sharing started", p)); };
    t.onScreenSharingStopped = [sink](const ScreenSharingParams *p) { sink->add(sharingLine("sharing stopped", p)); };
    t.onImGroupScreenSharingStarted = [sink](const ScreenSharingParams *p) {
        sink->add(sharingLine("group sharing started", p));
    };
    t.onImGroupScreenSharingStopped = [sink](const ScreenSharingParams *p) {
        sink->add(sharingLine("group sharing stopped", p));
    };
    t.onVideoRoomCreated = [sink](const AsyncVideoRoomParams &p) {
        sink->add("video room room=" + p.videoRoomId + " janus=" + p.janusIp + " token=" + p.janusToken +
                  " type=" + n(p.type) + " id=" + p.id + " error=" + n(p.error.code) + " text=" + p.error.text);
    };
    // Session: a desk phone's new password.
    t.onDevicePasswordChanged = [sink](const _PswChanged &p) { sink->add("device password " + p.NewPsw); };
    return t;
}

const char *kProbe = "<DeliveryProbe/>";

} // namespace

class TestCstaEventDelivery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void families_data();
    void families();
    void addressBookPages();
    void throwingHandlerStaysOnWorker();
    void throwingResultCallbackStaysOnWorker();
    void secretsInEventsNeverLogged();
    void handlerReplacingTheTable();
    void nothingDeliveredOnceStopping();

private:
    // Pushes the documents and then the probe; returns once the probe ran,
    // which the worker does after everything queued before it.
    bool pushAndSettle(const std::vector<std::string> &documents);

    std::unique_ptr<TestPbxPeer> m_peer;
    Link m_link;
    std::shared_ptr<Sink> m_sink = std::make_shared<Sink>();
};

void TestCstaEventDelivery::initTestCase()
{
    m_peer.reset(new TestPbxPeer);
    QVERIFY(m_peer->start());
    m_link.create(*m_peer);
    m_link.connector->setCallbacks(recordingTable(m_sink));
    std::shared_ptr<Sink> sink = m_sink;
    m_link.connector->RegisterEventProcessor("DeliveryProbe", [sink](std::string) { sink->probe(); });
    m_link.connectAsync();
    QTRY_COMPARE(m_link.record->connectResult.load(), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
    QVERIFY(pushAndSettle({}));
    QVERIFY(m_sink->probeThread() != std::this_thread::get_id());
}

void TestCstaEventDelivery::init()
{
    m_sink->clear();
}

void TestCstaEventDelivery::cleanupTestCase()
{
    m_link.connector.reset();
    m_peer.reset();
}

bool TestCstaEventDelivery::pushAndSettle(const std::vector<std::string> &documents)
{
    const int before = m_sink->probes();
    for (const std::string &document : documents)
        m_peer->pushEvent(document);
    m_peer->pushEvent(kProbe);
    return QTest::qWaitFor([this, before]() { return m_sink->probes() > before; }, 10000);
}

void TestCstaEventDelivery::families_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("expected");

    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

    // ---- Calls ----
    QTest::newRow("call delivered")
        << decl + "<DeliveredEvent>"
                  "<monitorCrossRefID>m1</monitorCrossRefID><connection><callID>c1</callID><deviceID>201</deviceID>"
                  "</connection><alertingDevice><deviceIdentifier>201</deviceIdentifier></alertingDevice>"
                  "<callingDevice><deviceIdentifier>5551</deviceIdentifier></callingDevice><state>Alerting</state>"
                  "<cause>newCall</cause></DeliveredEvent>"
        << QStringList{"delivered call=c1 device=201 from=5551 to=201 state=2 cause=newCall"};
    QTest::newRow("call established")
        << QByteArray("<EstablishedEvent><monitorCrossRefID>m1</monitorCrossRefID><establishedConnection>"
                      "<callID>c2</callID><deviceID>201</deviceID></establishedConnection><answeringDevice>"
                      "<deviceIdentifier>300</deviceIdentifier></answeringDevice><callingDevice><deviceIdentifier>201"
                      "</deviceIdentifier></callingDevice><state>Connected</state></EstablishedEvent>")
        << QStringList{"established call=c2 device=201 from=201 to=300 state=3 cause="};
    QTest::newRow("call without cross reference is dropped")
        << QByteArray("<EstablishedEvent><establishedConnection><callID>c2</callID></establishedConnection>"
                      "</EstablishedEvent>")
        << QStringList();
    QTest::newRow("call cleared")
        << QByteArray("<ConnectionClearedEvent><monitorCrossRefID>m</monitorCrossRefID><droppedConnection><callID>c3"
                      "</callID><deviceID>201</deviceID></droppedConnection><releasingDevice><deviceIdentifier>300"
                      "</deviceIdentifier></releasingDevice><cause>normalClearing</cause></ConnectionClearedEvent>")
        << QStringList{"cleared call=c3 releasing=300 cause=normalClearing"};
    QTest::newRow("call held by the other side")
        << QByteArray("<HoldEvent><monitorCrossRefID>m</monitorCrossRefID><heldConnection><callID>c5</callID>"
                      "</heldConnection></HoldEvent>")
        << QStringList{"other held call=c5"};
    QTest::newRow("call held")
        << QByteArray("<HeldEvent><monitorCrossRefID>m</monitorCrossRefID><heldConnection><callID>c4</callID>"
                      "<deviceID>201</deviceID></heldConnection><holdingDevice><deviceIdentifier>201"
                      "</deviceIdentifier></holdingDevice></HeldEvent>")
        << QStringList{"held call=c4 holding=201"};

    // ---- Devices, assignment, emergency calls ----
    QTest::newRow("device assigned")
        << QByteArray("<AssignDeviceInfo><deviceID type=\"address\">sip:201@pbx</deviceID></AssignDeviceInfo>")
        << QStringList{"assigned device=sip:201@pbx type=1"};
    QTest::newRow("device binding lost")
        << QByteArray("<AssignDeviceInfo/>") << QStringList{"assigned device= type=0"};
    QTest::newRow("device assigned by call")
        << QByteArray("<AssignDeviceByCallEvent><deviceID>204</deviceID><success>true</success>"
                      "</AssignDeviceByCallEvent>")
        << QStringList{"assigned by call device=204 success=1"};
    QTest::newRow("device state inactive")
        << QByteArray("<DeviceStateChangedEvent id=\"201\" active=\"no\"/>")
        << QStringList{"device state device=201 active=0"};
    QTest::newRow("device state missing flag is active")
        << QByteArray("<DeviceStateChangedEvent id=\"201\"/>") << QStringList{"device state device=201 active=1"};
    QTest::newRow("emergency call")
        << QByteArray("<EmergencyCallEvent><locationName>HQ &amp; lab</locationName><deviceID>201</deviceID>"
                      "<startTime>2026-12-17 10:00</startTime><success>false</success><failureCause>busy"
                      "</failureCause><users><user><name>Ann</name><ext>11</ext></user><user/><user><ext>12</ext>"
                      "</user></users></EmergencyCallEvent>")
        << QStringList{"emergency location=HQ & lab device=201 start=2026-12-17 10:00 success=0 cause=busy "
                       "users=Ann/11;/12;"};
    QTest::newRow("device event that is not XML is dropped")
        << QByteArray("<DeviceStateChangedEvent id=\"201\"") << QStringList();

    // ---- Presence ----
    QTest::newRow("presence of a colleague")
        << QByteArray("<presence from=\"7\" status=\"Busy\" agentStatus=\"Ready\"><presenceNote>in a meeting"
                      "</presenceNote></presence>")
        << QStringList{"presence from=7 self=0 status=Busy note=in a meeting agent=Ready kiv=0 clients=0"};
    {
        const char withNul[] = "<presence from=\"9\" status=\"Busy\"/>\0<garbage";
        QTest::newRow("text after a NUL byte is ignored")
            << QByteArray(withNul, int(sizeof(withNul)) - 1)
            << QStringList{"presence from=9 self=0 status=Busy note= agent= kiv=0 clients=0"};
    }
    QTest::newRow("presence of the user")
        << QByteArray("<presence from=\"0\" status=\"Available\"/>")
        << QStringList{"presence from=0 self=1 status=Available note= agent= kiv=0 clients=0"};

    QTest::newRow("agent status, on the phone")
        << QByteArray("<AgentOnThePhoneEvent><monitorCrossRefID>m</monitorCrossRefID><agentDevice><deviceIdentifier>201"
                      "</deviceIdentifier></agentDevice></AgentOnThePhoneEvent>")
        << QStringList{"agent state status=OnThePhone device=201"};
    QTest::newRow("service presence")
        << QByteArray("<agentPresence roleId=\"r7\" status=\"Busy\"/>")
        << QStringList{"service presence role=r7 status=Busy"};

    // ---- Instant messages and acknowledgements ----
    QTest::newRow("message")
        << QByteArray("<message msgId=\"m1\" from=\"7\" recipType=\"Group\"><text>hello &lt;you&gt;</text></message>")
        << QStringList{"message msgId=m1 from=7 recipType=1 history=0 text=hello <you>"};
    QTest::newRow("message acknowledged")
        << QByteArray("<messageAck code=\"IMS_DELIVERED\" msgId=\"m1\" persistId=\"p1\" from=\"7\" "
                      "ackType=\"User\"/>")
        << QStringList{"ack code=" + QString::number(IMS_DELIVERED) + " msgId=m1 persistId=p1 from=7 recipType=0 doc= "
                       "size=0"};
    QTest::newRow("file offered")
        << QByteArray("<messageAck code=\"IMS_BIN_REQUEST\" msgId=\"m2\" ackType=\"Group\"><binRequest "
                      "docName=\"a &amp; b.pdf\" contentSize=\"2048\"/></messageAck>")
        << QStringList{"ack code=" + QString::number(IMS_BIN_REQUEST) + " msgId=m2 persistId= from= recipType=1 "
                       "doc=a & b.pdf size=2048"};

    // ---- Chat history ----
    QTest::newRow("history message")
        << QByteArray("<messageHist msgId=\"h1\" from=\"7\"><text>old</text></messageHist>")
        << QStringList{"message msgId=h1 from=7 recipType=0 history=1 text=old"};
    QTest::newRow("history chunk")
        << QByteArray("<messageHistChunks chunkSize=\"2\" fromIndex=\"10\" totalCount=\"40\" recipType=\"Group\" "
                      "recipId=\"g1\"><message msgId=\"a\"><text>one</text></message><message msgId=\"b\"><text>two"
                      "</text></message></messageHistChunks>")
        << QStringList{"history chunk recip=g1 recipType=1 from=10 chunk=2 total=40 texts=one(1);two(1);"};
    QTest::newRow("history chunk announcing far more than it holds")
        << QByteArray("<messageHistChunks chunkSize=\"2000000000\" recipId=\"u\"><message><text>x</text></message>"
                      "</messageHistChunks>")
        << QStringList{"history chunk recip=u recipType=0 from=0 chunk=2000000000 total=0 texts=x(1);" +
                       QString("(1);").repeated(int(kMaxPaddedRecords))};
    QTest::newRow("history up to date") << QByteArray("<imHistoryUpToDate/>") << QStringList{"history up to date"};

    // ---- Directory entries ----
    QTest::newRow("address book entry added")
        << QByteArray("<AbAddUserEvent><abentry jid=\"42\"><firstName>Zoë</firstName><lastName>Doe</lastName>"
                      "</abentry></AbAddUserEvent>")
        << QStringList{QString::fromUtf8("ab added jid=42 first=Zoë last=Doe")};

    // ---- Chat groups ----
    QTest::newRow("group updated")
        << QByteArray("<ImGroupUpdated><groupId>g1</groupId><name>Team &amp; co</name><ownerId>7</ownerId>"
                      "<private>false</private></ImGroupUpdated>")
        << QStringList{"group updated id=g1 name=Team & co owner=7 private=0 conference=0"};
    QTest::newRow("group user added")
        << QByteArray("<ImGroupUserAdded><userId>u5</userId><userName>Ann</userName><groupId>g1</groupId>"
                      "</ImGroupUserAdded>")
        << QStringList{"group user added user=u5 name=Ann derived=1 group=g1"};
    QTest::newRow("groups up to date, whatever the content")
        << QByteArray("<imGroupsUpToDate><anything/></imGroupsUpToDate>") << QStringList{"groups up to date"};
    QTest::newRow("group conference changed")
        << QByteArray("<ImGroupConferenceChanged><groupId>g1</groupId><confId>c9</confId><videoRoomId>v1"
                      "</videoRoomId><janusIp>10.0.0.5</janusIp><janusToken>gw</janusToken>"
                      "</ImGroupConferenceChanged>")
        << QStringList{"group conference group=g1 conf=c9 room=v1 janus=10.0.0.5 token=gw error=0"};

    // ---- Screen sharing and video rooms ----
    QTest::newRow("sharing started")
        << QByteArray("<StartScreenSharingEvent><sessionId>s1</sessionId><presenterId>u5</presenterId><webParams>"
                      "<janusIp>10.0.0.6</janusIp></webParams></StartScreenSharingEvent>")
        << QStringList{"sharing started type=0 id=u5 session=s1 presenter=u5 janus=10.0.0.6"};
    QTest::newRow("sharing stopped")
        << QByteArray("<StopScreenSharingEvent><roomId>r1</roomId><sessionId>s1</sessionId></StopScreenSharingEvent>")
        << QStringList{"sharing stopped type=" + QString::number(ImRecipExtWeb) + " id=r1 session=s1"};
    QTest::newRow("group sharing started")
        << QByteArray("<ImGroupStartScreenSharingEvent><groupId>g1</groupId><presenterId>u5</presenterId>"
                      "</ImGroupStartScreenSharingEvent>")
        << QStringList{"group sharing started type=1 id=g1 session= presenter=u5 janus="};
    QTest::newRow("group sharing stopped")
        << QByteArray("<ImGroupStopScreenSharingEvent><groupId>g1</groupId><sessionId>s2</sessionId>"
                      "</ImGroupStopScreenSharingEvent>")
        << QStringList{"group sharing stopped type=1 id=g1 session=s2"};
    QTest::newRow("video room created")
        << QByteArray("<VideoRoomCreatedEvent><type>group</type><groupId>g1</groupId><videoRoomId>v2</videoRoomId>"
                      "<janusIp>10.0.0.7</janusIp><janusToken>jt</janusToken></VideoRoomCreatedEvent>")
        << QStringList{"video room room=v2 janus=10.0.0.7 token=jt type=1 id=g1 error=0 text="};
    QTest::newRow("group video room ready")
        << QByteArray("<ImGroupConferenceVRCreated><groupId>g1</groupId><videoRoomId>v3</videoRoomId>"
                      "</ImGroupConferenceVRCreated>")
        << QStringList{"group video room group=g1 conf= room=v3 janus= token= error=0"};

    // ---- Nothing for names outside the registry ----
    QTest::newRow("unregistered name") << QByteArray("<TransferredEvent/>") << QStringList();
    QTest::newRow("name differing in case") << QByteArray("<heldEvent/>") << QStringList();
}

void TestCstaEventDelivery::families()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, expected);

    QVERIFY(pushAndSettle({document.toStdString()}));
    QCOMPARE(m_sink->lines(), expected);
    const std::thread::id worker = m_sink->probeThread();
    QVERIFY(worker != std::this_thread::get_id());
    for (const std::thread::id &thread : m_sink->threads())
        QVERIFY(thread == worker);
}

// Pages of the directory arrive as "ablist" events; the registry feeds them to
// the link's download, which asks for the next page and hands the whole list
// to the download's callback once, on the worker thread.
void TestCstaEventDelivery::addressBookPages()
{
    struct Download
    {
        std::mutex mutex;
        std::vector<std::string> jids;
        int calls = 0;
        std::thread::id thread;
    };
    auto download = std::make_shared<Download>();
    m_peer->clearReceived();
    QCOMPARE(m_link.connector->GetAddressBook(0, 2,
                                             [download](const std::vector<AbEntry> &entries) {
                                                 std::lock_guard<std::mutex> lock(download->mutex);
                                                 ++download->calls;
                                                 download->thread = std::this_thread::get_id();
                                                 for (const AbEntry &e : entries)
                                                     download->jids.push_back(e.jid + ":" + e.firstName);
                                             }),
             1);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QVERIFY(pushAndSettle({"<ablist size=\"3\" index=\"0\" chunkSize=\"2\"><abentry jid=\"a\"><firstName>Ann"
                           "</firstName></abentry><abentry jid=\"b\"/></ablist>"}));
    QVERIFY(m_peer->waitForReceived(2, 5000)); // the next page was asked for
    {
        std::lock_guard<std::mutex> lock(download->mutex);
        QCOMPARE(download->calls, 0);
    }
    // A last page announcing a huge chunk it does not hold adds only a bounded
    // number of empty entries and ends the download.
    QVERIFY(pushAndSettle({"<ablist size=\"3\" index=\"2\" chunkSize=\"2000000000\"><abentry jid=\"c\"/>"
                           "</ablist>"}));
    std::lock_guard<std::mutex> lock(download->mutex);
    QCOMPARE(download->calls, 1);
    QVERIFY(download->thread == m_sink->probeThread());
    QVERIFY(download->jids.size() <= std::size_t(3 + kMaxPaddedRecords));
    QCOMPARE(download->jids.at(0), std::string("a:Ann"));
    QCOMPARE(download->jids.at(1), std::string("b:"));
    QCOMPARE(download->jids.at(2), std::string("c:"));
    QVERIFY(m_sink->lines().isEmpty()); // pages never reach the table's single-entry members
}

// A handler that throws is logged on the worker thread; the link and the
// dispatch go on with the next event.
void TestCstaEventDelivery::throwingHandlerStaysOnWorker()
{
    RecordingLogger logger;
    ScopedLogger scoped(&logger);
    _CSTACallbacks table = recordingTable(m_sink);
    table.onPresence = [](const StatusMsgParams &) { throw std::runtime_error("handler broke"); };
    table.onImHistoryUpToDate = []() { throw 7; };
    m_link.connector->setCallbacks(table);
    QVERIFY(pushAndSettle({"<presence from=\"7\" status=\"Busy\"/>", "<imHistoryUpToDate/>",
                           "<AssignDeviceInfo><deviceID>201</deviceID></AssignDeviceInfo>"}));
    QCOMPARE(m_sink->lines(), QStringList{"assigned device=201 type=0"});
    QCOMPARE(logger.count("Event handler failed in parseEvent: handler broke"), 1);
    QCOMPARE(logger.count("Event handler failed in parseEventWithoutParams: unknown exception"), 1);
    QVERIFY(!m_link.connector->isStopping());
    m_link.connector->setCallbacks(recordingTable(m_sink));
}

// A result callback of an asynchronous request runs on the same worker; one
// that throws is logged there and later events still arrive.
void TestCstaEventDelivery::throwingResultCallbackStaysOnWorker()
{
    RecordingLogger logger;
    ScopedLogger scoped(&logger);
    m_peer->answer("AssignDeviceByCall", "<AssignDeviceByCallResponse><number>*77</number><timeout>30</timeout>"
                                         "<success>true</success></AssignDeviceByCallResponse>");
    std::shared_ptr<Sink> sink = m_sink;
    AsyncResponseCallback callback = [sink](_AsyncResponseParams &) {
        sink->add("result");
        throw std::runtime_error("result handler broke");
    };
    QCOMPARE(m_link.connector->AsyncAssignDeviceByCall(callback), 1);
    QTRY_COMPARE(m_sink->lines(), QStringList{"result"});
    QVERIFY(pushAndSettle({"<AssignDeviceInfo><deviceID>202</deviceID></AssignDeviceInfo>"}));
    QCOMPARE(m_sink->lines(), (QStringList{"result", "assigned device=202 type=0"}));
    QCOMPARE(logger.count("Worker handler failed: result handler broke"), 1);
    QVERIFY(!m_link.connector->isStopping());
    m_peer->clearScript();
}

// The worker logs every event document before dispatching it; secrets the PBX
// pushes reach the callback but never the log.
void TestCstaEventDelivery::secretsInEventsNeverLogged()
{
    RecordingLogger logger;
    ScopedLogger scoped(&logger);
    QVERIFY(pushAndSettle({"<DevicePswChanged><NewPsw>Desk-PW-77</NewPsw></DevicePswChanged>",
                           "<VideoRoomCreatedEvent><videoRoomId>v</videoRoomId><janusToken>GW-TOKEN-5</janusToken>"
                           "</VideoRoomCreatedEvent>"}));
    QCOMPARE(m_sink->lines(), (QStringList{"device password Desk-PW-77",
                                           "video room room=v janus= token=GW-TOKEN-5 type=0 id= error=0 text="}));
    QVERIFY(logger.count("Async Response <9999>") >= 2);
    QCOMPARE(logger.count("Desk-PW-77"), 0);
    QCOMPARE(logger.count("GW-TOKEN-5"), 0);
}

// A handler may replace or clear the table from the worker thread (a logout
// seen in an event, say): the running handler and its captures stay alive
// until it returns, and the next event reaches the new table.
void TestCstaEventDelivery::handlerReplacingTheTable()
{
    Connector *connector = m_link.connector.get();
    std::shared_ptr<Sink> sink = m_sink;
    _CSTACallbacks table = recordingTable(m_sink);
    const std::string marker(64, 'x'); // a capture that lives in the handler's own storage
    table.onImHistoryUpToDate = [connector, sink, marker]() {
        connector->clearCallbacks();
        sink->add("cleared " + n(long(marker.size())));
        connector->setCallbacks(recordingTable(sink));
        connector->RegisterEventProcessor("DeliveryProbe", [sink](std::string) { sink->probe(); });
        sink->add("replaced " + n(long(marker.size())));
    };
    connector->setCallbacks(table);
    QVERIFY(pushAndSettle({"<imHistoryUpToDate/>"}));
    QVERIFY(pushAndSettle({"<imHistoryUpToDate/>"}));
    QCOMPARE(m_sink->lines(), (QStringList{"cleared 64", "replaced 64", "history up to date"}));
}

// Once the link is told to stop, events still queued are not delivered: a
// handler that stops the link (as a logout does) is the last one called.
void TestCstaEventDelivery::nothingDeliveredOnceStopping()
{
    TestPbxPeer peer;
    QVERIFY(peer.start());
    Link link;
    link.create(peer);
    auto sink = std::make_shared<Sink>();
    _CSTACallbacks table = recordingTable(sink);
    Connector *connector = nullptr;
    table.onDeviceStateChanged = [sink, &connector](const DeviceStateParams &p) {
        sink->add("device state device=" + p.deviceId);
        connector->Stop(); // from the worker: only signals
    };
    link.connector->setCallbacks(table);
    connector = link.connector.get();
    link.connectAsync();
    QTRY_COMPARE(link.record->connectResult.load(), 0);
    QVERIFY(peer.waitForConnection(1, 5000));
    peer.pushEvents("<DeviceStateChangedEvent id=\"201\"/>", 5);
    QTRY_VERIFY(connector->isStopping());
    link.connector.reset(); // joins the threads: whatever was queued is done with
    QCOMPARE(sink->lines(), QStringList{"device state device=201"});
}

VESTO_TEST_GUILESS_MAIN(TestCstaEventDelivery)
#include "tst_cstaeventdelivery.moc"
