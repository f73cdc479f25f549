// Screen sharing, video room and chat-group activity requests and events, and
// their routes.

#include "csta/events/eventdispatch.h"
#include "csta/events/groupactivityevent.h"
#include "csta/events/screensharingevents.h"
#include "csta/messages/screensharing.h"

#include "support/testmain.h"

#include <boost/make_shared.hpp>

#include <map>

namespace {
const std::string kPlain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

class TestCstaScreenSharing : public QObject
{
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void startAnswer();
    void stopAnswer();
    void videoRoomAnswers_data();
    void videoRoomAnswers();
    void startedEvents();
    void serverAndVideoRoomEvents();
    void pointerRoutes();
    void groupActivity_data();
    void groupActivity();
    void groupActivityRequest();
};

void TestCstaScreenSharing::requests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("joined, user") << 0 << QByteArray::fromStdString(kPlain + "<ScreenSharingJoined><type>user</type>"
                                                                             "<userId>u1</userId><sessionId>s9</sessionId>"
                                                                             "</ScreenSharingJoined>");
    QTest::newRow("left, group") << 1 << QByteArray::fromStdString(kPlain + "<ScreenSharingLeft><type>group</type>"
                                                                            "<groupId>g&amp;7</groupId></ScreenSharingLeft>");
    QTest::newRow("start, web chat") << 2 << QByteArray::fromStdString(kPlain + "<StartScreenSharing><type>webchat</type>"
                                                                                "<roomId>r</roomId><webParams><pipelineId>p"
                                                                                "</pipelineId></webParams></StartScreenSharing>");
    QTest::newRow("stop, sms: no party") << 3 << QByteArray::fromStdString(kPlain + "<StopScreenSharing><sessionId>s"
                                                                                    "</sessionId></StopScreenSharing>");
    QTest::newRow("get video room") << 4 << QByteArray::fromStdString(kPlain + "<GetVideoRoom><type>extWeb</type>"
                                                                               "<roomId>x</roomId></GetVideoRoom>");
    QTest::newRow("delete video room") << 5 << QByteArray::fromStdString(kPlain + "<DeleteVideoRoom><roomId>v</roomId>"
                                                                                  "</DeleteVideoRoom>");
}

void TestCstaScreenSharing::requests()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, document);
    ScreenSharingWebParams web;
    web.pipelineId = "p";
    web.janusToken = "never sent";
    std::string xml;
    switch (kind) {
    case 0: xml = ScreenSharingJoinedRequest(ImRecipUser, "u1", "s9").toXml(); break;
    case 1: xml = ScreenSharingLeftRequest(ImRecipGroup, "g&7", "").toXml(); break;
    case 2: xml = StartScreenSharingRequest(ImRecipWebChat, "r", web).toXml(); break;
    case 3: xml = StopScreenSharingRequest(ImRecipSms, "x", "s").toXml(); break;
    case 4: xml = GetVideoRoomRequest("x", ImRecipExtWeb).toXml(); break;
    case 5: xml = DeleteVideoRoomRequest("v").toXml(); break;
    }
    QCOMPARE(QByteArray::fromStdString(xml), document);
}

void TestCstaScreenSharing::startAnswer()
{
    ScreenSharingWebParams web;
    web.pipelineId = "p";
    web.endpointId = "e";
    web.presenterNode = 3;
    web.janusIp = "10.0.0.1";
    web.janusToken = "t";
    StartScreenSharingRequest request(ImRecipGroup, "g7", web);
    QVERIFY(request.parse("<StartScreenSharingResponse><sessionId>s1</sessionId></StartScreenSharingResponse>"));
    const StartScreenSharingResponse* r = request.startResponse();
    QCOMPARE(r->params.sessionId, std::string("s1"));
    QCOMPARE(r->params.type, ImRecipGroup);
    QCOMPARE(r->params.id, std::string("g7"));
    QCOMPARE(r->webParams.janusIp, std::string("10.0.0.1"));
    QCOMPARE(r->webParams.presenterNode, 3);
    QCOMPARE(request.webParams.endpointId, std::string("e"));
    StartScreenSharingRequest refused(ImRecipUser, "u", web);
    QVERIFY(!refused.parse("<CSTAErrorCode><operation>busy</operation></CSTAErrorCode>"));
    QCOMPARE(refused.startResponse()->params.id, std::string("u"));
}

