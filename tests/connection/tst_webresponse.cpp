// Reply envelopes of the PBX web command interface, paged listings against
// the local HTTPS server, and the metadata of link previews.

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include "connection/web/webpaginationmanager.h"
#include "connection/web/webrequestglobalmanager.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/webresponse.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using VestoTest::HttpsTestServer;

class TestWebResponse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void envelope_data();
    void envelope();
    void refusalsAreErrors_data();
    void refusalsAreErrors();
    void pageCount_data();
    void pageCount();
    void stepsThroughTheListing();
    void aNewRunCancelsTheRunningPage();
    void refusedRequestLeavesNoReply();
    void resetForgetsEverything();
    void metaProperties_data();
    void metaProperties();

private:
    HttpsTestServer m_server;
    std::unique_ptr<WebRequestGlobalManager> m_manager;
    qint64 m_available = 45;
};

void TestWebResponse::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
}

void TestWebResponse::init()
{
    m_server.clearReceived();
    m_server.clearScript();
    m_manager.reset(new WebRequestGlobalManager);
    m_available = 45;
    m_server.answerWith(QStringLiteral("/list"), [this](const HttpsTestServer::Request &request) {
        const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
        const int limit = request.query.queryItemValue(QStringLiteral("limit")).toInt();
        QJsonArray records;
        records.append(QStringLiteral("page %1").arg(page));
        return HttpsTestServer::envelope(QStringLiteral("cli_list"), records, m_available, limit, records.size());
    });
}

void TestWebResponse::cleanup()
{
    m_server.releaseHeld();
    m_manager.reset();
}

void TestWebResponse::envelope_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("successful");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("available");

    QTest::newRow("full envelope")
        << QByteArray(R"({"success":true,"command":"cli_x","index":3,"listInfo":{"recordsLimit":20,)"
                      R"("recordsReturned":20,"recordsAvailable":45},"result":[]})")
        << true << qint64(3) << QStringLiteral("cli_x") << QString() << qint64(45);
    QTest::newRow("refusal with message") << QByteArray(R"({"success":false,"error":{"msg":"No rights"}})") << false
                                          << qint64(-1) << QString() << QStringLiteral("No rights") << qint64(0);
    QTest::newRow("error as a string") << QByteArray(R"({"success":false,"error":"No rights"})") << false
                                       << qint64(-1) << QString() << QString() << qint64(0);
    QTest::newRow("wrong member types")
        << QByteArray(R"({"success":"true","command":7,"index":1.5,"listInfo":[1]})") << false << qint64(-1)
        << QString() << QString() << qint64(0);
    QTest::newRow("array") << QByteArray("[1,2]") << false << qint64(-1) << QString() << QString() << qint64(0);
    QTest::newRow("empty body") << QByteArray() << false << qint64(-1) << QString() << QString() << qint64(0);
    QTest::newRow("not json") << QByteArray("<html>") << false << qint64(-1) << QString() << QString() << qint64(0);
}

void TestWebResponse::envelope()
{
    QFETCH(QByteArray, body);
    const WebResponse response = WebResponse::fromJson(body);
    QTEST(response.successful(), "successful");
    QTEST(response.index(), "index");
    QTEST(response.command(), "command");
    QTEST(response.error(), "error");
    QTEST(response.listInfo().recordsAvailable, "available");
    QFETCH(QString, command);
    QCOMPARE(response.command().isNull(), command.isNull());
    QFETCH(QString, error);
    QCOMPARE(response.error().isNull(), error.isNull());
}

void TestWebResponse::refusalsAreErrors_data()
{
    QTest::addColumn<WebRequestResult>("result");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::newRow("success, empty list") << WebRequestResults::completed(R"({"success":true,"result":[]})") << true
                                         << QString();
    QTest::newRow("refusal with message")
        << WebRequestResults::completed(R"({"success":false,"error":{"msg":"No rights"}})") << false
        << QStringLiteral("No rights");
    QTest::newRow("refusal without message") << WebRequestResults::completed(R"({"success":false})") << false
                                             << QStringLiteral("The server refused the request.");
    QTest::newRow("no success member") << WebRequestResults::completed(R"({"result":[]})") << false
                                       << QStringLiteral("The server refused the request.");
    QTest::newRow("not json") << WebRequestResults::completed("<html>") << false
                              << QStringLiteral("The server's answer could not be read.");
    QTest::newRow("empty body") << WebRequestResults::completed("") << false
                                << QStringLiteral("The server's answer could not be read.");
    QTest::newRow("failed") << WebRequestResults::failed(Error(QStringLiteral("Timed out"), 4)) << false
                            << QStringLiteral("Timed out");
    QTest::newRow("canceled") << WebRequestResults::canceled() << false << QStringLiteral("The request was cancelled.");
}

