// The token-carrying request manager over the global manager and the local
// HTTPS server: the token in the header or the query, deferral while it is
// renewed, one re-run per renewed token after a 401, refused renewals,
// retries of temporary failures, cancelling and the loss of the source.
// The token comes from a small provider of the test that implements the
// token interfaces and renews through the server's "/token" path.

#include "support/httpstestserver.h"
#include "support/testmain.h"
#include "support/webrequestrun.h"

#include "connection/web/kivwebrequestmanager.h"
#include "connection/web/webrequestglobalmanager.h"
#include "connection/web/webrequestmanagerprivate.h"
#include "connection/web/webrequestprocess.h"
#include "connection/web/webrequestproxymanager.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/webrequesttokengenerichelper.h"
#include "connection/web/webresponse.h"
#include "connection/web/webtokenhandler.h"
#include "connection/web/webtokenrenewer.h"

#include "app/base/api/apiinfohandler.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;
using VestoTest::HttpsTestServer;
using VestoTest::runToEnd;

namespace {

// Renews through the server's "/token" path on a manager of its own.
class TestTokenRenewer : public WebTokenRenewer
{
public:
    TestTokenRenewer(HttpsTestServer *server)
        : m_server(server)
    {
        setReady(true);
    }
    ~TestTokenRenewer() override
    {
        // The manager's cancellation calls back into this object: it must
        // still be whole then.
        m_dying = true;
        m_manager.cancelAll();
    }

    void setReadyForTest(bool ready) { setReady(ready); }
    int renewals = 0;

    bool isRenewing() const override { return !m_key.isEmpty(); }

    bool renewToken() override
    {
        if (!isReady())
            return false;
        if (isRenewing())
            return true;
        ++renewals;
        m_key = m_manager.run(WebRequest(m_server->url(QStringLiteral("/token"))),
                              [this](const QString &, const WebRequestResult &result) {
                                  m_key.clear();
                                  if (m_dying)
                                      return;
                                  if (result.isCompleted()) {
                                      const QString token = WebResponse::fromJson(result.valueOr())
                                                                .value(QStringLiteral("result"))
                                                                .toObject()
                                                                .value(QStringLiteral("token"))
                                                                .toString();
                                      emit renewed(WebTokenRenewResult(AsyncOperationState::Completed, std::nullopt, token));
                                  } else if (result.state() == AsyncOperationState::Canceled) {
                                      emit renewed(WebTokenRenewResult(AsyncOperationState::Canceled));
                                  } else {
                                      emit renewed(WebTokenRenewResult(AsyncOperationState::Failed,
                                                                       BasicError(result.error()->text())));
                                  }
                              });
        return !m_key.isEmpty();
    }

    void cancel() override
    {
        if (isRenewing())
            m_manager.cancel(m_key);
    }

private:
    HttpsTestServer *m_server;
    QString m_key;
    bool m_dying = false;
    WebRequestGlobalManager m_manager;
};

// Holds the token; stores a renewed one before any manager hears of it.
class TestTokenHandler : public WebTokenHandler
{
public:
    explicit TestTokenHandler(TestTokenRenewer *renewer)
        : m_renewer(renewer)
    {
        connect(renewer, &WebTokenRenewer::renewed, this, [this](const WebTokenRenewResult &result) {
            if (result.isCompleted())
                setToken(result.valueOr());
        });
    }

    WebTokenRenewer *renewer() const override { return m_renewer; }
    QString token() const override { return m_token; }
    void setToken(const QString &token)
    {
        if (m_token == token)
            return;
        m_token = token;
        emit tokenChanged(token);
    }

private:
    TestTokenRenewer *m_renewer;
    QString m_token;
};

// A source manager whose requests end as the test scripts them, for the
// failures a local server cannot cause (temporary network failures).
class ScriptedManagerPrivate : public WebRequestManagerPrivate
{
public:
    WebRequestProcess *createProcess(WebRequestReply *reply) override { return new WebRequestProcess(reply); }
    bool acceptResult(WebRequestProcess *process, const WebRequestResult &result) override
    {
        if (result.state() == AsyncOperationState::Running) {
            ++attempts;
            const QString key = process->key();
            QTimer::singleShot(0, q, [this, key] {
                if (WebRequestProcess *running = this->process(key))
                    running->setResult(outcome);
            });
        }
        return true;
    }
    int attempts = 0;
    WebRequestResult outcome;
};

class ScriptedManager : public WebRequestManager
{
public:
    ScriptedManager()
        : WebRequestManager(new ScriptedManagerPrivate, nullptr)
    {
    }
    ScriptedManagerPrivate *script() const { return static_cast<ScriptedManagerPrivate *>(d_func()); }
};

} // namespace

class TestWebRequestProxyManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tokenPlacement_data();
    void tokenPlacement();
    void staleTokenIsRenewedOnceAndTheRequestRunsAgain();
    void requestsWaitWhileTheTokenIsRenewed();
    void emptyTokenWithoutRenewalRunsAtOnce();
    void aNewerTokenRunsAgainWithoutRenewal();
    void aTokenTheServerNeverTakesEndsInAnAuthenticationError();
    void refusedRenewalFailsEachWaitingRequestOnce();
    void disabledHandlerSendsNoToken();
    void losingTheHandlerFailsWaitingRequests();
    void temporaryFailuresOfGetsAreRetried();
    void postsAndOtherFailuresAreNotRetried();
    void cancellingReachesTheQueuedSourceRequest();
    void losingTheSourceCancelsEverything();
    void withoutSourceRequestsFail();
    void renewerThatStopsBeingReadyCancels();
    void handlerSignalsOnlyChanges();
    void thePbxManagerCarriesTheToken();

private:

    HttpsTestServer m_server;
    std::unique_ptr<WebRequestGlobalManager> m_source;
    std::unique_ptr<TestTokenRenewer> m_renewer;
    std::unique_ptr<TestTokenHandler> m_handler;
    std::unique_ptr<WebRequestProxyManager> m_proxy;
    int m_issued = 0;
    bool m_renewalFails = false;
};

void TestWebRequestProxyManager::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
}

void TestWebRequestProxyManager::init()
{
    ApiInfoHandler::instance()->setFeature(ApiFeature::WebTokenInHeader, false);
    m_server.clearScript();
    m_server.clearReceived();
    m_issued = 0;
    m_renewalFails = false;
    m_server.setValidToken(QStringLiteral("tok-0"));
    m_server.answerWith(QStringLiteral("/token"), [this](const HttpsTestServer::Request &) {
        if (m_renewalFails)
            return HttpsTestServer::error(500, QStringLiteral("No renewal"));
        const QString token = QStringLiteral("tok-%1").arg(++m_issued);
        m_server.setValidToken(token);
        return HttpsTestServer::json(QJsonObject{{QStringLiteral("success"), true},
                                                 {QStringLiteral("result"), QJsonObject{{QStringLiteral("token"), token}}}});
    });
    m_server.answerWithToken(QStringLiteral("/api"), HttpsTestServer::envelope(QStringLiteral("cli_users"), QJsonArray{1}));

    m_source.reset(new WebRequestGlobalManager);
    m_renewer.reset(new TestTokenRenewer(&m_server));
    m_handler.reset(new TestTokenHandler(m_renewer.get()));
    m_handler->setToken(QStringLiteral("tok-0"));
    m_handler->setEnabled(true);
    m_proxy.reset(new WebRequestProxyManager);
    m_proxy->setLimit(6);
    m_proxy->setManager(m_source.get());
    m_proxy->setTokenHandler(m_handler.get());
}

void TestWebRequestProxyManager::cleanup()
{
    m_proxy.reset();
    m_handler.reset();
    m_renewer.reset();
    m_server.releaseHeld();
    m_source.reset();
    ApiInfoHandler::instance()->setFeature(ApiFeature::WebTokenInHeader, false);
}

void TestWebRequestProxyManager::tokenPlacement_data()
{
    QTest::addColumn<bool>("inHeader");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expectHeader");
    const int get = int(WebRequestMethod::Get), post = int(WebRequestMethod::Post);
    const int form = int(WebRequestContentType::FormUrlEncoded), json = int(WebRequestContentType::Json),
              text = int(WebRequestContentType::Text);
    QTest::newRow("get") << false << get << form << false;
    QTest::newRow("form post") << false << post << form << false;
    QTest::newRow("text post") << false << post << text << true;
    QTest::newRow("feature: get") << true << get << form << true;
    QTest::newRow("feature: form post") << true << post << form << true;
    QTest::newRow("feature: json post") << true << post << json << true;
}

