// The per-feature requests: recording and attached data, passwords, failover,
// locations, presence, account, directory, buddies, history and transfers.

#include "csta/events/cadchangedevent.h"
#include "csta/events/failoverevents.h"
#include "csta/events/sessionevents.h"
#include "csta/events/statusmessageevent.h"
#include "csta/messages/accountrequests.h"
#include "csta/messages/addressbook.h"
#include "csta/messages/messagelimits.h"
#include "csta/messages/buddyrequests.h"
#include "csta/messages/callrequests.h"
#include "csta/messages/datarequests.h"
#include "csta/messages/devicerequests.h"
#include "csta/messages/groupactivity.h"
#include "csta/messages/failovermessages.h"
#include "csta/messages/historyrequests.h"
#include "csta/messages/locationrequests.h"
#include "csta/messages/passwordrequests.h"
#include "csta/messages/statusrequests.h"

#include "support/testmain.h"

#include <memory>
#include <vector>

namespace {
const std::string kPlain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string kLower = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

struct PageLog
{
    std::vector<AbEntry> users;
    std::vector<std::pair<int, int>> next;
    int ready = 0;

    bool feed(const std::string& doc)
    {
        return GetAddressBookRequest::parseEvent(
            doc, [this](const AbEntry& e) { users.push_back(e); },
            [this](int i, int c) { next.emplace_back(i, c); }, [this]() { ++ready; });
    }
};

std::string page(int size, int index, const char* chunk, int entries)
{
    std::string doc = "<ablist size=\"" + std::to_string(size) + "\" index=\"" + std::to_string(index) + "\"";
    if (chunk)
        doc += std::string(" chunkSize=\"") + chunk + "\"";
    doc += ">";
    for (int i = 0; i < entries; ++i)
        doc += "<abentry jid=\"" + std::to_string(index + i) + "\"/>";
    return doc + "</ablist>";
}
} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<RequestIface>)

class TestCstaRequests : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void cadLink();
    void passwordAnswers_data();
    void passwordAnswers();
    void locations_data();
    void locations();
    void addressBookPaging_data();
    void addressBookPaging();
    void addressBookEntry();
    void roamingData();
    void dataReceive();
    void failoverEvents();
    void sessionEvents();
    void presenceEvent();
    void webToken();
    void answersReachTheCaller();
};