void TestWebResponse::refusalsAreErrors()
{
    QFETCH(WebRequestResult, result);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    const auto response = WebResponse::fromResult(result);
    QCOMPARE(response.hasValue(), ok);
    if (ok)
        QVERIFY(response.value().successful());
    else
        QCOMPARE(response.error().text(), text);
}

void TestWebResponse::pageCount_data()
{
    QTest::addColumn<qint64>("available");
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<quint64>("pages");
    QTest::newRow("45 by 20") << qint64(45) << quint64(20) << quint64(3);
    QTest::newRow("40 by 20") << qint64(40) << quint64(20) << quint64(2);
    QTest::newRow("1 by 20") << qint64(1) << quint64(20) << quint64(1);
    QTest::newRow("none") << qint64(0) << quint64(20) << quint64(1);
    QTest::newRow("negative count") << qint64(-7) << quint64(20) << quint64(1);
    QTest::newRow("no page size") << qint64(45) << quint64(0) << quint64(1);
}

void TestWebResponse::pageCount()
{
    QFETCH(qint64, available);
    QFETCH(quint64, limit);
    m_available = available;
    m_server.answerWith(QStringLiteral("/list"), [available](const HttpsTestServer::Request &) {
        // A negative count travels as such in listInfo.
        return HttpsTestServer::json(QJsonObject{
            {QStringLiteral("success"), true},
            {QStringLiteral("listInfo"), QJsonObject{{QStringLiteral("recordsAvailable"), available}}}});
    });
    WebPaginationManager pages(m_manager.get());
    int calls = 0;
    QVERIFY(pages.run(WebRequest(m_server.url(QStringLiteral("/list"))), 1, limit,
                      [&](const WebRequestResult &) { ++calls; }));
    QTRY_COMPARE(calls, 1);
    QTEST(pages.pageCount(), "pages");
}

