// The regular login manager against the test PBX: logout reasons, the
// connection-lost state with its automatic re-login through the connection
// checker, the local session lock and the user-visible errors, and the
// login-failed and availability listeners.

#include "loginfixture.h"

#include "connection/login/kivregularloginmanager.h"
#include "connection/relogin/kivreloginhandler.h"

#include "app/base/instance/localsession.h"

#include "support/testmain.h"

#include <QtTest>

using namespace ConnectionTest;
using namespace VestoTest;

class TestLoginManager : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void logoutReasons_data();
    void logoutReasons();
    void abortReportsItsReasonAtOnce();
    void logoutWhileConnectingLeavesTheLogin();
    void lostLinkIsRestoredThroughTheChecker_data();
    void lostLinkIsRestoredThroughTheChecker();
    void emptyKeyIsRefused();
    void lockHeldElsewhere();
    void lockFollowsTheLogin_data();
    void lockFollowsTheLogin();
    void shownLoginErrors_data();
    void shownLoginErrors();
    void forcedLogoutIsShown();
    void loginFailedListenerAndAvailability();

private:
    void watch();
    void loginAndWait(const LoginDetails &details, LoginStatus until);

    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivRegularLoginManager> m_manager;
    std::unique_ptr<KivCallbacksConnector> m_callbacks;
    std::unique_ptr<ErrorRecorder> m_errors;
    SignalLog m_log;
};

void TestLoginManager::init()
{
    registerKivConnectionTypes();
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_manager.reset(new KivRegularLoginManager(m_wrapper.get()));
    m_callbacks.reset(new KivCallbacksConnector(m_wrapper.get()));
    m_callbacks->installConnector(m_manager->callbacksConnector());
    m_callbacks->setConnectionListener(m_manager->connectionListener());
    m_errors.reset(new ErrorRecorder);
    m_log.clear();
    watch();
}

void TestLoginManager::cleanup()
{
    m_errors.reset();
    m_callbacks.reset();
    m_manager.reset();
    m_wrapper.reset();
    m_messages.reset();
    stopPeer();
}

void TestLoginManager::watch()
{
    m_log.record(m_manager.get(), &KivAbstractLoginManager::loggedIn, "loggedIn");
    m_log.record(m_manager.get(), &KivAbstractLoginManager::logoutAboutToBeInvoked, "logoutAboutToBeInvoked");
    m_log.record(m_manager.get(), &KivAbstractLoginManager::loggedOut, "loggedOut");
    KivConnectionLostListener *lost = m_manager->connectionLostListener();
    m_log.record(lost, &KivConnectionLostListener::connectionLostChanged, "lostChanged");
    m_log.record(lost, &KivConnectionLostListener::connectionLost, "lost");
    m_log.record(lost, &KivConnectionLostListener::connectionRestored, "restored");
    m_log.record(lost, &KivConnectionLostListener::connectionInvalidated, "invalidated");
    m_log.record(m_manager->reloginHandler(), &KivReloginHandler::runningChanged, "relogin");
}

void TestLoginManager::loginAndWait(const LoginDetails &details, LoginStatus until)
{
    QVERIFY(m_manager->login(details));
    QTRY_COMPARE(m_manager->loginHandler()->status(), until);
}

void TestLoginManager::logoutReasons_data()
{
    QTest::addColumn<int>("asked"); // -1 for none
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reported");
    QTest::newRow("no reason, normal") << -1 << "normal" << "loggedOut(Normal)";
    QTest::newRow("failover, normal") << int(LogoutReason::Failover) << "normal" << "loggedOut(Failover)";
    QTest::newRow("failover, forced wins") << int(LogoutReason::Failover) << "forced" << "loggedOut(Forced)";
}

void TestLoginManager::logoutReasons()
{
    QFETCH(int, asked);
    QFETCH(QString, mode);
    QFETCH(QString, reported);
    answerLogins(*m_peer, loginSuccess());
    answerLogoutWith(*m_peer, mode.toStdString());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_manager->logout(asked < 0 ? std::nullopt : std::optional<LogoutReason>(LogoutReason(asked)));
    QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::Unconnected);
    QCOMPARE(m_log.only({"loggedOut", "logoutAboutToBeInvoked"}),
             (QStringList {"logoutAboutToBeInvoked", reported}));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestLoginManager::abortReportsItsReasonAtOnce()
{
    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_manager->abort(LogoutReason::Failover);
    QCOMPARE(m_log.only({"loggedOut"}), (QStringList {"loggedOut(Failover)"}));
    QCOMPARE(m_manager->loginHandler()->status(), LoginStatus::Unconnected);
    QVERIFY(m_manager->localSession()->key().isEmpty());
}