void TestCstaRequests::documents_data()
{
    QTest::addColumn<std::shared_ptr<RequestIface>>("request");
    QTest::addColumn<QByteArray>("document");
    auto row = [](const char* name, RequestIface* r, const std::string& doc) {
        QTest::newRow(name) << std::shared_ptr<RequestIface>(r) << QByteArray::fromStdString(doc);
    };
    row("recording: call id only", new StartRecordingRequest({"12", ""}, ""),
        kPlain + "<StartRecording><Call><callID>12</callID></Call></StartRecording>");
    row("recording: nothing", new StopRecordingRequest({"", ""}, ""), kPlain + "<StopRecording/>");
    row("recording: escaped, with group", new PauseAutoRecordingRequest({"1&2", "2<0"}, "g"),
        kPlain + "<PauseAutoRecording><Call><callID>1&amp;2</callID><deviceID>2&lt;0</deviceID></Call>"
                 "<groupID>g</groupID></PauseAutoRecording>");
    row("transcript on demand", new TranscriptOnDemandRequest({"1", "2"}, ""),
        kPlain + "<SubscribeTranscriptIM><Call><callID>1</callID><deviceID>2</deviceID></Call></SubscribeTranscriptIM>");
    row("cad link", new CadLinkRequest({"1", "2"}),
        kPlain + "<CADHandleLink><Connection><callID>1</callID><deviceID>2</deviceID></Connection></CADHandleLink>");
    row("cancel assign", new CancelAssignDeviceRequest, kPlain + "<CancelAssignDevice/>");
    row("password requirements", new GetPasswordRequirementsRequest,
        kPlain + "<GetPasswordRequirements><isPin>false</isPin></GetPasswordRequirements>");
    row("validate empty password", new ValidatePasswordRequest(""),
        kPlain + "<ValidatePassword><isPin>false</isPin></ValidatePassword>");
    row("validate", new ValidatePasswordRequest("a<&b"),
        kPlain + "<ValidatePassword><isPin>false</isPin><password>a&lt;&amp;b</password></ValidatePassword>");
    row("change password", new PasswordChangeRequest("old1", "new&1"),
        kPlain + "<ChangePassword  type=\"password\"><old>old1</old><new>new&amp;1</new></ChangePassword>");
    row("failover ack", new FailoverCmdAckRequest(17), kPlain + "<commandAck  id=\"17\"></commandAck>");
    row("get locations", new GetLocationsRequest, kPlain + "<GetLocations/>");
    row("set location", new SetLocationRequest("a&b", "Home"),
        kPlain + "<SetLocation><id>a&amp;b</id><name>Home</name></SetLocation>");
    row("set location empty", new SetLocationRequest("", ""), kPlain + "<SetLocation/>");
    row("status", new SetStatusRequest("Busy", false), kPlain + "<presence status=\"Busy\"/>");
    row("status automatic, escaped", new SetStatusRequest("A<&", true),
        kPlain + "<presence status=\"A&lt;&amp;\" type=\"auto\"/>");
    row("status note", new SetStatusNoteRequest(""), kPlain + "<presence><presenceNote></presenceNote></presence>");
    row("usage stats", new LogUsageStatsRequest(L"x\u00e9"),
        kPlain + "<LogUsageStats><usageStats>x\xc3\xa9</usageStats></LogUsageStats>");
    row("user params", new ChangeUserParamsRequest("A&B", "", "", "555", ""),
        kPlain + "<UpdateUserParams><firstName>A&amp;B</firstName><cellPhone>555</cellPhone></UpdateUserParams>");
    row("web token", new GetWebTokenRequest, kPlain + "<GetWebToken/>");
    row("image delete", new UserImageDeleteRequest, kPlain + "<UserImageDelete/>");
    row("set buddy", new SetBuddyRequest("7\"", true),
        kLower + "<iq type=\"set\" id=\"buddy\" jid=\"7&quot;\"></iq>");
    row("remove buddy", new SetBuddyRequest("7", false), kLower + "<iq type=\"remove\" id=\"buddy\" jid=\"7\"></iq>");
    row("buddies", new BuddiesRequest, kLower + "<iq type=\"get\" id=\"roster2\"></iq>");
    row("roaming get", new GetRoamingDataRequest, kPlain + "<GetRoamingData/>");
    row("roaming set, empty", new SetRoamingDataRequest(BuddyGroups(), 5),
        kPlain + "<SetRoamingData timestamp=\"5\"></SetRoamingData>");
    row("call log", new GetCallLogRequest(0), kPlain + "<iq type=\"get\" id=\"calllog\" timestamp=\"0\"></iq>");
    row("history", new GetImHistoryRequest(12, L"a<b", ImRecipGroup),
        kPlain + "<getImHistory timestamp=\"12\"><recipId>a&lt;b</recipId><recipType>Group</recipType></getImHistory>");
    row("history chunks", new GetImHistoryChunksRequest(12, 3, 20, L"u1", ImRecipUser),
        kPlain + "<getImHistoryChunks timestamp=\"12\"><recipId>u1</recipId><recipType>User</recipType>"
                 "<fromIndex>3</fromIndex><chunkSize>20</chunkSize></getImHistoryChunks>");
    row("file send", new FileSendRequest({'a', 'b', 'c'}, L"f&.txt", 2, true),
        kPlain + "<FileSend chunkNumber=\"2\" last=\"Y\"><documentName>f&amp;.txt</documentName><data>YWJj\n</data></FileSend>");
    row("message file delete", new MsgFileSyncRequest("MsgFileDelete", "f<1"),
        kPlain + "<MsgFileDelete><fileId>f&lt;1</fileId></MsgFileDelete>");
    row("picture chunk", new UserImageFileUploadRequest({'a', 'b', 'c'}, 1, 2),
        kPlain + "<UserImageFileUpload  chunkNumber=\"1\" totalChunks=\"2\"><data>YWJj\n</data></UserImageFileUpload>");
}

