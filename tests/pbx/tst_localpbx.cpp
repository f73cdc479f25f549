// The local PBX program, started as a process of its own and driven by the
// client library's protocol clients: login in all its forms, calls between
// two users and to the scripted outside numbers, chats with
// acknowledgements and history, bad frames and a client that drops mid-call.

#include "localpbx.h"

#include "csta/messages/addressbook.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/devicerequests.h"
#include "csta/messages/conferenceinfo.h"
#include "csta/messages/greetingrequests.h"
#include "csta/messages/receivemessages.h"
#include "csta/messages/imgrouprequests.h"
#include "csta/messages/passwordrequests.h"
#include "csta/messages/rulerequests.h"
#include "csta/messages/screensharing.h"
#include "csta/rules/chrbuilders.h"
#include "csta/rules/chrparts.h"
#include "csta/rules/vmntfparts.h"
#include "csta/messages/sendimmsgrequest.h"

#include "pbxlink/framecodec.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtTest>

#include <atomic>
#include <mutex>

using PbxTest::LocalPbx;
using PbxTest::PbxClient;

namespace {

constexpr int kWait = 10000;

// A raw TLS link to the PBX that writes bytes and reads whole frames.
class RawLink
{
public:
    bool open(const LocalPbx &pbx)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(QSslCertificate::fromPath(pbx.issuerFile()));
        m_socket.setSslConfiguration(configuration);
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(pbx.port()));
        return m_socket.waitForEncrypted(kWait);
    }
    void write(const std::string &bytes)
    {
        m_socket.write(bytes.data(), qint64(bytes.size()));
        m_socket.flush();
    }
    // The next answer's document (events are passed over); empty when none came.
    std::string next(int *invokeId = nullptr)
    {
        for (;;) {
            PbxLink::Frame frame;
            if (m_splitter.next(frame) == PbxLink::FrameSplitter::Complete) {
                if (frame.invokeId == PbxLink::EventInvokeId)
                    continue;
                if (invokeId)
                    *invokeId = frame.invokeId;
                return frame.document;
            }
            if (!m_socket.waitForReadyRead(kWait))
                return std::string();
            const QByteArray bytes = m_socket.readAll();
            m_splitter.append(bytes.constData(), std::size_t(bytes.size()));
        }
    }
    bool waitForClose() { return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(kWait); }

private:
    QSslSocket m_socket;
    PbxLink::FrameSplitter m_splitter;
};

std::string login(const std::string &user, const std::string &password)
{
    LoginRequestParams params;
    params.userName = user;
    params.password = password;
    return LoginRequest(params).toXml();
}

// Sends one asynchronous request and waits for its answer; `read` takes what
// it needs from the response (on the connector's worker thread). False for
// an error answer or none.
bool awaitAnswer(const std::function<int(AsyncResponseCallback &)> &sendRequest,
                 const std::function<void(CSTAGeneralResponse *)> &read = {})
{
    auto done = std::make_shared<std::promise<bool>>();
    AsyncResponseCallback callback = [done, read](_AsyncResponseParams &params) {
        const bool ok = params.result == 0 && params.response && !params.response->isError;
        if (ok && read)
            read(params.response);
        done->set_value(ok);
    };
    std::future<bool> answered = done->get_future();
    if (sendRequest(callback) < 0)
        return false;
    return answered.wait_for(std::chrono::seconds(20)) == std::future_status::ready && answered.get();
}

// "<id> <name>" of each call-handling rule in the user's list; "failed"
// when the list did not come.
std::vector<std::string> chrList(CstaWrapper &wrapper)
{
    std::vector<std::string> out;
    const bool ok = awaitAnswer([&](AsyncResponseCallback &cb) { return wrapper.CstaAsyncGetChrList(cb); },
                                [&](CSTAGeneralResponse *response) {
                                    for (const auto &rule : static_cast<GetRuleListResponse *>(response)->rules)
                                        if (auto chr = boost::dynamic_pointer_cast<Chr>(rule))
                                            out.push_back(chr->ruleId + " " + chr->ruleName);
                                });
    return ok ? out : std::vector<std::string> {"failed"};
}

} // namespace

class TestLocalPbx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginAnswers_data();
    void loginAnswers();
    void multiFactorLoginCompletesThroughTheWebCommand();
    void webCommandEnvelopes_data();
    void webCommandEnvelopes();
    void singleSignOnLeadsToThePasswordLogin();
    void userCommandsNeedTheLoginsWebToken();
    void agentsSetAnotherUsersPresence();
    void rulesAreKeptPerUser();
    void usersEditTheirOwnEntry();
    void screenSharingSignalling();
    void deviceAssignedByCall();
    void passwordMustBeChangedFirst();
    void secondLoginOfAUser();
    void restartKeepsCertificatesAndDirectory();
    void presenceReachesOthers();
    void callBetweenTwoClients();
    void outsideNumbers_data();
    void outsideNumbers();
    void chatWithAcknowledgementsAndHistory();
    void transferToAThirdUser();
    void callLogOfBothSides();
    void addressBookComesInPages();
    void chatGroupMessages();
    void twoStepTransfer();
    void conferenceFromTwoCalls();
    void agentState();
    void deviceAssignment();
    void chatFileInChunks();
    void listensOnLoopbackOnly();
    void badFramesAreAnsweredWithErrors();
    void clientDroppingMidCallLeavesTheCall();
    void frameLogMasksSecrets();

private:
    // Logs in and monitors the own extension.
    bool loggedIn(PbxClient &client, const std::string &user, const std::string &password,
                  const std::string &extension);
    // Alice (201), Bruno (202) and Erin (205), each monitoring the own extension.
    bool threeLoggedIn(PbxClient &alice, PbxClient &bruno, PbxClient &erin)
    {
        return loggedIn(alice, "alice", "alice-pass", "201") && loggedIn(bruno, "bruno", "bruno-pass", "202")
               && loggedIn(erin, "erin", "erin-pass", "205");
    }
    // Alice logged in over a raw link, Bruno and Erin as clients.
    bool rawAliceAmongOthers(RawLink &alice, PbxClient &bruno, PbxClient &erin)
    {
        if (!alice.open(*m_pbx))
            return false;
        alice.write(PbxLink::encodeFrame(1, login("alice", "alice-pass")));
        return alice.next().find("<loginResponce") != std::string::npos
               && loggedIn(bruno, "bruno", "bruno-pass", "202") && loggedIn(erin, "erin", "erin-pass", "205");
    }
    // `caller` dials `number` from `extension` and `called` hears it ring;
    // the call's id, empty when that failed. With `answer`, `called` answers
    // at `number` and the caller hears it.
    std::wstring placeCall(PbxClient &caller, const std::wstring &extension, PbxClient &called,
                           const std::wstring &number, bool answer);
    QJsonObject webCommand(const QString &command, const QByteArray &token, const QJsonObject &body,
                           int *status = nullptr, const QString &path = QStringLiteral("/newapi/"));
    void editDirectory(const std::function<void(QJsonObject &)> &edit);

    std::unique_ptr<LocalPbx> m_pbx;
};

void TestLocalPbx::init()
{
    m_pbx.reset(new LocalPbx);
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
}

void TestLocalPbx::cleanup()
{
    // The PBX outlived every test's clients.
    QVERIFY(m_pbx->isRunning());
    m_pbx.reset();
}

bool TestLocalPbx::loggedIn(PbxClient &client, const std::string &user, const std::string &password,
                            const std::string &extension)
{
    if (!client.connect(*m_pbx))
        return false;
    const LoginResponse response = client.login(user, password);
    if (response.isError || response.params.code != 0)
        return false;
    MonitorStartResponse monitor;
    return client.wrapper().CstaMonitorStart(extension, &monitor, false) == 0 && !monitor.monitorCrossRefID.empty();
}

