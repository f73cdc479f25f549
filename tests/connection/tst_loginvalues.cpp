// The login vocabulary: printed and stored texts, error texts and the
// values that travel in queued signals.

#include "connection/login/loginresult.h"
#include "connection/login/logintypes.h"

#include "support/testmain.h"

#include <QtTest>

class TestLoginValues : public QObject
{
    Q_OBJECT

private slots:
    void printedTexts_data();
    void printedTexts();
    void loginModeTexts_data();
    void loginModeTexts();
    void errorTexts_data();
    void errorTexts();
    void defaultDetails();
    void resultToken();
    void typesTravelInVariants();
};

void TestLoginValues::printedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("regular") << toString(LoginType::Regular) << "Regular";
    QTest::newRow("paired") << toString(LoginType::Paired) << "Paired";
    QTest::newRow("type out of range") << toString(LoginType(2)) << "";
    QTest::newRow("unconnected") << toString(LoginStatus::Unconnected) << "Unconnected";
    QTest::newRow("logging in") << toString(LoginStatus::LoggingIn) << "LoggingIn";
    QTest::newRow("disconnecting") << toString(LoginStatus::Disconnecting) << "Disconnecting";
    QTest::newRow("status 7") << toString(LoginStatus(7)) << "";
    QTest::newRow("status -1") << toString(LoginStatus(-1)) << "";
    QTest::newRow("mfa") << toString(LoginAuthentication::MFA) << "MFA";
    QTest::newRow("failover residency") << toString(LoginResidency::Failover) << "Failover";
    QTest::newRow("connection lost") << toString(LogoutReason::ConnectionLost) << "ConnectionLost";
    QTest::newRow("other") << toString(LogoutReason::Other) << "Other";
    QTest::newRow("reason 6") << toString(LogoutReason(6)) << "";
}

void TestLoginValues::printedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestLoginValues::loginModeTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("password") << "Password" << int(LoginMode::Password);
    QTest::newRow("ldap") << "LDAP" << int(LoginMode::LDAP);
    QTest::newRow("sso") << "SSOSAML" << int(LoginMode::SSOSAML);
    QTest::newRow("lower case reads as password") << "ldap" << int(LoginMode::Password);
    QTest::newRow("empty") << "" << int(LoginMode::Password);
}

void TestLoginValues::loginModeTexts()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    QCOMPARE(int(StringConverter<LoginMode>::fromString(stored)), mode);
    if (StringConverter<LoginMode>::fromString(stored) != LoginMode::Password || stored == "Password")
        QCOMPARE(StringConverter<LoginMode>::toString(LoginMode(mode)), stored);
}

void TestLoginValues::errorTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("printed"); // of an error with its description as text
    QTest::newRow("none") << 0 << "" << "" << "";
    QTest::newRow("failed") << 1 << "" << "Login to Kiv failed" << "Login to Kiv failed";
    QTest::newRow("no connection") << 2 << "NoConnection" << "" << "NoConnection";
    QTest::newRow("invalid credentials")
        << 4 << "InvalidCredentials" << "Invalid username or password"
        << "InvalidCredentials, Invalid username or password";
    QTest::newRow("sso forbidden") << 8 << "" << "Single sign-on forbidden" << "Single sign-on forbidden";
    QTest::newRow("trusted device") << 10 << "TrustedDeviceAuthenticationRequired"
                                    << "Trusted device authentication required"
                                    << "TrustedDeviceAuthenticationRequired, Trusted device authentication required";
    QTest::newRow("unsupported version")
        << 12 << ""
        << "Current version of Vesto is not supported by Kiv. Please contact your System Administrator for update"
        << "Current version of Vesto is not supported by Kiv. Please contact your System Administrator for update";
    QTest::newRow("out of range") << 13 << "" << "" << "";
}

void TestLoginValues::errorTexts()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, printed);
    const LoginErrorType errorType = LoginErrorType(type);
    QCOMPARE(ToStringConverter<LoginErrorType>()(errorType), name);
    QCOMPARE(getLoginErrorDescription(errorType), description);
    QCOMPARE(LoginComplexError(errorType, PartiallyLoginInfo()).toString(), printed);
}

void TestLoginValues::defaultDetails()
{
    const LoginDetails details;
    QCOMPARE(details.url.port, quint16(7778));
    QVERIFY(details.url.host.isEmpty());
    QCOMPARE(details.loginMode, LoginMode::Password);
    QCOMPARE(details.options, LoginOptions());
    QCOMPARE(details.passwordType, LoginPasswordType::Plain);
    QVERIFY(details.loginName.isEmpty() && details.password.isEmpty() && details.trustedDeviceId.isEmpty());
}

void TestLoginValues::resultToken()
{
    LoginInfo info;
    info.token = "complete";
    QCOMPARE(LoginResult(info).token(), QString("complete"));

    PartiallyLoginInfo partial;
    partial.token = "partial";
    QCOMPARE(LoginResult(LoginComplexError(LoginErrorType::AlreadyLoggedIn, partial)).token(), QString("partial"));
    QVERIFY(LoginResult::error(LoginErrorType::InvalidCredentials, "x").token().isEmpty());
    QCOMPARE(LoginResult::error(LoginErrorType::NoConnection).errorString(), QString("NoConnection"));
    QCOMPARE(LoginResult(info).errorType(), LoginErrorType::None);
}

void TestLoginValues::typesTravelInVariants()
{
    registerLoginTypes();
    registerLoginTypes(); // a second call keeps the ids
    for (const char *name : {"LoginType", "LoginMode", "LoginOptions", "LoginDetails", "LoginMFAResult",
                             "LoginMFAInfo", "LoginOTCInfo", "LoginResult", "LogoutReason", "LoginWaitInfo"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

    LoginDetails details;
    details.loginName = "alice";
    details.options = LoginOption::Forced | LoginOption::WebToken;
    const QVariant variant = QVariant::fromValue(details);
    QCOMPARE(variant.value<LoginDetails>(), details);
    QVERIFY(variant.value<LoginDetails>().options.testFlag(LoginOption::WebToken));
}

VESTO_TEST_GUILESS_MAIN(TestLoginValues)
#include "tst_loginvalues.moc"