void TestCstaRequests::documents()
{
    QFETCH(std::shared_ptr<RequestIface>, request);
    QFETCH(QByteArray, document);
    QCOMPARE(QByteArray::fromStdString(request->toXml()), document);
}

void TestCstaRequests::cadLink()
{
    CadLinkRequest link({"c9", "201"});
    QVERIFY(link.parse("<CADHandleLinkResponse result=\"OK\"/>"));
    QVERIFY(link.linkResponse()->success);
    QCOMPARE(link.linkResponse()->callId, std::string("c9"));
    CadUnlinkRequest unlink({"c9", "201"});
    QVERIFY(unlink.parse("<CADHandleUnlinkResponse result=\"ok\"/>"));
    QVERIFY(!unlink.linkResponse()->success);
    QVERIFY(!CadLinkRequest().parse("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>"));
    QVERIFY(!CadLinkRequest().parse("nope"));
    QVERIFY(TranscriptOnDemandRequest().parse("<SubscribeTranscriptIMResponse/>"));
    QVERIFY(!TranscriptOnDemandRequest().parse("<SubscribeTranscriptResponse/>"));

    CadChangedEvent changed("CADValueList");
    QVERIFY(changed.parse("<CADValueListEvent><id>5</id><type>changed</type></CADValueListEvent>"));
    QCOMPARE(changed.params.type, NtfChangeUpdated);
    QCOMPARE(changed.params.id, std::string("5"));
    CadChangedEvent bogus("CADTemplate");
    QVERIFY(!bogus.parse("<CADTemplateEvent><id>5</id><type>Changed</type></CADTemplateEvent>"));
}

void TestCstaRequests::passwordAnswers_data()
{
    QTest::addColumn<int>("kind"); // 0 requirements, 1 validate, 2 change
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QByteArray>("reasonValue");
    QTest::newRow("requirements") << 0 << QByteArray("<GetPasswordRequirementsResponse><description>8+</description>"
                                                     "</GetPasswordRequirementsResponse>")
                                  << true << 0 << false << QByteArray();
    QTest::newRow("requirements without description") << 0 << QByteArray("<GetPasswordRequirementsResponse/>") << false << 0 << false << QByteArray();
    QTest::newRow("too short") << 1 << QByteArray("<ValidatePasswordResponse><reason>TooShort</reason><reasonValue>8"
                                                  "</reasonValue></ValidatePasswordResponse>")
                               << true << 6 << false << QByteArray("8");
    QTest::newRow("misspelt reason") << 1 << QByteArray("<ValidatePasswordResponse><reason>Tooshort</reason>"
                                                        "</ValidatePasswordResponse>")
                                     << true << 0 << false << QByteArray();
    QTest::newRow("root without reason") << 1 << QByteArray("<ValidatePasswordResponse/>") << true << 1 << false << QByteArray();
    QTest::newRow("neither") << 1 << QByteArray("<Other/>") << false << 1 << false << QByteArray();
    QTest::newRow("error answer") << 1 << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>")
                                  << false << 0 << false << QByteArray();
    QTest::newRow("change ok") << 2 << QByteArray("<ChangePasswordResponse><reason>OK</reason><success>true</success>"
                                                  "</ChangePasswordResponse>")
                               << true << 1 << true << QByteArray();
    QTest::newRow("change capital success") << 2 << QByteArray("<ChangePasswordResponse><reason>OK</reason><success>"
                                                               "TRUE</success></ChangePasswordResponse>")
                                            << true << 1 << false << QByteArray();
    QTest::newRow("change without success") << 2 << QByteArray("<ChangePasswordResponse><reason>OldPasswordMismatch"
                                                               "</reason></ChangePasswordResponse>")
                                            << false << 4 << false << QByteArray();
}

