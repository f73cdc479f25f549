// The first login of a start: the login input built from the command line
// and the login profile's options, and the login front end's decision to
// log in at once, to log in silently with the last login, or to ask for
// what is missing.

#include "app/arguments/apparguments.h"
#include "login/loginconfiguration.h"
#include "login/loginmanager.h"
#include "app/startup.h"

#include "app/base/profile/profiledetails.h"
#include "app/base/settings/settingskeys.h"
#include "connection/login/kivabstractloginmanager.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The PBX login as the front end sees it: records the details it is asked
// to log in with and reports what the test tells it.
class RecordingKivLogin : public KivAbstractLoginManager
{
public:
    const LoginDetails &loginDetails() const override { return m_details; }
    std::optional<LoginResult> loginResult() const override { return std::nullopt; }
    bool isLoggedIn() const override { return false; }
    bool login(const LoginDetails &details) override
    {
        asked.append(details);
        m_details = details;
        return accept;
    }
    void logout(std::optional<LogoutReason>) override {}
    void abort(std::optional<LogoutReason>) override {}
    CSTACallbacksConnector *callbacksConnector() const override { return nullptr; }
    KivConnectionListener *connectionListener() const override { return nullptr; }
    KivConnectionLostListener *connectionLostListener() const override { return nullptr; }

    QList<LoginDetails> asked;
    bool accept = true;

private:
    LoginDetails m_details;
};

void setProfileValue(const QString &name, const QString &host, const QString &key, const QVariant &value)
{
    Settings profile(ProfileDetails(name, host).getKey());
    profile.setValue(key, value);
}

LoginResult success()
{
    return LoginResult(LoginOutcome(LoginInfo()));
}

} // namespace

class TestStartupLogin : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loginInput_data();
    void loginInput();
    void optionalInputsOnlyWhenGiven();
    void startDecision_data();
    void startDecision();
    void refusedLoginAsksAgain();
    void successfulLoginIsRememberedAsTheLast();
};

void TestStartupLogin::init()
{
    AppArguments::instance() = AppArguments();
    Settings application(Settings::ApplicationScope);
    for (const QString &key : {LoginConfigurationKeys::UserName, LoginConfigurationKeys::Host})
        application.remove(key);
    for (const QString &host : {QStringLiteral("pbx"), QStringLiteral("pbx:8070")}) {
        Settings profile(ProfileDetails(QStringLiteral("alice"), host).getKey());
        profile.remove(QStringLiteral("Login"));
    }
}

void TestStartupLogin::loginInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("saveEnabled");   // profile of alice at the server
    QTest::addColumn<bool>("trustedEnabled"); // profile, with the id "device-7"
    QTest::addColumn<bool>("hasDetails");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expectedPassword");
    QTest::addColumn<bool>("savePasswordOption");
    QTest::addColumn<QString>("trustedDeviceId");

    QTest::newRow("nothing") << "" << "" << "" << true << true << false << "" << "" << false << "";
    QTest::newRow("name without server") << "alice" << "" << "" << true << true << true << "" << "" << false << "";
    QTest::newRow("server text with a port stays the host")
        << "alice" << "secret" << "pbx:8070" << false << false << true << "pbx:8070" << "secret" << false << "";
    QTest::newRow("command-line password wins over the saved one")
        << "alice" << "secret" << "pbx" << true << true << true << "pbx" << "secret" << false << "device-7";
    QTest::newRow("no password, saving on")
        << "alice" << "" << "pbx" << true << false << true << "pbx" << "" << true << "";
    QTest::newRow("no password, saving off")
        << "alice" << "" << "pbx" << false << false << true << "pbx" << "" << false << "";
}

void TestStartupLogin::loginInput()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, server);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, trustedEnabled);
    QFETCH(bool, hasDetails);
    QFETCH(QString, host);
    QFETCH(QString, expectedPassword);
    QFETCH(bool, savePasswordOption);
    QFETCH(QString, trustedDeviceId);

    if (!server.isEmpty()) {
        setProfileValue(QStringLiteral("alice"), server, LoginConfigurationKeys::SavePassword, saveEnabled);
        setProfileValue(QStringLiteral("alice"), server, LoginConfigurationKeys::TrustedDeviceEnabled,
                        trustedEnabled);
        setProfileValue(QStringLiteral("alice"), server, LoginConfigurationKeys::TrustedDeviceID,
                        QStringLiteral("device-7"));
    }
    AppArguments arguments;
    arguments.userName = name;
    arguments.password = password;
    arguments.server = server;

    const LoginInputDetails input = Startup::loginInput(arguments);
    QCOMPARE(bool(input.details), hasDetails);
    if (!hasDetails)
        return;
    const LoginDetails &details = *input.details;
    QCOMPARE(details.loginName, name);
    QCOMPARE(details.url.host, host);
    QCOMPARE(details.url.port, DefaultKivPort);
    QCOMPARE(details.password, expectedPassword);
    QCOMPARE(details.loginMode, LoginMode::Password);
    QCOMPARE(details.options.testFlag(LoginOption::SavePassword), savePasswordOption);
    QCOMPARE(details.trustedDeviceId, trustedDeviceId);
}