void TestWebRequestProxyManager::tokenPlacement()
{
    QFETCH(bool, inHeader);
    QFETCH(int, method);
    QFETCH(int, type);
    QFETCH(bool, expectHeader);
    ApiInfoHandler::instance()->setFeature(ApiFeature::WebTokenInHeader, inHeader);
    WebRequest request(static_cast<WebRequestMethod>(method), m_server.url(QStringLiteral("/api")));
    request.setQuery({{WebRequestQueryItemKey::Command, QStringLiteral("cli_users")}});
    request.setContent({static_cast<WebRequestContentType>(type), QByteArray("x"), nullptr});

    WebRequestTokenGenericHelper helper;
    WebRequest written = request;
    helper.setToken(written, QStringLiteral("abc"));
    QCOMPARE(helper.token(written), QStringLiteral("abc"));
    QCOMPARE(written.headers().contains("wwwsession"), expectHeader);

    QCOMPARE(runToEnd(m_proxy.get(), request).state(), AsyncOperationState::Completed);
    const auto received = m_server.receivedOn(QStringLiteral("/api"));
    QCOMPARE(received.size(), 1);
    const HttpsTestServer::Request &arrived = received.at(0);
    QCOMPARE(arrived.header("wwwsession"), expectHeader ? QByteArray("tok-0") : QByteArray());
    const QString inQueryOrForm = arrived.method == "GET"
                                      ? arrived.query.queryItemValue(QStringLiteral("session"))
                                      : QUrlQuery(QString::fromUtf8(arrived.body)).queryItemValue(QStringLiteral("session"));
    if (static_cast<WebRequestContentType>(type) != WebRequestContentType::Json || method == int(WebRequestMethod::Get))
        QCOMPARE(inQueryOrForm, expectHeader ? QString() : QStringLiteral("tok-0"));
    // The caller's request stays without the token.
    QVERIFY(!request.query().hasItem(QStringLiteral("session")));
}

void TestWebRequestProxyManager::staleTokenIsRenewedOnceAndTheRequestRunsAgain()
{
    m_server.setValidToken(QStringLiteral("tok-fresh-only")); // the held token is stale
    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_proxy.get(), WebRequest(m_server.url(QStringLiteral("/api"))), &reply);
    QCOMPARE(result.state(), AsyncOperationState::Completed);
    QVERIFY(result.valueOr().contains("cli_users"));
    QCOMPARE(reply->statusCode(), 200);
    QCOMPARE(m_renewer->renewals, 1);
    QCOMPARE(m_handler->token(), QStringLiteral("tok-1"));
    const auto received = m_server.receivedOn(QStringLiteral("/api"));
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0).token(), QStringLiteral("tok-0"));
    QCOMPARE(received.at(1).token(), QStringLiteral("tok-1"));
}

void TestWebRequestProxyManager::requestsWaitWhileTheTokenIsRenewed()
{
    HttpsTestServer::Answer heldToken = HttpsTestServer::json(QJsonObject{
        {QStringLiteral("success"), true}, {QStringLiteral("result"), QJsonObject{{QStringLiteral("token"), "tok-9"}}}});
    heldToken.hold = true;
    m_server.answerWith(QStringLiteral("/token"), [this, heldToken](const HttpsTestServer::Request &) {
        m_server.setValidToken(QStringLiteral("tok-9"));
        return heldToken;
    });
    QVERIFY(m_renewer->renewToken());
    QTRY_COMPARE(m_server.heldCount(), 1);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^WebRequestProxyManagerPrivate::runProcess: deferred, key\\(")));
    WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QVERIFY(reply);
    QCOMPARE(reply->state(), AsyncOperationState::Waiting);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    QTest::qWait(0);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/api")).size(), 0);

    m_server.releaseHeld();
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0).at(0).value<WebRequestResult>().state(), AsyncOperationState::Completed);
    const auto received = m_server.receivedOn(QStringLiteral("/api"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).token(), QStringLiteral("tok-9"));
}