std::wstring TestLocalPbx::placeCall(PbxClient &caller, const std::wstring &extension, PbxClient &called,
                                     const std::wstring &number, bool answer)
{
    MakeCallResponse made;
    if (caller.wrapper().CstaMakeCall(extension.c_str(), number.c_str(), nullptr, nullptr, nullptr, &made) != 0
        || made.callID.empty())
        return std::wstring();
    const std::string device(number.begin(), number.end());
    const std::wstring callId(made.callID.begin(), made.callID.end());
    if (!QTest::qWaitFor([&] { return called.has("delivered " + device + " Alerting " + made.callID); }, kWait))
        return std::wstring();
    if (!answer)
        return callId;
    CSTAGeneralResponse general;
    if (called.wrapper().CstaAnswerCall(callId.c_str(), number.c_str(), &general) != 0 || general.isError
        || !QTest::qWaitFor([&] { return caller.has("established " + device + " Connected"); }, kWait))
        return std::wstring();
    return callId;
}

QJsonObject TestLocalPbx::webCommand(const QString &command, const QByteArray &token, const QJsonObject &body,
                                     int *status, const QString &path)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1%2?command=%3")
                                     .arg(m_pbx->webPort())
                                     .arg(path, command)));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(m_pbx->issuerFile()));
    request.setSslConfiguration(configuration);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    if (!token.isEmpty())
        request.setRawHeader("wwwsession", token);
    QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(kWait);
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return object;
}

void TestLocalPbx::editDirectory(const std::function<void(QJsonObject &)> &edit)
{
    QFile file(m_pbx->dataFolder() + QStringLiteral("/directory.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    edit(root);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
    // Written out before the time is set: writing at close would set it again.
    QVERIFY(file.flush());
    // A new modification time, whatever the file system's clock resolution.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
}

void TestLocalPbx::loginAnswers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("passwordType");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("extension");

    QTest::newRow("plain password") << "alice" << "alice-pass" << 0 << false << 0 << "201";
    QTest::newRow("digest of the password") << "alice" << "alice-pass" << 1 << false << 0 << "201";
    QTest::newRow("encoded password") << "bruno" << "bruno-pass" << 2 << false << 0 << "202";
    QTest::newRow("wrong password") << "alice" << "bruno-pass" << 0 << true << 2 << "";
    QTest::newRow("wrong digest") << "alice" << "alice-pas" << 1 << true << 2 << "";
    QTest::newRow("unknown user") << "zoe" << "alice-pass" << 0 << true << 2 << "";
    QTest::newRow("empty password") << "erin" << "" << 0 << true << 2 << "";
    QTest::newRow("password must change") << "dmitri" << "dmitri-pass" << 0 << false << -2 << "204";
    QTest::newRow("one-time code required") << "carla" << "carla-pass" << 0 << false << 50 << "";
}

void TestLocalPbx::loginAnswers()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, passwordType);
    QFETCH(bool, error);
    QFETCH(int, code);
    QFETCH(QString, extension);

    PbxClient client;
    QVERIFY(client.connect(*m_pbx));
    const LoginResponse response = client.login(user.toStdString(), password.toStdString(), passwordType);
    QVERIFY(response.isValid || response.params.code != 0);
    QCOMPARE(response.isError, error);
    QCOMPARE(response.params.code, code);
    QCOMPARE(QString::fromStdString(response.params.ext), extension);
    if (code == 0) {
        QCOMPARE(response.params.apiVersion, 11);
        QVERIFY(!response.params.wwwUuid.empty());
        QVERIFY(!response.params.userId.empty());
    }
    if (code == 50) {
        QVERIFY(!response.params.authSessionToken.empty());
        QCOMPARE(response.params.otcLength, 6);
    }
    // Only a completed login opens the PBX's services.
    MonitorStartResponse monitor;
    client.wrapper().CstaMonitorStart(extension.isEmpty() ? "201" : extension.toStdString(), &monitor, false);
    QCOMPARE(monitor.monitorCrossRefID.empty(), code != 0);
}

void TestLocalPbx::multiFactorLoginCompletesThroughTheWebCommand()
{
    PbxClient client;
    QVERIFY(client.connect(*m_pbx));
    const LoginResponse response = client.login("carla", "carla-pass");
    QCOMPARE(response.params.code, 50);
    const QByteArray token = QByteArray::fromStdString(response.params.wwwUuid);
    QJsonObject body {{"mfaMode", "otc"},
                      {"authSessionToken", QString::fromStdString(response.params.authSessionToken)},
                      {"otc", "111111"},
                      {"trustThisDevice", false}};

    int status = 0;
    QJsonObject reply = webCommand(QStringLiteral("cli_login_mfa"), QByteArray("not-the-token"), body, &status);
    QCOMPARE(status, 401);
    QCOMPARE(reply.value("success").toBool(true), false);
    QVERIFY(!reply.value("error").toObject().value("msg").toString().isEmpty());

    reply = webCommand(QStringLiteral("cli_login_mfa"), token, body);
    QCOMPARE(reply.value("success").toBool(), true);
    QCOMPARE(reply.value("command").toString(), QStringLiteral("cli_login_mfa"));
    QCOMPARE(reply.value("mfaAuthResult").toString(), QStringLiteral("mfaAuthResultTryAgain"));
    QVERIFY(!client.has("mfa"));

    body.insert("otc", "246810");
    reply = webCommand(QStringLiteral("cli_login_mfa"), token, body);
    QCOMPARE(reply.value("loginResult").toString(), QStringLiteral("loginOk"));
    QCOMPARE(reply.value("mfaAuthResult").toString(), QStringLiteral("mfaAuthResultOK"));
    QTRY_VERIFY_WITH_TIMEOUT(client.has("mfa 0 completed"), kWait);
    MonitorStartResponse monitor;
    QCOMPARE(client.wrapper().CstaMonitorStart("203", &monitor, false), 0);
    QVERIFY(!monitor.monitorCrossRefID.empty());

    // The token of a completed login no longer opens the step.
    reply = webCommand(QStringLiteral("cli_login_mfa"), token, body, &status);
    QCOMPARE(status, 401);
}

void TestLocalPbx::webCommandEnvelopes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("errorText");

    QTest::newRow("services") << "/newapi/" << "ws_get_services" << 200 << true << false;
    QTest::newRow("password reset is refused") << "/newapi/users" << "cli_request_prl" << 200 << false << true;
    QTest::newRow("a command without a web token") << "/newapi/" << "cli_no_such_command" << 401 << false << true;
    QTest::newRow("one-time code resend without a waiting login") << "/newapi/" << "cli_otc_resend" << 401 << false
                                                                  << true;
    QTest::newRow("outside the command path") << "/other/" << "ws_get_services" << 404 << false << true;
}

void TestLocalPbx::webCommandEnvelopes()
{
    QFETCH(QString, path);
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(bool, success);
    QFETCH(bool, errorText);

    int answered = 0;
    const QJsonObject reply = webCommand(command, QByteArray(), QJsonObject(), &answered, path);
    QCOMPARE(answered, status);
    QCOMPARE(reply.value("success").toBool(!success), success);
    QCOMPARE(reply.value("command").toString(), command);
    QCOMPARE(!reply.value("error").toObject().value("msg").toString().isEmpty(), errorText);
    if (command == QLatin1String("ws_get_services") && success)
        QCOMPARE(reply.value("features").toObject().value("PRLMode").toString(), QStringLiteral("off"));
}

// A fresh profile logs in with single sign-on first; the PBX refuses that
// mode and names the password as the one it allows.
void TestLocalPbx::singleSignOnLeadsToThePasswordLogin()
{
    PbxClient client;
    QVERIFY(client.connect(*m_pbx));
    LoginRequestParams params;
    params.userName = "alice";
    params.authMode = LoginModeSsoSaml;
    params.apiVersion = 25;
    LoginResponse response;
    client.wrapper().CstaLogin(params, &response);
    QCOMPARE(response.params.code, int(LoginNoRights));
    QCOMPARE(response.params.authMethods, std::uint32_t(LoginModePassword));
    QCOMPARE(client.login("alice", "alice-pass").params.code, 0);
}