void TestWebResponse::stepsThroughTheListing()
{
    WebPaginationManager pages(m_manager.get());
    QStringList seen;
    QList<AsyncOperationState> states;
    const WebRequest request(m_server.url(QStringLiteral("/list"), QStringLiteral("filter=all")));
    QVERIFY(pages.run(request, 0, 20, [&](const WebRequestResult &result) {
        states.append(result.state());
        seen.append(WebResponse::fromJson(result.valueOr()).value(QStringLiteral("result")).toArray().at(0).toString());
    }));
    QCOMPARE(pages.page(), quint64(1));
    QVERIFY(pages.running());
    // Before the first page arrives the count is unknown.
    QVERIFY(!pages.hasNext());
    QVERIFY(!pages.next());
    QVERIFY(!pages.previous());
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(pages.pageCount(), quint64(3));
    QVERIFY(pages.hasNext());
    QVERIFY(!pages.hasPrevious());

    QVERIFY(pages.next());
    QVERIFY(!pages.next()); // still loading
    QTRY_COMPARE(seen.size(), 2);
    QVERIFY(pages.next());
    QTRY_COMPARE(seen.size(), 3);
    QVERIFY(!pages.hasNext());
    QVERIFY(!pages.next());
    QVERIFY(pages.previous());
    QTRY_COMPARE(seen.size(), 4);
    QCOMPARE(pages.page(), quint64(2));
    QCOMPARE(seen, (QStringList{"page 1", "page 2", "page 3", "page 2"}));
    QCOMPARE(states, QVector<AsyncOperationState>(4, AsyncOperationState::Completed).toList());

    const auto received = m_server.receivedOn(QStringLiteral("/list"));
    QCOMPARE(received.size(), 4);
    for (const auto &r : received) {
        QCOMPARE(r.query.queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
        QCOMPARE(r.query.allQueryItemValues(QStringLiteral("page")).size(), 1);
        QCOMPARE(r.query.queryItemValue(QStringLiteral("filter")), QStringLiteral("all"));
    }
    QCOMPARE(received.at(0).query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(received.at(2).query.queryItemValue(QStringLiteral("page")), QStringLiteral("3"));
}

void TestWebResponse::aNewRunCancelsTheRunningPage()
{
    HttpsTestServer::Answer held = HttpsTestServer::envelope(QStringLiteral("cli_slow"), QJsonArray(), 10, 5, 5);
    held.hold = true;
    m_server.answer(QStringLiteral("/slow"), held);
    WebPaginationManager pages(m_manager.get());
    QList<AsyncOperationState> first, second;
    QVERIFY(pages.run(WebRequest(m_server.url(QStringLiteral("/slow"))), 1, 5,
                      [&](const WebRequestResult &result) { first.append(result.state()); }));
    QTRY_COMPARE(m_server.heldCount(), 1);
    QVERIFY(pages.run(WebRequest(m_server.url(QStringLiteral("/list"))), 1, 20,
                      [&](const WebRequestResult &result) { second.append(result.state()); }));
    QCOMPARE(first, QList<AsyncOperationState>{AsyncOperationState::Canceled});
    QTRY_COMPARE(second.size(), 1);
    QCOMPARE(second.at(0), AsyncOperationState::Completed);
    QCOMPARE(first.size(), 1);
    QCOMPARE(pages.pageCount(), quint64(3));
}

void TestWebResponse::refusedRequestLeavesNoReply()
{
    WebPaginationManager pages(m_manager.get());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid url")));
    QVERIFY(!pages.run(WebRequest(QUrl()), 4, 20, {}));
    QCOMPARE(pages.page(), quint64(4));
    QVERIFY(!pages.reply());
    QVERIFY(!pages.running());
}

void TestWebResponse::resetForgetsEverything()
{
    WebPaginationManager pages(m_manager.get());
    QList<AsyncOperationState> states;
    QVERIFY(pages.run(WebRequest(m_server.url(QStringLiteral("/list"))), 2, 20,
                      [&](const WebRequestResult &result) { states.append(result.state()); }));
    pages.reset();
    // The running page was cancelled before the callback was dropped.
    QCOMPARE(states, QList<AsyncOperationState>{AsyncOperationState::Canceled});
    QCOMPARE(pages.page(), quint64(0));
    QCOMPARE(pages.limit(), quint64(0));
    QCOMPARE(pages.pageCount(), quint64(0));
    QVERIFY(!pages.reply());
    QVERIFY(!pages.hasPrevious());
    QCoreApplication::processEvents();
    QCOMPARE(states.size(), 1);
}

void TestWebResponse::metaProperties_data()
{
    QTest::addColumn<int>("property");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::newRow("og title") << int(WebMetaProperty::Title)
                              << QStringLiteral("<meta property=\"og:title\" content=\"A b\">") << QStringLiteral("A b");
    QTest::newRow("content in single quotes")
        << int(WebMetaProperty::Title) << QStringLiteral("<meta property=\"og:title\" content='A b'>") << QString();
    QTest::newRow("by name") << int(WebMetaProperty::Description)
                             << QStringLiteral("<meta name=\"description\" content=\"About\">") << QStringLiteral("About");
    QTest::newRow("by itemprop") << int(WebMetaProperty::Image)
                                 << QStringLiteral("<meta itemprop='image' content=\"/i.png\">") << QStringLiteral("/i.png");
    QTest::newRow("empty content") << int(WebMetaProperty::SiteName)
                                   << QStringLiteral("<meta property=\"og:site_name\" content=\"\">") << QString("");
    QTest::newRow("not a meta tag") << int(WebMetaProperty::Title)
                                    << QStringLiteral("<link property=\"og:title\" content=\"A\">") << QString();
    QTest::newRow("other property") << int(WebMetaProperty::Url)
                                    << QStringLiteral("<meta property=\"og:title\" content=\"A\">") << QString();
    QTest::newRow("unknown property") << 9 << QStringLiteral("<meta name=\"\" content=\"A\">") << QString();
}

void TestWebResponse::metaProperties()
{
    QFETCH(int, property);
    QFETCH(QString, tag);
    QFETCH(QString, value);
    const QString found = webMetaPropertyValue(static_cast<WebMetaProperty>(property), tag);
    QCOMPARE(found, value);
    QCOMPARE(found.isNull(), value.isNull());
}

VESTO_TEST_GUILESS_MAIN(TestWebResponse)
#include "tst_webresponse.moc"