void TestWebRequestProxyManager::emptyTokenWithoutRenewalRunsAtOnce()
{
    m_handler->setToken(QString());
    m_renewer->setReadyForTest(false);
    m_server.answer(QStringLiteral("/open"), HttpsTestServer::envelope(QStringLiteral("cli_open"), QJsonArray()));
    WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/open"))));
    QVERIFY(reply);
    QCOMPARE(reply->state(), AsyncOperationState::Running);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    QVERIFY(finished.wait());
    QCOMPARE(m_renewer->renewals, 0);
    QVERIFY(m_server.receivedOn(QStringLiteral("/open")).at(0).token().isEmpty());

    // With a renewer that can renew, an empty token is renewed first.
    m_renewer->setReadyForTest(true);
    QCOMPARE(runToEnd(m_proxy.get(), WebRequest(m_server.url(QStringLiteral("/api")))).state(), AsyncOperationState::Completed);
    QCOMPARE(m_renewer->renewals, 1);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/api")).size(), 1);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/api")).at(0).token(), QStringLiteral("tok-1"));
}

void TestWebRequestProxyManager::aNewerTokenRunsAgainWithoutRenewal()
{
    // The request leaves with tok-0; while the server holds its 401 the
    // handler learns tok-5 (another request renewed it).
    HttpsTestServer::Answer denied = HttpsTestServer::error(401, QStringLiteral("Session expired"));
    denied.hold = true;
    m_server.answerWith(QStringLiteral("/api"), [this, denied](const HttpsTestServer::Request &request) {
        if (request.token() == QStringLiteral("tok-5"))
            return HttpsTestServer::envelope(QStringLiteral("cli_users"), QJsonArray());
        return denied;
    });
    WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QVERIFY(reply);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    QTRY_COMPARE(m_server.heldCount(), 1);
    m_handler->setToken(QStringLiteral("tok-5"));
    m_server.releaseHeld();
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0).at(0).value<WebRequestResult>().state(), AsyncOperationState::Completed);
    QCOMPARE(m_renewer->renewals, 0);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/api")).size(), 2);
}

void TestWebRequestProxyManager::aTokenTheServerNeverTakesEndsInAnAuthenticationError()
{
    m_server.answer(QStringLiteral("/never"), HttpsTestServer::error(401, QStringLiteral("Not for you")));
    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_proxy.get(), WebRequest(m_server.url(QStringLiteral("/never"))), &reply);
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QCOMPARE(result.error()->code(), int(QNetworkReply::AuthenticationRequiredError));
    QCOMPARE(reply->statusCode(), 401);
    // One renewal and one re-run with the renewed token, then the end.
    QCOMPARE(m_renewer->renewals, 1);
    const auto received = m_server.receivedOn(QStringLiteral("/never"));
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(1).token(), QStringLiteral("tok-1"));
}

void TestWebRequestProxyManager::refusedRenewalFailsEachWaitingRequestOnce()
{
    m_renewalFails = true;
    m_server.setValidToken(QStringLiteral("unreachable"));
    QList<WebRequestReply *> replies;
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 3; ++i) {
        WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"), QStringLiteral("n=%1").arg(i))));
        QVERIFY(reply);
        reply->setAutoDelete(false);
        replies.append(reply);
        spies.append(std::make_shared<QSignalSpy>(reply, &WebRequestReply::finished));
    }
    for (const auto &spy : spies)
        QTRY_COMPARE(spy->size(), 1);
    for (int i = 0; i < 3; ++i) {
        const WebRequestResult result = spies.at(i)->at(0).at(0).value<WebRequestResult>();
        QCOMPARE(result.state(), AsyncOperationState::Failed);
        QCOMPARE(result.error()->code(), AuthenticationRequiredError.code());
        QCOMPARE(replies.at(i)->statusCode(), 401);
    }
    QTest::qWait(0);
    QCOMPARE(m_renewer->renewals, 1);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/token")).size(), 1);
    for (const auto &spy : spies)
        QCOMPARE(spy->size(), 1);
}

void TestWebRequestProxyManager::disabledHandlerSendsNoToken()
{
    m_handler->setEnabled(false);
    m_server.answer(QStringLiteral("/open"), HttpsTestServer::envelope(QStringLiteral("cli_open"), QJsonArray()));
    QCOMPARE(runToEnd(m_proxy.get(), WebRequest(m_server.url(QStringLiteral("/open")))).state(), AsyncOperationState::Completed);
    QVERIFY(m_server.receivedOn(QStringLiteral("/open")).at(0).token().isNull());
    // A 401 is then final: there is no token to renew.
    const WebRequestResult result = runToEnd(m_proxy.get(), WebRequest(m_server.url(QStringLiteral("/api"))));
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QCOMPARE(m_renewer->renewals, 0);
}

