// The login state machine against the test PBX: every result code, partial
// logins kept on the link, logout and abort at every stage, the PBX's logout
// event, a broken link, and the callback table installed only while the link
// is up.

#include "support/loopbackname.h"
#include "loginfixture.h"

#include "connection/link/kivconnectionhandler.h"

#include "support/testmain.h"

#include <QtTest>

using namespace ConnectionTest;
using namespace VestoTest;

class TestLoginHandler : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void results_data();
    void results();
    void successfulLoginOrder();
    void incompleteDetailsAreRefused_data();
    void incompleteDetailsAreRefused();
    void busyHandlerRefusesLogin();
    void partialLoginContinuesOnTheSameLink();
    void partialLoginToAnotherAddressReconnects();
    void oneTimeCodeCompletedByEvent();
    void logoutWhileConnecting();
    void logoutWhileLoggingInAccepted();
    void abortWhileLoggedIn();
    void abortWhileUnconnected();
    void loginAgainRightAfterAbortWhileConnecting_data();
    void loginAgainRightAfterAbortWhileConnecting();
    void logoutEventCauses_data();
    void logoutEventCauses();
    void linkLostWhileLoggedIn();
    void deadAddress();
    void linkLostDuringTheRequest();
    void tableOnlyWhileLinkUp();
    void secretsStayOutOfLogs();

private:
    void loginAndWait(const LoginDetails &details, LoginStatus until);

    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<LibraryLogRecorder> m_libraryLog;
    std::unique_ptr<LoginHandlerRig> m_rig;
    SignalLog m_log;
};

void TestLoginHandler::init()
{
    registerKivConnectionTypes();
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_libraryLog.reset(new LibraryLogRecorder);
    m_rig.reset(new LoginHandlerRig);
    m_log.clear();
    m_rig->watch(m_log);
}

void TestLoginHandler::cleanup()
{
    m_rig.reset();
    m_libraryLog.reset();
    m_messages.reset();
    stopPeer();
}

void TestLoginHandler::loginAndWait(const LoginDetails &details, LoginStatus until)
{
    QVERIFY(m_rig->handler.login(LoginType::Regular, details));
    QTRY_COMPARE(m_rig->handler.status(), until);
}

void TestLoginHandler::results_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status"); // where the handler ends
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QList<int>>("features");

    const auto row = [](const char *name, const std::string &answer, LoginStatus status, LoginErrorType type,
                        const QString &text, QList<int> features = {0}) {
        QTest::newRow(name) << QByteArray::fromStdString(answer) << int(status) << int(type) << text << features;
    };
    row("0 logged in", loginSuccess(R"(apiversion="25" residency="Foreign" kivCapab="sms,mms" ext="201")"),
        LoginStatus::LoggedIn, LoginErrorType::None, QString(), {1, 2, 6});
    row("0 old api at home", loginSuccess(R"(apiversion="18" canMonitor="true")"), LoginStatus::LoggedIn,
        LoginErrorType::None, QString(), {0, 6});
    row("-1 password expired", loginFailure(-1), LoginStatus::Connected, LoginErrorType::PasswordExpired,
        "Your password has expired");
    row("-2 forced password change", loginFailure(-2), LoginStatus::Connected,
        LoginErrorType::ForcedPasswordChange, "You must change your password");
    row("2 invalid credentials", loginFailure(2, "", "bad"), LoginStatus::Unconnected,
        LoginErrorType::InvalidCredentials, "Invalid username or password");
    row("3 no entry in the table", loginFailure(3, "", "Server busy"), LoginStatus::Unconnected,
        LoginErrorType::Failed, "Login to Kiv failed Server busy");
    row("6 already logged in", loginFailure(6), LoginStatus::Unconnected, LoginErrorType::AlreadyLoggedIn,
        "User already logged in");
    row("7 disabled", loginFailure(7), LoginStatus::Unconnected, LoginErrorType::Disabled,
        "User has no rights or login in this mode is not allowed");
    row("50 one-time code", loginFailure(50, R"(otcLength="8" trustedDeviceMode="on")"), LoginStatus::Connected,
        LoginErrorType::OneTimeCodeAuthenticationRequired, "One time code authentication required", {0, 38});
    row("51 trusted device", loginFailure(51), LoginStatus::Connected,
        LoginErrorType::TrustedDeviceAuthenticationRequired, "Trusted device authentication required");
    row("55 sso forbidden", loginFailure(55), LoginStatus::Unconnected, LoginErrorType::SSOForbidden,
        "Single sign-on forbidden");
    row("56 sso required", loginFailure(56), LoginStatus::Connected, LoginErrorType::SSOAuthenticationRequired,
        "Single sign-on authentication required");
}

