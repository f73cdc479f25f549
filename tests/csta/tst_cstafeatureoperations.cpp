#include "connectorfixture.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include "csta/connector/connector.h"
#include "csta/events/conferenceevents.h"
#include "csta/messages/buddyrequests.h"
#include "csta/messages/chatgroupconference.h"
#include "csta/messages/conferencecontrol.h"
#include "csta/messages/conferenceinfo.h"
#include "csta/messages/conferencemanagement.h"
#include "csta/messages/faxrequests.h"
#include "csta/messages/mailboxlists.h"
#include "csta/messages/mailboxrequests.h"
#include "csta/messages/rulerequests.h"
#include "csta/messages/screensharing.h"
#include "csta/messages/webchatrooms.h"
#include "csta/rules/ruledatainfo.h"

#include <QtTest>

#include <functional>

using CstaTest::ResponseRecord;
using VestoTest::TestPbxPeer;

namespace {

typedef std::function<int(Connector *, AsyncResponseCallback &)> Operation;
// Reads what a test needs from the typed response (under the record's lock).
typedef std::function<std::string(CSTAGeneralResponse *)> Reader;

struct Case
{
    Operation operation;
    std::string root;                  // the request's root element
    std::vector<std::string> contains; // texts the request must hold, in this order
    std::vector<std::string> absent;   // texts it must not hold
    std::string answer;                // the PBX's answer
    Reader read;                       // empty: only the outcome counts
    std::string expected;              // what `read` gives
};

std::string text(const std::string &value)
{
    return value;
}

} // namespace

Q_DECLARE_METATYPE(Case)