void TestWebRequestProxyManager::losingTheHandlerFailsWaitingRequests()
{
    HttpsTestServer::Answer heldToken = HttpsTestServer::json(QJsonObject{{QStringLiteral("success"), true}});
    heldToken.hold = true;
    m_server.answer(QStringLiteral("/token"), heldToken);
    QVERIFY(m_renewer->renewToken());
    WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QVERIFY(reply);
    QCOMPARE(reply->state(), AsyncOperationState::Waiting);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    m_handler->setEnabled(false);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<WebRequestResult>(), WebRequestResults::failed(AuthenticationRequiredError));

    WebRequestReply *second = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QVERIFY(second);
    m_handler->setEnabled(true);
    QSignalSpy secondFinished(second, &WebRequestReply::finished);
    WebRequestReply *third = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QCOMPARE(third->state(), AsyncOperationState::Waiting);
    QSignalSpy thirdFinished(third, &WebRequestReply::finished);
    m_handler.reset();
    QCOMPARE(thirdFinished.size(), 1);
    QCOMPARE(thirdFinished.at(0).at(0).value<WebRequestResult>().error()->code(), AuthenticationRequiredError.code());
    QVERIFY(!m_proxy->tokenHandler());
}

void TestWebRequestProxyManager::temporaryFailuresOfGetsAreRetried()
{
    ScriptedManager source;
    source.script()->outcome = WebRequestResults::failed(Error(QStringLiteral("Temporary"), QNetworkReply::TemporaryNetworkFailureError));
    m_proxy->setManager(&source);
    QElapsedTimer elapsed;
    elapsed.start();
    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_proxy.get(), WebRequest(QUrl(QStringLiteral("https://pbx.invalid/api"))), &reply, 15000);
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QCOMPARE(result.error()->code(), int(QNetworkReply::TemporaryNetworkFailureError));
    QCOMPARE(source.script()->attempts, 4);
    // The retry delays are coarse timers, which may fire up to 5% early.
    QVERIFY2(elapsed.elapsed() >= 2850, qPrintable(QString::number(elapsed.elapsed())));

    // A failure that heals: the second attempt completes.
    source.script()->attempts = 0;
    source.script()->outcome = WebRequestResults::failed(Error(QStringLiteral("Session"), QNetworkReply::NetworkSessionFailedError));
    WebRequestReply *healing = m_proxy->run(WebRequest(QUrl(QStringLiteral("https://pbx.invalid/api"))));
    QVERIFY(healing);
    healing->setAutoDelete(false);
    QTRY_COMPARE(healing->state(), AsyncOperationState::Waiting);
    source.script()->outcome = WebRequestResults::completed("{}");
    QTRY_COMPARE_WITH_TIMEOUT(healing->state(), AsyncOperationState::Completed, 5000);
    QCOMPARE(source.script()->attempts, 2);
}

void TestWebRequestProxyManager::postsAndOtherFailuresAreNotRetried()
{
    ScriptedManager source;
    source.script()->outcome = WebRequestResults::failed(Error(QStringLiteral("Temporary"), QNetworkReply::TemporaryNetworkFailureError));
    m_proxy->setManager(&source);
    const WebRequestResult result = runToEnd(m_proxy.get(), WebRequest(WebRequestMethod::Post, QUrl(QStringLiteral("https://pbx.invalid/api"))));
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QCOMPARE(source.script()->attempts, 1);

    m_proxy->setManager(m_source.get());
    m_server.answer(QStringLiteral("/broken"), HttpsTestServer::error(500, QStringLiteral("Broken")));
    const WebRequestResult broken = runToEnd(m_proxy.get(), WebRequest(m_server.url(QStringLiteral("/broken"))));
    QCOMPARE(broken.state(), AsyncOperationState::Failed);
    QCOMPARE(broken.error()->text(), QStringLiteral("Broken"));
    QCOMPARE(m_server.receivedOn(QStringLiteral("/broken")).size(), 1);
}

void TestWebRequestProxyManager::cancellingReachesTheQueuedSourceRequest()
{
    m_source->setLimit(0); // the source request waits in the source queue
    WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QVERIFY(reply);
    QCOMPARE(reply->state(), AsyncOperationState::Running);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    reply->cancel();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<WebRequestResult>(), WebRequestResults::canceled());
    m_source->setLimit(10);
    QTest::qWait(0);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/api")).size(), 0);
    QCOMPARE(finished.size(), 1);
}

