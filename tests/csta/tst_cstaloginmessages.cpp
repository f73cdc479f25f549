// The login request, the login answer and events, the login enumerations and
// the device binding messages.

#include "csta/events/deviceevents.h"
#include "csta/events/loginevents.h"
#include "csta/messages/devicerequests.h"
#include "csta/messages/loginrequest.h"

#include "support/testmain.h"

namespace {

const std::string kPlain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

LoginRequestParams baseParams()
{
    LoginRequestParams p;
    p.clientFamilyType = ClientFamilyVesto;
    p.clientName = ClientNameDovra;
    return p;
}

} // namespace

class TestCstaLoginMessages : public QObject
{
    Q_OBJECT

private slots:
    void enumerations();
    void requestDocument();
    void requestContent_data();
    void requestContent();
    void capabilities();
    void answer_data();
    void answer();
    void fileSizeByVersion();
    void samlDemand();
    void events();
    void deviceRequests();
    void byCallAnswer_data();
    void byCallAnswer();
    void deviceEvents();
    void emergencyEvent();
};

void TestCstaLoginMessages::enumerations()
{
    QCOMPARE(str2LoginModes("ssoSAML"), 4u);
    QCOMPARE(str2LoginModes("passwords"), 1u);
    QCOMPARE(str2LoginModes("password,ldap"), 3u);
    QCOMPARE(str2LoginModes(""), 0u);
    QCOMPARE(str2LoginMode("nonsense"), 1u);
    QCOMPARE(str2KivCapabilities("mmsms"), 3u);
    QCOMPARE(str2Residency("home"), ResidencyHome);
    QCOMPARE(str2Residency("Failover"), ResidencyFailover);
    QCOMPARE(str2OTCDeliveryChannel("dcSMS"), OtcDeliveryEmail);
    QCOMPARE(str2OTCDeliveryChannel("dcSms"), OtcDeliverySms);
    QCOMPARE(str2LogoutCause("out of buff"), LogoutCauseOutOfBuff);
    QCOMPARE(str2LogoutCause("out of buffer"), LogoutCauseNone);
    QCOMPARE(loginCapability2Str(3), std::string());
    QCOMPARE(clientName2Str(ClientNameNone), std::string());
    QCOMPARE(clientName2Str(CSTAClientName(11)), std::string());
    QCOMPARE(mfaMode2Str(MFAModeTrustedDevice), std::string("trustedDevice"));
    QCOMPARE(str2TrustedDeviceMode("on"), TrustedDeviceOn);
}

void TestCstaLoginMessages::requestDocument()
{
    LoginRequestParams p = baseParams();
    p.userName = "alice";
    p.password = "s3cr<t";
    QCOMPARE(LoginRequest(p).toXml(),
             kPlain + "<loginRequest  type=\"User\" clientType=\"vesto\" platform=\"dovra\" loginType=\"Ordinal\" "
                      "authMode=\"password\" forced=\"false\" abNotify=\"false\" apiVersion=\"11\" dcmode=\"phone\">"
                      "<userName>alice</userName><pwd>s3cr&lt;t</pwd></loginRequest>");
    p.webToken = "tok\"en";
    p.trustedDeviceId = "dev1";
    p.isServer = true;
    p.serverType = LoginServerSMS;
    p.version = "1.2";
    p.os = {"mac", "14", "arm64"};
    p.timezone = "Europe/Berlin";
    p.forced = true;
    p.dcMode = CstaDeviceCallControlMode(5);
    QCOMPARE(LoginRequest(p).toXml(),
             kPlain + "<loginRequest  type=\"Server\" serverType=\"SMS\" clientType=\"vesto\" platform=\"dovra\" "
                      "version=\"1.2\" osType=\"mac\" osVersion=\"14\" osArch=\"arm64\" timezone=\"Europe/Berlin\" "
                      "loginType=\"Ordinal\" authMode=\"password\" forced=\"true\" webToken=\"tok&quot;en\" "
                      "trustedDeviceId=\"dev1\" abNotify=\"false\" apiVersion=\"11\"><userName>alice</userName>"
                      "</loginRequest>");
}

