// The login front end against a recording PBX login: what it starts, which
// page and window it asks for, what it reports, and when the main window
// opens.

#include "loginfixture.h"

#include "app/base/api/apiinfohandler.h"
#include "data/hub/datamanager.h"
#include "login/loginconfiguration.h"
#include "login/loginmanager.h"
#include "login/logintools.h"
#include "session/cstasession.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace LoginTest;

Q_DECLARE_METATYPE(QSet<LoginMode>)

class TestLoginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingPartsAreNamed_data();
    void missingPartsAreNamed();
    void loginFromTheLoginWindowWaits();
    void refusedStartShowsTheLoginPage();
    void loginErrorsEndAtTheLoginPage_data();
    void loginErrorsEndAtTheLoginPage();
    void alreadyLoggedInAsksAndForcesOnYes();
    void mainWindowWaitsForEveryStepAndTheData();
    void secondLoginWhileLoggedInIsIgnored();
    void logoutReturnsToTheLoginPage_data();
    void logoutReturnsToTheLoginPage();
    void lostConnectionWaitsAndKeepsTheSteps();
    void agentRolesAreChosen_data();
    void agentRolesAreChosen();

private:
    // Logs in with alice's details and completes the PBX login.
    void logIn(bool savedPassword = false);

    std::unique_ptr<CstaSession> m_session;
    std::unique_ptr<DataManager> m_hub;
    std::unique_ptr<RecordingKivLogin> m_kiv;
    std::unique_ptr<LoginManager> m_manager;
    std::unique_ptr<QSignalSpy> m_pages;
    std::unique_ptr<QSignalSpy> m_windows;
    std::unique_ptr<QSignalSpy> m_errors;
};

void TestLoginManager::initTestCase()
{
    registerLoginUITypes();
    qRegisterMetaType<CategoryError>();
    m_session.reset(new CstaSession);
    m_hub.reset(new DataManager(m_session.get(), nullptr));
}

void TestLoginManager::init()
{
    // The bridges are process-wide: each test starts from none asked.
    registerBridges();
    LoginUIBridge::instance()->reset();
    WindowBridge::instance()->setWindow(WindowType::None);
    m_kiv.reset(new RecordingKivLogin);
    m_manager.reset(new LoginManager);
    m_manager->setCstaSession(m_session.get());
    m_manager->setLoginManager(m_kiv.get());
    m_manager->setDataManager(m_hub.get());
    m_pages.reset(new QSignalSpy(LoginUIBridge::instance(), &LoginUIBridge::showPageRequested));
    m_windows.reset(new QSignalSpy(WindowBridge::instance(), &WindowBridge::showWindowRequested));
    m_errors.reset(new QSignalSpy(ErrorBridge::instance(), &ErrorBridge::occurred));
}

void TestLoginManager::cleanup()
{
    m_pages.reset();
    m_windows.reset();
    m_errors.reset();
    m_manager.reset();
    m_kiv.reset();
}

void TestLoginManager::logIn(bool savedPassword)
{
    LoginDetails alice = details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("pbx"));
    if (savedPassword)
        alice.options |= LoginOption::SavePassword;
    m_manager->login(alice, false);
    emit m_kiv->loggedIn(success());
    QVERIFY(m_manager->isLoggedIn());
}

void TestLoginManager::missingPartsAreNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("host");
    QTest::addColumn<LoginMode>("mode");
    QTest::addColumn<QString>("message");

    QTest::newRow("all empty, password mode")
        << "" << "" << "" << LoginMode::Password << "Can't login without name, password, host";
    QTest::newRow("all empty, single sign-on") << "" << "" << "" << LoginMode::SSOSAML << "Can't login without name, host";
    QTest::newRow("host only") << "alice" << "secret" << "" << LoginMode::Password << "Can't login without host";
    QTest::newRow("LDAP needs no password") << "alice" << "" << "" << LoginMode::LDAP << "Can't login without host";
}

void TestLoginManager::missingPartsAreNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, host);
    QFETCH(LoginMode, mode);
    QFETCH(QString, message);

    LoginDetails given = details(name, password, host);
    given.loginMode = mode;
    m_manager->login(given, true);

    QVERIFY(m_kiv->asked.isEmpty());
    QCOMPARE(m_errors->size(), 1);
    QCOMPARE(m_errors->first().first().value<CategoryError>().text(), message);
    QCOMPARE(m_windows->last().first().value<WindowType>(), WindowType::Login);
    QCOMPARE(m_pages->last().first().value<LoginPageType>(), LoginPageType::Login);
    QCOMPARE(m_pages->last().at(1).value<LoginDetails>(), given);
}

