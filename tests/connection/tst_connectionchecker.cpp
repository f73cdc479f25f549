// The connection checker: probing a dead address until it answers, and what
// a stop or a change does to a probe under way.

#include "connectionfixture.h"

#include "connection/link/kivconnectionchecker.h"

#include "support/testmain.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QTcpServer>
#include <QtTest>

using namespace ConnectionTest;
using namespace std::chrono_literals;

class TestConnectionChecker : public QObject
{
    Q_OBJECT

private slots:
    void intervals_data();
    void intervals();
    void emptyUrlIsRefused();
    void deadAddressUntilItAnswers();
    void sameSettingsKeepItRunning();
    void stoppedProbeIsNotARestore();
};

void TestConnectionChecker::intervals_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("got");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("30") << 30 << 30;
}

void TestConnectionChecker::intervals()
{
    QFETCH(int, set);
    QFETCH(int, got);
    KivConnectionChecker checker;
    QCOMPARE(checker.interval(), 10s);
    checker.setInterval(std::chrono::seconds(set));
    QCOMPARE(checker.interval(), std::chrono::seconds(got));
}

void TestConnectionChecker::emptyUrlIsRefused()
{
    MessageRecorder messages;
    KivConnectionChecker checker;
    checker.startReconnect();
    QVERIFY(!checker.isReconnectStarted());
    QVERIFY(messages.contains("KivConnectionChecker::startReconnect: url is empty"));
}

void TestConnectionChecker::deadAddressUntilItAnswers()
{
    MessageRecorder messages;
    const StrongShortUrl url = PeerFixture::deadUrl();
    KivConnectionChecker checker;
    checker.setInterval(1s);
    checker.setUrl(url);
    QSignalSpy restored(&checker, &KivConnectionChecker::connectionRestored);
    checker.startReconnect();
    QVERIFY(checker.isReconnectStarted());

    // Two failed probes, one per interval, each with its warning.
    const QString warning = QString("KivConnectionCheckerPrivate::reconnected: connect to server(%1) failed - error")
                                .arg(url.toString());
    QTRY_VERIFY_WITH_TIMEOUT(messages.count(warning) >= 2, 10000);
    QCOMPARE(restored.count(), 0);

    // The address comes back.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, url.port));
    QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 10000);
    QVERIFY(!checker.isReconnectStarted()); // done until started again
    QCOMPARE(restored.count(), 1);
}

void TestConnectionChecker::sameSettingsKeepItRunning()
{
    KivConnectionChecker checker;
    checker.setUrl(StrongShortUrl("127.0.0.1", 1));
    checker.setInterval(5s);
    checker.startReconnect();
    checker.setUrl(StrongShortUrl("127.0.0.1", 1));
    checker.setInterval(5s);
    QVERIFY(checker.isReconnectStarted());
    checker.setInterval(6s);
    QVERIFY(!checker.isReconnectStarted());
    checker.startReconnect();
    checker.setUrl(StrongShortUrl("127.0.0.1", 2));
    QVERIFY(!checker.isReconnectStarted());
}

void TestConnectionChecker::stoppedProbeIsNotARestore()
{
    // A reachable address: the probe would succeed.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    KivConnectionChecker checker;
    checker.setInterval(1s);
    checker.setUrl(StrongShortUrl("127.0.0.1", server.serverPort()));
    QSignalSpy restored(&checker, &KivConnectionChecker::connectionRestored);
    // The pool is held busy, so the probe waits in its queue until the test
    // lets it run.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore blocker;
    QtConcurrent::run(pool, [&blocker] { blocker.acquire(); });
    checker.startReconnect();
    // The timer fired and the probe is under way: the checker no longer waits.
    QTRY_VERIFY_WITH_TIMEOUT(!checker.isReconnectStarted(), 5000);
    checker.stopReconnect();
    blocker.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    // The probe succeeded, but it was cancelled: no restore.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(restored.count(), 0);

    // Started again, the next probe counts.
    checker.startReconnect();
    QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 5000);
}

VESTO_TEST_GUILESS_MAIN(TestConnectionChecker)
#include "tst_connectionchecker.moc"
