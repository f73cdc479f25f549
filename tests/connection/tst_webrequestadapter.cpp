// Feature keys over a request manager: shared replies for equal requests,
// replacement and cancellation by key, pattern and all, against the local
// HTTPS server.

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include "connection/web/webrequestadapter.h"
#include "connection/web/webrequestglobalmanager.h"
#include "connection/web/webrequestreply.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using VestoTest::HttpsTestServer;

class TestWebRequestAdapter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void equalRequestsShareOneReply();
    void aDifferentRequestReplacesTheRunningOne();
    void cancelByKeyIsImmediate();
    void cancelByPattern();
    void aFunctionMayRunItsKeyAgain();
    void runWithoutFunctionKeepsTheKey();
    void withoutManagerNothingRuns();
    void changingOrLosingTheManagerCancels();

private:
    WebRequest request(const QString &path, const QString &query = QString()) const
    {
        return WebRequest(m_server.url(path, query));
    }

    HttpsTestServer m_server;
    std::unique_ptr<WebRequestGlobalManager> m_manager;
    std::unique_ptr<WebRequestAdapter> m_adapter;
};

void TestWebRequestAdapter::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
}

void TestWebRequestAdapter::init()
{
    m_server.clearScript();
    m_server.clearReceived();
    m_manager.reset(new WebRequestGlobalManager);
    m_adapter.reset(new WebRequestAdapter(m_manager.get()));
    HttpsTestServer::Answer held = HttpsTestServer::envelope(QStringLiteral("cli_held"), QJsonArray());
    held.hold = true;
    m_server.answer(QStringLiteral("/held"), held);
    m_server.answer(QStringLiteral("/ok"), HttpsTestServer::envelope(QStringLiteral("cli_ok"), QJsonArray()));
}

void TestWebRequestAdapter::cleanup()
{
    m_adapter.reset();
    m_server.releaseHeld();
    m_manager.reset();
}

void TestWebRequestAdapter::equalRequestsShareOneReply()
{
    QStringList order;
    QList<WebRequestResult> results;
    QVERIFY(m_adapter->run(QStringLiteral("users"), request(QStringLiteral("/held")), [&](const WebRequestResult &r) {
        order.append(QStringLiteral("first"));
        results.append(r);
    }));
    WebRequestReply *reply = m_adapter->runningReply(QStringLiteral("users"));
    QVERIFY(m_adapter->run(QStringLiteral("users"), request(QStringLiteral("/held")), [&](const WebRequestResult &r) {
        order.append(QStringLiteral("second"));
        results.append(r);
    }));
    QCOMPARE(m_adapter->runningReply(QStringLiteral("users")), reply);
    QCOMPARE(m_adapter->run(QStringLiteral("users"), request(QStringLiteral("/held"))), reply);
    QTRY_COMPARE(m_server.heldCount(), 1);
    m_server.releaseHeld();
    QTRY_COMPARE(results.size(), 2);
    QCOMPARE(order, (QStringList{"first", "second"}));
    QCOMPARE(results.at(0), results.at(1));
    QCOMPARE(results.at(0).state(), AsyncOperationState::Completed);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/held")).size(), 1);
    QVERIFY(!m_adapter->running(QStringLiteral("users")));
}

void TestWebRequestAdapter::aDifferentRequestReplacesTheRunningOne()
{
    QList<AsyncOperationState> first, second;
    QVERIFY(m_adapter->run(QStringLiteral("k"), request(QStringLiteral("/held"), QStringLiteral("v=1")),
                           [&](const WebRequestResult &r) { first.append(r.state()); }));
    QTRY_COMPARE(m_server.heldCount(), 1);
    QVERIFY(m_adapter->run(QStringLiteral("k"), request(QStringLiteral("/ok"), QStringLiteral("v=2")),
                           [&](const WebRequestResult &r) { second.append(r.state()); }));
    QCOMPARE(first, QList<AsyncOperationState>{AsyncOperationState::Canceled});
    QTRY_COMPARE(second, QList<AsyncOperationState>{AsyncOperationState::Completed});
    QCOMPARE(first.size(), 1);
}

void TestWebRequestAdapter::cancelByKeyIsImmediate()
{
    QList<AsyncOperationState> heard;
    QVERIFY(m_adapter->run(QStringLiteral("k"), request(QStringLiteral("/held")),
                           [&](const WebRequestResult &r) { heard.append(r.state()); }));
    QPointer<WebRequestReply> reply = m_adapter->runningReply(QStringLiteral("k"));
    QTRY_COMPARE(m_server.heldCount(), 1);
    m_adapter->cancel(QStringLiteral("k"));
    QCOMPARE(heard, QList<AsyncOperationState>{AsyncOperationState::Canceled});
    QVERIFY(!m_adapter->running(QStringLiteral("k")));
    QVERIFY(!m_manager->running(reply ? reply->key() : QString()));
    m_server.releaseHeld();
    QTest::qWait(0);
    QCOMPARE(heard.size(), 1);
    m_adapter->cancel(QStringLiteral("unknown"));
}

