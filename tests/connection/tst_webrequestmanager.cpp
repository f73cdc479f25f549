// The request queue: admission under the limit, the next request on a
// finish, raising the limit, cancelling, running a reply again, delayed and
// retried processes. Run on the global manager against the local HTTPS
// server, whose held answers keep requests running as long as a test needs.

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include "connection/web/webrequestglobalmanager.h"
#include "connection/web/webrequestprocess.h"
#include "connection/web/webrequestreply.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using namespace std::chrono_literals;
using VestoTest::HttpsTestServer;

class TestWebRequestManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runsUpToTheLimitAndThenTheNext();
    void raisingTheLimitStartsWaitingRequests();
    void aZeroLimitAdmitsNothing();
    void resultFunctionRunsAfterTheProcessLeft();
    void refusedUrls_data();
    void refusedUrls();
    void cancelOneAndCancelAll();
    void runningAReplyAgain();
    void aDeletedReplyGivesUpItsPlace();
    void equalResultChangesNothing();
    void delayedRunsAndRetries();

private:
    WebRequest heldRequest(const QString &path) const;

    HttpsTestServer m_server;
    std::unique_ptr<WebRequestGlobalManager> m_manager;
};

void TestWebRequestManager::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
}

void TestWebRequestManager::init()
{
    m_server.clearScript();
    m_server.clearReceived();
    m_manager.reset(new WebRequestGlobalManager);
    HttpsTestServer::Answer held = HttpsTestServer::envelope(QStringLiteral("cli_x"), QJsonArray());
    held.hold = true;
    for (const char *path : {"/a", "/b", "/c", "/d"})
        m_server.answer(QString::fromLatin1(path), held);
    m_server.answer(QStringLiteral("/now"), HttpsTestServer::envelope(QStringLiteral("cli_now"), QJsonArray()));
}

void TestWebRequestManager::cleanup()
{
    m_server.releaseHeld();
    m_manager.reset();
}

WebRequest TestWebRequestManager::heldRequest(const QString &path) const
{
    return WebRequest(m_server.url(path));
}

void TestWebRequestManager::runsUpToTheLimitAndThenTheNext()
{
    m_manager->setLimit(2);
    WebRequestReply *a = m_manager->run(heldRequest(QStringLiteral("/a")));
    WebRequestReply *b = m_manager->run(heldRequest(QStringLiteral("/b")));
    WebRequestReply *c = m_manager->run(heldRequest(QStringLiteral("/c")));
    QVERIFY(a && b && c);
    QCOMPARE(a->state(), AsyncOperationState::Running);
    QCOMPARE(b->state(), AsyncOperationState::Running);
    QCOMPARE(c->state(), AsyncOperationState::Waiting);
    QVERIFY(m_manager->running(c->key()));
    QCOMPARE(m_manager->runningReply(c->key()), c);
    QTRY_COMPARE(m_server.heldCount(), 2);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/c")).size(), 0);

    QSignalSpy aFinished(a, &WebRequestReply::finished);
    QSignalSpy cStates(c, &WebRequestReply::resultChanged);
    m_server.releaseHeld(QStringLiteral("/a"));
    QVERIFY(aFinished.wait());
    QCOMPARE(a->state(), AsyncOperationState::Completed);
    QVERIFY(!m_manager->running(a->key()));
    QCOMPARE(c->state(), AsyncOperationState::Running);
    QCOMPARE(cStates.size(), 1);
    QTRY_COMPARE(m_server.receivedOn(QStringLiteral("/c")).size(), 1);
}

void TestWebRequestManager::raisingTheLimitStartsWaitingRequests()
{
    m_manager->setLimit(2);
    QList<WebRequestReply *> replies;
    for (const char *path : {"/a", "/b", "/c", "/d"})
        replies.append(m_manager->run(heldRequest(QString::fromLatin1(path))));
    QCOMPARE(replies.at(2)->state(), AsyncOperationState::Waiting);
    QCOMPARE(replies.at(3)->state(), AsyncOperationState::Waiting);

    m_manager->setLimit(5);
    for (WebRequestReply *reply : qAsConst(replies))
        QCOMPARE(reply->state(), AsyncOperationState::Running);
    QTRY_COMPARE(m_server.heldCount(), 4);

    // Lowering the limit stops nothing.
    m_manager->setLimit(1);
    for (WebRequestReply *reply : qAsConst(replies))
        QCOMPARE(reply->state(), AsyncOperationState::Running);
}

