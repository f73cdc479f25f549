// Requests that read values from their answers: an answer that is not XML,
// or the PBX's error answer (root "CSTAErrorCode"), is a failure, never a
// success with empty values. Either parse refuses it (the transport then
// reads it as an error answer), or, where the caller matches the answer by
// invoke id (creating a chat group), the request's own response is flagged.

#include "csta/messages/agentstaterequests.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/conferencemanagement.h"
#include "csta/messages/devicerequests.h"
#include "csta/messages/imgrouprequests.h"
#include "csta/messages/loginrequest.h"

#include "support/testmain.h"

#include <QtTest>

#include <memory>

namespace {

enum Kind {
    MakeCall,
    MonitorStart,
    AssignByCall,
    Login,
    GetAgentState,
    SetAgentState,
    AddImGroup,
    ChangeImGroupNtf,
    SetImGroupBuddy,
    AllocConfId,
    RegisterConfId,
    ReleaseConfId,
    AddConference,
    UpdateConference,
    ListConferences,
};

std::unique_ptr<ResponseParser> create(int kind)
{
    switch (kind) {
    case MakeCall: return std::unique_ptr<ResponseParser>(new MakeCallRequest);
    case MonitorStart: return std::unique_ptr<ResponseParser>(new MonitorStartRequest);
    case AssignByCall: return std::unique_ptr<ResponseParser>(new AssignDeviceByCallRequest);
    case Login: return std::unique_ptr<ResponseParser>(new LoginRequest);
    case GetAgentState: return std::unique_ptr<ResponseParser>(new GetAgentStateRequest);
    case SetAgentState: return std::unique_ptr<ResponseParser>(new SetAgentStateRequest);
    case AddImGroup: return std::unique_ptr<ResponseParser>(new AddImGroupRequest);
    case ChangeImGroupNtf: return std::unique_ptr<ResponseParser>(new ChangeImGroupNtfRequest);
    case SetImGroupBuddy: return std::unique_ptr<ResponseParser>(new SetImGroupBuddyRequest);
    case AllocConfId: return std::unique_ptr<ResponseParser>(new AllocConfIdRequest);
    case RegisterConfId: return std::unique_ptr<ResponseParser>(new RegisterConfIdRequest(L"c1"));
    case ReleaseConfId: return std::unique_ptr<ResponseParser>(new ReleaseConfIdRequest(L"c1"));
    case AddConference: return std::unique_ptr<ResponseParser>(new ConfAddRequest(ConferenceInfo()));
    case UpdateConference: return std::unique_ptr<ResponseParser>(new ConfUpdateRequest(ConferenceInfo()));
    case ListConferences: return std::unique_ptr<ResponseParser>(new ConfGetListRequest(L"o1"));
    }
    return nullptr;
}

} // namespace