void TestWebRequestAdapter::cancelByPattern()
{
    QStringList canceled;
    for (const QString &key : {QStringLiteral("page1"), QStringLiteral("page2"), QStringLiteral("mypage"),
                               QStringLiteral("users")}) {
        QVERIFY(m_adapter->run(key, request(QStringLiteral("/held"), QStringLiteral("k=") + key),
                               [&canceled, key](const WebRequestResult &r) {
                                   if (r.state() == AsyncOperationState::Canceled)
                                       canceled.append(key);
                               }));
    }
    m_adapter->cancel(QRegularExpression(QStringLiteral("^page")));
    canceled.sort();
    QCOMPARE(canceled, (QStringList{"page1", "page2"}));
    QVERIFY(m_adapter->running(QStringLiteral("mypage")));
    QVERIFY(m_adapter->running(QStringLiteral("users")));
    m_adapter->cancelAll();
    QCOMPARE(canceled.size(), 4);
    QVERIFY(!m_adapter->running(QStringLiteral("users")));
}

void TestWebRequestAdapter::aFunctionMayRunItsKeyAgain()
{
    int calls = 0;
    std::function<void(const WebRequestResult &)> again = [&](const WebRequestResult &r) {
        QCOMPARE(r.state(), AsyncOperationState::Completed);
        if (++calls == 1)
            QVERIFY(m_adapter->run(QStringLiteral("k"), request(QStringLiteral("/ok")), again));
    };
    QVERIFY(m_adapter->run(QStringLiteral("k"), request(QStringLiteral("/ok")), again));
    QTRY_COMPARE(calls, 2);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/ok")).size(), 2);
}

void TestWebRequestAdapter::runWithoutFunctionKeepsTheKey()
{
    WebRequestReply *reply = m_adapter->run(QStringLiteral("k"), request(QStringLiteral("/held")));
    QVERIFY(reply);
    QVERIFY(m_adapter->running(QStringLiteral("k")));
    QSignalSpy finished(reply, &WebRequestReply::finished);
    QTRY_COMPARE(m_server.heldCount(), 1);
    m_server.releaseHeld();
    QVERIFY(finished.wait());
    QVERIFY(!m_adapter->running(QStringLiteral("k")));
}

void TestWebRequestAdapter::withoutManagerNothingRuns()
{
    WebRequestAdapter adapter;
    bool called = false;
    QVERIFY(!adapter.run(QStringLiteral("k"), request(QStringLiteral("/ok"))));
    QVERIFY(!adapter.run(QStringLiteral("k"), request(QStringLiteral("/ok")), [&](const WebRequestResult &) { called = true; }));
    QVERIFY(!adapter.running(QStringLiteral("k")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid url")));
    QVERIFY(!m_adapter->run(QStringLiteral("k"), WebRequest(QUrl()), [&](const WebRequestResult &) { called = true; }));
    QVERIFY(!m_adapter->running(QStringLiteral("k")));
    QCoreApplication::processEvents();
    QVERIFY(!called);
    QCOMPARE(m_server.receivedCount(), 0);
}

void TestWebRequestAdapter::changingOrLosingTheManagerCancels()
{
    QList<AsyncOperationState> heard;
    QVERIFY(m_adapter->run(QStringLiteral("a"), request(QStringLiteral("/held")),
                           [&](const WebRequestResult &r) { heard.append(r.state()); }));
    WebRequestGlobalManager other;
    m_adapter->setManager(&other);
    QCOMPARE(heard, QList<AsyncOperationState>{AsyncOperationState::Canceled});
    QCOMPARE(m_adapter->manager(), &other);

    QVERIFY(m_adapter->run(QStringLiteral("b"), request(QStringLiteral("/held")),
                           [&](const WebRequestResult &r) { heard.append(r.state()); }));
    m_adapter->setManager(m_manager.get());
    QCOMPARE(heard.size(), 2);

    QVERIFY(m_adapter->run(QStringLiteral("c"), request(QStringLiteral("/held")),
                           [&](const WebRequestResult &r) { heard.append(r.state()); }));
    m_manager.reset();
    QVERIFY(!m_adapter->manager());
    QCOMPARE(heard.size(), 3);
    QCOMPARE(heard.last(), AsyncOperationState::Canceled);
    QVERIFY(!m_adapter->running(QStringLiteral("c")));
}

VESTO_TEST_GUILESS_MAIN(TestWebRequestAdapter)
#include "tst_webrequestadapter.moc"