void TestLocalPbx::userCommandsNeedTheLoginsWebToken()
{
    PbxClient alice;
    QVERIFY(alice.connect(*m_pbx));
    const LoginResponse response = alice.login("alice", "alice-pass");
    QCOMPARE(response.params.code, 0);
    const QByteArray token = QByteArray::fromStdString(response.params.wwwUuid);

    int status = 0;
    QJsonObject reply = webCommand(QStringLiteral("cli_get_user_profile"), QByteArray(), QJsonObject(), &status);
    QCOMPARE(status, 401);
    QVERIFY(!reply.value("success").toBool(true));
    reply = webCommand(QStringLiteral("cli_get_user_profile"), token + "0", QJsonObject(), &status);
    QCOMPARE(status, 401);

    reply = webCommand(QStringLiteral("cli_get_user_profile"), token, QJsonObject(), &status);
    QCOMPARE(status, 200);
    QVERIFY(reply.value("success").toBool());
    const QJsonObject profile = reply.value("userProfile").toObject();
    QVERIFY(profile.value("enableIM").toBool());
    QCOMPARE(profile.value("canMonitor").toBool(true), false);
    QVERIFY(reply.value("userCallRecProfile").isObject());

    // With a good token, a command the PBX does not know is not found.
    reply = webCommand(QStringLiteral("cli_no_such_command"), token, QJsonObject(), &status);
    QCOMPARE(status, 404);

    // After the logout the token opens nothing.
    alice.wrapper().CstaLogout();
    QTRY_VERIFY_WITH_TIMEOUT(
        (webCommand(QStringLiteral("cli_get_user_profile"), token, QJsonObject(), &status), status == 401), kWait);
}

// Bruno is an agent: he may set another user's presence and note; Erin is
// not and is refused.
void TestLocalPbx::agentsSetAnotherUsersPresence()
{
    PbxClient alice, bruno, erin;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(bruno.connect(*m_pbx));
    const QByteArray brunoToken = QByteArray::fromStdString(bruno.login("bruno", "bruno-pass").params.wwwUuid);
    QVERIFY(erin.connect(*m_pbx));
    const QByteArray erinToken = QByteArray::fromStdString(erin.login("erin", "erin-pass").params.wwwUuid);

    int status = 0;
    QJsonObject reply = webCommand(QStringLiteral("cli_set_other_user_presence"), erinToken,
                                   {{"userId", "1001"}, {"presence", "Busy"}}, &status);
    QCOMPARE(status, 403);
    QVERIFY(!reply.value("success").toBool(true));
    reply = webCommand(QStringLiteral("cli_set_other_user_presence_note"), erinToken,
                       {{"userId", "1001"}, {"presenceNote", "gone"}}, &status);
    QCOMPARE(status, 403);
    reply = webCommand(QStringLiteral("cli_set_other_user_presence"), brunoToken,
                       {{"userId", "9999"}, {"presence", "Busy"}}, &status);
    QCOMPARE(status, 400);
    reply = webCommand(QStringLiteral("cli_set_other_user_presence"), brunoToken,
                       {{"userId", "1001"}, {"presence", QString(65, QLatin1Char('x'))}}, &status);
    QCOMPARE(status, 400);
    reply = webCommand(QStringLiteral("cli_set_other_user_presence_note"), brunoToken,
                       {{"userId", "1001"}, {"presenceNote", QString(1001, QLatin1Char('x'))}}, &status);
    QCOMPARE(status, 400);
    QVERIFY(!alice.has("presence 0 Busy"));

    reply = webCommand(QStringLiteral("cli_set_other_user_presence"), brunoToken,
                       {{"userId", "1001"}, {"presence", "Busy"}}, &status);
    QCOMPARE(status, 200);
    QVERIFY(reply.value("success").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("presence 0 Busy"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(erin.has("presence 1001 Busy"), kWait);
    reply = webCommand(QStringLiteral("cli_set_other_user_presence_note"), brunoToken,
                       {{"userId", "1001"}, {"presenceNote", "In the lab"}}, &status);
    QCOMPARE(status, 200);
    QTRY_COMPARE_WITH_TIMEOUT(alice.count("presence 0 Busy"), 2, kWait);
}

// Each user keeps call-handling and notification rules of their own, with
// the ids the PBX gave them, across a restart of the PBX.
void TestLocalPbx::rulesAreKeptPerUser()
{
    auto alice = std::make_unique<PbxClient>();
    PbxClient bruno;
    QVERIFY(loggedIn(*alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(bruno, "bruno", "bruno-pass", "202"));
    CstaWrapper &a = alice->wrapper();

    const auto rule = [](const std::string &name) {
        return createChr(std::string(), true, 1, name, false,
                         createTriggers({}), createConditions({}), createActions({createActFwdToData("5550100")}));
    };
    std::wstring ruleId;
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) { return a.CstaAsyncAddChr(rule("Out of office"), cb); },
                        [&](CSTAGeneralResponse *r) { ruleId = static_cast<AddRuleResponse *>(r)->ruleId; }));
    QVERIFY(!ruleId.empty());
    const std::string id(ruleId.begin(), ruleId.end());
    QCOMPARE(chrList(a), std::vector<std::string> {id + " Out of office"});
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) { return a.CstaAsyncUpdateChr(ruleId, rule("Lunch"), cb); }));
    QCOMPARE(chrList(a), std::vector<std::string> {id + " Lunch"});

    // Another user neither sees nor changes it.
    QCOMPARE(chrList(bruno.wrapper()), std::vector<std::string> {});
    QVERIFY(!awaitAnswer([&](AsyncResponseCallback &cb) {
        return bruno.wrapper().CstaAsyncUpdateChr(ruleId, rule("Taken"), cb);
    }));
    QVERIFY(!awaitAnswer([&](AsyncResponseCallback &cb) { return bruno.wrapper().CstaAsyncDeleteChr(ruleId, cb); }));

    // A notification rule lives in its own list.
    const RuleNodePtr notification = createNtfRule(std::string(), 2, true, "Every message",
                                                   {createNtfNotify({createNtfTransport(
                                                       eNtfTransport::EMail, {"alice@example.com"},
                                                       eNtfCallMethod::Simultaneously, false, 1, 5)})});
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) { return a.CstaAsyncAddVmNtf(notification, cb); }));
    std::vector<std::string> notifications;
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) { return a.CstaAsyncGetVmNtfList(cb); },
                        [&](CSTAGeneralResponse *r) {
                            for (const auto &n : static_cast<GetRuleListResponse *>(r)->rules)
                                if (auto ntf = boost::dynamic_pointer_cast<VmNtfRule>(n))
                                    notifications.push_back(ntf->ruleName);
                        }));
    QCOMPARE(notifications, std::vector<std::string> {"Every message"});
    QCOMPARE(chrList(a).size(), std::size_t(1));

    // A document that is no rule is refused and not kept.
    RawLink raw;
    alice.reset();
    QVERIFY(raw.open(*m_pbx));
    raw.write(PbxLink::encodeFrame(1, login("alice", "alice-pass")));
    QVERIFY(raw.next().find("<loginResponce") != std::string::npos);
    raw.write(PbxLink::encodeFrame(2, "<ChrAdd><unknown>1</unknown></ChrAdd>"));
    QVERIFY(raw.next().find("CSTAErrorCode") != std::string::npos);
    // Nor is a rule beyond the size limit.
    raw.write(PbxLink::encodeFrame(3, "<ChrAdd><name>" + std::string(70000, 'x')
                                          + "</name><enabled>true</enabled><number>1</number><Chr/></ChrAdd>"));
    QVERIFY(raw.next().find("too large") != std::string::npos);

    m_pbx->stop();
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
    alice = std::make_unique<PbxClient>();
    QVERIFY(loggedIn(*alice, "alice", "alice-pass", "201"));
    QCOMPARE(chrList(alice->wrapper()), std::vector<std::string> {id + " Lunch"});
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) { return alice->wrapper().CstaAsyncDeleteChr(ruleId, cb); }));
    QCOMPARE(chrList(alice->wrapper()), std::vector<std::string> {});
}