void TestCstaLoginMessages::requestContent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("plain") << 0 << QByteArray("pw") << QByteArray("<userName>u</userName><pwd>pw</pwd>");
    QTest::newRow("sha1") << 1 << QByteArray("abc")
                          << QByteArray("<userName>u</userName><pwd>qZk+NkcGgWq6PiVxeFDCbJzQ2J0=\n</pwd>");
    QTest::newRow("base64") << 2 << QByteArray("abc") << QByteArray("<userName>u</userName><pwd> YWJj\n</pwd>");
    QTest::newRow("base64 empty: one blank") << 2 << QByteArray() << QByteArray("<userName>u</userName><pwd> </pwd>");
    QTest::newRow("other type: no password") << 3 << QByteArray("pw") << QByteArray("<userName>u</userName>");
}

void TestCstaLoginMessages::requestContent()
{
    QFETCH(int, type);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, content);
    LoginRequestParams p = baseParams();
    p.userName = "u";
    p.password = password.toStdString();
    p.passwordType = type;
    QCOMPARE(QByteArray::fromStdString(LoginRequest(p).contentXml()), content);
}

void TestCstaLoginMessages::capabilities()
{
    LoginRequestParams p;
    p.loginCapabilities = 1 | 256 | 4096 | 512;
    p.mediaCapabilities = 1 | 2 | 4;
    LoginRequest r(p);
    QCOMPARE(r.loginCapabilitiesStr(), std::string("Audio|SchedConf|ConfGroup|HttpFileTransfer"));
    QCOMPARE(r.mediaCapabilitiesStr(), std::string("Voicemail|Fax|CallRec"));
}

void TestCstaLoginMessages::answer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("otcLength");
    QTest::addColumn<QByteArray>("ext");
    QTest::newRow("logged in")
        << QByteArray("<loginResponce Code=\"0\" apiversion=\"20\" ext=\"201\" ctiToken=\"c\">OK</loginResponce>")
        << true << false << 0 << 6 << QByteArray("201");
    QTest::newRow("logged in, no text")
        << QByteArray("<loginResponce Code=\"0\" ext=\"202\"/>") << true << false << 0 << 6 << QByteArray("202");
    QTest::newRow("one-time code") << QByteArray("<loginFailed Code=\"50\" otcLength=\"8\" authSessionToken=\"t\">"
                                                 "OTC</loginFailed>")
                                   << true << false << 50 << 8 << QByteArray();
    QTest::newRow("trusted device, no otc length") << QByteArray("<loginFailed Code=\"51\">TD</loginFailed>") << true
                                                   << false << 51 << 6 << QByteArray();
    QTest::newRow("refused") << QByteArray("<loginFailed Code=\"2\" ext=\"x\">Invalid user</loginFailed>") << true
                             << true << 2 << 6 << QByteArray();
    // Judged by the root element, not by its text.
    QTest::newRow("refused without text") << QByteArray("<loginFailed Code=\"2\"/>") << true << true << 2 << 6
                                          << QByteArray();
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false
                                  << false << 0 << 6 << QByteArray();
    QTest::newRow("other root") << QByteArray("<somethingElse Code=\"0\">OK</somethingElse>") << false << false << 0
                                << 6 << QByteArray();
    QTest::newRow("not xml") << QByteArray("HTTP/1.1 400") << false << false << 0 << 6 << QByteArray();
}

void TestCstaLoginMessages::answer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, parsed);
    QFETCH(bool, error);
    QFETCH(int, code);
    QFETCH(int, otcLength);
    QFETCH(QByteArray, ext);
    LoginRequest request(baseParams());
    QCOMPARE(request.parse(answer.toStdString()), parsed);
    const LoginResponse* r = request.loginResponse();
    QCOMPARE(r->isError, error);
    QCOMPARE(r->params.code, code);
    QCOMPARE(r->params.otcLength, otcLength);
    QCOMPARE(QByteArray::fromStdString(r->params.ext), ext);
    if (code == 51)
        QCOMPARE(r->params.mfaMode, MFAModeTrustedDevice);
    if (code == 2) {
        QCOMPARE(r->errorText, r->params.text);
    }
}

