// Protocol login structures to login values and back: result codes, errors
// with what their further step needs, the PBX's basic information, logout
// causes, and the login request the client sends.

#include "connection/login/kivlogincstaconversion.h"
#include "connection/login/kivlogincstahandler.h"

#include "support/testmain.h"

#include <QtTest>

using namespace KivLoginCSTAConversion;

class TestLoginCstaConversion : public QObject
{
    Q_OBJECT

private slots:
    void basicInfo_data();
    void basicInfo();
    void errors();
    void completedLogin();
    void logoutCauses_data();
    void logoutCauses();
    void requestParameters_data();
    void requestParameters();
};

void TestLoginCstaConversion::basicInfo_data()
{
    QTest::addColumn<int>("apiVersion");
    QTest::addColumn<int>("residency");
    QTest::addColumn<int>("capabilities");
    QTest::addColumn<bool>("canMonitor");
    QTest::addColumn<int>("trustedDevice");
    QTest::addColumn<int>("authMethods");
    QTest::addColumn<QList<int>>("features");
    QTest::addColumn<QList<int>>("modes");
    const QList<int> passwordAndLdap {int(LoginMode::Password), int(LoginMode::LDAP)};
    QTest::newRow("no version") << 0 << 0 << 0 << false << 0 << 0 << QList<int> {0} << passwordAndLdap;
    QTest::newRow("negative version, monitor") << -3 << 0 << 0 << true << 0 << 0 << QList<int> {0, 6}
                                               << passwordAndLdap;
    QTest::newRow("25 foreign, sms mms, trusted on")
        << 25 << int(ResidencyForeign) << int(KivCapSms | KivCapMms) << false << int(TrustedDeviceOn) << 0
        << QList<int> {1, 2, 6, 38} << QList<int> {};
    QTest::newRow("20 foreign keeps feature 0") << 20 << int(ResidencyForeign) << 0 << false << 0 << 0
                                                << QList<int> {0, 6} << passwordAndLdap;
    QTest::newRow("23 offers sso only") << 23 << 0 << 0 << false << int(TrustedDeviceOff) << int(LoginModeSsoSaml)
                                        << QList<int> {0, 6} << QList<int> {int(LoginMode::SSOSAML)};
    QTest::newRow("22 ignores the offered modes") << 22 << 0 << 0 << false << 0 << int(LoginModeSsoSaml)
                                                  << QList<int> {0, 6} << passwordAndLdap;
}

void TestLoginCstaConversion::basicInfo()
{
    QFETCH(int, apiVersion);
    QFETCH(int, residency);
    QFETCH(int, capabilities);
    QFETCH(bool, canMonitor);
    QFETCH(int, trustedDevice);
    QFETCH(int, authMethods);
    QFETCH(QList<int>, features);
    QFETCH(QList<int>, modes);
    LoginParams params;
    params.apiVersion = apiVersion;
    params.residency = CSTAResidency(residency);
    params.kivCapabilities = std::uint32_t(capabilities);
    params.canMonitor = canMonitor;
    params.trustedDeviceMode = TrustedDeviceMode(trustedDevice);
    params.authMethods = std::uint32_t(authMethods);
    params.sn = "SN-1";
    const LoginResultBasicInfo info = fromCSTAResultBasicInfo(params);
    QCOMPARE(int(info.apiInfo.version), std::max(apiVersion, 0));
    QList<int> gotFeatures;
    for (ApiFeature feature : info.apiInfo.features)
        gotFeatures.append(int(feature));
    std::sort(gotFeatures.begin(), gotFeatures.end());
    QCOMPARE(gotFeatures, features);
    QList<int> gotModes;
    for (LoginMode mode : info.loginModes)
        gotModes.append(int(mode));
    std::sort(gotModes.begin(), gotModes.end());
    QCOMPARE(gotModes, modes);
    QCOMPARE(info.serialNumber, QString("SN-1"));
}

void TestLoginCstaConversion::errors()
{
    LoginParams params;
    params.wwwUuid = "tok";
    params.text = "PBX says no";

    params.code = 3;
    LoginComplexError error = fromCSTAError(params);
    QCOMPARE(error.code, LoginErrorType::Failed);
    QCOMPARE(error.message, QString("Login to Kiv failed PBX says no"));
    QVERIFY(!error.partialInfo);
    params.text.clear();
    QCOMPARE(fromCSTAError(params).message, QString("Login to Kiv failed ")); // ends with the blank

    params.code = LoginSsoRequired; // without single sign-on parameters
    error = fromCSTAError(params);
    QCOMPARE(error.code, LoginErrorType::SSOAuthenticationRequired);
    QVERIFY(error.partialInfo && !error.partialInfo->ssoInfo && !error.partialInfo->mfaParams);
    QCOMPARE(error.partialInfo->token, QString("tok"));
    params.ssoSaml = SSOSAMLParams {"auth", 300, "https://idp.example"};
    error = fromCSTAError(params);
    QCOMPARE(error.partialInfo->ssoInfo->samlSSOUrl, QString("https://idp.example"));
    QCOMPARE(error.partialInfo->ssoInfo->authSessionTokenLifetimeSec, 300);

    params.code = LoginPasswordExpired;
    params.softPhonePwd = "sp";
    error = fromCSTAError(params);
    QCOMPARE(error.partialInfo->softPhoneRegistration->password, QString("sp"));
    QCOMPARE(LoginResult(error).token(), QString("tok"));

    params.code = LoginAlreadyLoggedIn;
    QCOMPARE(LoginResult(fromCSTAError(params)).token(), QString("tok"));
    params.code = LoginInvalidCredentials;
    error = fromCSTAError(params);
    QVERIFY(!error.partialInfo);
    QVERIFY(LoginResult(error).token().isEmpty());
    QCOMPARE(error.toString(), QString("InvalidCredentials, Invalid username or password"));
}

