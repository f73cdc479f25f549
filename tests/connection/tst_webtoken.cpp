// The web token holder against the test PBX: taken from login results, kept
// across a lost link, dropped at logout, renewed over the link, presented in
// place of the password where the login asks for it, and never logged.

#include "loginfixture.h"

#include "connection/login/kivlogincstahandler.h"

#include "csta/messages/loginrequest.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/webtoken/kivwebtokenhandler.h"

#include "support/testmain.h"

#include <QtTest>

using namespace ConnectionTest;
using namespace VestoTest;

namespace {

const char kToken[] = "tok-ABC-987";
const char kRenewed[] = "tok-NEW-654";

} // namespace

class TestWebToken : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tokenFollowsTheLogin();
    void partialLoginKeepsItsToken();
    void loginPresentsTheToken();
    void renewal();
    void renewalRefusedOrCancelled();
    void lostLinkKeepsTheToken();
    void tokenNeverLogged();

private:
    void loginWithToken();

    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<LibraryLogRecorder> m_libraryLog;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivRegularLoginManager> m_manager;
    std::unique_ptr<KivCallbacksConnector> m_callbacks;
    std::unique_ptr<KivWebTokenHandler> m_tokens;
    std::unique_ptr<ErrorRecorder> m_errors;
    SignalLog m_log;
};

void TestWebToken::init()
{
    registerKivConnectionTypes();
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_libraryLog.reset(new LibraryLogRecorder);
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_manager.reset(new KivRegularLoginManager(m_wrapper.get()));
    m_callbacks.reset(new KivCallbacksConnector(m_wrapper.get()));
    m_callbacks->installConnector(m_manager->callbacksConnector());
    m_callbacks->setConnectionListener(m_manager->connectionListener());
    m_tokens.reset(new KivWebTokenHandler(m_wrapper.get(), m_manager.get()));
    m_errors.reset(new ErrorRecorder);
    m_log.clear();
    m_log.record(m_tokens.get(), &KivWebTokenHandler::tokenChanged, "token");
    m_log.record(m_tokens.get(), &KivWebTokenHandler::enabledChanged, "enabled");
    m_log.record(m_tokens->renewer(), &KivWebTokenRenewer::renewed, "renewed");
}

void TestWebToken::cleanup()
{
    m_errors.reset();
    m_tokens.reset();
    m_callbacks.reset();
    m_manager.reset();
    m_wrapper.reset();
    m_libraryLog.reset();
    m_messages.reset();
    stopPeer();
}

void TestWebToken::loginWithToken()
{
    answerLogins(*m_peer, loginSuccess(std::string("wwwUuid=\"") + kToken + "\""));
    QVERIFY(m_manager->login(peerDetails(peerUrl())));
    QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::LoggedIn);
    QTRY_COMPARE(m_tokens->token(), QString(kToken));
}

void TestWebToken::tokenFollowsTheLogin()
{
    QVERIFY(!m_tokens->isEnabled());
    QVERIFY(!m_tokens->renewer()->renewToken()); // not ready: refused, nothing sent
    loginWithToken();
    QCOMPARE(m_log.entries, (QStringList {QString("token(%1)").arg(kToken), "enabled(true)"}));
    QVERIFY(m_tokens->renewer()->isReady());
    QCOMPARE(KivWebTokenHandler::currentToken(), QString(kToken));

    // A normal logout clears both, in this order, after the logout is done.
    answerLogoutWith(*m_peer, "normal");
    m_log.clear();
    m_manager->logout();
    QTRY_COMPARE(m_log.entries, (QStringList {"enabled(false)", "token()"}));
    QVERIFY(!m_tokens->renewer()->isReady());
    QVERIFY(m_log.allOnThread(thread()));
}

void TestWebToken::partialLoginKeepsItsToken()
{
    answerLogins(*m_peer, loginFailure(50, R"(wwwUuid="partial-1")"));
    QVERIFY(m_manager->login(peerDetails(peerUrl())));
    QTRY_COMPARE(m_tokens->token(), QString("partial-1"));
    QVERIFY(m_tokens->isEnabled());

    // A failure without partial information empties and disables it.
    m_manager->abort();
    answerLogins(*m_peer, loginFailure(2));
    QVERIFY(m_manager->login(peerDetails(peerUrl())));
    QTRY_VERIFY(m_tokens->token().isEmpty());
    QVERIFY(!m_tokens->isEnabled());
}

void TestWebToken::loginPresentsTheToken()
{
    loginWithToken();
    m_manager->abort();
    QTRY_VERIFY(m_tokens->token().isEmpty()); // the logout reaches the holder queued
    m_tokens->setToken(kToken);

    LoginDetails details = peerDetails(peerUrl());
    details.options = LoginOption::WebToken;
    QVERIFY(m_manager->login(details));
    QTRY_COMPARE(m_peer->receivedWithRoot("loginRequest").size(), std::size_t(2));
    const std::string request = m_peer->receivedWithRoot("loginRequest").back().document;
    QVERIFY(request.find(kToken) != std::string::npos);
    QVERIFY(request.find("s3cret-pass") == std::string::npos); // in place of the password

    // Without the bit the password goes and no token.
    const LoginRequestParams plain = KivLoginCSTAHandler::requestParams(LoginType::Regular, peerDetails(peerUrl()));
    QVERIFY(plain.webToken.empty());
    // An empty password always carries the token; a Paired login never for the bit.
    QCOMPARE(KivLoginCSTAHandler::requestParams(LoginType::Regular, peerDetails(peerUrl(), "")).webToken,
             std::string(kToken));
    QVERIFY(KivLoginCSTAHandler::requestParams(LoginType::Paired, details).webToken.empty());
}