void TestLoginManager::loginFromTheLoginWindowWaits()
{
    WindowBridge::instance()->setWindow(WindowType::Login);
    m_manager->login(details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("pbx")), true);
    QCOMPARE(m_kiv->asked.size(), 1);
    QCOMPARE(m_pages->size(), 1);
    QCOMPARE(m_pages->first().first().value<LoginPageType>(), LoginPageType::Wait);
    const LoginWaitInfo wait = m_pages->first().at(1).value<LoginWaitInfo>();
    QVERIFY(wait.text.isEmpty());
    QVERIFY(!wait.cancelVisible);
}

void TestLoginManager::refusedStartShowsTheLoginPage()
{
    m_kiv->accept = false;
    const LoginDetails alice = details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("pbx"));
    m_manager->login(alice, true);
    QCOMPARE(m_kiv->asked.size(), 1);
    QCOMPARE(m_windows->last().first().value<WindowType>(), WindowType::Login);
    QCOMPARE(m_pages->last().first().value<LoginPageType>(), LoginPageType::Login);
    QCOMPARE(m_pages->last().at(1).value<LoginDetails>(), alice);
    QVERIFY(!m_manager->isLoggedIn());
}

void TestLoginManager::loginErrorsEndAtTheLoginPage_data()
{
    QTest::addColumn<LoginErrorType>("type");
    QTest::addColumn<QSet<LoginMode>>("allowed");
    QTest::addColumn<LoginMode>("pageMode");
    QTest::addColumn<bool>("reported");

    QTest::newRow("invalid credentials") << LoginErrorType::InvalidCredentials << QSet<LoginMode>()
                                         << LoginMode::Password << false;
    QTest::newRow("no connection") << LoginErrorType::NoConnection << QSet<LoginMode>() << LoginMode::Password
                                   << false;
    QTest::newRow("mode not allowed: the allowed one")
        << LoginErrorType::Disabled << QSet<LoginMode> {LoginMode::LDAP} << LoginMode::LDAP << false;
    // Single sign-on is not available yet: password login in its place.
    QTest::newRow("single sign-on only")
        << LoginErrorType::Disabled << QSet<LoginMode> {LoginMode::SSOSAML} << LoginMode::Password << false;
    QTest::newRow("single sign-on required")
        << LoginErrorType::SSOAuthenticationRequired << QSet<LoginMode>() << LoginMode::Password << true;
    // Steps whose pages are not built end with a message, never a spinner.
    QTest::newRow("one-time code") << LoginErrorType::OneTimeCodeAuthenticationRequired << QSet<LoginMode>()
                                   << LoginMode::Password << true;
    QTest::newRow("password change") << LoginErrorType::ForcedPasswordChange << QSet<LoginMode>()
                                     << LoginMode::Password << true;
}

void TestLoginManager::loginErrorsEndAtTheLoginPage()
{
    QFETCH(LoginErrorType, type);
    QFETCH(QSet<LoginMode>, allowed);
    QFETCH(LoginMode, pageMode);
    QFETCH(bool, reported);

    WindowBridge::instance()->setWindow(WindowType::Login);
    m_manager->login(details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("pbx")), true);
    m_pages->clear();
    m_errors->clear();
    LoginResult result = LoginResult::error(type, QStringLiteral("refused"));
    result.basicInfo.loginModes = allowed;
    emit m_kiv->loggedIn(result);

    QVERIFY(!m_manager->isLoggedIn());
    QCOMPARE(m_pages->size(), 1);
    QCOMPARE(m_pages->first().first().value<LoginPageType>(), LoginPageType::Login);
    const LoginDetails shown = m_pages->first().at(1).value<LoginDetails>();
    QCOMPARE(shown.loginName, QStringLiteral("alice"));
    QCOMPARE(shown.loginMode, pageMode);
    QCOMPARE(m_errors->size(), reported ? 1 : 0);
    if (reported) {
        // No password or code in the message.
        QVERIFY(!m_errors->first().first().value<CategoryError>().text().contains(QStringLiteral("secret")));
    }
    // The failed login is not remembered.
    QCOMPARE(LoginConfiguration().userName(), QString());
}

