// Network access of web requests against the local HTTPS server: what goes
// on the wire, how every failure becomes an error value (HTTP errors,
// authentication, TLS, refused redirects, silent transfers), cancelling,
// and the log lines that never show a secret.

#include "support/httpstestserver.h"
#include "support/testmain.h"
#include "support/webrequestrun.h"

#include "connection/web/webrequestglobalmanager.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/webrequesttokenhelper.h"

#include <QBuffer>
#include <QJsonArray>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using namespace std::chrono_literals;
using VestoTest::HttpsTestServer;
using VestoTest::runToEnd;

namespace {

// Collects every log line while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QString all() const { return s_lines.join(QLatin1Char('\n')); }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines.append(message); }
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList LogCapture::s_lines;

const QString Secret = QStringLiteral("T0kenSecret");

} // namespace

class TestWebRequestGlobalManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void getUnitesTheQueries();
    void postBodies_data();
    void postBodies();
    void postStreamsADevice();
    void httpErrorsBecomeErrorValues_data();
    void httpErrorsBecomeErrorValues();
    void errorTextsDropTheSession();
    void untrustedServersFail_data();
    void untrustedServersFail();
    void redirects_data();
    void redirects();
    void silentTransfersFail();
    void tricklingTransfersComplete();
    void cancellingFinishesOnce();
    void resetCancelsEverything();
    void logsMaskSecrets();
    void onlyJsonBodiesAreLogged();
    void globalIsOneInstance();

private:

    HttpsTestServer m_server;
    HttpsTestServer m_other; // another origin
    std::unique_ptr<WebRequestGlobalManager> m_manager;
};

void TestWebRequestGlobalManager::initTestCase()
{
    QVERIFY(m_server.start());
    QVERIFY(m_other.start());
    m_server.trustInDefaultConfiguration();
    m_other.trustInDefaultConfiguration();
}

void TestWebRequestGlobalManager::init()
{
    for (HttpsTestServer *server : {&m_server, &m_other}) {
        server->clearScript();
        server->clearReceived();
    }
    m_manager.reset(new WebRequestGlobalManager);
    m_server.answer(QStringLiteral("/ok"), HttpsTestServer::envelope(QStringLiteral("cli_ok"), QJsonArray{1, 2}));
    m_other.answer(QStringLiteral("/ok"), HttpsTestServer::envelope(QStringLiteral("cli_other"), QJsonArray()));
}

void TestWebRequestGlobalManager::cleanup()
{
    m_server.releaseHeld();
    m_manager.reset();
}

void TestWebRequestGlobalManager::getUnitesTheQueries()
{
    WebRequest request(m_server.url(QStringLiteral("/ok"), QStringLiteral("a=1&b=x")));
    request.setQuery({{QStringLiteral("a"), QStringLiteral("2")}, {QStringLiteral("c"), QStringLiteral("a b&c")}});
    WebRequestHeaders headers;
    headers.insert({"X-Client", "tests"});
    request.setHeaders(headers);
    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_manager.get(), request, &reply);
    QCOMPARE(result.state(), AsyncOperationState::Completed);
    QVERIFY(result.valueOr().contains("cli_ok"));
    QCOMPARE(reply->statusCode(), 200);
    const auto received = m_server.receivedOn(QStringLiteral("/ok"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).method, QByteArray("GET"));
    QCOMPARE(received.at(0).query.allQueryItemValues(QStringLiteral("a")), (QStringList{"1", "2"}));
    QCOMPARE(received.at(0).query.queryItemValue(QStringLiteral("c"), QUrl::FullyDecoded), QStringLiteral("a b&c"));
    QCOMPARE(received.at(0).header("X-Client"), QByteArray("tests"));
}

