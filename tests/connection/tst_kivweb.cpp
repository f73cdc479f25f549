// The PBX web command interface: its URLs, and its request manager with the
// PBX's web token holder: the seventh request waits, and the token goes as
// the PBX expects only while the holder is enabled.

#include "connection/kiv/currentkivhandler.h"
#include "connection/web/kivwebrequestmanager.h"
#include "connection/kivweb/kivweburlbuilder.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/web/webrequestreply.h"
#include "connection/webtoken/kivwebtokenhandler.h"

#include "app/base/api/apiinfohandler.h"

#include "csta/api/cstawrapper.h"

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include <QtTest>

using VestoTest::HttpsTestServer;

class TestKivWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void urls_data();
    void urls();
    void sixRunAtOnce();
    void tokenPlacement_data();
    void tokenPlacement();

private:
    HttpsTestServer m_server;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivRegularLoginManager> m_login;
    std::unique_ptr<KivWebTokenHandler> m_tokens;
    std::unique_ptr<KivWebRequestManager> m_manager;
};

void TestKivWeb::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
}

void TestKivWeb::init()
{
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_login.reset(new KivRegularLoginManager(m_wrapper.get()));
    m_tokens.reset(new KivWebTokenHandler(m_wrapper.get(), m_login.get()));
    m_manager.reset(new KivWebRequestManager(m_tokens.get()));
    m_server.clearScript();
    m_server.clearReceived();
}

void TestKivWeb::cleanup()
{
    m_manager.reset();
    m_tokens.reset();
    m_login.reset();
    m_wrapper.reset();
    CurrentKivHandler::self()->invalidate();
}

void TestKivWeb::urls_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("host"); // explicit host, or null for the current one
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("current host") << "pbx.example" << QString() << "" << "https://pbx.example/newapi/";
    QTest::newRow("upload") << "pbx.example" << QString() << "upload/files" << "https://pbx.example/newapi/upload/files";
    QTest::newRow("explicit host") << "pbx.example" << "other.example" << "" << "https://other.example/newapi/";
    QTest::newRow("no system yet") << "" << QString() << "" << "https:///newapi/";
}

void TestKivWeb::urls()
{
    QFETCH(QString, current);
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, url);
    // The protocol link's port plays no part.
    CurrentKivHandler::self()->setUrl(StrongShortUrl(current, 7778));
    KivWebRequestBuilder builder;
    if (host.isNull())
        builder.setKivUrl(path);
    else
        builder.setKivUrl(host, path);
    const QUrl built = builder.build().url();
    QCOMPARE(built.toString(), url);
    QCOMPARE(built.port(), -1);

    // A second call keeps only the second URL.
    builder.setKivUrl("last.example", "x");
    QCOMPARE(builder.build().url().toString(), QString("https://last.example/newapi/x"));
}

void TestKivWeb::sixRunAtOnce()
{
    HttpsTestServer::Answer held = HttpsTestServer::envelope("cli_held", QJsonArray());
    held.hold = true;
    m_server.answer("/held", held);
    QList<WebRequestReply *> replies;
    for (int i = 0; i < 7; ++i)
        replies.append(m_manager->run(WebRequest(m_server.url("/held"))));
    QTRY_COMPARE(m_server.heldCount(), 6);
    QCOMPARE(replies.last()->state(), AsyncOperationState::Waiting);
    m_server.releaseHeld();
    QTRY_COMPARE(m_server.receivedOn("/held").size(), 7);
    m_server.releaseHeld();
    QTRY_COMPARE(replies.last()->state(), AsyncOperationState::Completed);
}

void TestKivWeb::tokenPlacement_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("feature22");
    QTest::addColumn<bool>("textPost");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("query");
    QTest::newRow("get: query") << true << false << false << "" << "tok-1";
    QTest::newRow("text post: header") << true << false << true << "tok-1" << "";
    QTest::newRow("feature 22, get: header") << true << true << false << "tok-1" << "";
    QTest::newRow("disabled: no token") << false << false << false << "" << "";
}

void TestKivWeb::tokenPlacement()
{
    QFETCH(bool, enabled);
    QFETCH(bool, feature22);
    QFETCH(bool, textPost);
    QFETCH(QString, header);
    QFETCH(QString, query);
    ApiInfoHandler::instance()->setFeature(ApiFeature::WebTokenInHeader, feature22);
    m_tokens->setToken("tok-1");
    m_tokens->setEnabled(enabled);
    m_server.answer("/api", HttpsTestServer::envelope("cli_users", QJsonArray()));
    WebRequest request(textPost ? WebRequestMethod::Post : WebRequestMethod::Get, m_server.url("/api"));
    if (textPost)
        request.setContent({WebRequestContentType::Text, QByteArray("x"), nullptr});
    WebRequestReply *reply = m_manager->run(request);
    QVERIFY(reply);
    QTRY_COMPARE(m_server.receivedOn("/api").size(), 1);
    const HttpsTestServer::Request arrived = m_server.receivedOn("/api").first();
    QCOMPARE(QString::fromUtf8(arrived.header("wwwsession")), header);
    QCOMPARE(arrived.query.queryItemValue("session"), query);
    ApiInfoHandler::instance()->setFeature(ApiFeature::WebTokenInHeader, false);
}

VESTO_TEST_MAIN(TestKivWeb)
#include "tst_kivweb.moc"