void TestWebRequestProxyManager::losingTheSourceCancelsEverything()
{
    HttpsTestServer::Answer held = HttpsTestServer::envelope(QStringLiteral("cli_held"), QJsonArray());
    held.hold = true;
    m_server.answer(QStringLiteral("/held"), held);
    m_proxy->setLimit(1);
    WebRequestReply *running = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/held"))));
    WebRequestReply *waiting = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/held"))));
    QCOMPARE(waiting->state(), AsyncOperationState::Waiting);
    QSignalSpy runningFinished(running, &WebRequestReply::finished);
    QSignalSpy waitingFinished(waiting, &WebRequestReply::finished);
    QSignalSpy waitingStates(waiting, &WebRequestReply::resultChanged);
    m_source.reset();
    // Nothing new is put on the source while it goes.
    for (const auto &state : waitingStates)
        QVERIFY(state.at(0).value<WebRequestResult>().state() != AsyncOperationState::Running);
    QCOMPARE(runningFinished.size(), 1);
    QCOMPARE(waitingFinished.size(), 1);
    QCOMPARE(runningFinished.at(0).at(0).value<WebRequestResult>().state(), AsyncOperationState::Canceled);
    QCOMPARE(waitingFinished.at(0).at(0).value<WebRequestResult>().state(), AsyncOperationState::Canceled);
    QVERIFY(!m_proxy->manager());
}

void TestWebRequestProxyManager::withoutSourceRequestsFail()
{
    m_proxy->setManager(nullptr);
    bool called = false;
    QVERIFY(m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))), [&](const QString &, const WebRequestResult &) {
                called = true;
            }).isEmpty());
    QVERIFY(!m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api")))));
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

void TestWebRequestProxyManager::renewerThatStopsBeingReadyCancels()
{
    QSignalSpy renewed(m_renewer.get(), &WebTokenRenewer::renewed);
    m_renewer->setReadyForTest(false); // not renewing: nothing
    QCOMPARE(renewed.size(), 0);
    m_renewer->setReadyForTest(true);

    HttpsTestServer::Answer held = HttpsTestServer::json(QJsonObject{{QStringLiteral("success"), true}});
    held.hold = true;
    m_server.answer(QStringLiteral("/token"), held);
    QVERIFY(m_renewer->renewToken());
    QVERIFY(m_renewer->renewToken()); // already under way
    QCOMPARE(m_renewer->renewals, 1);
    WebRequestReply *reply = m_proxy->run(WebRequest(m_server.url(QStringLiteral("/api"))));
    QSignalSpy finished(reply, &WebRequestReply::finished);
    m_renewer->setReadyForTest(false);
    QCOMPARE(renewed.size(), 1);
    QCOMPARE(renewed.at(0).at(0).value<WebTokenRenewResult>().state(), AsyncOperationState::Canceled);
    QVERIFY(!m_renewer->isRenewing());
    // The deferred request hears that authentication failed.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<WebRequestResult>().error()->code(), AuthenticationRequiredError.code());
}

void TestWebRequestProxyManager::handlerSignalsOnlyChanges()
{
    QSignalSpy enabled(m_handler.get(), &WebTokenHandler::enabledChanged);
    m_handler->setEnabled(true);
    QCOMPARE(enabled.size(), 0);
    m_handler->setEnabled(false);
    m_handler->setEnabled(false);
    QCOMPARE(enabled.size(), 1);
}

void TestWebRequestProxyManager::thePbxManagerCarriesTheToken()
{
    QVERIFY(!KivWebRequestManager::instance());
    KivWebRequestManager pbx(m_handler.get());
    QCOMPARE(KivWebRequestManager::instance(), &pbx);
    QCOMPARE(pbx.limit(), quint64(6));
    // The wiring stays as made.
    pbx.setManager(m_source.get());
    pbx.setTokenHandler(nullptr);
    QCOMPARE(pbx.manager(), WebRequestManager::global());
    QCOMPARE(pbx.tokenHandler(), m_handler.get());
    m_server.setValidToken(QStringLiteral("tok-stale-check")); // renewed once on the way
    const WebRequestResult result = runToEnd(&pbx, WebRequest(m_server.url(QStringLiteral("/api"))));
    QCOMPARE(result.state(), AsyncOperationState::Completed);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/api")).last().token(), QStringLiteral("tok-1"));
}

VESTO_TEST_GUILESS_MAIN(TestWebRequestProxyManager)
#include "tst_webrequestproxymanager.moc"