void TestWebRequestGlobalManager::postBodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("form") << int(WebRequestContentType::FormUrlEncoded) << QByteArray("x y") << QByteArray("a=1&data=x%20y")
                          << QByteArray("application/x-www-form-urlencoded");
    QTest::newRow("json") << int(WebRequestContentType::Json) << QByteArray("{\"k\":1}") << QByteArray("{\"k\":1}")
                          << QByteArray("application/json");
    QTest::newRow("text") << int(WebRequestContentType::Text) << QByteArray("plain+text") << QByteArray("plain+text")
                          << QByteArray("text/plain");
}

void TestWebRequestGlobalManager::postBodies()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    WebRequest request(WebRequestMethod::Post, m_server.url(QStringLiteral("/ok")));
    request.setQuery({{QStringLiteral("a"), QStringLiteral("1")}});
    request.setContent({static_cast<WebRequestContentType>(type), bytes, nullptr});
    QCOMPARE(runToEnd(m_manager.get(), request).state(), AsyncOperationState::Completed);
    const auto received = m_server.receivedOn(QStringLiteral("/ok"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).method, QByteArray("POST"));
    QTEST(received.at(0).body, "body");
    QTEST(received.at(0).header("Content-Type"), "contentType");
    QVERIFY(received.at(0).query.isEmpty());
}

void TestWebRequestGlobalManager::postStreamsADevice()
{
    QBuffer device;
    device.setData(QByteArray(100000, 'd'));
    device.open(QIODevice::ReadOnly);
    WebRequest request(WebRequestMethod::Post, m_server.url(QStringLiteral("/ok")));
    request.setQuery({{QStringLiteral("a"), QStringLiteral("1")}});
    request.setContent({WebRequestContentType::Text, QByteArray("ignored"), &device});
    QCOMPARE(runToEnd(m_manager.get(), request).state(), AsyncOperationState::Completed);
    const auto received = m_server.receivedOn(QStringLiteral("/ok"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).body, QByteArray(100000, 'd'));
}

void TestWebRequestGlobalManager::httpErrorsBecomeErrorValues_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("500 with a message") << 500 << QStringLiteral("Database is locked")
                                        << int(QNetworkReply::InternalServerError)
                                        << QStringLiteral("Database is locked");
    QTest::newRow("500 without a message")
        << 500 << QString() << int(QNetworkReply::InternalServerError) << QStringLiteral(", HTTP status code - 500");
    QTest::newRow("401") << 401 << QStringLiteral("Session expired") << int(QNetworkReply::AuthenticationRequiredError)
                         << QStringLiteral("Session expired");
    QTest::newRow("404 without a message")
        << 404 << QString() << int(QNetworkReply::ContentNotFoundError) << QStringLiteral(", HTTP status code - 404");
}

void TestWebRequestGlobalManager::httpErrorsBecomeErrorValues()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, code);
    QFETCH(QString, text);
    m_server.answer(QStringLiteral("/fail"), HttpsTestServer::error(status, message));
    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_manager.get(), WebRequest(m_server.url(QStringLiteral("/fail"))), &reply);
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QVERIFY(result.error());
    QCOMPARE(result.error()->code(), code);
    QVERIFY2(result.error()->text().endsWith(text), qPrintable(result.error()->text()));
    QCOMPARE(reply->statusCode(), status);
    QVERIFY(!result.hasValue());
}

void TestWebRequestGlobalManager::errorTextsDropTheSession()
{
    m_server.answer(QStringLiteral("/fail"), HttpsTestServer::error(500));
    WebRequest request(m_server.url(QStringLiteral("/fail")));
    WebRequestQueryTokenHelper().setToken(request, Secret);
    request.setQuery([&] {
        WebRequestQuery query = request.query();
        query.insertItem({QStringLiteral("command"), QStringLiteral("cli_x")});
        return query;
    }());
    const WebRequestResult result = runToEnd(m_manager.get(), request);
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    const QString text = result.error()->text();
    QVERIFY2(!text.contains(Secret), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("session")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("command=cli_x")), qPrintable(text));
}