void TestWebToken::renewal()
{
    loginWithToken();
    m_peer->answer("GetWebToken", std::string("<GetWebTokenResponse>") + kRenewed + "</GetWebTokenResponse>", 100);
    m_log.clear();
    QVERIFY(m_tokens->renewer()->renewToken());
    QVERIFY(m_tokens->renewer()->renewToken()); // one request for both
    QTRY_COMPARE(m_tokens->token(), QString(kRenewed));
    QCOMPARE(m_peer->receivedWithRoot("GetWebToken").size(), std::size_t(1));
    QCOMPARE(m_log.only({"renewed", "token"}).size(), 2);
    QVERIFY(m_tokens->isEnabled());
    QVERIFY(!m_tokens->renewer()->isRenewing());
    // renewed itself comes from the protocol thread; the holder takes the
    // token on its own thread.
    QCOMPARE(m_log.threads.at(m_log.entries.indexOf(QString("token(%1)").arg(kRenewed))), thread());
}

void TestWebToken::renewalRefusedOrCancelled()
{
    loginWithToken();
    m_peer->answer("GetWebToken", "<CSTAErrorCode><operation>Token service down</operation></CSTAErrorCode>");
    QVERIFY(m_tokens->renewer()->renewToken());
    QTRY_COMPARE(m_errors->shown.size(), 1);
    QVERIFY(m_errors->shown.first().startsWith("20:"));
    QCOMPARE(m_tokens->token(), QString(kToken)); // the old token stays

    // Cancelled: renewed(Canceled) at once; the late answer emits nothing.
    m_peer->answer("GetWebToken", std::string("<GetWebTokenResponse>") + kRenewed + "</GetWebTokenResponse>", 200);
    QSignalSpy renewed(m_tokens->renewer(), &KivWebTokenRenewer::renewed);
    QVERIFY(m_tokens->renewer()->renewToken());
    m_tokens->renewer()->cancel();
    QCOMPARE(renewed.count(), 1);
    QCOMPARE(renewed.first().first().value<WebTokenRenewResult>().state(), AsyncOperationState::Canceled);
    QTRY_VERIFY(m_messages->contains("KivWebTokenRenewer::cancel:"));
    // The answer arrives and is dropped.
    QTRY_VERIFY(m_libraryLog->contains("GetWebTokenResponse"));
    QCoreApplication::processEvents();
    QCOMPARE(renewed.count(), 1);
    QCOMPARE(m_tokens->token(), QString(kToken));
}

void TestWebToken::lostLinkKeepsTheToken()
{
    loginWithToken();
    m_log.clear();
    m_peer->dropLink();
    QTRY_VERIFY(m_manager->connectionLostListener()->isConnectionLost());
    QTRY_VERIFY(!m_tokens->renewer()->isReady());
    QCOMPARE(m_tokens->token(), QString(kToken));
    QVERIFY(m_tokens->isEnabled());
    QVERIFY(m_log.only({"token", "enabled"}).isEmpty());

    // Giving the lost state up for a failover keeps it; giving it up
    // otherwise drops it.
    m_manager->logout(LogoutReason::Failover);
    QCoreApplication::processEvents();
    QCOMPARE(m_tokens->token(), QString(kToken));
    m_peer->dropLink(); // nothing to drop; the state is over
    answerLogins(*m_peer, loginSuccess(std::string("wwwUuid=\"") + kToken + "\""));
    QVERIFY(m_manager->login(peerDetails(peerUrl())));
    QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::LoggedIn);
    m_peer->dropLink();
    QTRY_VERIFY(m_manager->connectionLostListener()->isConnectionLost());
    m_manager->logout();
    QTRY_VERIFY(m_tokens->token().isEmpty());
    QVERIFY(!m_tokens->isEnabled());
}

void TestWebToken::tokenNeverLogged()
{
    loginWithToken();
    m_peer->answer("GetWebToken", std::string("<GetWebTokenResponse>") + kRenewed + "</GetWebTokenResponse>");
    QVERIFY(m_tokens->renewer()->renewToken());
    QTRY_COMPARE(m_tokens->token(), QString(kRenewed));
    LoginDetails details = peerDetails(peerUrl());
    details.options = LoginOption::WebToken;
    m_manager->abort();
    QTRY_VERIFY(m_tokens->token().isEmpty());
    m_tokens->setToken(kRenewed);
    QVERIFY(m_manager->login(details));
    QTRY_COMPARE(m_manager->loginHandler()->status(), LoginStatus::LoggedIn);
    for (const char *secret : {kToken, kRenewed}) {
        QVERIFY2(!m_messages->contains(secret), secret);
        QVERIFY2(!m_libraryLog->contains(secret), secret);
    }
}

VESTO_TEST_GUILESS_MAIN(TestWebToken)
#include "tst_webtoken.moc"
