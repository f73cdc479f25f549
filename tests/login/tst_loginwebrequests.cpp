// The login page's PBX web requests: where they go, what they carry, and
// how the password-reset availability is read from the answer.

#include "login/loginwebrequests.h"

#include "connection/web/webresponse.h"

#include "support/testmain.h"

#include <QJsonDocument>
#include <QtTest>

class TestLoginWebRequests : public QObject
{
    Q_OBJECT

private slots:
    void availabilityRequestAsksTheTypedServer();
    void resetRequestPostsTheUserName();
    void availabilityIsReadExactly_data();
    void availabilityIsReadExactly();
};

void TestLoginWebRequests::availabilityRequestAsksTheTypedServer()
{
    const WebRequest request = LoginWebRequests::passwordResetAvailabilityRequest(QStringLiteral("pbx.example:7778"));
    // The link's port is not the web interface's.
    QCOMPARE(request.url().toString(), QStringLiteral("https://pbx.example/newapi/"));
    QCOMPARE(request.method(), WebRequestMethod::Get);
    QCOMPARE(request.query().itemValue(QStringLiteral("command")), QStringLiteral("ws_get_services"));
    QCOMPARE(request.protectionMode(), WebRequestProtectionMode::ServerTrust);
    QCOMPARE(LoginWebRequests::webHost(QStringLiteral("fe80::1")), QStringLiteral("fe80::1"));
}

void TestLoginWebRequests::resetRequestPostsTheUserName()
{
    const WebRequest request =
        LoginWebRequests::passwordResetRequest(QStringLiteral("pbx.example"), QStringLiteral("alice \"a\""));
    QCOMPARE(request.url().toString(), QStringLiteral("https://pbx.example/newapi/users"));
    QCOMPARE(request.method(), WebRequestMethod::Post);
    QCOMPARE(request.query().itemValue(QStringLiteral("command")), QStringLiteral("cli_request_prl"));
    QCOMPARE(request.content().type, WebRequestContentType::FormUrlEncoded);
    // Compact JSON; the name is escaped by the JSON writer.
    QCOMPARE(request.content().bytes, QByteArray("{\"userName\":\"alice \\\"a\\\"\"}"));
}

void TestLoginWebRequests::availabilityIsReadExactly_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("available");
    QTest::newRow("on") << QByteArray("{\"success\":true,\"features\":{\"PRLMode\":\"on\"}}") << true;
    QTest::newRow("off") << QByteArray("{\"success\":true,\"features\":{\"PRLMode\":\"off\"}}") << false;
    QTest::newRow("other case") << QByteArray("{\"success\":true,\"features\":{\"PRLMode\":\"On\"}}") << false;
    QTest::newRow("no mode") << QByteArray("{\"success\":true,\"features\":{}}") << false;
    QTest::newRow("features not an object") << QByteArray("{\"success\":true,\"features\":\"on\"}") << false;
    QTest::newRow("no features") << QByteArray("{\"success\":true}") << false;
}

void TestLoginWebRequests::availabilityIsReadExactly()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, available);
    QCOMPARE(LoginWebRequests::passwordResetAvailabilityFromResponse(WebResponse::fromJson(reply)), available);
}

VESTO_TEST_MAIN(TestLoginWebRequests)
#include "tst_loginwebrequests.moc"