void TestWebRequestGlobalManager::untrustedServersFail_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("unknown issuer") << false << QStringList{QStringLiteral("127.0.0.1")};
    QTest::newRow("wrong host name") << true << QStringList{QStringLiteral("pbx.example")};
}

void TestWebRequestGlobalManager::untrustedServersFail()
{
    QFETCH(bool, trusted);
    QFETCH(QStringList, names);
    PbxLink::CertificateOptions options;
    options.dnsNames = {"localhost"};
    options.ipAddresses.clear();
    for (const QString &name : names) {
        if (QHostAddress(name).isNull())
            options.dnsNames.push_back(name.toStdString());
        else
            options.ipAddresses.push_back(name.toStdString());
    }
    HttpsTestServer server(options);
    QVERIFY(server.start());
    if (trusted)
        server.trustInDefaultConfiguration();
    server.answer(QStringLiteral("/ok"), HttpsTestServer::envelope(QStringLiteral("cli_ok"), QJsonArray()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WebRequestGlobalProcess::handleSSLErrors: ")));
    const WebRequestResult result = runToEnd(m_manager.get(), WebRequest(server.url(QStringLiteral("/ok"))));
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QCOMPARE(result.error()->code(), int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(server.receivedCount(), 0);
}

void TestWebRequestGlobalManager::redirects_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("otherOrigin");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("allowedAnswer"); // -1 no function, 0 refuses, 1 allows
    QTest::addColumn<bool>("followed");
    QTest::addColumn<int>("statusCode");

    QTest::newRow("never") << int(WebRequestRedirectPolicy::Never) << false << false << -1 << false << 302;
    QTest::newRow("no less safe, same origin") << int(WebRequestRedirectPolicy::NoLessSafe) << false << false << -1 << true << 200;
    QTest::newRow("no less safe, other origin") << int(WebRequestRedirectPolicy::NoLessSafe) << true << false << -1 << true << 200;
    QTest::newRow("same origin refuses other") << int(WebRequestRedirectPolicy::SameOrigin) << true << false << -1 << false << 302;
    QTest::newRow("allowed by function") << int(WebRequestRedirectPolicy::Allowed) << true << false << 1 << true << 200;
    QTest::newRow("refused by function") << int(WebRequestRedirectPolicy::Allowed) << false << false << 0 << false << 404;
    QTest::newRow("allowed without function") << int(WebRequestRedirectPolicy::Allowed) << false << false << -1 << false << 404;
    QTest::newRow("always") << int(WebRequestRedirectPolicy::Always) << true << false << -1 << true << 200;
    QTest::newRow("token, same origin") << int(WebRequestRedirectPolicy::Always) << false << true << -1 << true << 200;
    QTest::newRow("token never to another origin (always)")
        << int(WebRequestRedirectPolicy::Always) << true << true << -1 << false << 404;
    QTest::newRow("token never to another origin (no less safe)")
        << int(WebRequestRedirectPolicy::NoLessSafe) << true << true << -1 << false << 404;
    QTest::newRow("token never to another origin (allowed)")
        << int(WebRequestRedirectPolicy::Allowed) << true << true << 1 << false << 404;
}

void TestWebRequestGlobalManager::redirects()
{
    QFETCH(int, policy);
    QFETCH(bool, otherOrigin);
    QFETCH(bool, withToken);
    QFETCH(int, allowedAnswer);
    QFETCH(bool, followed);
    QFETCH(int, statusCode);

    HttpsTestServer &target = otherOrigin ? m_other : m_server;
    m_server.answer(QStringLiteral("/moved"), HttpsTestServer::redirect(target.url(QStringLiteral("/ok"))));
    WebRequest request(m_server.url(QStringLiteral("/moved")));
    WebRequestRedirect redirect;
    redirect.policy = static_cast<WebRequestRedirectPolicy>(policy);
    QList<QUrl> asked;
    if (allowedAnswer >= 0) {
        redirect.allowed = [&asked, allowedAnswer](const QUrl &url) {
            asked.append(url);
            return allowedAnswer == 1;
        };
    }
    request.setRedirect(redirect);
    if (withToken)
        WebRequestHeaderTokenHelper().setToken(request, Secret);

    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_manager.get(), request, &reply);
    QVERIFY(reply);
    QCOMPARE(reply->statusCode(), statusCode);
    const auto arrived = target.receivedOn(QStringLiteral("/ok"));
    if (followed) {
        QCOMPARE(result.state(), AsyncOperationState::Completed);
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(reply->url(), target.url(QStringLiteral("/ok")));
        QCOMPARE(arrived.at(0).header("wwwsession"), withToken ? Secret.toLatin1() : QByteArray());
    } else {
        QCOMPARE(arrived.size(), 0);
        if (policy == int(WebRequestRedirectPolicy::Never)) {
            QCOMPARE(result.state(), AsyncOperationState::Completed);
        } else {
            QCOMPARE(result.state(), AsyncOperationState::Failed);
            QCOMPARE(result.error()->code(), int(QNetworkReply::InsecureRedirectError));
        }
    }
    if (allowedAnswer >= 0 && !withToken)
        QCOMPARE(asked, QList<QUrl>{target.url(QStringLiteral("/ok"))});
    // Nothing at all reached the other origin with the token.
    for (const auto &received : m_other.received())
        QVERIFY(received.header("wwwsession").isEmpty());
}

void TestWebRequestGlobalManager::silentTransfersFail()
{
    HttpsTestServer::Answer stalled = HttpsTestServer::envelope(QStringLiteral("cli_big"), QJsonArray{1, 2, 3});
    stalled.stallAfter = 5;
    m_server.answer(QStringLiteral("/stall"), stalled);
    WebRequest request(m_server.url(QStringLiteral("/stall")));
    request.setTransferTimeout(300ms);
    WebRequestReply *reply = nullptr;
    const WebRequestResult result = runToEnd(m_manager.get(), request, &reply);
    QCOMPARE(result.state(), AsyncOperationState::Failed);
    QCOMPARE(result.error()->code(), int(QNetworkReply::TimeoutError));
    QCOMPARE(result.error()->text(), QStringLiteral("Connection timed out due to inactivity"));
}

void TestWebRequestGlobalManager::tricklingTransfersComplete()
{
    HttpsTestServer::Answer trickling = HttpsTestServer::envelope(QStringLiteral("cli_slow"), QJsonArray{QString(400, 'x')});
    trickling.trickleBytes = 40;
    trickling.trickleIntervalMs = 100; // about 11 pieces over twice the timeout
    m_server.answer(QStringLiteral("/trickle"), trickling);
    WebRequest request(m_server.url(QStringLiteral("/trickle")));
    request.setTransferTimeout(600ms);
    const WebRequestResult result = runToEnd(m_manager.get(), request);
    QCOMPARE(result.state(), AsyncOperationState::Completed);
    QVERIFY(result.valueOr().contains("cli_slow"));
}

void TestWebRequestGlobalManager::cancellingFinishesOnce()
{
    HttpsTestServer::Answer held = HttpsTestServer::envelope(QStringLiteral("cli_x"), QJsonArray());
    held.hold = true;
    m_server.answer(QStringLiteral("/held"), held);
    WebRequestReply *reply = m_manager->run(WebRequest(m_server.url(QStringLiteral("/held"))));
    QVERIFY(reply);
    QTRY_COMPARE(m_server.heldCount(), 1);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    reply->cancel();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<WebRequestResult>(), WebRequestResults::canceled());
    m_server.releaseHeld();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
}