// A user edits the own directory entry; sessions that follow the directory
// hear it, and the directory file keeps it.
void TestLocalPbx::usersEditTheirOwnEntry()
{
    PbxClient alice, erin;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(erin, "erin", "erin-pass", "205"));
    CSTAGeneralResponse monitor;
    QCOMPARE(erin.wrapper().CstaMonitorStartAb(&monitor), 0);
    QVERIFY(!monitor.isError);

    const auto change = [&](const std::string &first, const std::string &home) {
        return awaitAnswer([&](AsyncResponseCallback &cb) {
            return alice.wrapper().CstaChangeUserParams(first, "Moreau", home, "", "alice@example.com", cb);
        });
    };
    QVERIFY(!change("", "5551234"));
    QVERIFY(!change(std::string(129, 'a'), "5551234"));
    QVERIFY(change("Alicia", "5551234"));
    QTRY_COMPARE_WITH_TIMEOUT(erin.last("abupdate"), std::string("abupdate 1001 Alicia Moreau 5551234"), kWait);
    QCOMPARE(erin.count("abupdate"), 1);

    QFile file(m_pbx->dataFolder() + QStringLiteral("/directory.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray directory = file.readAll();
    QVERIFY(directory.contains("\"Alicia\""));
    QVERIFY(directory.contains("\"5551234\""));
}

// Alice shares her screen with Bruno, then with a group: the viewers hear
// who presents and where, only the presenter ends it, and her logout ends
// what she still shares. Video rooms need a media server the PBX lacks.
void TestLocalPbx::screenSharingSignalling()
{
    PbxClient alice, bruno, erin;
    QVERIFY(threeLoggedIn(alice, bruno, erin));
    CstaWrapper &a = alice.wrapper();
    ScreenSharingWebParams web;
    web.endpointId = "endpoint-7";
    web.pipelineId = "pipeline-7";
    std::string sessionId;
    const auto start = [&](const std::string &to, ImMsgRecipType type) {
        sessionId.clear();
        return awaitAnswer([&](AsyncResponseCallback &cb) { return a.CstaAsyncStartScreenSharing(to, type, web, cb); },
                           [&](CSTAGeneralResponse *r) {
                               sessionId = static_cast<StartScreenSharingResponse *>(r)->params.sessionId;
                           });
    };
    QVERIFY(!start("1001", ImRecipUser)); // not with herself
    QVERIFY(!start("9999", ImRecipUser));
    QVERIFY(start("1002", ImRecipUser));
    QVERIFY(!sessionId.empty());
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("share start"),
                              "share start " + sessionId + " User 1001 by 1001 at endpoint-7", kWait);

    // Only a viewer joins, only the presenter stops.
    const auto joined = [&](PbxClient &who) {
        return awaitAnswer([&](AsyncResponseCallback &cb) {
            return who.wrapper().CstaAsyncScreenSharingJoined("1002", ImRecipUser, sessionId, cb);
        });
    };
    QVERIFY(joined(bruno));
    QVERIFY(!joined(erin));
    QVERIFY(!awaitAnswer([&](AsyncResponseCallback &cb) {
        return bruno.wrapper().CstaAsyncStopScreenSharing("1002", ImRecipUser, sessionId, cb);
    }));
    QVERIFY(awaitAnswer(
        [&](AsyncResponseCallback &cb) { return a.CstaAsyncStopScreenSharing("1002", ImRecipUser, sessionId, cb); }));
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("share stop"), "share stop " + sessionId + " User", kWait);

    // A group share reaches the other members; the presenter's logout ends it.
    std::wstring groupId;
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) {
        int invokeId = 0;
        return a.CstaAsyncAddImGroup(L"1001", L"Demo", false, &invokeId, cb);
    }, [&](CSTAGeneralResponse *r) { groupId = static_cast<AddImGroupResponse *>(r)->groupId; }));
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) { return a.CstaAsyncAddUserImGroup(groupId, L"1002", cb); }));
    const std::string group(groupId.begin(), groupId.end());
    QVERIFY(start(group, ImRecipGroup));
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("share start"),
                              "share start " + sessionId + " Group " + group + " by 1001 at endpoint-7", kWait);
    QVERIFY(!erin.has("share start"));
    a.CstaLogout();
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("share stop"), "share stop " + sessionId + " Group", kWait);

    // No media server here: a video room is refused for want of resources.
    auto status = std::make_shared<std::promise<int>>();
    AsyncResponseCallback roomAnswer = [status](_AsyncResponseParams &params) {
        const auto *room = dynamic_cast<GetVideoRoomResponse *>(params.response);
        status->set_value(room && room->isError ? int(room->status) : -1);
    };
    std::future<int> roomStatus = status->get_future();
    QCOMPARE(bruno.wrapper().CstaAsyncGetVideoRoom("1005", ImRecipUser, roomAnswer), 0);
    QVERIFY(roomStatus.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    QCOMPARE(roomStatus.get(), int(VideoRoomNoResources));
}

// Alice asks for the number that binds a telephone by call and calls it
// from her extension: the PBX reports the bound telephone and ends the call.
// The number works once, and not after she withdrew it.
void TestLocalPbx::deviceAssignedByCall()
{
    PbxClient alice, erin;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(erin, "erin", "erin-pass", "205"));
    std::string number;
    std::int64_t timeout = 0;
    const auto request = [&] {
        return awaitAnswer([&](AsyncResponseCallback &cb) { return alice.wrapper().CstaAsyncAssignDeviceByCall(cb); },
                           [&](CSTAGeneralResponse *r) {
                               const auto *answer = static_cast<AssignDeviceByCallResponse *>(r);
                               number = answer->success ? answer->number : std::string();
                               timeout = answer->timeout;
                           });
    };
    const auto call = [&](const std::string &to) {
        MakeCallResponse made;
        const std::wstring wide(to.begin(), to.end());
        alice.wrapper().CstaMakeCall(L"201", wide.c_str(), nullptr, nullptr, nullptr, &made);
        return !made.isError && !made.callID.empty();
    };
    QVERIFY(request());
    QCOMPARE(number, std::string("*77201"));
    QCOMPARE(timeout, std::int64_t(60));
    // Erin can neither withdraw nor use Alice's number.
    QVERIFY(!awaitAnswer(
        [&](AsyncResponseCallback &cb) { return erin.wrapper().CstaAsyncCancelAssignDeviceByCall(number, cb); }));
    MakeCallResponse erinsCall;
    erin.wrapper().CstaMakeCall(L"205", L"*77201", nullptr, nullptr, nullptr, &erinsCall);
    QVERIFY(erinsCall.isError);

    QVERIFY(call(number));
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("bycall 201 bound"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("cleared 201 normalClearing"), kWait);
    QVERIFY(!erin.has("bycall"));
    QVERIFY(!call(number));

    QVERIFY(request());
    QVERIFY(awaitAnswer(
        [&](AsyncResponseCallback &cb) { return alice.wrapper().CstaAsyncCancelAssignDeviceByCall(number, cb); }));
    QVERIFY(!call(number));
    QCOMPARE(alice.count("bycall"), 1);
}

