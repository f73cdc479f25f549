// Login, logout, failover acknowledgement, passwords, recording, agents and
// presence operations of the Connector and their flat functions, end to end
// against the local test PBX.

#include "connectorfixture.h"

#include "csta/api/cstaapi.h"
#include "csta/messages/agentstaterequests.h"
#include "csta/messages/accountrequests.h"
#include "csta/messages/callrequests.h"
#include "csta/messages/devicerequests.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/loginrequest.h"
#include "csta/messages/passwordrequests.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <future>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char kError[] = "<CSTAErrorCode><privateErrorCode>Not allowed</privateErrorCode></CSTAErrorCode>";

using CallbackRecord = CstaTest::ResponseRecord;

bool logMentions(const RecordingLogger &log, const std::string &text)
{
    return log.contains(text);
}

} // namespace

class TestCstaAccountOperations : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void login_data();
    void login();
    void asyncLoginRefusedKeepsVersion();
    void loginRefusesMissingResponse();
    void loginKeepsTheSecretOutOfTheLog();
    void asyncLogin();
    void logoutIsWrittenBeforeReturning();
    void failoverAcknowledgement();

    void changePassword_data();
    void changePassword();
    void changePasswordTimeOutLeavesResponse();
    void changePasswordValidityNotLookedAt();
    void passwordRequestsKeepSecretsOutOfTheLog();
    void asyncPasswordCallbackChecks();

    void recordingRequests_data();
    void recordingRequests();
    void cadLinkAnswer();

    void sendOnlyRequests_data();
    void sendOnlyRequests();
    void getAgentState();
    void getAgentStateTimeOut();
    void setAgentState();
    void callbackChecksOfAgentOperations();

    void assignDevice();
    void assignDeviceByCall();
    void webTokenStaysOutOfTheLog();

private:
};

void TestCstaAccountOperations::init()
{
    QVERIFY(openPeerLink(2));
}

void TestCstaAccountOperations::cleanup()
{
    closePeerLink();
}

// ---- Login ----

void TestCstaAccountOperations::login_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("flatResult");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("apiVersion");
    QTest::addColumn<int>("maxChunk");

    QTest::newRow("accepted, old PBX") << "<loginResponce Code=\"0\" apiversion=\"10\" ext=\"100\"/>" << 0 << false
                                       << 10 << 10240;
    QTest::newRow("accepted, current PBX") << "<loginResponce Code=\"0\" apiversion=\"12\" ext=\"100\"/>" << 0
                                           << false << 12 << 102400;
    QTest::newRow("refused: no version to take")
        << "<loginFailed Code=\"2\">Invalid credentials</loginFailed>" << 0 << true << 11 << 102400;
    QTest::newRow("CSTA error answer") << QString(kError) << 0 << true << 11 << 102400;
}

void TestCstaAccountOperations::login()
{
    QFETCH(QString, answer);
    QFETCH(int, flatResult);
    QFETCH(bool, error);
    QFETCH(int, apiVersion);
    QFETCH(int, maxChunk);

    m_peer->answer("loginRequest", answer.toStdString());
    LoginRequestParams params;
    params.userName = "bob";
    params.password = "pw";
    LoginResponse response;
    QCOMPARE(CSTA_Login(connector(), params, &response), flatResult);
    QVERIFY(response.isValid);
    QCOMPARE(response.isError, error);
    QCOMPARE(connector()->getApiVersion(), apiVersion);
    QCOMPARE(connector()->getMaxChunkSize(), maxChunk);
    if (!error)
        QCOMPARE(response.params.ext, std::string("100"));
}