void TestLoginManager::logoutWhileConnectingLeavesTheLogin()
{
    answerLogins(*m_peer, loginSuccess());
    QVERIFY(m_manager->login(peerDetails(peerUrl())));
    m_manager->logout();
    QCOMPARE(m_manager->loginHandler()->status(), LoginStatus::Connecting);
    QVERIFY(!m_messages->contains("login will be interrupted"));
    QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::LoggedIn);
}

void TestLoginManager::lostLinkIsRestoredThroughTheChecker_data()
{
    QTest::addColumn<QByteArray>("reloginAnswer");
    QTest::addColumn<QString>("end");
    QTest::newRow("re-login succeeds") << QByteArray::fromStdString(loginSuccess()) << "restored(Relogin)";
    QTest::newRow("re-login refused") << QByteArray::fromStdString(loginFailure(2)) << "invalidated(Relogin)";
}

void TestLoginManager::lostLinkIsRestoredThroughTheChecker()
{
    QFETCH(QByteArray, reloginAnswer);
    QFETCH(QString, end);
    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_log.clear();

    answerLogins(*m_peer, reloginAnswer.toStdString());
    m_peer->dropLink();
    // Entries of different senders come in the order their receivers were
    // connected; each sender's own signals keep their order.
    QTRY_COMPARE(m_log.entries.size(), 4);
    QCOMPARE(QSet<QString>(m_log.entries.begin(), m_log.entries.end()),
             (QSet<QString> {"loggedOut(ConnectionLost)", "lostChanged(true, Normal)", "lost(Normal)", "relogin(true)"}));
    QCOMPARE(m_log.only({"lostChanged", "lost("}), (QStringList {"lostChanged(true, Normal)", "lost(Normal)"}));
    QCOMPARE(m_manager->localSession()->key().toString(), "vesto_" + testUser() + "_127.0.0.1"); // kept
    QVERIFY(m_manager->connectionLostListener()->isConnectionLost());

    // The checker probes the address every 10 s; the PBX answers, and the
    // same login is repeated, forced.
    m_log.clear();
    QTRY_VERIFY_WITH_TIMEOUT(m_log.entries.contains(end), 30000);
    QCOMPARE(m_log.only({"relogin", "lostChanged", "restored", "invalidated"}),
             (QStringList {"relogin(false)", "lostChanged(false, Relogin)", end}));
    QCOMPARE(m_log.only({"loggedIn"}).size(), 1);
    QVERIFY(!m_manager->connectionLostListener()->isConnectionLost());
    const auto requests = m_peer->receivedWithRoot("loginRequest");
    QCOMPARE(requests.size(), std::size_t(2));
    QVERIFY(requests[1].document.find("forced=\"true\"") != std::string::npos);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestLoginManager::emptyKeyIsRefused()
{
    LoginDetails details = peerDetails(peerUrl());
    details.url.host.clear();
    QVERIFY(!m_manager->login(details));
    QVERIFY(m_messages->contains("KivRegularLoginManager::login: session key is invalid"));
    QVERIFY(m_errors->shown.isEmpty());
}

void TestLoginManager::lockHeldElsewhere()
{
    // Another instance on this computer holds this user and host.
    LocalSession elsewhere;
    QVERIFY(elsewhere.request(LocalSessionKey(testUser(), "127.0.0.1")));
    QVERIFY(!m_manager->login(peerDetails(peerUrl())));
    QCOMPARE(m_errors->shown,
             (QStringList {"1:The connection with specified login and server is already used on this computer"}));
    QCOMPARE(m_manager->loginHandler()->status(), LoginStatus::Unconnected);
    QCOMPARE(m_peer->connectionCount(), 0);
}

void TestLoginManager::lockFollowsTheLogin_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("held");
    QTest::newRow("logged in") << QByteArray::fromStdString(loginSuccess()) << true;
    QTest::newRow("one-time code keeps it") << QByteArray::fromStdString(loginFailure(50)) << true;
    QTest::newRow("sso keeps it") << QByteArray::fromStdString(loginFailure(56)) << true;
    QTest::newRow("password expired releases it") << QByteArray::fromStdString(loginFailure(-1)) << false;
    QTest::newRow("refused releases it") << QByteArray::fromStdString(loginFailure(2)) << false;
}