void TestLoginHandler::results()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(int, errorType);
    QFETCH(QString, errorText);
    QFETCH(QList<int>, features);

    answerLogins(*m_peer, answer.toStdString());
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl())));
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QTRY_COMPARE(int(m_rig->handler.status()), status);

    const std::optional<LoginResult> result = m_rig->handler.loginResult();
    QVERIFY(result);
    QCOMPARE(int(result->errorType()), errorType);
    if (result->hasError())
        QCOMPARE(result->error().message, errorText);
    QList<int> got;
    for (ApiFeature feature : result->basicInfo.apiInfo.features)
        got.append(int(feature));
    std::sort(got.begin(), got.end());
    QCOMPARE(got, features);
    // The link stays open exactly for the partial logins.
    QCOMPARE(m_rig->handler.connectionHandler()->isConnected(), status != int(LoginStatus::Unconnected));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestLoginHandler::successfulLoginOrder()
{
    answerLogins(*m_peer, loginSuccess(R"(apiversion="25" ext="201")"));
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QCOMPARE(m_log.entries, (QStringList {"status(Connecting)", "status(Connected)", "connected",
                                          "status(LoggingIn)", "status(LoggedIn)", "loggedIn()"}));
    QVERIFY(m_log.allOnThread(thread()));
    QVERIFY(m_rig->handler.isLoggedIn());
    QCOMPARE(m_rig->handler.loginResult()->info().extension, QString("201"));

    // The request names the user and carries the password, not a token.
    const auto requests = m_peer->receivedWithRoot("loginRequest");
    QCOMPARE(requests.size(), std::size_t(1));
    QVERIFY(requests[0].document.find(testUser().toStdString()) != std::string::npos);
    QVERIFY(requests[0].document.find("webToken") == std::string::npos);
}

void TestLoginHandler::incompleteDetailsAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no name") << "" << "127.0.0.1" << "p" << int(LoginMode::Password) << false;
    QTest::newRow("no host") << "alice" << "" << "p" << int(LoginMode::Password) << false;
    QTest::newRow("no password") << "alice" << "127.0.0.1" << "" << int(LoginMode::Password) << false;
    QTest::newRow("sso without password") << "alice" << "127.0.0.1" << "" << int(LoginMode::SSOSAML) << true;
    QTest::newRow("ldap without password") << "alice" << "127.0.0.1" << "" << int(LoginMode::LDAP) << true;
}

void TestLoginHandler::incompleteDetailsAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(int, mode);
    QFETCH(bool, accepted);
    LoginDetails details = peerDetails(peerUrl(), password);
    details.loginName = name;
    details.url.host = host;
    details.loginMode = LoginMode(mode);
    QCOMPARE(m_rig->handler.login(LoginType::Regular, details), accepted);
    QCOMPARE(m_messages->contains("KivLoginHandler::login: empty login details"), !accepted);
    if (!accepted) {
        QVERIFY(m_log.entries.isEmpty());
        QCOMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    }
}

void TestLoginHandler::busyHandlerRefusesLogin()
{
    m_peer->withhold("loginRequest");
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggingIn);
    QVERIFY(!m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl())));
    QVERIFY(m_messages->contains("KivLoginHandler::login: cannot be called with status(LoggingIn)"));
}

void TestLoginHandler::partialLoginContinuesOnTheSameLink()
{
    answerLogins(*m_peer, loginFailure(-1, R"(wwwUuid="partial-token")"));
    loginAndWait(peerDetails(peerUrl()), LoginStatus::Connected);
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QCOMPARE(m_rig->handler.loginResult()->token(), QString("partial-token"));
    QVERIFY(m_rig->tableInstalled());

    m_log.clear();
    answerLogins(*m_peer, loginSuccess());
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl(), "new-pass")));
    QCOMPARE(m_rig->handler.status(), LoginStatus::LoggingIn); // no reconnect
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::LoggedIn);
    QCOMPARE(m_peer->connectionCount(), 1);
    QCOMPARE(m_log.only({"status", "connected"}), (QStringList {"status(LoggingIn)", "status(LoggedIn)"}));

    // The same answer to a Paired login closes the link.
    m_rig->handler.abort();
    answerLogins(*m_peer, loginFailure(-1));
    QVERIFY(m_rig->handler.login(LoginType::Paired, peerDetails(peerUrl())));
    QTRY_VERIFY(m_rig->handler.loginResult().has_value());
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
}