void TestCstaAccountOperations::asyncLoginRefusedKeepsVersion()
{
    m_peer->answer("loginRequest", "<loginFailed Code=\"2\">Invalid credentials</loginFailed>");
    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    LoginRequestParams params;
    QCOMPARE(CSTA_AsyncLogin(connector(), params, callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QVERIFY(record.isError);
    QCOMPARE(connector()->getApiVersion(), 11);
    QCOMPARE(connector()->getMaxChunkSize(), 102400);
}

void TestCstaAccountOperations::loginRefusesMissingResponse()
{
    LoginRequestParams params;
    QCOMPARE(connector()->Login(params, nullptr), -1);
    AsyncResponseCallback empty;
    QCOMPARE(connector()->AsyncLogin(params, empty), -1);
    QCOMPARE(CSTA_AsyncLogin(connector(), params, empty), 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);
    QVERIFY(!m_peer->waitForReceived(1, 200));
}

void TestCstaAccountOperations::loginKeepsTheSecretOutOfTheLog()
{
    m_peer->answer("loginRequest", "<loginResponce Code=\"0\" apiversion=\"12\" softPhonePwd=\"sp-S3cr3t\"/>");
    LoginRequestParams params;
    params.userName = "bob";
    params.password = "Pa55-W0rd";
    LoginResponse response;
    QCOMPARE(CSTA_Login(connector(), params, &response), 0);
    const auto sent = m_peer->receivedWithRoot("loginRequest");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].document, // on the wire as it is
             kDecl + "<loginRequest  type=\"User\" loginType=\"Ordinal\" authMode=\"password\" forced=\"false\" "
                     "abNotify=\"false\" apiVersion=\"11\" dcmode=\"phone\"><userName>bob</userName>"
                     "<pwd>Pa55-W0rd</pwd></loginRequest>");
    QVERIFY(logMentions(*m_log, "loginRequest"));                                  // the request was logged
    QVERIFY(!logMentions(*m_log, "Pa55-W0rd"));                                    // masked
    QVERIFY(!logMentions(*m_log, "sp-S3cr3t"));

    // A login by web token from a trusted device, asynchronously; the answer
    // carries the CTI token.
    m_peer->answer("loginRequest", "<loginResponce Code=\"0\" apiversion=\"12\" ctiToken=\"Ct1-T0ken\"/>");
    params.password.clear();
    params.webToken = "W3b-T0ken";
    params.trustedDeviceId = "Tru5ted-Dev1ce";
    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncLogin(connector(), params, callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(m_peer->receivedWithRoot("loginRequest").size(), std::size_t(2));
    for (const char *secret : {"W3b-T0ken", "Tru5ted-Dev1ce", "Ct1-T0ken"})
        QVERIFY2(!logMentions(*m_log, secret), secret);
}

void TestCstaAccountOperations::asyncLogin()
{
    m_peer->answer("loginRequest", "<loginResponce Code=\"0\" apiversion=\"10\" ext=\"200\"/>", 100);
    CallbackRecord record;
    std::string ext;
    record.inspect = [&ext](CSTAGeneralResponse *response) {
        if (auto *login = dynamic_cast<LoginResponse *>(response))
            ext = login->params.ext;
    };
    AsyncResponseCallback callback = record.callback();
    LoginRequestParams params;
    QCOMPARE(CSTA_AsyncLogin(connector(), params, callback), 0);
    QCOMPARE(record.callCount(), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.result, 0);
    QVERIFY(!record.isError);
    QCOMPARE(ext, std::string("200"));
    QTRY_COMPARE(connector()->getMaxChunkSize(), 10240);
}

void TestCstaAccountOperations::logoutIsWrittenBeforeReturning()
{
    // Unconditional: succeeds without waiting for any answer.
    m_peer->withhold("logout");
    QCOMPARE(CSTA_Logout(connector()), 0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->received()[0].document, std::string("<logout/>"));
}

void TestCstaAccountOperations::failoverAcknowledgement()
{
    QCOMPARE(CSTA_FailoverCmdAck(connector(), 7), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->received()[0].document, kDecl + "<commandAck  id=\"7\"></commandAck>");
}

// ---- Passwords ----

void TestCstaAccountOperations::changePassword_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("reason");

    QTest::newRow("changed") << "<ChangePasswordResponse><reason>OK</reason><success>true</success>"
                                "</ChangePasswordResponse>"
                             << false << "" << true << 1;
    QTest::newRow("old password mismatch")
        << "<ChangePasswordResponse><reason>OldPasswordMismatch</reason><reasonValue>x</reasonValue>"
           "<success>false</success></ChangePasswordResponse>"
        << false << "" << false << 4;
    // The caller's values stay where the PBX answered with an error.
    QTest::newRow("CSTA error answer") << QString(kError) << true << "Not allowed" << false << 3;
}