void TestCstaLoginMessages::fileSizeByVersion()
{
    LoginRequest older(baseParams());
    QVERIFY(older.parse("<loginResponce Code=\"0\" apiversion=\"18\" maxMsgFileSizeMb=\"5\" maxFTFileSizeMb=\"9\">x"
                        "</loginResponce>"));
    QCOMPARE(older.loginResponse()->params.maxFileSizeMb, 5);
    LoginRequest newer(baseParams());
    QVERIFY(newer.parse("<loginResponce Code=\"0\" apiversion=\"19\" maxMsgFileSizeMb=\"5\" maxFTFileSizeMb=\"9\">x"
                        "</loginResponce>"));
    QCOMPARE(newer.loginResponse()->params.maxFileSizeMb, 9);
    QCOMPARE(newer.loginResponse()->params.kivPort, 0); // an absent number overwrites the default
    LoginRequest copy(newer);
    QCOMPARE(copy.loginResponse()->params.maxFileSizeMb, 9);
    QVERIFY(copy.loginResponse() != newer.loginResponse());
}

void TestCstaLoginMessages::samlDemand()
{
    LoginRequest with(baseParams());
    QVERIFY(with.parse("<loginFailed Code=\"56\" authMethod=\"password,ssoSAML\" samlSSOUrl=\"https://idp\" "
                       "authSessionTokenLifetimeSec=\"300\">SSO</loginFailed>"));
    QVERIFY(with.loginResponse()->params.ssoSaml);
    QCOMPARE(with.loginResponse()->params.ssoSaml->authSessionTokenLifetimeSec, 300);
    QVERIFY(with.loginResponse()->isError);
    LoginRequest without(baseParams());
    QVERIFY(without.parse("<loginFailed Code=\"56\" authMethod=\"password\">SSO</loginFailed>"));
    QVERIFY(!without.loginResponse()->params.ssoSaml);
}

void TestCstaLoginMessages::events()
{
    LoginMFAEvent mfa;
    QVERIFY(mfa.parse("<loginMFAEvent Code=\"0\" ext=\"201\">done</loginMFAEvent>"));
    QVERIFY(mfa.params.mfaCompleted);
    QCOMPARE(mfa.params.text, std::string("done"));
    QCOMPARE(mfa.params.ext, std::string("201"));
    LoginSAMLSSOEvent sso;
    QVERIFY(sso.parse("<loginSAMLSSOEvent Code=\"0\"/>"));
    QVERIFY(!sso.params.mfaCompleted);
    LoginMFAEvent broken;
    QVERIFY(!broken.parse("not xml"));
}

void TestCstaLoginMessages::deviceRequests()
{
    QCOMPARE(AssignDeviceRequest(CstaDeviceTypeDevice, "201", DeviceCallControlClient).toXml(),
             kPlain + "<AssignDevice  mode=\"client\"><deviceID  type=\"device\">201</deviceID></AssignDevice>");
    QCOMPARE(AssignDeviceRequest(CstaDeviceType(7), "a&<b", CstaDeviceCallControlMode(9)).toXml(),
             kPlain + "<AssignDevice><deviceID>a&amp;&lt;b</deviceID></AssignDevice>");
    QCOMPARE(AssignDeviceRequest(CstaDeviceType(7), "", CstaDeviceCallControlMode(9)).toXml(),
             kPlain + "<AssignDevice><deviceID/></AssignDevice>");
    QCOMPARE(AssignDeviceByCallRequest().toXml(), kPlain + "<AssignDeviceByCall/>");
    QCOMPARE(CancelAssignDeviceByCallRequest("*55").toXml(),
             kPlain + "<CancelAssignDeviceByCall><number>*55</number></CancelAssignDeviceByCall>");
    QVERIFY(AssignDeviceRequest().parse("<AssignDeviceResponse/>"));
    QVERIFY(!AssignDeviceRequest().parse("<CSTAErrorCode/>"));
}