void TestLocalPbx::passwordMustBeChangedFirst()
{
    PbxClient client;
    QVERIFY(client.connect(*m_pbx));
    QCOMPARE(client.login("dmitri", "dmitri-pass").params.code, -2);
    MonitorStartResponse monitor;
    client.wrapper().CstaMonitorStart("204", &monitor, false);
    QVERIFY(monitor.monitorCrossRefID.empty());

    ChangePasswordResponse change;
    client.wrapper().CstaChangePassword("wrong-old", "brand-new-pass", &change);
    QVERIFY(!change.success);
    client.wrapper().CstaChangePassword("dmitri-pass", "brand-new-pass", &change);
    QVERIFY(change.success);

    QCOMPARE(client.login("dmitri", "dmitri-pass").params.code, 2);
    QCOMPARE(client.login("dmitri", "brand-new-pass").params.code, 0);
    QFile file(m_pbx->dataFolder() + QStringLiteral("/directory.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray directory = file.readAll();
    QVERIFY(directory.contains("brand-new-pass"));
    QVERIFY(!directory.contains("mustChangePassword"));
}

void TestLocalPbx::secondLoginOfAUser()
{
    PbxClient first;
    QVERIFY(loggedIn(first, "alice", "alice-pass", "201"));
    PbxClient second;
    QVERIFY(second.connect(*m_pbx));
    QCOMPARE(second.login("alice", "alice-pass").params.code, 6);
    LoginRequestParams params;
    params.userName = "alice";
    params.password = "alice-pass";
    params.forced = true;
    LoginResponse response;
    second.wrapper().CstaLogin(params, &response);
    QCOMPARE(response.params.code, 0);
    // The first session is told and loses its monitor.
    MonitorStartResponse monitor;
    first.wrapper().CstaMonitorStart("201", &monitor, false);
    QVERIFY(monitor.monitorCrossRefID.empty());
}

void TestLocalPbx::restartKeepsCertificatesAndDirectory()
{
    QFile issuer(m_pbx->issuerFile());
    QVERIFY(issuer.open(QIODevice::ReadOnly));
    const QByteArray before = issuer.readAll();
    issuer.close();
    QVERIFY(before.startsWith("-----BEGIN CERTIFICATE-----"));
    QVERIFY(!QDir(m_pbx->dataFolder()).entryList().filter(QStringLiteral("root-key")).size());
    editDirectory([](QJsonObject &root) {
        QJsonArray users = root.value("users").toArray();
        users.append(QJsonObject {{"userId", "1009"}, {"userName", "zoe"}, {"password", "zoe-pass"},
                                  {"firstName", "Zoe"}, {"extension", "209"}});
        root.insert("users", users);
    });

    {
        // A chat that the PBX keeps across its restart.
        PbxClient alice;
        QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
        SendImMsgRequestParams message;
        message.text = "before the restart";
        message.msgId = 3;
        message.to = "1009";
        QCOMPARE(alice.wrapper().CstaSendMessage(message), 0);
        QTRY_VERIFY_WITH_TIMEOUT(alice.has("ack IMS_SAVED"), kWait);
    }

    m_pbx->stop();
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
    QVERIFY(issuer.open(QIODevice::ReadOnly));
    QCOMPARE(issuer.readAll(), before);
    PbxClient zoe;
    QVERIFY(loggedIn(zoe, "zoe", "zoe-pass", "209"));
    CSTAGeneralResponse general;
    zoe.wrapper().CstaGetImHistory(0, L"1001", ImRecipUser, &general);
    QTRY_VERIFY_WITH_TIMEOUT(zoe.has("historyend"), kWait);
    QVERIFY(zoe.last("history 1001").find("unseen before the restart") != std::string::npos);
}

void TestLocalPbx::presenceReachesOthers()
{
    PbxClient alice, bruno;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(bruno, "bruno", "bruno-pass", "202"));
    QCOMPARE(alice.wrapper().CstaSetStatus("Busy", false), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("presence 1001"), std::string("presence 1001 Busy"), kWait);
    // The user's own sessions hear it as their own.
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("presence 0"), std::string("presence 0 Busy"), kWait);
    QVERIFY(!alice.has("presence 1001"));
}

void TestLocalPbx::callBetweenTwoClients()
{
    PbxClient alice, bruno;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(bruno, "bruno", "bruno-pass", "202"));

    MakeCallResponse made;
    QCOMPARE(alice.wrapper().CstaMakeCall(L"201", L"202", nullptr, nullptr, nullptr, &made), 0);
    QVERIFY(!made.callID.empty());
    const std::wstring callId(made.callID.begin(), made.callID.end());
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("delivered 202 Alerting " + made.callID), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("delivered 202"), kWait);

    // Only the called party answers.
    CSTAGeneralResponse general;
    alice.wrapper().CstaAnswerCall(callId.c_str(), L"201", &general);
    QVERIFY(general.isError);
    general = CSTAGeneralResponse();
    QCOMPARE(bruno.wrapper().CstaAnswerCall(callId.c_str(), L"202", &general), 0);
    QVERIFY(!general.isError);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("established 202 Connected"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("established 202 Connected"), kWait);

    // A client acts on its own connection only.
    bruno.wrapper().CstaHoldCall(callId.c_str(), L"201", &general);
    QVERIFY(general.isError);
    general = CSTAGeneralResponse();

    QCOMPARE(alice.wrapper().CstaHoldCall(callId.c_str(), L"201", &general), 0);
    QVERIFY(!general.isError);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("held 201 Held"), kWait);
    // Bruno's client hears the hold named for its own device.
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("otherheld 201 OnHold at 202"), kWait);

    QCOMPARE(alice.wrapper().CstaRetrieveCall(callId.c_str(), L"201", &general), 0);
    QVERIFY(!general.isError);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("retrieved 201 Connected"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("otherretrieved 201 Connected at 202"), kWait);

    QCOMPARE(bruno.wrapper().CstaClearConnection(callId.c_str(), L"202", &general), 0);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("cleared 201 normalClearing"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("cleared 202 normalClearing"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("cleared 202 normalClearing"), kWait);
    // Each event reached each monitor once.
    QCOMPARE(alice.count("established"), 1);
    QCOMPARE(bruno.count("delivered"), 1);

    // The call is gone for good.
    alice.wrapper().CstaHoldCall(callId.c_str(), L"201", &general);
    QVERIFY(general.isError);
}

void TestLocalPbx::outsideNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("expected"); // lines alice hears, in order of checking

    QTest::newRow("answers, then hangs up") << "5550100"
                                            << QStringList {"delivered 5550100 Alerting", "established 5550100",
                                                            "cleared 201 normalClearing"};
    QTest::newRow("busy") << "5550200" << QStringList {"failed 5550200 busy", "cleared 201 busy"};
    QTest::newRow("no answer") << "5550300"
                               << QStringList {"delivered 5550300 Alerting", "cleared 201 noAnswer"};
}

void TestLocalPbx::outsideNumbers()
{
    QFETCH(QString, number);
    QFETCH(QStringList, expected);

    // Faster scripts, read again at the next login without a restart.
    editDirectory([](QJsonObject &root) {
        QJsonArray outside = root.value("outsideNumbers").toArray();
        for (int i = 0; i < outside.size(); ++i) {
            QJsonObject entry = outside[i].toObject();
            entry.insert("answerAfterMs", 100);
            entry.insert("hangUpAfterMs", 300);
            entry.insert("ringForMs", 300);
            outside[i] = entry;
        }
        root.insert("outsideNumbers", outside);
    });
    PbxClient alice;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    const std::wstring dialled = number.toStdWString();
    MakeCallResponse made;
    QCOMPARE(alice.wrapper().CstaMakeCall(L"201", dialled.c_str(), nullptr, nullptr, nullptr, &made), 0);
    QVERIFY(!made.callID.empty());
    for (const QString &line : expected)
        QTRY_VERIFY2_WITH_TIMEOUT(alice.has(line.toStdString()), qPrintable(line), kWait);
}