void TestCstaAccountOperations::changePassword()
{
    QFETCH(QString, answer);
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(bool, success);
    QFETCH(int, reason);

    m_peer->answer("ChangePassword", answer.toStdString());
    ChangePasswordResponse response;
    response.result = ePwdChangeResult(3); // the caller's value
    QCOMPARE(CSTA_ChangePassword(connector(), "old", "new", &response), 0);
    QVERIFY(response.isValid);
    QCOMPARE(response.isError, error);
    QCOMPARE(QString::fromStdString(response.errorText), text);
    QCOMPARE(response.success, success);
    QCOMPARE(int(response.result), reason);
}

void TestCstaAccountOperations::changePasswordTimeOutLeavesResponse()
{
    connector()->SetTimeout(1);
    m_peer->withhold("ChangePassword");
    ChangePasswordResponse response;
    response.reasonValue = "untouched";
    QCOMPARE(CSTA_ChangePassword(connector(), "old", "new", &response), 1);
    QCOMPARE(connector()->getError(), CSTA_TIME_OUT);
    QCOMPARE(response.reasonValue, std::string("untouched"));
    QCOMPARE(connector()->ChangePassword("old", "new", nullptr), -1);
}

void TestCstaAccountOperations::changePasswordValidityNotLookedAt()
{
    // Neither a password answer nor an error answer: the structure says so,
    // while the flat function of this request does not look at it.
    m_peer->answer("ChangePassword", "<SomethingElse/>");
    ChangePasswordResponse response;
    QCOMPARE(CSTA_ChangePassword(connector(), "old", "new", &response), 0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(!response.isValid);
    QVERIFY(m_log->contains("bad error message"));
}

void TestCstaAccountOperations::passwordRequestsKeepSecretsOutOfTheLog()
{
    m_peer->answer("ChangePassword", "<ChangePasswordResponse><reason>OK</reason><success>true</success>"
                                     "</ChangePasswordResponse>");
    m_peer->answer("ValidatePassword", "<ValidatePasswordResponse><reason>OK</reason></ValidatePasswordResponse>");
    ChangePasswordResponse changed;
    QCOMPARE(CSTA_ChangePassword(connector(), "0ld-Secret", "N3w'Secret", &changed), 0);
    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncValidatePassword(connector(), "Cand1date", callback), 0);
    QTRY_COMPARE(record.callCount(), 1);

    QCOMPARE(m_peer->receivedWithRoot("ChangePassword")[0].document,
             kDecl + "<ChangePassword  type=\"password\"><old>0ld-Secret</old><new>N3w&apos;Secret</new>"
                     "</ChangePassword>");
    QVERIFY(logMentions(*m_log, "ChangePassword"));
    for (const char *secret : {"0ld-Secret", "N3w", "Cand1date"})
        QVERIFY2(!logMentions(*m_log, secret), secret);
}