void TestLoginManager::lockFollowsTheLogin()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, held);
    answerLogins(*m_peer, answer.toStdString());
    QVERIFY(m_manager->login(peerDetails(peerUrl())));
    QCOMPARE(m_manager->localSession()->key().toString(), "vesto_" + testUser() + "_127.0.0.1");
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QCOMPARE(!m_manager->localSession()->key().isEmpty(), held);
    // Earlier errors were cleared as the attempt went on.
    QCOMPARE(m_errors->cleared, (QList<int> {int(CategoryErrorType::Connection), int(CategoryErrorType::Login)}));
}

void TestLoginManager::shownLoginErrors_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    const QString invalid = "1:Invalid username or password";
    const QString disabled = "1:User has no rights or login in this mode is not allowed";
    QTest::newRow("wrong password") << int(LoginMode::Password) << QByteArray::fromStdString(loginFailure(2))
                                    << QStringList {invalid};
    QTest::newRow("sso against a password-only PBX")
        << int(LoginMode::SSOSAML) << QByteArray::fromStdString(loginFailure(2, R"(apiversion="25" authMethod="password")"))
        << QStringList {};
    QTest::newRow("sso against an sso PBX")
        << int(LoginMode::SSOSAML)
        << QByteArray::fromStdString(loginFailure(2, R"(apiversion="25" authMethod="password,ssoSAML")"))
        << QStringList {invalid};
    QTest::newRow("disabled, sso offered")
        << int(LoginMode::Password)
        << QByteArray::fromStdString(loginFailure(7, R"(apiversion="25" authMethod="password,ssoSAML")"))
        << QStringList {};
    QTest::newRow("disabled in sso mode") << int(LoginMode::SSOSAML) << QByteArray::fromStdString(loginFailure(7))
                                          << QStringList {disabled};
    QTest::newRow("sso forbidden") << int(LoginMode::Password) << QByteArray::fromStdString(loginFailure(55))
                                   << QStringList {};
    QTest::newRow("other failure") << int(LoginMode::Password) << QByteArray::fromStdString(loginFailure(3, "", "busy"))
                                   << QStringList {"1:Login to Kiv failed busy"};
}

void TestLoginManager::shownLoginErrors()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    answerLogins(*m_peer, answer.toStdString());
    LoginDetails details = peerDetails(peerUrl());
    details.loginMode = LoginMode(mode);
    QVERIFY(m_manager->login(details));
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QCOMPARE(m_errors->shown, shown);
}

void TestLoginManager::forcedLogoutIsShown()
{
    // While the login still waits for its one-time code...
    answerLogins(*m_peer, loginFailure(50));
    loginAndWait(peerDetails(peerUrl()), LoginStatus::Connected);
    m_peer->pushEvent(logoutEvent("forced"));
    QTRY_COMPARE(m_errors->shown,
                 (QStringList {"1:You were logged out as a result of logging in from a different location"}));
    QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::Unconnected);

    // ...and after a completed login: the lock goes as well.
    m_errors->shown.clear();
    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_peer->pushEvent(logoutEvent("forced"));
    QTRY_VERIFY(m_log.entries.contains("loggedOut(Forced)"));
    QCOMPARE(m_errors->shown,
             (QStringList {"1:You were logged out as a result of logging in from a different location"}));
    QVERIFY(m_manager->localSession()->key().isEmpty());
}

void TestLoginManager::loginFailedListenerAndAvailability()
{
    KivLoginFailedListener failed(m_manager.get());
    KivLoginAvailability availability;
    availability.setConnectionLostListener(m_manager->connectionLostListener());
    availability.setLoginFailedListener(&failed);
    QVERIFY(availability.isAvailable());
    QSignalSpy failures(&failed, &KivLoginFailedListener::loginFailed);
    QSignalSpy invalidations(&failed, &KivLoginFailedListener::loginInvalidated);

    for (int i = 0; i < 2; ++i) {
        answerLogins(*m_peer, loginFailure(2));
        QVERIFY(m_manager->login(peerDetails(peerUrl())));
        QTRY_COMPARE(failures.count(), i + 1);
        QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::Unconnected);
    }
    QVERIFY(!availability.isAvailable());
    QCOMPARE(failed.lastError()->code, LoginErrorType::InvalidCredentials);

    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    QTRY_COMPARE(invalidations.count(), 1);
    QVERIFY(availability.isAvailable());

    // A lost link makes it unavailable although no login error stands.
    m_peer->dropLink();
    QTRY_VERIFY(!availability.isAvailable());
    m_manager->abort(); // ends the lost state without a login
    QVERIFY(availability.isAvailable());
}

VESTO_TEST_GUILESS_MAIN(TestLoginManager)
#include "tst_loginmanager.moc"