void TestLoginManager::alreadyLoggedInAsksAndForcesOnYes()
{
    QSignalSpy asked(LoginUIBridge::instance(), &LoginUIBridge::showAlreadyLoggedInDialogRequested);
    m_manager->login(details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("pbx")), true);
    emit m_kiv->loggedIn(LoginResult::error(LoginErrorType::AlreadyLoggedIn));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(m_pages->last().first().value<LoginPageType>(), LoginPageType::Login);

    LoginBridge::instance()->forcedRelogin();
    QCOMPARE(m_kiv->asked.size(), 2);
    const LoginOptions options = m_kiv->asked.last().options;
    QVERIFY(options.testFlag(LoginOption::Forced));
    QVERIFY(options.testFlag(LoginOption::WebToken));

    LoginBridge::instance()->rejectRelogin();
    QCOMPARE(m_kiv->asked.size(), 2);
}

void TestLoginManager::mainWindowWaitsForEveryStepAndTheData()
{
    WindowBridge::instance()->setWindow(WindowType::Login);
    QSignalSpy loggedIn(m_manager.get(), &LoginManager::loggedIn);
    QSignalSpy completed(m_manager.get(), &LoginManager::loginCompleted);
    logIn();
    QCOMPARE(loggedIn.size(), 1);
    QCOMPARE(m_manager->stateFlags(), quint32(LoginManager::LoggedIn));

    // The agent roles arrive (none: nothing to ask); the location step has
    // nothing to choose.
    emit m_session->agentRolesChanged(AgentRoles(), true);
    QTRY_COMPARE(m_manager->stateFlags(), quint32(LoginManager::AllDone));
    QCOMPARE(completed.size(), 0);
    QVERIFY(!m_windows->contains(QVariantList {QVariant::fromValue(WindowType::Main)}));
    QCOMPARE(m_pages->last().first().value<LoginPageType>(), LoginPageType::Wait);

    m_manager->setDataReady(true);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(m_windows->last().first().value<WindowType>(), WindowType::Main);
    // An empty role choice is remembered for the profile.
    QVERIFY(LoginTools::profileSettings(m_manager->currentDetails()).contains(LoginConfigurationKeys::AgentHistory));
    m_manager->setDataReady(false);
    emit m_session->agentRolesChanged(AgentRoles(), false);
}

void TestLoginManager::secondLoginWhileLoggedInIsIgnored()
{
    logIn();
    QTest::ignoreMessage(QtWarningMsg, "LoginManager::login: user(alice, pbx:7778) is already logged in");
    m_manager->login(details(QStringLiteral("bruno"), QStringLiteral("other"), QStringLiteral("pbx")), true);
    QCOMPARE(m_kiv->asked.size(), 1);
    QCOMPARE(m_manager->currentDetails().loginName, QStringLiteral("alice"));
}

void TestLoginManager::logoutReturnsToTheLoginPage_data()
{
    QTest::addColumn<bool>("savedPassword");
    QTest::addColumn<QString>("shownPassword");
    QTest::newRow("password not remembered") << false << "";
    QTest::newRow("password remembered") << true << "secret";
}

void TestLoginManager::logoutReturnsToTheLoginPage()
{
    QFETCH(bool, savedPassword);
    QFETCH(QString, shownPassword);

    ApiInfoHandler::instance()->setFeature(ApiFeature(32), false);
    logIn(savedPassword);
    QSignalSpy loggedOut(m_manager.get(), &LoginManager::loggedOut);
    m_pages->clear();
    m_windows->clear();
    LoginBridge::instance()->logout();

    QCOMPARE(loggedOut.size(), 1);
    QVERIFY(!m_manager->isLoggedIn());
    QCOMPARE(m_windows->last().first().value<WindowType>(), WindowType::Login);
    QCOMPARE(m_pages->last().first().value<LoginPageType>(), LoginPageType::Login);
    const LoginDetails shown = m_pages->last().at(1).value<LoginDetails>();
    QCOMPARE(shown.loginName, QStringLiteral("alice"));
    QCOMPARE(shown.password, shownPassword);
    // The PBX link is ended after the signal handling.
    QCOMPARE(m_kiv->aborts, 0);
    QTRY_COMPARE(m_kiv->aborts, 1);
    // A logout of the PBX afterwards changes nothing more.
    emit m_kiv->loggedOut(LogoutReason::Normal);
    QCOMPARE(loggedOut.size(), 1);
}