void TestCstaAccountOperations::asyncPasswordCallbackChecks()
{
    AsyncResponseCallback empty;
    QCOMPARE(connector()->ChangePasswordAsync("a", "b", empty), -1);
    QCOMPARE(CSTA_AsyncChangePassword(connector(), "a", "b", empty), 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);
    QVERIFY(!m_peer->waitForReceived(1, 200));

    // Validation and the rules are sent even without a callback; their
    // answers are dropped.
    m_peer->answer("GetPasswordRequirements",
                   "<GetPasswordRequirementsResponse><description>8+</description></GetPasswordRequirementsResponse>");
    QCOMPARE(connector()->AsyncValidatePassword("x", empty), 1);
    QCOMPARE(CSTA_AsyncGetPasswordRequirements(connector(), empty), 0);
    QVERIFY(m_peer->waitForReceived(2, 5000));
    QTRY_VERIFY(logMentions(*m_log, "Callback ptr = 0"));

    CallbackRecord record;
    std::string description;
    record.inspect = [&description](CSTAGeneralResponse *response) {
        if (auto *rules = dynamic_cast<PasswordRequirementsResponse *>(response))
            description = rules->description;
    };
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncGetPasswordRequirements(connector(), callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(description, std::string("8+"));
}

// ---- Recording, transcripts and call attached data ----

void TestCstaAccountOperations::recordingRequests_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("groupID");
    QTest::addColumn<QString>("document");
    const auto doc = [](const char *root, const char *group) {
        return QString::fromStdString(kDecl + "<" + root + "><Call><callID>c1</callID><deviceID>d1</deviceID></Call>" +
                                      group + "</" + root + ">");
    };
    QTest::newRow("start") << "StartRecording" << "g1" << doc("StartRecording", "<groupID>g1</groupID>");
    QTest::newRow("start without group") << "StartRecording" << "" << doc("StartRecording", "");
    QTest::newRow("stop") << "StopRecording" << "g1" << doc("StopRecording", "<groupID>g1</groupID>");
    QTest::newRow("pause") << "PauseAutoRecording" << "" << doc("PauseAutoRecording", "");
    QTest::newRow("continue") << "ContinueAutoRecording" << "" << doc("ContinueAutoRecording", "");
    QTest::newRow("subscribe") << "SubscribeTranscript" << "" << doc("SubscribeTranscript", "");
    QTest::newRow("unsubscribe") << "UnsubscribeTranscript" << "" << doc("UnsubscribeTranscript", "");
    QTest::newRow("on demand") << "SubscribeTranscriptIM" << "" << doc("SubscribeTranscriptIM", "");
}

void TestCstaAccountOperations::recordingRequests()
{
    QFETCH(QString, root);
    QFETCH(QString, groupID);
    QFETCH(QString, document);

    using Operation = int (*)(Connector *, const std::string &, const std::string &, const std::string &,
                              AsyncResponseCallback &);
    const std::map<QString, Operation> operations = {
        {"StartRecording", &CSTA_AsyncStartRecording},
        {"StopRecording", &CSTA_AsyncStopRecording},
        {"PauseAutoRecording", &CSTA_AsyncPauseAutoRecording},
        {"ContinueAutoRecording", &CSTA_AsyncContinueAutoRecording},
        {"SubscribeTranscript", &CSTA_AsyncSubscribeTranscript},
        {"UnsubscribeTranscript", &CSTA_AsyncUnsubscribeTranscript},
        {"SubscribeTranscriptIM", &CSTA_AsyncTranscriptOnDemand},
    };
    m_peer->answer(root.toStdString(), kError);
    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(operations.at(root)(connector(), "c1", "d1", groupID.toStdString(), callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.result, 0);
    QVERIFY(record.isError);
    QCOMPARE(record.errorText, std::string("Not allowed"));
    const auto sent = m_peer->receivedWithRoot(root.toStdString());
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].document), document);

    // An empty callback is not refused: sent, and its answer dropped.
    AsyncResponseCallback empty;
    QCOMPARE(operations.at(root)(connector(), "c1", "d1", groupID.toStdString(), empty), 0);
    QTRY_VERIFY(logMentions(*m_log, "Callback ptr = 0"));
    QCOMPARE(m_peer->receivedWithRoot(root.toStdString()).size(), std::size_t(2));
}

void TestCstaAccountOperations::cadLinkAnswer()
{
    m_peer->answer("CADHandleLink", "<CADHandleLinkResponse result=\"OK\"/>");
    CallbackRecord record;
    bool success = false;
    record.inspect = [&success](CSTAGeneralResponse *response) {
        if (auto *link = dynamic_cast<CadLinkResponse *>(response))
            success = link->success;
    };
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncCadLink(connector(), "c1", "d1", callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.result, 0);
    QVERIFY(success);
    QCOMPARE(m_peer->received()[0].document,
             kDecl + "<CADHandleLink><Connection><callID>c1</callID><deviceID>d1</deviceID></Connection>"
                     "</CADHandleLink>");
}

// ---- Agents, presence and the user's details ----