void TestCstaRequests::passwordAnswers()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, result);
    QFETCH(bool, success);
    QFETCH(QByteArray, reasonValue);
    std::unique_ptr<GetPasswordRequirementsRequest> request;
    if (kind == 0)
        request.reset(new GetPasswordRequirementsRequest);
    else if (kind == 1)
        request.reset(new ValidatePasswordRequest("pw"));
    else
        request.reset(new PasswordChangeRequest("a", "b"));
    QCOMPARE(request->parse(answer.toStdString()), ok);
    if (kind >= 1) {
        const auto* validated = static_cast<ValidatePasswordRequest*>(request.get())->validateResponse();
        QCOMPARE(int(validated->result), result);
        QCOMPARE(QByteArray::fromStdString(validated->reasonValue), reasonValue);
    }
    if (kind == 2) {
        auto* change = static_cast<PasswordChangeRequest*>(request.get());
        QCOMPARE(change->changeResponse()->success, success);
        QCOMPARE(change->changeResponse()->password, std::string("b"));
    }
}

void TestCstaRequests::locations_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    const QByteArray two = "<location><id>1</id><isDefault>true</isDefault></location><location><id>2</id></location>";
    QTest::newRow("count 2, three elements") << QByteArray("<GetLocationsResponse totalCount=\"2\">" + two +
                                                           "<location><id>3</id></location></GetLocationsResponse>")
                                             << true << 2;
    QTest::newRow("count 3, two elements") << QByteArray("<GetLocationsResponse totalCount=\"3\">" + two + "</GetLocationsResponse>")
                                           << true << 3;
    QTest::newRow("no count") << QByteArray("<GetLocationsResponse>" + two + "</GetLocationsResponse>") << true << 0;
    QTest::newRow("huge count is capped") << QByteArray("<GetLocationsResponse totalCount=\"2000000000\">" + two +
                                                        "</GetLocationsResponse>")
                                          << true << 2 + kMaxPaddedRecords;
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode totalCount=\"2\"/>") << false << 0;
    QTest::newRow("not xml") << QByteArray("x") << false << 0;
}

void TestCstaRequests::locations()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, count);
    GetLocationsRequest request;
    QCOMPARE(request.parse(answer.toStdString()), ok);
    const auto& list = request.locationsResponse()->locations;
    QCOMPARE(int(list.size()), count);
    if (count >= 2) {
        QVERIFY(list[0].isDefault);
        QCOMPARE(list[1].id, std::string("2"));
    }
    if (count == 3)
        QVERIFY(list[2].id.empty());

    LocationChangedEvent event;
    QVERIFY(event.parse("<LocationChangedEvent><id>4</id><type>delete</type></LocationChangedEvent>"));
    QCOMPARE(event.params.type, LocationChangeDelete);
    LocationChangedEvent capital;
    QVERIFY(capital.parse("<LocationChangedEvent><id>4</id><type>Delete</type></LocationChangedEvent>"));
    QCOMPARE(capital.params.type, LocationChangeNone);
}

void TestCstaRequests::addressBookPaging_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("nextIndex"); // -1: none
    QTest::addColumn<int>("nextCount");
    QTest::addColumn<int>("ready");
    QTest::newRow("120 users, first page") << QByteArray::fromStdString(page(120, 0, nullptr, 50)) << true << 50 << 50 << 50 << 0;
    QTest::newRow("120 users, second page") << QByteArray::fromStdString(page(120, 50, nullptr, 50)) << true << 50 << 100 << 50 << 0;
    QTest::newRow("120 users, last page") << QByteArray::fromStdString(page(120, 100, nullptr, 20)) << true << 20 << -1 << 0 << 1;
    QTest::newRow("5000 users, chunk 50") << QByteArray::fromStdString(page(5000, 0, "50", 50)) << true << 50 << 50 << 100 << 0;
    QTest::newRow("1000 users, chunk 20") << QByteArray::fromStdString(page(1000, 0, "20", 20)) << true << 20 << 20 << 100 << 0;
    QTest::newRow("300 users, chunk 20") << QByteArray::fromStdString(page(300, 0, "20", 20)) << true << 20 << 20 << 30 << 0;
    QTest::newRow("chunk 3, two entries: one empty") << QByteArray::fromStdString(page(10, 0, "3", 2)) << true << 3 << 3 << 3 << 0;
    QTest::newRow("no index") << QByteArray("<ablist size=\"3\"><abentry jid=\"1\"/></ablist>") << false << 0 << -1 << 0 << 0;
    QTest::newRow("not xml") << QByteArray("<ablist") << false << 0 << -1 << 0 << 0;
    // Faulty pages end the paging rather than dividing by zero or looping.
    QTest::newRow("chunk 0") << QByteArray::fromStdString(page(100, 0, "0", 0)) << true << 0 << -1 << 0 << 1;
    QTest::newRow("negative chunk") << QByteArray::fromStdString(page(100, 0, "-5", 2)) << true << 0 << -1 << 0 << 1;
    QTest::newRow("page without entries") << QByteArray::fromStdString(page(100, 0, "10", 0)) << true << 10 << -1 << 0 << 1;
    QTest::newRow("huge chunk is capped") << QByteArray::fromStdString(page(2000000000, 0, "2000000000", 2)) << true
                                          << 2 + kMaxPaddedRecords << 2 + kMaxPaddedRecords << 100 << 0;
}