void TestLocalPbx::chatWithAcknowledgementsAndHistory()
{
    PbxClient alice;
    std::unique_ptr<PbxClient> bruno(new PbxClient);
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(*bruno, "bruno", "bruno-pass", "202"));

    SendImMsgRequestParams message;
    message.text = "Lunch at <noon> & later?";
    message.msgId = 41;
    message.to = "1002";
    message.from = "1005"; // not who sends it: the PBX uses the session's user
    QCOMPARE(alice.wrapper().CstaSendMessage(message), 0);
    // Bruno is logged in: the PBX accepts the message and relays it.
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("ack IMS_ACCEPTED"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bruno->has("message 1001"), kWait);
    const std::string received = bruno->last("message 1001");
    QVERIFY(received.find("Lunch at <noon> & later?") != std::string::npos);
    QVERIFY(received.find("unseen") != std::string::npos);
    const std::string persistId = received.substr(std::string("message 1001 ").size(),
                                                  received.find(' ', 13) - std::string("message 1001 ").size());
    QVERIFY(!persistId.empty());
    QCOMPARE(alice.last("ack IMS_ACCEPTED"), "ack IMS_ACCEPTED  41 " + persistId);
    // Times travel in seconds since the epoch.
    const auto nearNow = [](const std::string &line) {
        const long long seconds = std::atoll(line.substr(line.rfind(' ') + 1).c_str());
        return std::llabs(seconds - QDateTime::currentSecsSinceEpoch()) < 600;
    };
    QVERIFY2(nearNow(alice.last("time ack IMS_ACCEPTED")), alice.last("time ack IMS_ACCEPTED").c_str());
    QVERIFY2(nearNow(bruno->last("time message")), bruno->last("time message").c_str());

    const std::wstring widePersist(persistId.begin(), persistId.end());
    QCOMPARE(bruno->wrapper().CstaMsgAck(L"1001", L"41", L"", IMS_DELIVERED, widePersist, L"", 0, false, nullptr,
                                         ImRecipUser), 0);
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("ack IMS_DELIVERED"), "ack IMS_DELIVERED 1002 41 " + persistId, kWait);
    QCOMPARE(bruno->wrapper().CstaMsgAck(L"1001", L"41", L"", IMS_SEEN, widePersist, L"", 0, false, nullptr,
                                         ImRecipUser), 0);
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("ack IMS_SEEN"), "ack IMS_SEEN 1002 41 " + persistId, kWait);
    QVERIFY(nearNow(alice.last("time ack IMS_SEEN")));

    // A third user cannot acknowledge what was not sent to them.
    PbxClient erin;
    QVERIFY(loggedIn(erin, "erin", "erin-pass", "205"));
    erin.wrapper().CstaMsgAck(L"1001", L"41", L"", IMS_DELIVERED, widePersist, L"", 0, false, nullptr, ImRecipUser);

    // Bruno's client goes away: a message for him is saved.
    bruno.reset();
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("presence 1002"), std::string("presence 1002 Offline"), kWait);
    message.text = "Are you there?";
    message.msgId = 42;
    QCOMPARE(alice.wrapper().CstaSendMessage(message), 0);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("ack IMS_SAVED  42"), kWait);

    // He comes back: the history is still there, the first message seen.
    bruno.reset(new PbxClient);
    QVERIFY(loggedIn(*bruno, "bruno", "bruno-pass", "202"));
    CSTAGeneralResponse general;
    bruno->wrapper().CstaGetImHistory(0, L"1001", ImRecipUser, &general);
    QTRY_VERIFY_WITH_TIMEOUT(bruno->has("historyend"), kWait);
    QCOMPARE(bruno->count("history"), 3); // two messages and the end mark
    QVERIFY(bruno->has("history 1001 " + persistId + " seen Lunch at <noon> & later?"));
    QVERIFY(bruno->last("history 1001").find("unseen Are you there?") != std::string::npos);
    QCOMPARE(alice.count("ack IMS_DELIVERED"), 1);

    // The one-to-one chats share one history: an empty peer asks for all of
    // them, and only the user's own.
    SendImMsgRequestParams toAlice;
    toAlice.text = "not for Bruno";
    toAlice.msgId = 7;
    toAlice.to = "1001";
    QCOMPARE(erin.wrapper().CstaSendMessage(toAlice), 0);
    QTRY_VERIFY_WITH_TIMEOUT(erin.has("ack IMS_ACCEPTED  7"), kWait);
    bruno->clearEvents();
    bruno->wrapper().CstaGetImHistoryByChunks(0, 0, 50, L"", ImRecipUser, &general);
    QTRY_VERIFY_WITH_TIMEOUT(bruno->has("chunk "), kWait);
    QCOMPARE(bruno->last("chunk "), std::string("chunk 0 2 2"));
    QCOMPARE(bruno->count("chunkmsg 1001"), 2);
    QCOMPARE(bruno->count("chunkmsg"), 2);
}

void TestLocalPbx::transferToAThirdUser()
{
    PbxClient alice, bruno, erin;
    QVERIFY(threeLoggedIn(alice, bruno, erin));
    const std::wstring callId = placeCall(alice, L"201", bruno, L"202", true);
    QVERIFY(!callId.empty());
    const std::string call(callId.begin(), callId.end());

    CSTAGeneralResponse general;
    QCOMPARE(bruno.wrapper().CstaSingleStepTransferCall(callId.c_str(), L"202", L"205", &general), 0);
    QVERIFY(!general.isError);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("cleared 202 transferred"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(erin.has("delivered 205 Alerting " + call), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("delivered 205"), kWait);
    QCOMPARE(erin.wrapper().CstaAnswerCall(callId.c_str(), L"205", &general), 0);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("established 205 Connected"), kWait);
    // Bruno is out of the call.
    general = CSTAGeneralResponse();
    bruno.wrapper().CstaHoldCall(callId.c_str(), L"202", &general);
    QVERIFY(general.isError);
}

void TestLocalPbx::callLogOfBothSides()
{
    PbxClient alice, bruno;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(bruno, "bruno", "bruno-pass", "202"));
    const std::wstring callId = placeCall(alice, L"201", bruno, L"202", false);
    QVERIFY(!callId.empty());
    // Alice gives up before Bruno answers.
    CSTAGeneralResponse general;
    QCOMPARE(alice.wrapper().CstaClearConnection(callId.c_str(), L"201", &general), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("cleared 202"), kWait);

    alice.wrapper().CstaGetCallLog(0, &general);
    bruno.wrapper().CstaGetCallLog(0, &general);
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("calllog"), std::string("calllog out answered 201>202"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("calllog"), std::string("calllog in missed 201>202"), kWait);
    QCOMPARE(alice.count("calllog"), 1);
}

void TestLocalPbx::addressBookComesInPages()
{
    PbxClient alice;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    std::mutex mutex;
    std::vector<AbEntry> entries;
    int calls = 0;
    alice.wrapper().CstaGetAddressBook(AddrBookSortLast, 2, [&](const std::vector<AbEntry> &list) {
        std::lock_guard<std::mutex> lock(mutex);
        entries = list;
        ++calls;
    });
    QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard<std::mutex> lock(mutex); return calls == 1; }(), kWait);
    std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(int(entries.size()), 5);
    // By last name: Diaz, Keller, Moreau, Olsen, Walsh.
    QCOMPARE(entries[0].lastName, std::string("Diaz"));
    QCOMPARE(entries[2].firstName, std::string("Alice"));
    QCOMPARE(entries[2].businessPhone, std::string("201"));
    QCOMPARE(entries[2].department, std::string("Sales"));
    QCOMPARE(entries[2].status, std::string("Available"));
    QCOMPARE(entries[4].jid, std::string("1005"));
    QCOMPARE(entries[4].status, std::string("Offline"));
    // Three pages of at most two entries were asked for.
    QFile log(m_pbx->dataFolder() + QStringLiteral("/pbx.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().count("id=\"addressbook\""), 3);
}