// The feature operations that ask once and get one answer (mailbox, fax
// jobs, greetings, rules, conferences, video rooms, web chats, systems,
// roaming data, playback on the telephone): the documents the PBX receives
// and what reaches the callback. The paged conference list, the typed
// synchronous forms and the fax mode message have tests of their own.
class TestCstaFeatureOperations : public QObject, public CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(openPeerLink(2)); }
    void cleanup() { closePeerLink(); }

    void requestAndAnswer_data()
    {
        QTest::addColumn<Case>("c");
        auto add = [](const char *name, const Case &c) { QTest::newRow(name) << c; };

        add("fax sent delete", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncFaxSentDelete(-5, cb); },
                                "FaxSentDelete", {"<faxId>-5</faxId>"}, {}, "<FaxSentDeleteResponse/>", {}, ""});
        add("fax forward", {[](Connector *k, AsyncResponseCallback &cb) {
                                return k->AsyncFaxForward("f1", "pdf", {{"1001", "", OwnerUser}, {"g2", "", OwnerGroup}},
                                                          cb);
                            },
                            "FaxForward", {"f1", "pdf", "id=\"1001\"", "type=\"user\"", "id=\"g2\"", "type=\"group\""},
                            {}, "<ForwardFaxResponse/>", {}, ""});
        add("note", {[](Connector *k, AsyncResponseCallback &cb) {
                         return k->AsyncUpdateMailFaxNote("m1", MediaVoiceMail, "call back", cb);
                     },
                     "UpdateVmNote", {"m1", "VoiceMail", "call back"}, {}, "<UpdateVmNoteResponse/>", {}, ""});
        add("transcription keeps the id asked for",
            {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetVmTranscription("m7", MediaRecording, cb); },
             "MailGetTranscription", {"m7", "Recording"}, {},
             "<MailGetTranscriptionResponse><text>hello there</text></MailGetTranscriptionResponse>",
             [](CSTAGeneralResponse *r) {
                 auto *t = dynamic_cast<MailGetTranscriptionResponse *>(r);
                 return t ? t->mailId + "/" + std::to_string(t->mediaType) + "/" + t->text : text("?");
             },
             "m7/4/hello there"});
        add("fax queue status", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncFaxGetQueueStatus(L"u1", cb); },
                                 "FaxGetQueueStatus", {"u1"}, {},
                                 "<FaxGetQueueStatusResponse rowCount=\"1\"><fax><faxSessionID>s1</faxSessionID>"
                                 "</fax></FaxGetQueueStatusResponse>",
                                 [](CSTAGeneralResponse *r) {
                                     auto *q = dynamic_cast<FaxGetQueueStatusResponse *>(r);
                                     return q && !q->queue.empty() ? q->queue[0].faxSessionID : text("?");
                                 },
                                 "s1"});
        add("greeting rename", {[](Connector *k, AsyncResponseCallback &cb) {
                                    return k->AsyncUpdateGreeting(2, "Morning", "1001", OwnerUser, cb);
                                },
                                "UpdateGreeting", {"index=\"2\"", "<name>Morning</name>", "<ownerType>user</ownerType>",
                                                   "<ownerId>1001</ownerId>"},
                                {}, "<GreetingUpdateResponse/>", {}, ""});
        add("greeting active", {[](Connector *k, AsyncResponseCallback &cb) {
                                    return k->AsyncSetActiveGreeting(1, "g1", OwnerGroup, cb);
                                },
                                "SetActiveGreeting", {"<index>1</index>", "<ownerType>group</ownerType>"}, {},
                                "<SetActiveGreetingResponse/>", {}, ""});
        add("greeting delete without type", {[](Connector *k, AsyncResponseCallback &cb) {
                                                 return k->AsyncDeleteGreeting(0, 1, "u", OwnerUser, cb);
                                             },
                                             "DeleteGreeting", {"<index>1</index>"}, {"<type>"},
                                             "<GreetingDeleteResponse/>", {}, ""});
        add("recorded name delete", {[](Connector *k, AsyncResponseCallback &cb) {
                                         return k->AsyncDeleteGreeting(GreetTypeNameRecorded, 0, "u", OwnerUser, cb);
                                     },
                                     "DeleteGreeting", {"<type>nameRecorded</type>"}, {}, "<GreetingDeleteResponse/>",
                                     {}, ""});
        add("picture delete", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncUserImageDelete(cb); },
                               "UserImageDelete", {}, {}, "<UserImageDeleteResponse/>", {}, ""});
        add("play on the telephone", {[](Connector *k, AsyncResponseCallback &cb) {
                                          return k->AsyncPlayVmOnDevice("m1", MediaVoiceMail, 1500, cb);
                                      },
                                      "PlayVmOnDevice", {"m1", "VoiceMail", "1500"}, {}, "<PlayVmOnDeviceResponse/>",
                                      {}, ""});
        add("pause on the telephone", {[](Connector *k, AsyncResponseCallback &cb) {
                                           return k->AsyncPauseVmOnDevice("m1", MediaRecording, cb);
                                       },
                                       "PauseVmOnDevice", {"Recording"}, {"offset"}, "<PauseVmOnDeviceResponse/>", {},
                                       ""});
        add("stop on the telephone", {[](Connector *k, AsyncResponseCallback &cb) {
                                          return k->AsyncStopVmOnDevice("m1", MediaRecording, cb);
                                      },
                                      "StopVmOnDevice", {"Recording"}, {"offset"}, "<StopVmOnDeviceResponse/>", {}, ""});
        add("conference id", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncAllocConfId(cb); },
                              "AllocConfId", {}, {},
                              "<AllocConfIdResponse><res>Success</res><accessId>7788</accessId></AllocConfIdResponse>",
                              [](CSTAGeneralResponse *r) {
                                  auto *a = dynamic_cast<AllocConfIdResponse *>(r);
                                  return a ? a->accessId : text("?");
                              },
                              "7788"});
        add("register conference id", {[](Connector *k, AsyncResponseCallback &cb) {
                                           return k->AsyncRegisterConfId(L"k\u00e4", cb);
                                       },
                                       "RegisterConfId", {"<confId>k\xc3\xa4</confId>"}, {},
                                       "<RegisterConfIdResponse><res>Success</res></RegisterConfIdResponse>", {}, ""});
        add("delete conference", {[](Connector *k, AsyncResponseCallback &cb) {
                                      return k->AsyncDeleteConference("c1", "a1", "", cb);
                                  },
                                  "DeleteConference", {"<confId>c1</confId>", "<accessId>a1</accessId>"},
                                  {"groupId"}, "<DeleteConferenceResponse><res>Success</res></DeleteConferenceResponse>",
                                  {}, ""});
        add("end conference", {[](Connector *k, AsyncResponseCallback &cb) {
                                   return k->AsyncEndConference("c1", "a1", "g1", cb);
                               },
                               "EndConference", {"<confId>c1</confId>", "<accessId>a1</accessId>", "<groupId>g1</groupId>"},
                               {}, "<EndConferenceResponse><res>Success</res></EndConferenceResponse>", {}, ""});
        add("join conference takes the answer's id",
            {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncJoinConference("a1", cb); }, "JoinConference",
             {"a1"}, {}, "<JoinConferenceResponse><accessId>a2</accessId></JoinConferenceResponse>",
             [](CSTAGeneralResponse *r) {
                 auto *j = dynamic_cast<JoinConferenceResponse *>(r);
                 return j ? j->accessId : text("?");
             },
             "a2"});
        add("calls into a conference", {[](Connector *k, AsyncResponseCallback &cb) {
                                            return k->AsyncJoinCallsToConf(L"a1", {}, cb);
                                        },
                                        "JoinConf", {"a1"}, {"callId"}, "<JoinConfResponse/>", {}, ""});
        add("conference from calls", {[](Connector *k, AsyncResponseCallback &cb) {
                                          return k->AsyncCreateConfFromCalls("k1", "u1", {"k2", "k3"}, false, cb);
                                      },
                                      "CreateConfFromCalls",
                                      {"<ownerCallId>k1</ownerCallId>", "<ownerId>u1</ownerId>", "<callId>k2</callId>",
                                       "<callId>k3</callId>", "<group>false</group>"},
                                      {}, "<CreateConfFromCallsResponse/>", {}, ""});
        add("video room keeps the id asked for",
            {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetVideoRoom("u5", ImRecipUser, cb); },
             "GetVideoRoom", {"user", "u5"}, {},
             "<GetVideoRoomResponse><roomId>r1</roomId><status>Success</status></GetVideoRoomResponse>",
             [](CSTAGeneralResponse *r) {
                 auto *v = dynamic_cast<GetVideoRoomResponse *>(r);
                 return v ? v->id + "/" + v->roomId : text("?");
             },
             "u5/r1"});
        add("video room delete", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncDeleteVideoRoom("r9", cb); },
                                  "DeleteVideoRoom", {"r9"}, {}, "<DeleteVideoRoomResponse/>",
                                  [](CSTAGeneralResponse *r) {
                                      auto *v = dynamic_cast<VideoRoomResponse *>(r);
                                      return v ? v->roomId : text("?");
                                  },
                                  "r9"});
        add("chat-group conference ids",
            {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncAllocChatGroupConfId("g1", cb); },
             "AllocChatGroupConfId", {"g1"}, {},
             "<AllocChatGroupConfIdResponse><res>Success</res><accessId>a3</accessId><confId>c3</confId>"
             "</AllocChatGroupConfIdResponse>",
             [](CSTAGeneralResponse *r) {
                 auto *g = dynamic_cast<ChatGroupConferenceResponse *>(r);
                 return g ? g->groupId + "/" + g->accessId + "/" + g->confId : text("?");
             },
             "g1/a3/c3"});
        add("chat-group conference join", {[](Connector *k, AsyncResponseCallback &cb) {
                                               ChatGroupJoinConferenceInfo info;
                                               info.groupId = "g1";
                                               info.playScript = true;
                                               info.phoneNumbers = {"201", "202"};
                                               return k->AsyncJoinChatGroupConference(info, cb);
                                           },
                                           "JoinChatGroupConference",
                                           {"<playScript>true</playScript>", "<number>201</number>",
                                            "<number>202</number>"},
                                           {}, "<JoinChatGroupConferenceResponse><res>Success</res>"
                                               "</JoinChatGroupConferenceResponse>",
                                           {}, ""});
        add("rule delete", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncDeleteChr(L"r1", cb); },
                            "ChrDelete", {"r1"}, {}, "<ChrDeleteResponse/>", {}, ""});
        add("web chat rooms keep the page asked for",
            {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetWcGroupSessions("g", 0, 50, cb); },
             "getImRooms", {"fromIndex=\"0\"", "chunkSize=\"50\"", "groupId=\"g\""}, {},
             "<getImRoomsResponse count=\"120\"/>",
             [](CSTAGeneralResponse *r) {
                 auto *w = dynamic_cast<WcGroupSessionsResponse *>(r);
                 return w ? w->groupId + "/" + std::to_string(w->chunkSize) : text("?");
             },
             "g/50"});
        add("web chat transfer", {[](Connector *k, AsyncResponseCallback &cb) {
                                      return k->AsyncTransferWc("r1", "g2", OwnerGroup, cb);
                                  },
                                  "transferWc", {"type=\"group\""}, {}, "<transferWcResponse/>", {}, ""});
        add("web chat join", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncJoinWc("r1", false, cb); },
                              "JoinWc", {"silent=\"false\""}, {}, "<JoinWcResponse/>", {}, ""});
        add("external web rooms", {[](Connector *k, AsyncResponseCallback &cb) {
                                       return k->AsyncGetExtWebSessions(0, 0, cb);
                                   },
                                   "getExtWebRooms", {"fromIndex=\"0\"", "chunkSize=\"0\""}, {},
                                   "<getExtWebRoomsResponse count=\"0\"/>", {}, ""});
        add("roaming data", {[](Connector *k, AsyncResponseCallback &cb) {
                                 return k->AsyncSetRoamingData(BuddyGroups(), 0, cb);
                             },
                             "SetRoamingData", {"timestamp=\"0\""}, {}, "<SetRoamingDataResponse/>", {}, ""});
        add("systems", {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetKivGroupList(cb); },
                        "GetKivGroupList", {}, {}, "<GetKivGroupListResponse/>", {}, ""});
    }
    void requestAndAnswer()
    {
        QFETCH(Case, c);
        m_peer->answer(c.root, c.answer);
        ResponseRecord record;
        std::string read;
        record.inspect = [&](CSTAGeneralResponse *response) {
            if (c.read)
                read = c.read(response);
        };
        AsyncResponseCallback callback = record.callback();
        QCOMPARE(c.operation(connector(), callback), 1);
        QTRY_COMPARE(record.callCount(), 1);
        const auto frames = m_peer->receivedWithRoot(c.root);
        QCOMPARE(int(frames.size()), 1);
        const std::string &document = frames[0].document;
        std::size_t at = 0;
        for (const std::string &part : c.contains) {
            const std::size_t found = document.find(part, at);
            QVERIFY2(found != std::string::npos, (part + " in " + document).c_str());
            at = found + part.size();
        }
        for (const std::string &part : c.absent)
            QVERIFY2(document.find(part) == std::string::npos, (part + " in " + document).c_str());
        QCOMPARE(record.result, 0);
        QVERIFY2(!record.isError, record.errorText.c_str());
        QCOMPARE(record.invokeId, frames[0].invokeId);
        if (c.read)
            QCOMPARE(read, c.expected);
    }

    // The PBX's error answer reaches the callback as an error, also for the
    // lists, never as an empty list.
    void refusalsAreErrors_data()
    {
        QTest::addColumn<Case>("c");
        QTest::newRow("rule list") << Case {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetChrList(cb); },
                                            "ChrGetList", {}, {}, "", {}, ""};
        QTest::newRow("notification rules")
            << Case {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetVmNtfList(cb); }, "VmNtfGetList",
                     {}, {}, "", {}, ""};
        QTest::newRow("web chat users")
            << Case {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetWcUsers("r", cb); },
                     "getImRoomUsers", {}, {}, "", {}, ""};
        QTest::newRow("fax list") << Case {[](Connector *k, AsyncResponseCallback &cb) {
                                               return k->AsyncFaxGetListIncoming("u", cb);
                                           },
                                           "FaxGetListIncoming", {}, {}, "", {}, ""};
        QTest::newRow("conference list")
            << Case {[](Connector *k, AsyncResponseCallback &cb) { return k->AsyncGetConfList(L"u", cb); },
                     "GetConfList", {}, {}, "", {}, ""};
    }
    void refusalsAreErrors()
    {
        QFETCH(Case, c);
        m_peer->answer(c.root, "<CSTAErrorCode><privateErrorCode>Denied</privateErrorCode></CSTAErrorCode>");
        ResponseRecord record;
        AsyncResponseCallback callback = record.callback();
        QCOMPARE(c.operation(connector(), callback), 1);
        QTRY_COMPARE(record.callCount(), 1);
        QCOMPARE(int(m_peer->receivedWithRoot(c.root).size()), 1);
        QVERIFY(record.isError);
        QCOMPARE(record.errorText, std::string("Denied"));
    }

    void ruleNeedsARule()
    {
        AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
        QCOMPARE(connector()->AsyncAddChr({}, callback), -1);
        QCOMPARE(connector()->AsyncUpdateVmNtf(L"r", {}, callback), -1);
        QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
    }

    void conferenceListPaging_data()
    {
        QTest::addColumn<QStringList>("chunks"); // "iter,lastChunk,res,conference ids"
        QTest::addColumn<QStringList>("iterationsAsked");
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<bool>("error");
        QTest::newRow("one chunk") << QStringList {"0,Y,Success,c1 c2"} << QStringList {"0"} << "c1 c2" << false;
        QTest::newRow("three chunks, last first")
            << QStringList {"5,N,Success,a1", "9,N,Success,b1 b2", "0,Y,Success,z1"} << QStringList {"0", "5", "9"}
            << "z1 a1 b1 b2" << false;
        QTest::newRow("failure in the middle")
            << QStringList {"5,N,Success,a1", "0,N,GenericFailure,"} << QStringList {"0", "5"} << "a1" << false;
        QTest::newRow("lower-case y is not last")
            << QStringList {"4,y,Success,a1", "0,Y,Success,b1"} << QStringList {"0", "4"} << "b1 a1" << false;
        QTest::newRow("iteration does not advance")
            << QStringList {"3,N,Success,a1", "3,N,Success,b1"} << QStringList {"0", "3"} << "b1 a1" << true;
        QTest::newRow("iteration back to zero")
            << QStringList {"0,N,Success,a1"} << QStringList {"0"} << "a1" << true;
    }
    // The conferences of every chunk reach the callback once, the last
    // chunk's first; a PBX whose paging does not advance ends the listing
    // with an error instead of asking for ever.
    void conferenceListPaging()
    {
        QFETCH(QStringList, chunks);
        QFETCH(QStringList, iterationsAsked);
        QFETCH(QString, delivered);
        QFETCH(bool, error);
        std::atomic<int> asked {0};
        m_peer->answerWith("GetConfList", [&](const TestPbxPeer::Frame &) {
            const int i = asked++;
            if (i >= chunks.size())
                return std::string();
            const QStringList parts = chunks[i].split(',');
            std::string document = "<GetConfListResponse><res>" + parts[2].toStdString() + "</res><iter>"
                                   + parts[0].toStdString() + "</iter><conferences lastChunk=\""
                                   + parts[1].toStdString() + "\" totalCount=\""
                                   + std::to_string(parts[3].split(' ', Qt::SkipEmptyParts).size()) + "\">";
            for (const QString &id : parts[3].split(' ', Qt::SkipEmptyParts))
                document += "<conf><confId>" + id.toStdString() + "</confId></conf>";
            return document + "</conferences></GetConfListResponse>";
        });
        // An earlier listing's leftovers never reach a new one.
        listConferences();
        m_peer->clearReceived();
        asked = 0;
        QStringList ids;
        ResponseRecord record;
        record.inspect = [&](CSTAGeneralResponse *response) {
            if (auto *list = dynamic_cast<GetConfListResponse *>(response))
                for (const ConferenceInfo &info : list->conferences)
                    ids << QString::fromStdWString(info.confId);
        };
        AsyncResponseCallback callback = record.callback();
        QCOMPARE(connector()->AsyncGetConfList(L"1001", callback), 1);
        QTRY_COMPARE(record.callCount(), 1);
        QCOMPARE(ids.join(' '), delivered);
        QCOMPARE(record.isError, error);
        QStringList iterations;
        for (const auto &frame : m_peer->receivedWithRoot("GetConfList")) {
            const std::size_t at = frame.document.find("<iter>");
            iterations << QString::fromStdString(frame.document.substr(at + 6, frame.document.find('<', at + 6) - at - 6));
        }
        QCOMPARE(iterations, iterationsAsked);
    }

    // Typed synchronous forms: the payload of the answer, or an empty one
    // with the error after an error answer or the time-out.
    void typedSynchronousForms()
    {
        m_peer->answer("FaxGetQueueStatus", "<FaxGetQueueStatusResponse rowCount=\"3\">"
                                            "<fax><faxSessionID>s1</faxSessionID></fax>"
                                            "<fax><faxSessionID>s2</faxSessionID></fax>"
                                            "<fax><faxSessionID>s3</faxSessionID></fax></FaxGetQueueStatusResponse>");
        FaxGetQueueStatusResponse queue;
        QCOMPARE(connector()->FaxGetQueueStatus(L"u1", &queue), 1);
        QCOMPARE(int(queue.queue.size()), 3);
        QCOMPARE(queue.queue[2].faxSessionID, std::string("s3"));

        m_peer->answer("FaxGetQueueStatus", "<CSTAErrorCode><privateErrorCode>No queue</privateErrorCode>"
                                            "</CSTAErrorCode>");
        QCOMPARE(connector()->FaxGetQueueStatus(L"u1", &queue), 1);
        QVERIFY(queue.isError);
        QCOMPARE(queue.errorText, std::string("No queue"));
        QVERIFY(queue.queue.empty());

        m_peer->withhold("MailGetListIncoming");
        MailGetListIncomingResponse list;
        list.incomingList.resize(2);
        QCOMPARE(connector()->MailGetListIncoming("1001", &list), 0);
        QVERIFY(list.incomingList.empty());
        const std::string asked = m_peer->receivedWithRoot("MailGetListIncoming")[0].document;
        QVERIFY(asked.find("1001") != std::string::npos && asked.find("VoiceMail") != std::string::npos);
    }

    // The fax cancel asks the PBX and marks a running upload of that id.
    void faxCancelMarksTheUpload()
    {
        m_peer->withhold("FaxSend");
        m_peer->answer("FaxCancel", "<FaxCancelSendResponse/>");
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(30000, 'f'));
        file.flush();
        int transferId = -1;
        ResponseRecord upload, cancel;
        AsyncResponseCallback uploadCallback = upload.callback(), cancelCallback = cancel.callback();
        QCOMPARE(connector()->AsyncFaxSend(file.fileName().toStdString(), "d", "s", {}, 0, &transferId, {},
                                           uploadCallback),
                 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("FaxSend").size()), 1);
        QCOMPARE(connector()->AsyncFaxCancel(transferId, cancelCallback), 1);
        QTRY_COMPARE(cancel.callCount(), 1);
        QVERIFY(m_peer->receivedWithRoot("FaxCancel")[0].document.find("<faxId>" + std::to_string(transferId) + "<")
                != std::string::npos);
        m_peer->sendFrame(transferId, "<FaxSendResponse/>");
        QTRY_COMPARE(upload.callCount(), 1);
        QVERIFY(upload.isError);
        QCOMPARE(int(m_peer->receivedWithRoot("FaxSend").size()), 1);
    }

    // The fax mode message waits for any synchronous answer, never writes
    // the caller's structure and returns 0.
    void faxMode()
    {
        m_peer->answer("iq", "<iq/>");
        CSTAGeneralResponse response;
        response.errorText = "untouched";
        QCOMPARE(connector()->SetMode(L"m1", L"5551234", &response), 0);
        QCOMPARE(response.errorText, std::string("untouched"));
        const std::string sent = m_peer->receivedWithRoot("iq")[0].document;
        QVERIFY(sent.find("mode=\"remote\"") != std::string::npos);
        QVERIFY(sent.find("5551234") != std::string::npos);
    }

private:
    void listConferences()
    {
        ResponseRecord record;
        AsyncResponseCallback callback = record.callback();
        connector()->AsyncGetConfList(L"earlier", callback);
        QTRY_COMPARE(record.callCount(), 1);
    }
};

VESTO_TEST_GUILESS_MAIN(TestCstaFeatureOperations)
#include "tst_cstafeatureoperations.moc"