void TestLoginManager::lostConnectionWaitsAndKeepsTheSteps()
{
    TestConnectionLostListener lost;
    RecordingKivLogin kiv;
    kiv.lostListener = &lost;
    LoginManager manager;
    manager.setCstaSession(m_session.get());
    manager.setLoginManager(&kiv);
    manager.setDataManager(m_hub.get());
    manager.setDataReady(true);
    manager.login(details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("pbx")), false);
    emit kiv.loggedIn(success());
    emit m_session->agentRolesChanged(AgentRoles(), true);
    QTRY_COMPARE(manager.stateFlags(), quint32(LoginManager::AllDone));

    // On the main window a lost link asks for no page.
    WindowBridge::instance()->setWindow(WindowType::Main);
    m_pages->clear();
    lost.lose();
    QVERIFY(m_pages->isEmpty());
    // On the login window it shows the wait page with Cancel.
    WindowBridge::instance()->setWindow(WindowType::Login);
    lost.lose();
    QCOMPARE(m_pages->size(), 1);
    const LoginWaitInfo wait = m_pages->first().at(1).value<LoginWaitInfo>();
    QCOMPARE(wait.text, QStringLiteral("Connection with system lost"));
    QVERIFY(wait.cancelVisible);

    // Restored: the automatic re-login takes the same choices silently.
    lost.restore();
    QVERIFY(manager.inputDetails().hasFlag(GeneralLoginFlag::SilentAgentLogin));
    QVERIFY(manager.inputDetails().hasFlag(GeneralLoginFlag::SilentLocationSelection));
    QCOMPARE(manager.stateFlags(), quint32(LoginManager::AllDone));

    // Given up while lost: another system can be chosen.
    lost.lost = true;
    QSignalSpy loggedOut(&manager, &LoginManager::loggedOut);
    manager.changeHostOnConnectionLost();
    QCOMPARE(kiv.aborts, 1);
    QCOMPARE(loggedOut.size(), 1);
    QCOMPARE(manager.stateFlags(), 0u);
    QCOMPARE(m_pages->last().first().value<LoginPageType>(), LoginPageType::Login);

    // An invalidated connection ends the logged-in state.
    lost.giveUp();
    QCOMPARE(loggedOut.size(), 2);
    manager.setDataReady(false);
    emit m_session->agentRolesChanged(AgentRoles(), false);
}

void TestLoginManager::agentRolesAreChosen_data()
{
    QTest::addColumn<QStringList>("input"); // "-": no roles in the input
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<QStringList>("chosen");

    const QStringList none {QStringLiteral("-")};
    QTest::newRow("asked, last login's roles and the logged-in one")
        << none << false << QStringList {"r1", "gone"} << false << QStringList {"r1", "r3"};
    QTest::newRow("silent takes them") << none << true << QStringList {"r2"} << true << QStringList {"r2", "r3"};
    QTest::newRow("[all] in the input") << QStringList {"[all]"} << false << QStringList() << true
                                        << QStringList {"r1", "r2", "r3"};
    QTest::newRow("named roles, unknown names skipped")
        << QStringList {"Sales", "Nobody"} << false << QStringList() << true << QStringList {"r1", "r3"};
    QTest::newRow("[All] is a name, not every role") << QStringList {"[All]"} << false << QStringList() << true
                                                     << QStringList {"r3"};
}

void TestLoginManager::agentRolesAreChosen()
{
    QFETCH(QStringList, input);
    QFETCH(bool, silent);
    QFETCH(QStringList, history);
    QFETCH(bool, resolved);
    QFETCH(QStringList, chosen);

    AgentRoles roles;
    for (const auto &[id, name, on] : {std::make_tuple("r1", "Sales", false), std::make_tuple("r2", "Support", false),
                                       std::make_tuple("r3", "Billing", true)}) {
        AgentRole role;
        role.id = QString::fromLatin1(id);
        role.name = QString::fromLatin1(name);
        role.login = AgentLogin::Available;
        if (on)
            role.login |= AgentLogin::On;
        roles.append(role);
    }
    LoginInputDetails details;
    if (input != QStringList {QStringLiteral("-")})
        details.agentRoles = input;
    const auto result = LoginAgentStep::resolveAgentLogin(roles, details, silent, history);
    QCOMPARE(result.first, resolved);
    QStringList ids(result.second.cbegin(), result.second.cend());
    ids.sort();
    QCOMPARE(ids, chosen);
    // No roles: nothing to ask, nothing chosen.
    const auto empty = LoginAgentStep::resolveAgentLogin(AgentRoles(), details, false, history);
    QVERIFY(empty.first);
    QVERIFY(empty.second.isEmpty());
}

VESTO_TEST_MAIN(TestLoginManager)
#include "tst_loginmanager.moc"