void TestWebRequestGlobalManager::resetCancelsEverything()
{
    HttpsTestServer::Answer held = HttpsTestServer::envelope(QStringLiteral("cli_x"), QJsonArray());
    held.hold = true;
    m_server.answer(QStringLiteral("/held"), held);
    m_manager->setLimit(1);
    WebRequestReply *a = m_manager->run(WebRequest(m_server.url(QStringLiteral("/held"))));
    WebRequestReply *b = m_manager->run(WebRequest(m_server.url(QStringLiteral("/held"))));
    QSignalSpy aFinished(a, &WebRequestReply::finished);
    QSignalSpy bFinished(b, &WebRequestReply::finished);
    m_manager->reset();
    QCOMPARE(aFinished.size(), 1);
    QCOMPARE(bFinished.size(), 1);
    QVERIFY(!m_manager->running(a->key()));
    // The manager still works afterwards, on a fresh connection.
    QCOMPARE(runToEnd(m_manager.get(), WebRequest(m_server.url(QStringLiteral("/ok")))).state(), AsyncOperationState::Completed);
}

void TestWebRequestGlobalManager::logsMaskSecrets()
{
    m_server.answer(QStringLiteral("/login"),
                    HttpsTestServer::json(QJsonObject{{QStringLiteral("success"), true},
                                                      {QStringLiteral("result"),
                                                       QJsonObject{{QStringLiteral("token"), Secret},
                                                                   {QStringLiteral("user"), QStringLiteral("ann")}}}}));
    LogCapture log;
    WebRequest request(WebRequestMethod::Post, m_server.url(QStringLiteral("/login"), QStringLiteral("session=") + Secret));
    WebRequestHeaderTokenHelper().setToken(request, Secret);
    request.setQuery({{QStringLiteral("password"), Secret}, {QStringLiteral("user"), QStringLiteral("ann")}});
    request.setContent({WebRequestContentType::Json, "{\"pin\":\"" + Secret.toUtf8() + "\"}", nullptr});
    QCOMPARE(runToEnd(m_manager.get(), request).state(), AsyncOperationState::Completed);
    const QString lines = log.all();
    QVERIFY2(lines.contains(QStringLiteral("execute request")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("\"user\":\"ann\"")), qPrintable(lines)); // the response body is logged
    QVERIFY2(!lines.contains(Secret), qPrintable(lines));
    // The server did receive the real values.
    const auto received = m_server.receivedOn(QStringLiteral("/login"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).header("wwwsession"), Secret.toLatin1());
}