void TestLoginCstaConversion::completedLogin()
{
    LoginParams params;
    params.mfaCompleted = true;
    params.residency = ResidencyFailover;
    params.wwwUuid = "tok";
    params.ext = "201";
    params.username = "Ålice";
    params.pairedNode = "10.0.0.2";
    params.switchoverDelay = 30;
    const LoginResult result = fromCSTAType(params);
    QVERIFY(result.isLoggedIn());
    QCOMPARE(result.info().authentication, LoginAuthentication::MFA);
    QCOMPARE(result.info().residency, LoginResidency::Failover);
    QCOMPARE(result.info().userName, QString("Ålice"));
    QCOMPARE(result.info().pairedNode.url, QString("10.0.0.2"));
    QCOMPARE(result.info().pairedNode.timeout, qint64(30));
    QCOMPARE(result.token(), QString("tok"));
}

void TestLoginCstaConversion::logoutCauses_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("reason");
    QTest::newRow("normal") << "normal" << int(LogoutReason::Normal);
    QTest::newRow("disconnect") << "disconnect" << int(LogoutReason::Disconnect);
    QTest::newRow("forced") << "forced" << int(LogoutReason::Forced);
    QTest::newRow("out of buff is not forced") << "out of buff" << int(LogoutReason::Other);
    QTest::newRow("unknown") << "elsewhere" << int(LogoutReason::Other);
}

void TestLoginCstaConversion::logoutCauses()
{
    QFETCH(QString, cause);
    QFETCH(int, reason);
    QCOMPARE(int(fromCSTAType(str2LogoutCause(cause.toStdString()))), reason);
}

void TestLoginCstaConversion::requestParameters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("options");
    QTest::newRow("regular with password") << int(LoginType::Regular) << "p" << 0;
    QTest::newRow("regular, token asked for") << int(LoginType::Regular) << "p" << int(LoginOption::WebToken);
    QTest::newRow("empty password") << int(LoginType::Regular) << "" << 0;
    QTest::newRow("paired ignores the token bit") << int(LoginType::Paired) << "p" << int(LoginOption::WebToken);
    QTest::newRow("forced re-login")
        << int(LoginType::Regular) << "p" << int(LoginOption::Forced | LoginOption::WebToken);
}

void TestLoginCstaConversion::requestParameters()
{
    QFETCH(int, type);
    QFETCH(QString, password);
    QFETCH(int, options);
    LoginDetails details;
    details.loginName = "alice";
    details.password = password;
    details.options = LoginOptions(options);
    details.passwordType = LoginPasswordType::Base64;
    details.loginMode = LoginMode::LDAP;
    details.url = StrongShortUrl("127.0.0.1", 7778);
    // No token holder exists here: no token is written (which logins carry
    // the token is tested with a holder, in tst_webtoken).
    const LoginRequestParams params = KivLoginCSTAHandler::requestParams(LoginType(type), details);
    QVERIFY(params.webToken.empty());
    QCOMPARE(params.userName, std::string("alice"));
    QCOMPARE(params.password, password.toStdString());
    QCOMPARE(params.passwordType, 2);
    QCOMPARE(params.authMode, std::uint32_t(LoginModeLdap));
    QCOMPARE(params.loginType, type == int(LoginType::Paired) ? LoginTypePaired : LoginTypeOrdinal);
    QCOMPARE(params.forced, bool(options & int(LoginOption::Forced)));
    QCOMPARE(params.loginCapabilities, std::uint32_t(0xFFEF));
    QCOMPARE(params.mediaCapabilities, std::uint32_t(7));
    QCOMPARE(params.apiVersion, 25);
    QCOMPARE(params.clientFamilyType, ClientFamilyVesto);
    QCOMPARE(params.clientName, ClientNameDovra);
    QVERIFY(params.os.osType != "osx");
}

VESTO_TEST_GUILESS_MAIN(TestLoginCstaConversion)
#include "tst_logincstaconversion.moc"