void TestLoginHandler::partialLoginToAnotherAddressReconnects()
{
    answerLogins(*m_peer, loginFailure(50));
    loginAndWait(peerDetails(peerUrl()), LoginStatus::Connected);
    m_log.clear();
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(deadUrl())));
    // The old link went first, reported inside the call.
    QCOMPARE(m_log.entries.mid(0, 3),
             (QStringList {"status(Unconnected)", "disconnected(Normal)", "status(Connecting)"}));
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    QTRY_VERIFY(m_log.entries.contains("loggedIn(NoConnection)"));
}

void TestLoginHandler::oneTimeCodeCompletedByEvent()
{
    answerLogins(*m_peer, loginFailure(50, R"(otcLength="8" authSessionToken="auth")"));
    loginAndWait(peerDetails(peerUrl()), LoginStatus::Connected);
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    const LoginResult partial = *m_rig->handler.loginResult();
    QVERIFY(partial.error().partialInfo && partial.error().partialInfo->mfaParams);
    QCOMPARE(partial.error().partialInfo->mfaParams->otcLength, 8);

    // The login window sends the code over the web; the PBX then finishes
    // the login with its multi-factor event on the same link.
    m_peer->pushEvent(R"(<loginMFAEvent Code="0" ext="201" wwwUuid="final-token"/>)");
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::LoggedIn);
    QCOMPARE(m_rig->handler.loginResult()->info().authentication, LoginAuthentication::MFA);
    QCOMPARE(m_rig->handler.loginResult()->token(), QString("final-token"));
}

void TestLoginHandler::logoutWhileConnecting()
{
    answerLogins(*m_peer, loginSuccess());
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl())));
    m_rig->handler.logout();
    m_rig->handler.logout(); // logged once
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    const LoginResult result = *m_rig->handler.loginResult();
    QCOMPARE(result.errorType(), LoginErrorType::Failed);
    QVERIFY(result.error().message.isEmpty());
    QCOMPARE(m_messages->count("login will be interrupted"), 1);
    QVERIFY(m_peer->receivedWithRoot("loginRequest").empty());
}

void TestLoginHandler::logoutWhileLoggingInAccepted()
{
    answerLogins(*m_peer, loginSuccess(), 200);
    answerLogoutWith(*m_peer, "normal");
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggingIn);
    m_rig->handler.logout();
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    QCOMPARE(m_rig->handler.loginResult()->errorType(), LoginErrorType::Failed);
    // The PBX had accepted: a logout message went out, and its event ends the
    // login that never completed.
    QTRY_VERIFY(m_log.entries.contains("loggedOutDuringPartialLogin(Normal)"));
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    QCOMPARE(m_peer->receivedWithRoot("logout").size(), std::size_t(1));
    QVERIFY(m_log.only({"loggedOut("}).isEmpty());
}

void TestLoginHandler::abortWhileLoggedIn()
{
    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_log.clear();
    m_rig->handler.abort();
    // All of it before abort() returned.
    QCOMPARE(m_log.entries, (QStringList {"logoutAboutToBeInvoked", "status(LoggingOut)", "status(Unconnected)",
                                          "loggedOut(Normal)", "disconnected(Normal)"}));
    QCOMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    QVERIFY(!m_rig->handler.loginResult());
    QTRY_COMPARE(m_peer->receivedWithRoot("logout").size(), std::size_t(1));
}

void TestLoginHandler::abortWhileUnconnected()
{
    m_messages->clear();
    m_rig->handler.abort();
    QVERIFY(m_log.entries.isEmpty());
    QVERIFY(!m_messages->contains("KivLoginHandler::abort"));
}

void TestLoginHandler::loginAgainRightAfterAbortWhileConnecting_data()
{
    QTest::addColumn<bool>("otherAddress");
    QTest::newRow("same address") << false;
    QTest::newRow("other address") << true;
}

void TestLoginHandler::loginAgainRightAfterAbortWhileConnecting()
{
    QFETCH(bool, otherAddress);
    // The second address is the same PBX under the host name.
    answerLogins(*m_peer, loginSuccess());
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl())));
    m_rig->handler.abort();
    QCOMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    StrongShortUrl url = peerUrl();
    if (otherAddress) {
        if (!VestoTest::localhostIsLoopback())
            QSKIP("\"localhost\" does not resolve to 127.0.0.1 on this machine");
        url.host = "localhost";
    }
    // The user tries again at once, while the first link is still coming up:
    // the new login must not be lost with the link that was given up.
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(url)));
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::LoggedIn);
    QCOMPARE(m_rig->handler.loginDetails().url, url);
    QVERIFY(m_rig->handler.loginResult()->isLoggedIn());
}