void TestWebRequestManager::aZeroLimitAdmitsNothing()
{
    m_manager->setLimit(0);
    WebRequestReply *reply = m_manager->run(heldRequest(QStringLiteral("/now")));
    QVERIFY(reply);
    QCOMPARE(reply->state(), AsyncOperationState::Waiting);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    m_manager->setLimit(1);
    QCOMPARE(reply->state(), AsyncOperationState::Running);
    QVERIFY(finished.wait());
    QCOMPARE(reply->state(), AsyncOperationState::Completed);
}

void TestWebRequestManager::resultFunctionRunsAfterTheProcessLeft()
{
    m_manager->setLimit(1);
    QString firstKey;
    WebRequestResult firstResult;
    WebRequestReply *second = nullptr;
    AsyncOperationState secondStateAtStart = AsyncOperationState::None;
    int calls = 0;
    firstKey = m_manager->run(heldRequest(QStringLiteral("/now")), [&](const QString &key, const WebRequestResult &result) {
        ++calls;
        QCOMPARE(key, firstKey);
        firstResult = result;
        QVERIFY(!m_manager->running(key));
        second = m_manager->run(heldRequest(QStringLiteral("/now")));
        secondStateAtStart = second ? second->state() : AsyncOperationState::None;
    });
    QCOMPARE(firstKey.size(), 32);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(firstKey).hasMatch());
    QTRY_COMPARE(calls, 1);
    QCOMPARE(firstResult.state(), AsyncOperationState::Completed);
    QVERIFY(firstResult.valueOr().contains("cli_now"));
    // Admitted against the reduced count: it runs at once.
    QCOMPARE(secondStateAtStart, AsyncOperationState::Running);
}

void TestWebRequestManager::refusedUrls_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/etc/passwd"));
    QTest::newRow("invalid") << QUrl(QStringLiteral("http://exa mple.com:99999/"));
}