void TestWebRequestGlobalManager::onlyJsonBodiesAreLogged()
{
    QVERIFY(allowDebugContent("application/json"));
    QVERIFY(allowDebugContent("application/json; charset=utf-8"));
    QVERIFY(!allowDebugContent("text/html"));
    QVERIFY(!allowDebugContent(""));

    HttpsTestServer::Answer html;
    html.body = "<html>private page</html>";
    html.header("Content-Type", "text/html");
    m_server.answer(QStringLiteral("/page"), html);
    LogCapture log;
    const WebRequestResult result = runToEnd(m_manager.get(), WebRequest(m_server.url(QStringLiteral("/page"))));
    QCOMPARE(result.valueOr(), html.body);
    QVERIFY(!log.all().contains(QStringLiteral("private page")));
    QVERIFY(log.all().contains(QStringLiteral("content type(text/html)")));
}

void TestWebRequestGlobalManager::globalIsOneInstance()
{
    WebRequestManager *global = WebRequestManager::global();
    QVERIFY(global);
    QCOMPARE(global, WebRequestGlobalManager::instance());
    QCOMPARE(global->limit(), quint64(10));
    QCOMPARE(global->parent(), QCoreApplication::instance());
    QCOMPARE(runToEnd(m_manager.get(), WebRequest(m_server.url(QStringLiteral("/ok")))).state(), AsyncOperationState::Completed);
}

VESTO_TEST_GUILESS_MAIN(TestWebRequestGlobalManager)
#include "tst_webrequestglobalmanager.moc"