void TestCstaRequests::addressBookPaging()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, ok);
    QFETCH(int, users);
    QFETCH(int, nextIndex);
    QFETCH(int, nextCount);
    QFETCH(int, ready);
    PageLog log;
    QCOMPARE(log.feed(document.toStdString()), ok);
    QCOMPARE(int(log.users.size()), users);
    if (nextIndex < 0) {
        QVERIFY(log.next.empty());
    } else {
        QCOMPARE(int(log.next.size()), 1);
        QCOMPARE(log.next[0].first, nextIndex);
        QCOMPARE(log.next[0].second, nextCount);
    }
    QCOMPARE(log.ready, ready);
    QCOMPARE(GetAddressBookRequest().toXml(AddrBookSortLast, 20, 30),
             kLower + "<iq type=\"get\" id=\"addressbook\" index=\"20\" chunkSize=\"30\" sortmode=\"last\"></iq>");
}

void TestCstaRequests::addressBookEntry()
{
    PageLog log;
    QVERIFY(log.feed("<ablist size=\"1\" index=\"0\"><abentry jid=\"7\" presence=\"Busy\" agentPresence=\"WrapUp\" "
                     "kivStatus=\"USER_ACCEPTS_IM\" clients=\"vesto,mobile\"><firstName>Ann</firstName>"
                     "<isBuddy>TRUE</isBuddy><homeSystem>3</homeSystem><other>x</other><did>1</did><did>2</did>"
                     "</abentry></ablist>"));
    QCOMPARE(int(log.users.size()), 1);
    const AbEntry& e = log.users[0];
    QCOMPARE(e.jid, std::string("7"));
    QCOMPARE(e.status, std::string("Busy"));
    QCOMPARE(e.agentStatus, std::string("WrapUp"));
    QCOMPARE(e.kivStatus, 1u);
    QCOMPARE(e.clients, 3u);
    QCOMPARE(e.firstName, std::string("Ann"));
    QVERIFY(!e.isBuddy);
    QCOMPARE(e.homeSystem, 3);
    QCOMPARE(e.did, std::string("2"));
    QCOMPARE(log.ready, 1);
}