void TestLocalPbx::chatGroupMessages()
{
    PbxClient alice, bruno, erin;
    QVERIFY(threeLoggedIn(alice, bruno, erin));

    std::mutex mutex;
    std::wstring groupId;
    int invokeId = 0;
    AsyncResponseCallback added = [&](_AsyncResponseParams &params) {
        std::lock_guard<std::mutex> lock(mutex);
        if (auto *response = dynamic_cast<AddImGroupResponse *>(params.response))
            groupId = response->groupId;
    };
    QCOMPARE(alice.wrapper().CstaAsyncAddImGroup(L"1001", L"Lunch", false, &invokeId, added), 0);
    QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard<std::mutex> lock(mutex); return !groupId.empty(); }(), kWait);
    std::atomic<int> done {0};
    AsyncResponseCallback counted = [&done](_AsyncResponseParams &params) {
        if (params.response && !params.response->isError)
            ++done;
    };
    QCOMPARE(alice.wrapper().CstaAsyncAddUserImGroup(groupId, L"1002", counted), 0);
    QTRY_COMPARE_WITH_TIMEOUT(done.load(), 1, kWait);

    SendImMsgRequestParams message;
    message.text = "to the group";
    message.msgId = 7;
    message.to = std::string(groupId.begin(), groupId.end());
    message.recipType = ImRecipGroup;
    QCOMPARE(alice.wrapper().CstaSendMessage(message), 0);
    const std::string group = message.to;
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("message 1001 group " + group), kWait);

    // Erin is not a member: her message is refused, and she hears nothing.
    message.text = "let me in";
    QCOMPARE(erin.wrapper().CstaSendMessage(message), 0);
    QTRY_VERIFY_WITH_TIMEOUT(erin.has("ack IMS_ERROR"), kWait);
    QCOMPARE(bruno.count("message"), 1);
    QCOMPARE(erin.count("message"), 0);

    // Bruno mutes the group and makes it a favourite, for himself alone;
    // Erin cannot, not being a member.
    QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) {
        return bruno.wrapper().CstaAsyncChangeImGroupNtf(groupId, false, cb);
    }));
    bool buddy = false;
    QVERIFY(awaitAnswer(
        [&](AsyncResponseCallback &cb) { return bruno.wrapper().CstaAsyncSetImGroupBuddy(group, true, cb); },
        [&](CSTAGeneralResponse *r) { buddy = static_cast<SetImGroupBuddyResponse *>(r)->buddy; }));
    QVERIFY(buddy);
    QVERIFY(!awaitAnswer([&](AsyncResponseCallback &cb) {
        return erin.wrapper().CstaAsyncChangeImGroupNtf(groupId, false, cb);
    }));
    for (PbxClient *client : {&alice, &bruno}) {
        QVERIFY(awaitAnswer([&](AsyncResponseCallback &cb) {
            return client->wrapper().CstaAsyncGetImGroups(std::wstring(), cb);
        }));
    }
    QTRY_COMPARE_WITH_TIMEOUT(bruno.last("group "), "group " + group + " buddy muted", kWait);
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("group "), "group " + group, kWait);
}

void TestLocalPbx::twoStepTransfer()
{
    PbxClient alice, bruno, erin;
    QVERIFY(threeLoggedIn(alice, bruno, erin));
    const std::wstring first = placeCall(alice, L"201", bruno, L"202", true);
    QVERIFY(!first.empty());
    CSTAGeneralResponse general;
    QCOMPARE(alice.wrapper().CstaHoldCall(first.c_str(), L"201", &general), 0);
    QVERIFY(!general.isError);
    const std::wstring second = placeCall(alice, L"201", erin, L"205", true);
    QVERIFY(!second.empty());

    // The active call must not be the held one.
    alice.wrapper().CstaTwoStepTransferCall(first.c_str(), L"201", first.c_str(), L"201", &general);
    QVERIFY(general.isError);
    general = CSTAGeneralResponse();
    QCOMPARE(alice.wrapper().CstaTwoStepTransferCall(second.c_str(), L"201", first.c_str(), L"201", &general), 0);
    QVERIFY(!general.isError);
    const std::string joined(first.begin(), first.end());
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("established 205 Connected " + joined), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(erin.has("established 205 Connected " + joined), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(alice.count("cleared 201 transferred"), 2, kWait);

    // Bruno and Erin talk on; either may end it.
    QCOMPARE(erin.wrapper().CstaClearConnection(first.c_str(), L"205", &general), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("cleared 202 normalClearing " + joined), kWait);
}

void TestLocalPbx::conferenceFromTwoCalls()
{
    // Alice speaks the protocol herself: the client library has no
    // conference operation yet, only its document.
    RawLink alice;
    PbxClient bruno, erin;
    QVERIFY(rawAliceAmongOthers(alice, bruno, erin));

    auto call = [&alice](int invokeId, const wchar_t *number) {
        MakeCallRequest request(L"201", number, nullptr, nullptr, nullptr);
        alice.write(PbxLink::encodeFrame(invokeId, request.toXml()));
        return request.parse(alice.next()) ? request.makeCallResponse()->callID : std::string();
    };
    auto answered = [](PbxClient &client, const std::string &callId, const wchar_t *device) {
        const std::string delivered = "delivered " + std::string(device, device + 3) + " Alerting " + callId;
        if (!QTest::qWaitFor([&] { return client.has(delivered); }, kWait))
            return false;
        const std::wstring wide(callId.begin(), callId.end());
        CSTAGeneralResponse general;
        return client.wrapper().CstaAnswerCall(wide.c_str(), device, &general) == 0 && !general.isError;
    };
    const std::string first = call(2, L"202");
    QVERIFY(answered(bruno, first, L"202"));
    const std::wstring wideFirst(first.begin(), first.end());
    alice.write(PbxLink::encodeFrame(3, HoldCallRequest(ConnectionInfo(wideFirst.c_str(), L"201")).toXml()));
    QVERIFY(alice.next().find("HoldCallResponce") != std::string::npos);
    const std::string second = call(4, L"205");
    QVERIFY(answered(erin, second, L"205"));

    alice.write(PbxLink::encodeFrame(5, CreateConfFromCallsRequest(second, "1001", {first}, false).toXml()));
    QVERIFY(alice.next().find("<CreateConfFromCallsResponse") != std::string::npos);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("established 202 Connected " + second), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(erin.has("established 202 Connected " + second), kWait);

    // With three parties one leaves and the others stay.
    const std::wstring wideSecond(second.begin(), second.end());
    CSTAGeneralResponse general;
    QCOMPARE(erin.wrapper().CstaClearConnection(wideSecond.c_str(), L"205", &general), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("cleared 205 normalClearing " + second), kWait);
    QVERIFY(!bruno.has("cleared 202"));
    general = CSTAGeneralResponse();
    bruno.wrapper().CstaHoldCall(wideSecond.c_str(), L"202", &general);
    QVERIFY(!general.isError);
}

void TestLocalPbx::agentState()
{
    PbxClient alice, bruno;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(bruno, "bruno", "bruno-pass", "202"));
    SetAgentStateResponse set;
    QCOMPARE(bruno.wrapper().CstaSetAgentState(AgentRoleLoggedOn, {L"Support Line", L"Sales Line"}, &set), 0);
    QCOMPARE(set.groups.size(), std::size_t(2));
    QCOMPARE(set.groups["Support Line"], true);
    QCOMPARE(set.groups["Sales Line"], false); // not one of Bruno's groups

    GetAgentStateResponse state;
    QCOMPARE(bruno.wrapper().CstaGetAgentState(L"202", nullptr, &state), 0);
    QVERIFY(state.readyState);
    QCOMPARE(state.presence, std::string("Available"));
    QCOMPARE(state.roles.size(), std::size_t(1));
    QCOMPARE(state.roles[0].roleName, std::string("Support Line"));
    QVERIFY(state.roles[0].loggedOnState);

    // Alice is no agent and sees no one else's state.
    SetAgentStateResponse refused;
    alice.wrapper().CstaSetAgentState(AgentRoleLoggedOn, {}, &refused);
    QVERIFY(refused.isError);
    GetAgentStateResponse other;
    alice.wrapper().CstaGetAgentState(L"202", nullptr, &other);
    QVERIFY(other.isError);
}