void TestCstaAccountOperations::sendOnlyRequests_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("document");
    QTest::newRow("automatic status") << 0 << QString::fromStdString(kDecl + "<presence status=\"away\" type=\"auto\"/>");
    QTest::newRow("status set by the user") << 1 << QString::fromStdString(kDecl + "<presence status=\"away\"/>");
    QTest::newRow("status note")
        << 2 << QString::fromStdString(kDecl + "<presence><presenceNote>back at 3</presenceNote></presence>");
    QTest::newRow("agent presence") << 3 << QString::fromStdString(kDecl + "<agentPresence status=\"busy\"/>");
    QTest::newRow("usage statistics")
        << 4 << QString::fromStdString(kDecl + "<LogUsageStats><usageStats>calls=3</usageStats></LogUsageStats>");
}

void TestCstaAccountOperations::sendOnlyRequests()
{
    QFETCH(int, which);
    QFETCH(QString, document);
    m_peer->withhold(m_peer->rootName(document.toStdString()));
    int result = -1;
    switch (which) {
    case 0: result = CSTA_SetStatus(connector(), "away", true); break;
    case 1: result = CSTA_SetStatus(connector(), "away", false); break;
    case 2: result = CSTA_SetStatusNote(connector(), "back at 3"); break;
    case 3: result = CSTA_SetAgentPresence(connector(), "busy"); break;
    case 4: result = CSTA_LogUsageStats(connector(), L"calls=3"); break;
    }
    QCOMPARE(result, 0); // at once, without an answer
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(QString::fromStdString(m_peer->received()[0].document), document);
}

void TestCstaAccountOperations::getAgentState()
{
    m_peer->answer("GetAgentState",
                   "<GetAgentStateResponse><readyState>true</readyState><presence>lunch</presence>"
                   "<agentStateList rowCount=\"1\"><agentStateEntry><roleId>7</roleId></agentStateEntry>"
                   "</agentStateList></GetAgentStateResponse>");
    GetAgentStateResponse response;
    QCOMPARE(CSTA_GetAgentState(connector(), L"100", nullptr, &response), 0);
    QVERIFY(response.readyState);
    QCOMPARE(response.presence, std::string("lunch"));
    QCOMPARE(response.roles.size(), std::size_t(1));
    QCOMPARE(m_peer->received()[0].document,
             kDecl + "<GetAgentState xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed4\">"
                     "<device>100</device></GetAgentState>");
}

void TestCstaAccountOperations::getAgentStateTimeOut()
{
    connector()->SetTimeout(1);
    m_peer->withhold("GetAgentState");
    GetAgentStateResponse response;
    QCOMPARE(connector()->GetAgentState(L"100", L"g", &response), 0);
    QVERIFY(response.roles.empty());
    QVERIFY(!response.readyState);
    QCOMPARE(CSTA_GetAgentState(connector(), L"100", L"g", &response), 1);
    QCOMPARE(connector()->getError(), CSTA_TIME_OUT);
}

void TestCstaAccountOperations::setAgentState()
{
    m_peer->answer("SetAgentState", "<SetAgentStateResponse><group success=\"true\">g1</group>"
                                    "<group success=\"false\">g2</group></SetAgentStateResponse>");
    SetAgentStateResponse response;
    QCOMPARE(CSTA_SetAgentState(connector(), AgentRoleLoggedOn, {L"g1", L"g2"}, &response), 0);
    QCOMPARE(response.groups.size(), std::size_t(2));
    QVERIFY(response.groups.at("g1"));
    QVERIFY(!response.groups.at("g2"));

    m_peer->answer("SetAgentState", kError);
    SetAgentStateResponse refused;
    QCOMPARE(CSTA_SetAgentState(connector(), AgentRoleLoggedOff, {L"g1"}, &refused), 0);
    QVERIFY(refused.isError);
    QCOMPARE(refused.errorText, std::string("Not allowed"));
    QVERIFY(refused.groups.empty());
}