void TestCstaScreenSharing::stopAnswer()
{
    StopScreenSharingRequest request(ImRecipUser, "u1", "s9");
    QVERIFY(request.parse("<StopScreenSharingResponse/>"));
    QCOMPARE(request.stopResponse()->params.sessionId, std::string("s9"));
    StopScreenSharingRequest other(ImRecipUser, "u1", "s9");
    QVERIFY(!other.parse("<Other/>"));
    QCOMPARE(other.stopResponse()->params.id, std::string("u1"));
    QVERIFY(ScreenSharingJoinedRequest(ImRecipUser, "u", "s").parse("<ScreenSharingJoinedResponse/>"));
    QVERIFY(!ScreenSharingJoinedRequest(ImRecipUser, "u", "s").parse("<ScreenSharingLeftResponse/>"));
}

void TestCstaScreenSharing::videoRoomAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QByteArray>("roomId");
    QTest::newRow("room") << QByteArray("<GetVideoRoomResponse><roomId>v1</roomId></GetVideoRoomResponse>") << true << false
                          << QByteArray("v1");
    QTest::newRow("refused") << QByteArray("<GetVideoRoomResponse><status>NoResources</status></GetVideoRoomResponse>")
                             << true << true << QByteArray();
    QTest::newRow("no room") << QByteArray("<GetVideoRoomResponse><status>Success</status></GetVideoRoomResponse>") << false
                             << false << QByteArray();
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false << false
                                  << QByteArray();
}

void TestCstaScreenSharing::videoRoomAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(bool, error);
    QFETCH(QByteArray, roomId);
    GetVideoRoomRequest request("g", ImRecipGroup);
    QCOMPARE(request.parse(answer.toStdString()), ok);
    QCOMPARE(request.roomResponse()->isError, error);
    QCOMPARE(QByteArray::fromStdString(request.roomResponse()->roomId), roomId);
    QCOMPARE(request.roomResponse()->id, std::string("g"));
    DeleteVideoRoomRequest del("v");
    QVERIFY(del.parse("<DeleteVideoRoomResponse/>"));
    QCOMPARE(del.roomResponse()->roomId, std::string("v"));
}

void TestCstaScreenSharing::startedEvents()
{
    ScreenSharingStartedEvent user;
    QVERIFY(user.parse("<StartScreenSharingEvent><sessionId>s</sessionId><presenterId>u5</presenterId><presenterNode>2x"
                       "</presenterNode><webParams><janusIp>j</janusIp><janusToken>tok</janusToken></webParams>"
                       "</StartScreenSharingEvent>"));
    auto* p = dynamic_cast<const StartScreenSharingParams*>(user.paramsPointer());
    QVERIFY(p);
    QCOMPARE(p->type, ImRecipUser);
    QCOMPARE(p->id, std::string("u5"));
    QCOMPARE(p->webParams.presenterNode, 2);
    QCOMPARE(p->webParams.janusToken, std::string("tok"));
    ImGroupScreenSharingStartedEvent group;
    QVERIFY(group.parse("<ImGroupStartScreenSharingEvent><groupId>g</groupId><presenterId>u5</presenterId>"
                        "</ImGroupStartScreenSharingEvent>"));
    QCOMPARE(group.paramsPointer()->type, ImRecipGroup);
    QCOMPARE(group.paramsPointer()->id, std::string("g"));
    ScreenSharingStoppedEvent stopped;
    QVERIFY(stopped.parse("<StopScreenSharingEvent><roomId>r</roomId><sessionId>s</sessionId></StopScreenSharingEvent>"));
    QCOMPARE(stopped.paramsPointer()->type, ImRecipExtWeb);
    QCOMPARE(stopped.paramsPointer()->sessionId, std::string("s"));
}

void TestCstaScreenSharing::serverAndVideoRoomEvents()
{
    ScreenSharingServerEvent server;
    QVERIFY(server.parse("<ScreenSharingServerEvent><url>https://s</url></ScreenSharingServerEvent>"));
    QCOMPARE(server.params.port, 8888);
    QCOMPARE(server.params.url, std::string("https://s"));
    VideoRooomCreatedEvent room;
    QVERIFY(room.parse("<VideoRoomCreatedEvent><type>webchat</type><roomId>r</roomId><userId>u</userId>"
                       "<errCode>MEETING_NOT_FOUND</errCode><errMsg>gone</errMsg></VideoRoomCreatedEvent>"));
    QCOMPARE(room.params.type, ImRecipWebChat);
    QCOMPARE(room.params.id, std::string("r"));
    QCOMPARE(room.params.error.code, VideoRoomRoomError);
    QCOMPARE(room.params.error.text, std::string("gone"));
    VideoRooomCreatedEvent user;
    QVERIFY(user.parse("<VideoRoomCreatedEvent><userId>u</userId><videoRoomId>v</videoRoomId></VideoRoomCreatedEvent>"));
    QCOMPARE(user.params.type, ImRecipUser);
    QCOMPARE(user.params.id, std::string("u"));
    QCOMPARE(user.params.error.code, VideoRoomErrorNone);
}