void TestCstaRequests::roamingData()
{
    GetRoamingDataRequest request;
    QVERIFY(request.parse("<GetRoamingDataResponse timestamp=\"99\"><buddyGroups totalCount=\"3\">"
                          "<buddyGroup title=\"root\"><buddy jid=\"1\" type=\"user\"/></buddyGroup>"
                          "<buddyGroup id=\"g\" title=\"Team\"/></buddyGroups></GetRoamingDataResponse>"));
    const GetRoamingDataResponse* r = request.roamingResponse();
    QCOMPARE(r->timestamp, std::int64_t(99));
    QCOMPARE(int(r->data.root.entries.size()), 1);
    QCOMPARE(int(r->data.groups.size()), 2);
    QVERIFY(r->data.groups[1].title.empty());
    GetRoamingDataRequest capped;
    QVERIFY(capped.parse("<GetRoamingDataResponse><buddyGroups totalCount=\"999999999\"/></GetRoamingDataResponse>"));
    QCOMPARE(int(capped.roamingResponse()->data.groups.size()), kMaxPaddedRecords);
    QVERIFY(!GetRoamingDataRequest().parse("<CSTAErrorCode/>"));

    BuddyGroups data;
    BuddyGroup g;
    g.id = "g";
    data.groups.push_back(g);
    QCOMPARE(SetRoamingDataRequest(data, 7).toXml(),
             kPlain + "<SetRoamingData timestamp=\"7\"><buddyGroups totalCount=\"2\"><buddyGroup totalCount=\"0\" "
                      "title=\"root\"></buddyGroup><buddyGroup totalCount=\"0\" id=\"g\"></buddyGroup></buddyGroups>"
                      "</SetRoamingData>");
}

namespace {
class FaxLikeReceive : public DataReceiveRequestBase
{
public:
    FaxLikeReceive() : DataReceiveRequestBase(nullptr) {}
    std::string requestName() const override { return "FaxReceive"; }
    std::string defaultFileFormat() const override { return "tif"; }
    std::string contentXml() const override { return "<faxId>1</faxId>"; }
};
} // namespace

void TestCstaRequests::dataReceive()
{
    FaxLikeReceive request;
    QCOMPARE(request.NextChunktoXml(), kPlain + "<FaxReceive><nextChunk/><faxId>1</faxId></FaxReceive>");
    QVERIFY(request.parse("<FaxReceiveResponse chunkNumber=\"2\" totalChunks=\"3\"><mediaContent>YWJj\n</mediaContent>"
                          "<documentName>/var/spool/f.tif</documentName></FaxReceiveResponse>"));
    DataReceiveResponseBase* r = request.receiveResponse();
    QCOMPARE(r->chunkNumber, 2);
    QVERIFY(!r->lastChunk);
    QCOMPARE(std::string(r->data.begin(), r->data.end()), std::string("abc"));
    QCOMPARE(r->documentName, std::string("f.tif"));
    QCOMPARE(r->fileFormat, std::string("tif"));
    FaxLikeReceive noData;
    QVERIFY(!noData.parse("<FaxReceiveResponse chunkNumber=\"1\">x</FaxReceiveResponse>"));
    QVERIFY(noData.receiveResponse()->lastChunk);
    QVERIFY(!FaxLikeReceive().parse("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>"));
}

void TestCstaRequests::failoverEvents()
{
    FailoverCmdEvent cmd;
    QVERIFY(cmd.parse("<command type=\"Comehere\" rule=\"Now\" id=\"17\"/>"));
    QCOMPARE(cmd.params.type, FailoverCmdComeHere);
    QCOMPARE(cmd.params.rule, FailoverRuleNow);
    QCOMPARE(cmd.params.id, 17);
    FailoverCmdEvent lower;
    QVERIFY(lower.parse("<command type=\"comehere\"/>"));
    QCOMPARE(lower.params.type, FailoverCmdNone);
    PairedNodeEvent node;
    QVERIFY(node.parse("<PairedNodeChangedEvent><a><fqdn>n2.example</fqdn></a><fqdn>x</fqdn><delay>abc</delay>"
                       "</PairedNodeChangedEvent>"));
    QCOMPARE(node.params.fqdn, std::string("n2.example"));
    QCOMPARE(node.params.delay, 0);
    ClientUpdateEvent update;
    QVERIFY(update.parse("<UpdateInfoEvent><mode>ForceAtStart,OptionalDuringWork</mode><urlValidUntil>4294967296"
                         "</urlValidUntil><versionControlMode>Manual</versionControlMode></UpdateInfoEvent>"));
    QCOMPARE(int(update.params.modes.size()), 2);
    QCOMPARE(update.params.modes.at(ClientUpdateAtStart), ClientUpdateForce);
    QCOMPARE(update.params.modes.at(ClientUpdateDuringWork), ClientUpdateOptional);
    QCOMPARE(update.params.urlValidUntil, std::int64_t(4294967296LL));
    QCOMPARE(update.params.versionControl, VersionControlManual);
    ClientUpdateEvent both;
    QVERIFY(both.parse("<UpdateInfoEvent><mode>ForceAtStart OptionalAtStart</mode></UpdateInfoEvent>"));
    QCOMPARE(int(both.params.modes.size()), 1);
    QCOMPARE(both.params.modes.at(ClientUpdateAtStart), ClientUpdateOptional);
}