void TestCstaAccountOperations::callbackChecksOfAgentOperations()
{
    AsyncResponseCallback empty;
    QCOMPARE(connector()->AsyncGetLocations(empty), -1);
    QCOMPARE(CSTA_AsyncGetLocations(connector(), empty), 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);
    QCOMPARE(connector()->AsyncSetLocation("1", "home", empty), -1);
    QCOMPARE(connector()->AsyncGetAgentState(L"1", nullptr, empty), -1);
    QCOMPARE(connector()->AsyncSetAgentState(AgentRoleLoggedOn, {}, empty), -1);
    QVERIFY(!m_peer->waitForReceived(1, 200));

    // The user's details go out even without a callback.
    QCOMPARE(CSTA_ChangeUserParams(connector(), "Ann", "Lee", "1", "2", "a@b", empty), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->received()[0].document,
             kDecl + "<UpdateUserParams><firstName>Ann</firstName><lastName>Lee</lastName><homePhone>1</homePhone>"
                     "<cellPhone>2</cellPhone><email>a@b</email></UpdateUserParams>");

    m_peer->answer("SetLocation", "<SetLocationResponse/>");
    CallbackRecord record;
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncSetLocation(connector(), "1", "home", callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.result, 0);
}

// ---- Device binding and web token ----

void TestCstaAccountOperations::assignDevice()
{
    m_peer->answer("AssignDevice", "<AssignDeviceResponse/>");
    CSTAGeneralResponse response;
    QCOMPARE(CSTA_AssignDevice(connector(), CstaDeviceTypeDevice, "100", DeviceCallControlPhone, &response), 0);
    QVERIFY(!response.isError);
    QCOMPARE(m_peer->received()[0].document,
             kDecl + "<AssignDevice  mode=\"phone\"><deviceID  type=\"device\">100</deviceID></AssignDevice>");
    QCOMPARE(CSTA_AssignDevice(connector(), CstaDeviceTypeDevice, "100", DeviceCallControlPhone, nullptr), 1);
    QCOMPARE(connector()->getError(), CSTA_UNKNOWN_ERROR);

    m_peer->answer("CancelAssignDevice", kError);
    CSTAGeneralResponse cancel;
    QCOMPARE(CSTA_CancelAssignDevice(connector(), &cancel), 0);
    QVERIFY(cancel.isError);
    QCOMPARE(cancel.errorText, std::string("Not allowed"));
}

void TestCstaAccountOperations::assignDeviceByCall()
{
    m_peer->answer("AssignDeviceByCall", "<AssignDeviceByCallResponse><number>555</number><timeout>30</timeout>"
                                         "<success>true</success></AssignDeviceByCallResponse>");
    CallbackRecord record;
    std::string number;
    record.inspect = [&number](CSTAGeneralResponse *response) {
        if (auto *byCall = dynamic_cast<AssignDeviceByCallResponse *>(response))
            number = byCall->number;
    };
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncAssignDeviceByCall(connector(), callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(number, std::string("555"));

    AsyncResponseCallback empty;
    QCOMPARE(CSTA_AsyncCancelAssignDeviceByCall(connector(), number, empty), 0);
    QVERIFY(m_peer->waitForReceived(2, 5000));
    QCOMPARE(m_peer->received()[1].document,
             kDecl + "<CancelAssignDeviceByCall><number>555</number></CancelAssignDeviceByCall>");
}

void TestCstaAccountOperations::webTokenStaysOutOfTheLog()
{
    m_peer->answer("GetWebToken", "<GetWebTokenResponse>Web-S3cret-T0ken</GetWebTokenResponse>");
    CallbackRecord record;
    std::string token;
    record.inspect = [&token](CSTAGeneralResponse *response) {
        if (auto *web = dynamic_cast<GetWebTokenResponse *>(response))
            token = web->token;
    };
    AsyncResponseCallback callback = record.callback();
    QCOMPARE(CSTA_AsyncGetWebToken(connector(), callback), 0);
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(token, std::string("Web-S3cret-T0ken"));
    QVERIFY(logMentions(*m_log, "GetWebTokenResponse"));
    QVERIFY(!logMentions(*m_log, "Web-S3cret-T0ken"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaAccountOperations)
#include "tst_cstaaccountoperations.moc"