void TestWebRequestManager::refusedUrls()
{
    QFETCH(QUrl, url);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WebRequestManagerPrivate::run: invalid url - ")));
    QVERIFY(!m_manager->run(WebRequest(url)));
    bool called = false;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WebRequestManagerPrivate::run: invalid url - ")));
    QVERIFY(m_manager->run(WebRequest(url), [&](const QString &, const WebRequestResult &) { called = true; }).isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

void TestWebRequestManager::cancelOneAndCancelAll()
{
    m_manager->setLimit(2);
    WebRequestReply *a = m_manager->run(heldRequest(QStringLiteral("/a")));
    WebRequestReply *b = m_manager->run(heldRequest(QStringLiteral("/b")));
    WebRequestReply *c = m_manager->run(heldRequest(QStringLiteral("/c")));
    WebRequestReply *d = m_manager->run(heldRequest(QStringLiteral("/d")));
    QTRY_COMPARE(m_server.heldCount(), 2);
    QSignalSpy aFinished(a, &WebRequestReply::finished);
    QSignalSpy bFinished(b, &WebRequestReply::finished);
    QSignalSpy cFinished(c, &WebRequestReply::finished);
    QSignalSpy dFinished(d, &WebRequestReply::finished);
    QSignalSpy cStates(c, &WebRequestReply::resultChanged);

    // One running request: it ends Canceled at once and the first waiting
    // one takes its place.
    a->cancel();
    QCOMPARE(aFinished.size(), 1);
    QCOMPARE(aFinished.at(0).at(0).value<WebRequestResult>().state(), AsyncOperationState::Canceled);
    QCOMPARE(c->state(), AsyncOperationState::Running);
    QVERIFY(!m_manager->running(a->key()));

    // All: one Canceled each, and nothing else starts meanwhile.
    cStates.clear();
    m_manager->cancelAll();
    for (QSignalSpy *spy : {&bFinished, &cFinished, &dFinished}) {
        QCOMPARE(spy->size(), 1);
        QCOMPARE(spy->at(0).at(0).value<WebRequestResult>().state(), AsyncOperationState::Canceled);
    }
    QCOMPARE(cStates.size(), 1);
    QCOMPARE(d->state(), AsyncOperationState::Canceled);
    QVERIFY(!m_manager->running(b->key()));
    QCoreApplication::processEvents();
    QCOMPARE(aFinished.size(), 1);
    QCOMPARE(bFinished.size(), 1);

    // Unknown keys are ignored.
    m_manager->cancel(QStringLiteral("nothing"));
}

void TestWebRequestManager::runningAReplyAgain()
{
    WebRequestReply *reply = m_manager->run(heldRequest(QStringLiteral("/a")));
    QVERIFY(reply);
    reply->setAutoDelete(false);
    const QString key = reply->key();
    // Still queued: nothing more starts.
    QVERIFY(m_manager->run(reply));
    QVERIFY(!reply->run()); // not finished yet
    QTRY_COMPARE(m_server.heldCount(), 1);
    QSignalSpy finished(reply, &WebRequestReply::finished);
    m_server.releaseHeld();
    QVERIFY(finished.wait());
    QCOMPARE(m_server.receivedOn(QStringLiteral("/a")).size(), 1);

    QVERIFY(reply->run());
    QCOMPARE(reply->key(), key);
    QVERIFY(m_manager->running(key));
    QTRY_COMPARE(m_server.heldCount(), 1);
    m_server.releaseHeld();
    QVERIFY(finished.wait());
    QCOMPARE(finished.size(), 2);
    QCOMPARE(m_server.receivedOn(QStringLiteral("/a")).size(), 2);

    // A reply of another manager, and a reply whose manager is gone.
    WebRequestGlobalManager other;
    QVERIFY(!other.run(reply));
    QVERIFY(!other.run(static_cast<WebRequestReply *>(nullptr)));
    auto *orphan = new WebRequestReply(QStringLiteral("k"), heldRequest(QStringLiteral("/a")), nullptr);
    orphan->setResult(WebRequestResults::completed("x"));
    QVERIFY(!orphan->run());
    orphan->cancel();
    delete orphan;
}

void TestWebRequestManager::aDeletedReplyGivesUpItsPlace()
{
    m_manager->setLimit(1);
    WebRequestReply *a = m_manager->run(heldRequest(QStringLiteral("/a")));
    WebRequestReply *b = m_manager->run(heldRequest(QStringLiteral("/b")));
    QCOMPARE(b->state(), AsyncOperationState::Waiting);
    const QString key = a->key();
    delete a;
    QVERIFY(!m_manager->running(key));
    QCOMPARE(b->state(), AsyncOperationState::Running);
    QTRY_COMPARE(m_server.receivedOn(QStringLiteral("/b")).size(), 1);
}

void TestWebRequestManager::equalResultChangesNothing()
{
    WebRequestReply reply(QStringLiteral("k"), WebRequest(), nullptr);
    QSignalSpy changed(&reply, &WebRequestReply::resultChanged);
    QSignalSpy finished(&reply, &WebRequestReply::finished);
    QSignalSpy urlChanged(&reply, &WebRequestReply::urlChanged);
    reply.setResult(WebRequestResults::running());
    reply.setResult(WebRequestResults::running());
    reply.setResult(WebRequestResults::failed(Error(QStringLiteral("e"), 1)));
    reply.setResult(WebRequestResults::failed(Error(QStringLiteral("e"), 1)));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(finished.size(), 1);
    reply.setUrl(QUrl(QStringLiteral("https://h/")));
    reply.setUrl(QUrl(QStringLiteral("https://h/")));
    QCOMPARE(urlChanged.size(), 1);
}

void TestWebRequestManager::delayedRunsAndRetries()
{
    // A retryable process outside any queue: its delayed runs fire and use
    // up its retries, but it is never admitted.
    auto *reply = new WebRequestReply(QStringLiteral("k"), heldRequest(QStringLiteral("/a")), m_manager.get());
    WebRequestRetryableProcess process(reply, 3);
    QVERIFY(!process.hasDelayedRun());
    QVERIFY(process.runWithDelay(-5ms));
    QCOMPARE(reply->state(), AsyncOperationState::Waiting);
    QVERIFY(process.hasDelayedRun());
    QTRY_VERIFY(!process.hasDelayedRun()); // fires on the next pass
    QCOMPARE(process.retries(), quint64(2));

    QVERIFY(process.retryWithDelay(0ms));
    QTRY_VERIFY(!process.hasDelayedRun());
    QVERIFY(process.retryWithDelay(0ms));
    QTRY_VERIFY(!process.hasDelayedRun());
    QCOMPARE(process.retries(), quint64(0));
    QVERIFY(!process.retryWithDelay(0ms));

    // An accepted change of result stops a pending delayed run.
    WebRequestDelayedProcess delayed(reply);
    QVERIFY(delayed.runWithDelay(10s));
    QVERIFY(delayed.hasDelayedRun());
    delayed.setResult(WebRequestResults::failed(Error()));
    QVERIFY(!delayed.hasDelayedRun());
    QCOMPARE(m_server.receivedCount(), 0);
}

VESTO_TEST_GUILESS_MAIN(TestWebRequestManager)
#include "tst_webrequestmanager.moc"