void TestLocalPbx::deviceAssignment()
{
    PbxClient alice;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
    CSTAGeneralResponse general;
    QCOMPARE(alice.wrapper().CstaAssignDevice(CstaDeviceTypeDevice, "201", DeviceCallControlPhone, &general), 0);
    QVERIFY(!general.isError);
    QTRY_VERIFY_WITH_TIMEOUT(alice.has("assigned 201"), kWait);
    // Another user's extension is not Alice's to control.
    general = CSTAGeneralResponse();
    alice.wrapper().CstaAssignDevice(CstaDeviceTypeDevice, "202", DeviceCallControlPhone, &general);
    QVERIFY(general.isError);
    QVERIFY(!alice.has("assigned 202"));
    general = CSTAGeneralResponse();
    QCOMPARE(alice.wrapper().CstaCancelAssignDevice(&general), 0);
    QVERIFY(!general.isError);
    QTRY_COMPARE_WITH_TIMEOUT(alice.last("assigned"), std::string("assigned "), kWait);
}

void TestLocalPbx::chatFileInChunks()
{
    RawLink alice;
    PbxClient bruno, erin;
    QVERIFY(rawAliceAmongOthers(alice, bruno, erin));

    // 100000 bytes in three chunks of the client's own upload request.
    std::vector<char> content(100000);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) % 251);
    std::string fileId;
    for (int chunk = 1; chunk <= 3; ++chunk) {
        const auto from = content.begin() + (chunk - 1) * 40000;
        const std::vector<char> part(from, chunk == 3 ? content.end() : from + 40000);
        MsgFileSendRequest request(part, "notes.bin", {"1002"}, fileId, chunk, 3);
        alice.write(PbxLink::encodeFrame(10 + chunk, request.toXml()));
        QVERIFY(request.parse(alice.next()));
        QVERIFY(fileId.empty() || request.sendResponse()->fileId == fileId);
        fileId = request.sendResponse()->fileId;
    }
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("message 1001"), kWait);
    QVERIFY(bruno.last("message 1001").find("notes.bin") != std::string::npos);

    // Bruno reads it back in chunks; Erin, who was not sent it, cannot.
    struct Download
    {
        std::mutex mutex;
        int calls = 0;
        bool error = true;
        std::string path;
    };
    auto download = [&](PbxClient &client, Download &result) {
        AsyncResponseCallback callback = [&result](_AsyncResponseParams &params) {
            std::lock_guard<std::mutex> lock(result.mutex);
            ++result.calls;
            if (auto *response = dynamic_cast<MsgFileReceiveResponse *>(params.response)) {
                result.error = response->isError;
                result.path = response->documentName;
            }
        };
        client.wrapper().connector()->AsyncMsgFileReceive(fileId, int(content.size()), {}, callback);
        return QTest::qWaitFor([&result] { std::lock_guard<std::mutex> lock(result.mutex); return result.calls > 0; },
                               kWait);
    };
    Download received;
    QVERIFY(download(bruno, received));
    QVERIFY(!received.error);
    QFile file(QString::fromStdString(received.path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(content.data(), int(content.size())));
    file.remove();

    Download refused;
    QVERIFY(download(erin, refused));
    QVERIFY(refused.error);
}

void TestLocalPbx::listensOnLoopbackOnly()
{
    QHostAddress outside;
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            outside = address;
    if (outside.isNull())
        QSKIP("this machine has no address besides the loopback");
    for (int port : {m_pbx->port(), m_pbx->webPort()}) {
        QTcpSocket socket;
        socket.connectToHost(outside, quint16(port));
        QVERIFY(!socket.waitForConnected(kWait));
        QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
    }
}

void TestLocalPbx::badFramesAreAnsweredWithErrors()
{
    RawLink link;
    QVERIFY(link.open(*m_pbx));
    int invokeId = -1;

    link.write(PbxLink::encodeFrame(12, "<MonitorStart><monitorObject><deviceObject>201</deviceObject>"
                                        "</monitorObject></MonitorStart>"));
    std::string answer = link.next(&invokeId);
    QCOMPARE(invokeId, 12);
    QVERIFY2(answer.find("<CSTAErrorCode>") != std::string::npos, answer.c_str());
    QVERIFY(answer.find("Not logged in") != std::string::npos);

    link.write(PbxLink::encodeFrame(13, "this is <not xml"));
    answer = link.next(&invokeId);
    QCOMPARE(invokeId, 13);
    QVERIFY(answer.find("Invalid XML document") != std::string::npos);

    // Entities that would expand without bound never reach the parser.
    link.write(PbxLink::encodeFrame(
        20, "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
            "<loginRequest><userName>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</userName></loginRequest>"));
    answer = link.next(&invokeId);
    QCOMPARE(invokeId, 20);
    QVERIFY(answer.find("Invalid XML document") != std::string::npos);

    link.write(PbxLink::encodeFrame(14, login("alice", "alice-pass")));
    answer = link.next(&invokeId);
    QCOMPARE(invokeId, 14);
    QVERIFY2(answer.find("<loginResponce") != std::string::npos, answer.c_str());

    link.write(PbxLink::encodeFrame(15, "<NoSuchRequest/>"));
    answer = link.next(&invokeId);
    QCOMPARE(invokeId, 15);
    QVERIFY(answer.find("NoSuchRequest") != std::string::npos);

    std::string badId = PbxLink::encodeFrame(16, "<GetWebToken/>");
    badId.replace(4, 4, "x1y2");
    link.write(badId);
    answer = link.next();
    QVERIFY(answer.find("Invalid invoke id") != std::string::npos);

    // A header that announces less than itself: the stream cannot be
    // followed. The PBX answers, closes the link and goes on serving others.
    link.write(std::string("\0\0\0\x03" "0017<x/>", 12));
    answer = link.next();
    QVERIFY(answer.find("Broken frame") != std::string::npos);
    QVERIFY(link.waitForClose());

    PbxClient alice;
    QVERIFY(loggedIn(alice, "alice", "alice-pass", "201"));
}

void TestLocalPbx::clientDroppingMidCallLeavesTheCall()
{
    std::unique_ptr<PbxClient> alice(new PbxClient);
    PbxClient bruno;
    QVERIFY(loggedIn(*alice, "alice", "alice-pass", "201"));
    QVERIFY(loggedIn(bruno, "bruno", "bruno-pass", "202"));
    const std::wstring callId = placeCall(*alice, L"201", bruno, L"202", true);
    QVERIFY(!callId.empty());
    CSTAGeneralResponse general;

    alice.reset(); // the link drops without a logout
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("presence 1001 Offline"), kWait);

    // The call goes on: Bruno can hold it and hang up.
    general = CSTAGeneralResponse();
    bruno.wrapper().CstaHoldCall(callId.c_str(), L"202", &general);
    QVERIFY(!general.isError);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("held 202 Held"), kWait);

    // Alice comes back and finds the call on her extension.
    alice.reset(new PbxClient);
    QVERIFY(loggedIn(*alice, "alice", "alice-pass", "201"));
    bruno.wrapper().CstaClearConnection(callId.c_str(), L"202", &general);
    QTRY_VERIFY_WITH_TIMEOUT(bruno.has("cleared 202 normalClearing"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(alice->has("cleared 201 normalClearing"), kWait);
}

void TestLocalPbx::frameLogMasksSecrets()
{
    PbxClient client;
    QVERIFY(client.connect(*m_pbx));
    const LoginResponse response = client.login("alice", "alice-pass");
    QCOMPARE(response.params.code, 0);
    auto readLog = [this] {
        QFile log(m_pbx->dataFolder() + QStringLiteral("/pbx.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("<loginResponce"), kWait);
    const QByteArray text = readLog();
    QVERIFY(text.contains("<loginRequest"));
    QVERIFY(!text.contains("alice-pass"));
    QVERIFY(!text.contains(QByteArray::fromStdString(response.params.wwwUuid)));
    QVERIFY(!text.contains(QByteArray::fromStdString(response.params.ctiToken)));
    QVERIFY(!text.contains(QByteArray::fromStdString(response.params.kivClientEncKey)));
}

VESTO_TEST_GUILESS_MAIN(TestLocalPbx)
#include "tst_localpbx.moc"