void TestCstaScreenSharing::pointerRoutes()
{
    std::vector<std::string> got;
    _CSTACallbacks cb;
    cb.onScreenSharingStarted = [&got](const ScreenSharingParams* p) {
        got.push_back((dynamic_cast<const StartScreenSharingParams*>(p) ? "start " : "plain ") + p->id);
    };
    cb.onImGroupScreenSharingStopped = [&got](const ScreenSharingParams* p) { got.push_back("group stop " + p->id); };
    std::map<std::string, CstaEvents::EventProcessor> routes;
    CstaEvents::DispatchContext ctx;
    CstaEvents::registerEventRoutes(cb, ctx, [&routes](const std::string& n, const CstaEvents::EventProcessor& p) {
        routes[n] = p;
    });
    const std::string header("\0\0\0\0" "9999", 8);
    routes["StartScreenSharingEvent"](header + "<StartScreenSharingEvent><presenterId>p</presenterId></StartScreenSharingEvent>");
    routes["ImGroupStopScreenSharingEvent"](header + "<ImGroupStopScreenSharingEvent><groupId>g</groupId>"
                                                     "</ImGroupStopScreenSharingEvent>");
    const std::vector<std::string> expected{"start p", "group stop g"};
    QCOMPARE(got, expected);
}

void TestCstaScreenSharing::groupActivity_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("type");
    const QByteArray head = "<ImGroupActivityEvent groupId=\"g\" userId=\"u\" userType=\"User\" ";
    QTest::newRow("video stop, PBX spelling") << QByteArray(head + "type=\"VideStop\"/>") << true << 3;
    QTest::newRow("VideoStop is not a type") << QByteArray(head + "type=\"VideoStop\"/>") << false << 0;
    QTest::newRow("missing user type") << QByteArray("<ImGroupActivityEvent groupId=\"g\" userId=\"u\" type=\"VoiceStart\"/>")
                                       << false << 0;
    QTest::newRow("request to mute") << QByteArray(head + "type=\"Request\"><data><remoteUserId>r</remoteUserId><action>"
                                                          "to_mute</action><confId>c</confId></data></ImGroupActivityEvent>")
                                     << true << 7;
    QTest::newRow("request without conference") << QByteArray(head + "type=\"Request\"><data><remoteUserId>r</remoteUserId>"
                                                                     "<action>to_mute</action></data></ImGroupActivityEvent>")
                                                 << false << 7;
    QTest::newRow("simulcast") << QByteArray(head + "type=\"Request\"><data><remoteUserId>r</remoteUserId><action>"
                                                    "for_simulcast_stream</action><streamRes>2</streamRes></data>"
                                                    "</ImGroupActivityEvent>")
                               << true << 7;
}

void TestCstaScreenSharing::groupActivity()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, parsed);
    QFETCH(int, type);
    ImGroupActivityEvent event;
    QCOMPARE(event.parse(document.toStdString()), parsed);
    if (!parsed)
        return;
    QCOMPARE(int(event.params.type), type);
    if (type == 7) {
        QVERIFY(event.params.request);
        QCOMPARE(event.params.request->remoteUserId, std::string("r"));
        if (event.params.request->type == ImGroupActivityRequest::ToMute) {
            QCOMPARE(*event.params.request->confId, std::string("c"));
            QVERIFY(event.params.request->accessId && event.params.request->accessId->empty());
        } else {
            QCOMPARE(*event.params.request->streamResolution, ImGroupActivityRequest::High);
        }
    }
}

void TestCstaScreenSharing::groupActivityRequest()
{
    ImGroupActivity activity;
    activity.groupId = "g&1";
    activity.userId = "u";
    activity.type = ImGroupActivity::Request;
    auto request = boost::make_shared<ImGroupActivityRequest>(ImGroupActivityRequest::ToEnableVideo, "r");
    request->confId = "c";
    request->accessId = "a";
    activity.request = request;
    QCOMPARE(ImGroupActivityKivRequest(activity).toXml(),
             kPlain + "<ImGroupActivity  groupId=\"g&amp;1\" userId=\"u\" type=\"Request\"><data><remoteUserId>r"
                      "</remoteUserId><action>to_enable_video</action><accessId>a</accessId><confId>c</confId></data>"
                      "</ImGroupActivity>");
    ImGroupActivity stop;
    stop.groupId = "g";
    stop.type = ImGroupActivity::VideoStop;
    QCOMPARE(ImGroupActivityKivRequest(stop).toXml(),
             kPlain + "<ImGroupActivity  groupId=\"g\" type=\"VideStop\"></ImGroupActivity>");
}

VESTO_TEST_GUILESS_MAIN(TestCstaScreenSharing)
#include "tst_cstascreensharing.moc"
