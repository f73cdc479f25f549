#include "core/appquitlistener.h"
#include "core/asyncoperationlauncher.h"
#include "core/asyncoperationresultmakemethods.h"

#include "support/testmain.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

using Launcher = AsyncOperationLauncher<int, Error>;
using Reply = Launcher::Reply;
using Result = Launcher::Result;
using Make = AsyncOperationResultMakeMethods<Result>;

namespace {

void letTimePass(int ms)
{
    bool passed = false;
    QTimer::singleShot(ms, [&] { passed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(passed, ms + 5000);
}

// Collects what a callback receives and where.
struct Received
{
    QList<Result> results;
    QList<QThread *> threads;

    std::function<void(const Result &)> callback()
    {
        return [this](const Result &r) {
            results << r;
            threads << QThread::currentThread();
        };
    }
};

} // namespace

class TestAsyncOperationLauncher : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { AppQuitListener::shared()->install(nullptr); }

    void synchronousWithoutDelayRunsAtNextTurn()
    {
        Launcher launcher;
        int runs = 0;
        const Reply reply = launcher.launch(AsyncOperationLaunch::Synchronous, 0ms, [&] {
            ++runs;
            return Make::completed(7);
        });
        QCOMPARE(runs, 0);
        QCOMPARE(reply.state(), AsyncOperationState::Waiting);
        Received received;
        QVERIFY(reply.connect(received.callback()).isConnected());
        QTRY_COMPARE(received.results.size(), 1);
        QCOMPARE(received.results.first(), Make::completed(7));
        QCOMPARE(runs, 1);
        QCOMPARE(reply.result(), Make::completed(7));
        QTRY_COMPARE(launcher.processCount(), std::size_t(0));
        QCOMPARE(reply.process(), nullptr);
        letTimePass(20);
        QCOMPARE(received.results.size(), 1);
    }

    void synchronousWithNegativeDelayRunsDuringCall()
    {
        Launcher launcher;
        QThread *ranIn = nullptr;
        const Reply reply = launcher.launch(AsyncOperationLaunch::Synchronous, -1ms, [&] {
            ranIn = QThread::currentThread();
            return Make::completed(3);
        });
        QCOMPARE(ranIn, QThread::currentThread());
        QCOMPARE(reply.result(), Make::completed(3));
        QCOMPARE(reply.launch(), AsyncOperationLaunch::Synchronous);
        QCOMPARE(reply.process(), nullptr);
        QCOMPARE(reply.launcher(), &launcher);
        bool called = false;
        QVERIFY(reply.connect([&](const Result &) { called = true; }).isNull());
        letTimePass(20);
        QVERIFY(!called);
        QCOMPARE(launcher.processCount(), std::size_t(0));
    }

    void threadPoolResultComesBackInLauncherThread()
    {
        Launcher launcher;
        QSemaphore gate;
        QThread *workedIn = nullptr;
        const Reply reply = launcher.launch(AsyncOperationLaunch::Asynchronous, 0ms, [&] {
            workedIn = QThread::currentThread();
            gate.acquire();
            return Make::completed(11);
        });
        QCOMPARE(reply.state(), AsyncOperationState::Running);
        QCOMPARE(launcher.processCount(), std::size_t(1));
        Received received;
        QVERIFY(reply.connect(received.callback()).isConnected());
        gate.release();
        QTRY_COMPARE(received.results.size(), 1);
        QCOMPARE(received.results.first(), Make::completed(11));
        QCOMPARE(received.threads.first(), QThread::currentThread());
        QVERIFY(workedIn != QThread::currentThread());
        QTRY_COMPARE(launcher.processCount(), std::size_t(0));
    }

    void delayedThreadPoolLaunchWaitsRunsThenEnds()
    {
        Launcher launcher;
        QSemaphore gate;
        QElapsedTimer clock;
        qint64 startedAt = -1;
        clock.start();
        const Reply reply = launcher.launch(AsyncOperationLaunch::Asynchronous, 60ms, [&] {
            startedAt = clock.elapsed();
            gate.acquire();
            return Make::completed(5);
        });
        QCOMPARE(reply.state(), AsyncOperationState::Waiting);
        Received received;
        reply.connect(received.callback());
        QTRY_COMPARE(reply.state(), AsyncOperationState::Running);
        QVERIFY2(startedAt < 0 || startedAt >= 50, qPrintable(QString::number(startedAt)));
        QVERIFY(received.results.isEmpty()); // only the final result is served
        gate.release();
        QTRY_COMPARE(received.results.size(), 1);
        QCOMPARE(received.results.first(), Make::completed(5));
        QCOMPARE(received.threads.first(), QThread::currentThread());
        QVERIFY(startedAt >= 50);
        QTRY_COMPARE(launcher.processCount(), std::size_t(0));
    }

    void cancellingDelayedWorkBeforeItRuns()
    {
        Launcher launcher;
        int runs = 0;
        const Reply reply = launcher.launch(AsyncOperationLaunch::Synchronous, 30ms, [&] {
            ++runs;
            return Make::completed(1);
        });
        Received received;
        reply.connect(received.callback());
        reply.process()->cancel();
        QCOMPARE(received.results.size(), 1);
        QCOMPARE(received.results.first().state(), AsyncOperationState::Canceled);
        QVERIFY(!received.results.first().hasError());
        letTimePass(100);
        QCOMPARE(runs, 0);
        QCOMPARE(launcher.processCount(), std::size_t(0));
    }

    void cancellingThreadPoolWorkIgnoresItsResult()
    {
        Launcher launcher;
        QSemaphore gate;
        const Reply reply = launcher.launch(AsyncOperationLaunch::Asynchronous, -1ms, [&] {
            gate.acquire();
            return Make::completed(9);
        });
        Received received;
        reply.connect(received.callback());
        QVERIFY(reply.process());
        reply.process()->cancel();
        QCOMPARE(received.results.size(), 1); // at once
        QCOMPARE(received.results.first().state(), AsyncOperationState::Canceled);
        gate.release();
        QTRY_COMPARE(launcher.processCount(), std::size_t(0));
        QCOMPARE(received.results.size(), 1);
        QCOMPARE(reply.state(), AsyncOperationState::Canceled);
    }

    void cancellingDelayedThreadPoolWhileRunning()
    {
        Launcher launcher;
        QSemaphore gate;
        const Reply reply = launcher.launch(AsyncOperationLaunch::Asynchronous, 10ms, [&] {
            gate.acquire();
            return Make::completed(9);
        });
        Received received;
        reply.connect(received.callback());
        QTRY_COMPARE(reply.state(), AsyncOperationState::Running);
        reply.process()->cancel(); // reaches the running child
        QCOMPARE(received.results.size(), 1);
        QCOMPARE(received.results.first().state(), AsyncOperationState::Canceled);
        gate.release();
        QTRY_COMPARE(launcher.processCount(), std::size_t(0));
        QCOMPARE(received.results.size(), 1);
    }

    void sameResultServesConnectionsOnce()
    {
        const Reply reply(AsyncOperationLaunch::Synchronous, Result(AsyncOperationState::Waiting), nullptr, nullptr);
        Received first, second;
        reply.connect(first.callback());
        reply.connect(second.callback());
        reply.setResult(Make::fromValue(AsyncOperationState::Running, 1)); // in progress: stored only
        QVERIFY(first.results.isEmpty());
        reply.setResult(Make::completed(2));
        reply.setResult(Make::completed(2));
        QCOMPARE(first.results.size(), 1);
        QCOMPARE(second.results.size(), 1);
        QVERIFY(reply.connect(first.callback()).isNull()); // finished: read the result instead
    }

    void disconnectedCallbackIsNotServed()
    {
        const Reply reply(AsyncOperationLaunch::Synchronous, Result(AsyncOperationState::Waiting), nullptr, nullptr);
        Received received;
        const auto connection = reply.connect(received.callback());
        connection.disconnect();
        reply.setResult(Make::completed(2));
        QVERIFY(received.results.isEmpty());
    }

    void emptyCallbackAndNullReply()
    {
        const Reply reply(AsyncOperationLaunch::Synchronous, Result(AsyncOperationState::Waiting), nullptr, nullptr);
        QTest::ignoreMessage(QtWarningMsg, "connect: cannot connect to null pointer");
        QVERIFY(reply.connect({}).isNull());
        Received received;
        QVERIFY(Reply().connect(received.callback()).isNull());
        QVERIFY(Reply().isNull());
    }

    void unknownLaunchValue()
    {
        Launcher launcher;
        int runs = 0;
        auto work = [&] {
            ++runs;
            return Make::completed(1);
        };
        QVERIFY(launcher.launch(AsyncOperationLaunch(7), 0ms, work).isNull());
        const Reply deferred = launcher.launch(AsyncOperationLaunch(7), 20ms, work);
        QCOMPARE(deferred.state(), AsyncOperationState::Waiting);
        QTRY_COMPARE(deferred.state(), AsyncOperationState::Failed);
        QCOMPARE(*deferred.result().error(), Error());
        QCOMPARE(runs, 0);
    }

    void destroyingLauncherFinishesWaitingWork()
    {
        auto launcher = std::make_unique<Launcher>();
        int runs = 0;
        const Reply delayed = launcher->launch(AsyncOperationLaunch::Synchronous, 10s, [&] {
            ++runs;
            return Make::completed(4);
        });
        QSemaphore gate;
        const Reply pooled = launcher->launch(AsyncOperationLaunch::Asynchronous, -1ms, [&] {
            gate.acquire();
            return Make::completed(8);
        });
        Received fromDelayed, fromPool;
        delayed.connect(fromDelayed.callback());
        pooled.connect(fromPool.callback());
        QCOMPARE(launcher->processCount(), std::size_t(2));
        gate.release();
        launcher.reset();
        QCOMPARE(runs, 1);
        QCOMPARE(fromDelayed.results, QList<Result>{Make::completed(4)});
        QCOMPARE(fromPool.results, QList<Result>{Make::completed(8)});
        QCOMPARE(fromDelayed.threads.first(), QThread::currentThread());
    }

    // A delayed launch whose thread-pool child is still running when the
    // launcher goes: the child's result is passed up once, in this thread,
    // and both processes are gone with the launcher.
    void destroyingLauncherWaitsForRunningChild()
    {
        auto launcher = std::make_unique<Launcher>();
        QSemaphore gate;
        const Reply reply = launcher->launch(AsyncOperationLaunch::Asynchronous, 1ms, [&] {
            gate.acquire();
            return Make::completed(5);
        });
        Received received;
        reply.connect(received.callback());
        QTRY_COMPARE(reply.state(), AsyncOperationState::Running);
        const QPointer<QObject> parent = reply.process();
        QVERIFY(parent);
        gate.release();
        launcher.reset();
        QCOMPARE(received.results, QList<Result>{Make::completed(5)});
        QCOMPARE(received.threads.first(), QThread::currentThread());
        QVERIFY(!parent);
        letTimePass(20); // the pool's finished notice finds nothing left to touch
        QCOMPARE(received.results.size(), 1);
    }

    void afterQuitEverythingRunsAtOnce_data()
    {
        QTest::addColumn<int>("launch");
        QTest::addColumn<int>("delay");
        QTest::newRow("synchronous, next turn") << 0 << 0;
        QTest::newRow("synchronous, delayed") << 0 << 500;
        QTest::newRow("thread pool") << 1 << 0;
        QTest::newRow("thread pool, delayed") << 1 << 500;
    }

    void afterQuitEverythingRunsAtOnce()
    {
        QFETCH(int, launch);
        QFETCH(int, delay);
        AppQuitListener::shared()->install(QCoreApplication::instance());
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        QVERIFY(AppQuitListener::shared()->isAboutToQuit());
        Launcher launcher;
        QThread *ranIn = nullptr;
        const Reply reply = launcher.launch(AsyncOperationLaunch(launch), std::chrono::milliseconds(delay), [&] {
            ranIn = QThread::currentThread();
            return Make::completed(6);
        });
        QCOMPARE(ranIn, QThread::currentThread());
        QCOMPARE(reply.result(), Make::completed(6));
        QCOMPARE(launcher.processCount(), std::size_t(0));
    }
};

VESTO_TEST_GUILESS_MAIN(TestAsyncOperationLauncher)
#include "tst_asyncoperationlauncher.moc"