void TestCstaLoginMessages::byCallAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<bool>("success");
    QTest::newRow("complete") << QByteArray("<AssignDeviceByCallResponse><number>*77</number><timeout>60</timeout>"
                                            "<success>true</success></AssignDeviceByCallResponse>")
                              << true << 60 << true;
    QTest::newRow("bad timeout") << QByteArray("<AssignDeviceByCallResponse><timeout>abc</timeout>"
                                               "</AssignDeviceByCallResponse>")
                                 << true << 0 << false;
    QTest::newRow("timeout beyond 32 bits") << QByteArray("<AssignDeviceByCallResponse><timeout>99999999999</timeout>"
                                                          "</AssignDeviceByCallResponse>")
                                            << true << 0 << false;
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>no</operation></CSTAErrorCode>") << false
                                  << 0 << false;
}

void TestCstaLoginMessages::byCallAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, parsed);
    QFETCH(int, timeout);
    QFETCH(bool, success);
    AssignDeviceByCallRequest request;
    QCOMPARE(request.parse(answer.toStdString()), parsed);
    QCOMPARE(request.byCallResponse()->timeout, timeout);
    QCOMPARE(request.byCallResponse()->success, success);
}

void TestCstaLoginMessages::deviceEvents()
{
    AssignDeviceEvent none;
    QVERIFY(none.parse("<AssignDeviceInfo/>"));
    QVERIFY(none.params.deviceId.empty());
    AssignDeviceEvent address;
    QVERIFY(address.parse("<AssignDeviceInfo><x><deviceID type=\"address\">sip:a</deviceID></x></AssignDeviceInfo>"));
    QCOMPARE(address.params.deviceId, std::string("sip:a"));
    QCOMPARE(address.params.type, CstaDeviceTypeAddress);
    AssignDeviceEvent capital;
    QVERIFY(capital.parse("<AssignDeviceInfo><deviceID type=\"Address\">1</deviceID></AssignDeviceInfo>"));
    QCOMPARE(capital.params.type, CstaDeviceTypeDevice);

    AssignDeviceByCallEvent byCall;
    QVERIFY(byCall.parse("<AssignDeviceByCallEvent><deviceID>9</deviceID><success>TRUE</success>"
                         "</AssignDeviceByCallEvent>"));
    QCOMPARE(byCall.params.deviceId, std::string("9"));
    QVERIFY(!byCall.params.success);

    const char* states[][2] = {{"no", "0"}, {"No", "1"}, {"false", "1"}, {"", "1"}};
    for (const auto& s : states) {
        DeviceStateChangedEvent e;
        QVERIFY(e.parse(std::string("<DeviceStateChangedEvent id=\"5\" active=\"") + s[0] + "\"/>"));
        QCOMPARE(e.params.active, s[1][0] == '1');
        QCOMPARE(e.params.deviceId, std::string("5"));
    }
    DeviceStateChangedEvent missing;
    QVERIFY(missing.parse("<DeviceStateChangedEvent id=\"5\"/>"));
    QVERIFY(missing.params.active);
}

void TestCstaLoginMessages::emergencyEvent()
{
    EmergencyCallEvent failed;
    QVERIFY(failed.parse("<EmergencyCallEvent><locationName>HQ</locationName><deviceID>201</deviceID>"
                         "<startTime>2024-01-01 10:00</startTime><success>false</success><failureCause>busy"
                         "</failureCause><users><user><name>A</name><ext>1</ext></user><user><x/></user>"
                         "<user><ext>3</ext></user></users></EmergencyCallEvent>"));
    QVERIFY(!failed.params.success);
    QCOMPARE(failed.params.failureCause, std::string("busy"));
    QCOMPARE(int(failed.params.users.size()), 2);
    QCOMPARE(failed.params.users[1].ext, std::string("3"));
    EmergencyCallEvent noSuccess;
    QVERIFY(noSuccess.parse("<EmergencyCallEvent><failureCause>x</failureCause></EmergencyCallEvent>"));
    QVERIFY(noSuccess.params.success);
    QVERIFY(noSuccess.params.failureCause.empty());
    // A text that is not XML is not reported as an emergency call.
    EmergencyCallEvent broken;
    QVERIFY(!broken.parse("garbage"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaLoginMessages)
#include "tst_cstaloginmessages.moc"