void TestLoginHandler::logoutEventCauses_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("normal") << "normal" << "Normal";
    QTest::newRow("disconnect") << "disconnect" << "Disconnect";
    QTest::newRow("forced") << "forced" << "Forced";
    QTest::newRow("out of buff") << "out of buff" << "Other";
    QTest::newRow("unknown") << "shutdown" << "Other";
}

void TestLoginHandler::logoutEventCauses()
{
    QFETCH(QString, mode);
    QFETCH(QString, reason);
    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_log.clear();
    // The PBX ends the session on its own.
    m_peer->pushEvent(logoutEvent(mode.toStdString()));
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    QCOMPARE(m_log.entries, (QStringList {"status(Disconnecting)", QString("loggedOut(%1)").arg(reason),
                                          "status(Unconnected)", "disconnected(Normal)"}));
    QVERIFY(!m_rig->handler.loginResult());
    QVERIFY(m_log.allOnThread(thread()));
}

void TestLoginHandler::linkLostWhileLoggedIn()
{
    answerLogins(*m_peer, loginSuccess());
    loginAndWait(peerDetails(peerUrl()), LoginStatus::LoggedIn);
    m_log.clear();
    m_peer->dropLink();
    QTRY_COMPARE(m_log.entries.size(), 4);
    QCOMPARE(m_log.entries.mid(0, 3),
             (QStringList {"status(Unconnected)", "loggedOut(ConnectionLost)", "disconnected(NetworkError)"}));
    QVERIFY(m_log.entries.at(3).startsWith("connectionError("));
    QVERIFY(m_log.allOnThread(thread()));
    // The result stays, so the same login can be repeated.
    QVERIFY(m_rig->handler.loginResult());
    QVERIFY(!m_rig->tableInstalled());
    QVERIFY(m_rig->handler.relogin());
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::LoggedIn);
    QCOMPARE(m_peer->receivedWithRoot("loginRequest").size(), std::size_t(2));
}

void TestLoginHandler::deadAddress()
{
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(deadUrl())));
    QTRY_COMPARE(m_log.entries.size(), 4);
    QCOMPARE(m_log.entries, (QStringList {"status(Connecting)", "status(Unconnected)", "loggedIn(NoConnection)",
                                          "connectionError(Connection to the phone system is not available)"}));
}

void TestLoginHandler::linkLostDuringTheRequest()
{
    m_peer->dropOn("loginRequest");
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl())));
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::Unconnected);
    QTRY_VERIFY(m_log.entries.contains("disconnected(NetworkError)"));
    // The attempt still ended with its result, before the link's end.
    QCOMPARE(m_log.only({"loggedIn", "disconnected"}), (QStringList {"loggedIn()", "disconnected(NetworkError)"}));
    QCOMPARE(m_rig->handler.loginResult()->errorType(), LoginErrorType::Failed);
    QVERIFY(m_log.only({"loggedOut"}).isEmpty());
}

void TestLoginHandler::tableOnlyWhileLinkUp()
{
    QVERIFY(!m_rig->tableInstalled());
    m_peer->withhold("loginRequest");
    QVERIFY(m_rig->handler.login(LoginType::Regular, peerDetails(peerUrl())));
    QVERIFY(!m_rig->tableInstalled()); // still coming up
    QTRY_COMPARE(m_rig->handler.status(), LoginStatus::LoggingIn);
    // Installed when the link came up, before the request was sent.
    QVERIFY(m_rig->tableInstalled());
    m_rig->handler.abort();
    QVERIFY(!m_rig->tableInstalled());
}

void TestLoginHandler::secretsStayOutOfLogs()
{
    answerLogins(*m_peer, loginSuccess(R"(wwwUuid="tok-XYZ-123" softPhonePwd="sip-secret")"));
    loginAndWait(peerDetails(peerUrl(), "s3cret-pass"), LoginStatus::LoggedIn);
    QTRY_COMPARE(m_log.only({"loggedIn"}).size(), 1);
    m_rig->handler.abort();
    for (const QString &secret : {QString("s3cret-pass"), QString("tok-XYZ-123"), QString("sip-secret")}) {
        QVERIFY2(!m_messages->contains(secret), qPrintable(secret));
        QVERIFY2(!m_libraryLog->contains(secret.toStdString()), qPrintable(secret));
    }
    QVERIFY(m_messages->contains("KivLoginHandler::login: loginType(Regular), loginName(" + testUser() + ")"));
}

VESTO_TEST_GUILESS_MAIN(TestLoginHandler)
#include "tst_loginhandler.moc"