void TestStartupLogin::optionalInputsOnlyWhenGiven()
{
    AppArguments arguments;
    QVERIFY(!Startup::loginInput(arguments).activeRole);
    QVERIFY(!Startup::loginInput(arguments).agentRoles);
    QVERIFY(!Startup::loginInput(arguments).location);
    arguments.activeRole = QStringLiteral("Support Line");
    arguments.roles = QStringList {QStringLiteral("a"), QString()};
    arguments.location = QStringLiteral("Berlin");
    const LoginInputDetails input = Startup::loginInput(arguments);
    QCOMPARE(input.activeRole.value_or(QString()), QStringLiteral("Support Line"));
    QCOMPARE(input.agentRoles.value_or(QStringList()), (QStringList {QStringLiteral("a"), QString()}));
    QCOMPARE(input.location.value_or(QString()), QStringLiteral("Berlin"));
}

void TestStartupLogin::startDecision_data()
{
    QTest::addColumn<bool>("withDetails"); // else the last login: alice at pbx
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("profileMode");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("logsIn");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("complete details") << true << "secret" << "" << false << true << QStringList();
    QTest::newRow("details without password") << true << "" << "" << false << false << QStringList {"password"};
    QTest::newRow("last login, no password needed, silent")
        << false << "" << "LDAP" << true << true << QStringList();
    QTest::newRow("last login, no password needed, not silent")
        << false << "" << "LDAP" << false << false << QStringList();
    QTest::newRow("last login, password mode, nothing saved, silent")
        << false << "" << "Password" << true << false << QStringList {"password"};
}

void TestStartupLogin::startDecision()
{
    QFETCH(bool, withDetails);
    QFETCH(QString, password);
    QFETCH(QString, profileMode);
    QFETCH(bool, silent);
    QFETCH(bool, logsIn);
    QFETCH(QStringList, missing);

    LoginConfiguration last;
    last.setUserName(QStringLiteral("alice"));
    last.setHost(QStringLiteral("pbx"));
    if (!profileMode.isEmpty())
        setProfileValue(QStringLiteral("alice"), QStringLiteral("pbx"), LoginConfigurationKeys::Mode, profileMode);
    setProfileValue(QStringLiteral("alice"), QStringLiteral("pbx"), cSilentLogin, silent);

    RecordingKivLogin kiv;
    LoginManager manager;
    manager.setLoginManager(&kiv);
    QSignalSpy asked(&manager, &LoginManager::loginDetailsRequired);

    LoginInputDetails input;
    if (withDetails) {
        LoginDetails details;
        details.loginName = QStringLiteral("alice");
        details.password = password;
        details.url = StrongShortUrl(QStringLiteral("pbx"), DefaultKivPort);
        input.details = details;
    }
    manager.login(input);

    QCOMPARE(kiv.asked.size(), logsIn ? 1 : 0);
    QCOMPARE(asked.size(), logsIn ? 0 : 1);
    if (logsIn) {
        QCOMPARE(kiv.asked.first().loginName, QStringLiteral("alice"));
        QCOMPARE(kiv.asked.first().url.host, QStringLiteral("pbx"));
    } else {
        QCOMPARE(asked.first().at(1).toStringList(), missing);
    }
}

void TestStartupLogin::refusedLoginAsksAgain()
{
    RecordingKivLogin kiv;
    kiv.accept = false;
    LoginManager manager;
    manager.setLoginManager(&kiv);
    QSignalSpy asked(&manager, &LoginManager::loginDetailsRequired);
    LoginDetails details;
    details.loginName = QStringLiteral("alice");
    details.password = QStringLiteral("secret");
    details.url = StrongShortUrl(QStringLiteral("pbx"), DefaultKivPort);
    manager.login(details, true);
    QCOMPARE(kiv.asked.size(), 1);
    QCOMPARE(asked.size(), 1);
}

void TestStartupLogin::successfulLoginIsRememberedAsTheLast()
{
    RecordingKivLogin kiv;
    LoginManager manager;
    manager.setLoginManager(&kiv);
    QSignalSpy loggedIn(&manager, &LoginManager::loggedIn);
    LoginDetails details;
    details.loginName = QStringLiteral("alice");
    details.password = QStringLiteral("secret");
    details.url = StrongShortUrl(QStringLiteral("pbx:8070"), DefaultKivPort);
    manager.login(details, true);

    emit kiv.loggedIn(LoginResult::error(LoginErrorType::InvalidCredentials, QStringLiteral("no")));
    QCOMPARE(loggedIn.size(), 0);
    QCOMPARE(LoginConfiguration().userName(), QString());

    emit kiv.loggedIn(success());
    QCOMPARE(loggedIn.size(), 1);
    QVERIFY(manager.isLoggedIn());
    QCOMPARE(LoginConfiguration().userName(), QStringLiteral("alice"));
    QCOMPARE(LoginConfiguration().host(), QStringLiteral("pbx:8070"));

    QSignalSpy loggedOut(&manager, &LoginManager::loggedOut);
    emit kiv.loggedOut(LogoutReason::Normal);
    QCOMPARE(loggedOut.size(), 1);
    QVERIFY(!manager.isLoggedIn());
}

VESTO_TEST_MAIN(TestStartupLogin)
#include "tst_startuplogin.moc"