class TestCstaAnswerSafety : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void TestCstaAnswerSafety::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("errorText");

    const QByteArray error = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CSTAErrorCode><operation>invalidCallID"
                             "</operation></CSTAErrorCode>";
    const QByteArray notXml = "<unterminated";
    const struct
    {
        const char* name;
        int kind;
        QByteArray good;
    } requests[] = {
        {"make call", MakeCall,
         "<MakeCallResponse><callingDevice><callID>1</callID><deviceID>201</deviceID></callingDevice><calledDevice>300"
         "</calledDevice></MakeCallResponse>"},
        {"monitor start", MonitorStart, "<MonitorStartResponse><monitorCrossRefID>m1</monitorCrossRefID>"
                                        "</MonitorStartResponse>"},
        {"assign by call", AssignByCall, "<AssignDeviceByCallResponse><number>*77</number><timeout>30</timeout>"
                                         "<success>true</success></AssignDeviceByCallResponse>"},
        {"login", Login, "<loginResponce Code=\"0\" apiversion=\"19\">ok</loginResponce>"},
        {"get agent state", GetAgentState,
         "<GetAgentStateResponse><readyState>true</readyState><presence>Available</presence><agentStateList "
         "rowCount=\"0\"/></GetAgentStateResponse>"},
        {"set agent state", SetAgentState, "<SetAgentStateResponse/>"},
        {"add chat group", AddImGroup, "<AddImGroupResponse><groupId>g1</groupId></AddImGroupResponse>"},
        {"chat group notices", ChangeImGroupNtf, "<ChangeGroupNtfResponse><groupId>g1</groupId><notify>true</notify>"
                                                 "</ChangeGroupNtfResponse>"},
        {"chat group as buddy", SetImGroupBuddy, "<SetImGroupBuddyResponse><groupId>g1</groupId><buddy>true</buddy>"
                                                 "</SetImGroupBuddyResponse>"},
        {"allocate conference id", AllocConfId, "<AllocConfIdResponse><res>Success</res><accessId>4711</accessId>"
                                                "</AllocConfIdResponse>"},
        {"register conference id", RegisterConfId, "<RegisterConfIdResponse><res>Success</res></RegisterConfIdResponse>"},
        {"release conference id", ReleaseConfId, "<ReleaseConfIdResponse/>"},
        {"add conference", AddConference, "<CreateConferenceResponse><res>Success</res></CreateConferenceResponse>"},
        {"update conference", UpdateConference, "<UpdateConferenceResponse><res>Success</res></UpdateConferenceResponse>"},
        {"list conferences", ListConferences, "<GetConfListResponse><res>Success</res><iter>7</iter><conferences "
                                              "totalCount=\"1\" lastChunk=\"Y\"><conf><confId>1</confId></conf>"
                                              "</conferences></GetConfListResponse>"},
    };
    for (const auto& r : requests) {
        // Only the flagged form carries the PBX's text itself.
        const QString text = r.kind == AddImGroup ? "invalidCallID" : "";
        QTest::addRow("%s: answer", r.name) << r.kind << r.good << true << "";
        QTest::addRow("%s: error answer", r.name) << r.kind << error << false << text;
        QTest::addRow("%s: not XML", r.name) << r.kind << notXml << false << "";
        QTest::addRow("%s: empty", r.name) << r.kind << QByteArray() << false << "";
    }
    // The login answer is judged by its root element, not by whether it holds text.
    QTest::newRow("login: accepted without text") << int(Login) << QByteArray("<loginResponce Code=\"0\"/>") << true
                                                  << "";
    QTest::newRow("login: refused without text") << int(Login) << QByteArray("<loginFailed Code=\"2\"/>") << false
                                                 << "";
    QTest::newRow("login: refused with text") << int(Login)
                                              << QByteArray("<loginFailed Code=\"7\">Not allowed</loginFailed>")
                                              << false << "Not allowed";
    QTest::newRow("login: second factor is no refusal") << int(Login)
                                                        << QByteArray("<loginFailed Code=\"51\"/>") << true << "";
    QTest::newRow("login: another root") << int(Login) << QByteArray("<loginAnswer Code=\"0\">ok</loginAnswer>")
                                         << false << "";
}

void TestCstaAnswerSafety::answers()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, errorText);
    std::unique_ptr<ResponseParser> request = create(kind);
    QVERIFY(request);
    const bool parsed = request->parse(answer.toStdString());
    QCOMPARE(parsed && !request->getResponse()->isError, accepted);
    if (kind == AddImGroup)
        QVERIFY(parsed); // the response with the caller's invoke id always reaches it
    QCOMPARE(QString::fromStdString(request->getResponse()->errorText), errorText);
    if (!accepted) {
        // Nothing of a refused answer reaches the response as a value.
        if (auto* r = dynamic_cast<AddImGroupResponse*>(request->getResponse()))
            QVERIFY(r->groupId.empty());
        if (auto* r = dynamic_cast<MonitorStartResponse*>(request->getResponse()))
            QVERIFY(r->monitorCrossRefID.empty());
        if (auto* r = dynamic_cast<AllocConfIdResponse*>(request->getResponse()))
            QVERIFY(r->accessId.empty());
        if (auto* r = dynamic_cast<GetConfListResponse*>(request->getResponse()))
            QVERIFY(r->conferences.empty());
    }
}

VESTO_TEST_GUILESS_MAIN(TestCstaAnswerSafety)
#include "tst_cstaanswersafety.moc"