void TestCstaRequests::sessionEvents()
{
    LogoutEvent logout;
    QVERIFY(logout.parse("<Logout mode=\"forced\"/>"));
    QCOMPARE(logout.params.cause, LogoutCauseForced);
    LogoutEvent capital;
    QVERIFY(capital.parse("<Logout mode=\"Forced\"/>"));
    QCOMPARE(capital.params.cause, LogoutCauseNone);
    KivCapabEvent caps;
    QVERIFY(caps.parse("<kivCapabEvent sms=\"true\" mms=\"false\"/>"));
    QCOMPARE(caps.params.capabilities, 1u);
    UpdateLogEvent log;
    QVERIFY(log.parse("<UpdateLogEvent><logSizeMb>20</logSizeMb><groups><g name=\"net\" level=\"2\"/><g name=\"x\"/>"
                      "</groups></UpdateLogEvent>"));
    QCOMPARE(log.params.logSizeMb, 20);
    QCOMPARE(int(log.params.groups.size()), 1);
    QCOMPARE(log.params.groups[0].name, std::wstring(L"net"));
    QVERIFY(!UpdateLogEvent().parse("garbage"));
    PswChangedEvent psw;
    QVERIFY(psw.parse("<DevicePswChanged><NewPsw>x1</NewPsw></DevicePswChanged>"));
    QCOMPARE(psw.params.NewPsw, std::string("x1"));
}

void TestCstaRequests::presenceEvent()
{
    const char* selves[][2] = {{"0", "1"}, {"00", "0"}, {" 0", "0"}, {"", "0"}};
    for (const auto& s : selves) {
        StatusMessageEvent e;
        QVERIFY(e.parse(std::string("<presence from=\"") + s[0] + "\" status=\"Busy\" clients=\"vesto;mobile\">"
                        "<presenceNote>away &amp; back</presenceNote></presence>"));
        QCOMPARE(e.params.isSelf, s[1][0] == '1');
        QCOMPARE(e.params.clients, 3u);
        QCOMPARE(e.params.kivStatus, 0u);
        QCOMPARE(e.params.presenceNote, std::string("away & back"));
    }
    QVERIFY(!StatusMessageEvent().parse("not xml"));
}

void TestCstaRequests::webToken()
{
    GetWebTokenRequest request;
    QVERIFY(!request.parse("<GetWebTokenResponse/>"));
    QVERIFY(request.tokenResponse()->token.empty());
    QVERIFY(request.parse("<GetWebTokenResponse>abc</GetWebTokenResponse>"));
    QCOMPARE(request.tokenResponse()->token, std::string("abc"));
    QVERIFY(!GetWebTokenRequest().parse("<CSTAErrorCode><operation>abc</operation></CSTAErrorCode>"));
}

void TestCstaRequests::answersReachTheCaller()
{
    // The worker hands a successful answer to the callback through the
    // request's response object; a request without one would hand it nothing.
    std::vector<std::unique_ptr<StandardRequest>> requests;
    requests.emplace_back(new ChangeUserParamsRequest());
    requests.emplace_back(new ChangeUserParamsRequest("a", "b", "", "", ""));
    requests.emplace_back(new AssignDeviceRequest());
    requests.emplace_back(new CancelAssignDeviceByCallRequest("200"));
    requests.emplace_back(new ImGroupActivityKivRequest());
    for (const auto& request : requests) {
        QVERIFY2(request->getResponse(), request->requestName().c_str());
        QVERIFY(request->parse("<" + request->responseBaseName() + "Response/>"));
    }
}

VESTO_TEST_GUILESS_MAIN(TestCstaRequests)
#include "tst_cstarequests.moc"
