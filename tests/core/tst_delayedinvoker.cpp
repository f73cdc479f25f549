#include "core/delayedinvoker.h"
#include "core/qobjectmethodtools.h"

#include "support/testmain.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Waits, without sleeping, until a reference timer of the given length has
// fired: long enough for a run that should not happen to have happened.
void letTimePass(int ms)
{
    bool passed = false;
    QTimer::singleShot(ms, [&] { passed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(passed, ms + 5000);
}

void runInThread(std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    thread->start();
    thread->wait();
}

} // namespace

class TestDelayedInvoker : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        DelayedInvoker invoker;
        QCOMPARE(invoker.delay(), 500ms);
        QCOMPARE(invoker.maximumDelay(), 0ms);
        QVERIFY(!invoker.isPending());
    }

    void withoutFunctionStartsNothing()
    {
        DelayedInvoker invoker;
        invoker.invoke();
        QVERIFY(!invoker.isPending());
        invoker.invokeWithMaximumDelay();
        QVERIFY(!invoker.isPending());
    }

    void runsOnceAfterDelay()
    {
        int runs = 0;
        DelayedInvoker invoker([&] { ++runs; });
        invoker.setDelay(40ms);
        QElapsedTimer clock;
        clock.start();
        invoker.invoke();
        QVERIFY(invoker.isPending());
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QVERIFY2(clock.elapsed() >= 35, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!invoker.isPending());
        letTimePass(100);
        QCOMPARE(runs, 1);
    }

    // Repeated calls while a run is pending postpone it by the maximum delay
    // (the longer one), counted from the last call.
    void repeatedCallsPostponeByMaximumDelay()
    {
        int runs = 0;
        QElapsedTimer clock;
        qint64 lastInvoke = -1;
        qint64 ranAt = -1;
        DelayedInvoker invoker([&] {
            ++runs;
            ranAt = clock.elapsed();
        });
        invoker.setDelay(50ms);
        invoker.setMaximumDelay(150ms);
        clock.start();
        auto call = [&] {
            QCOMPARE(runs, 0);
            invoker.invoke();
            lastInvoke = clock.elapsed();
        };
        call();
        QTimer::singleShot(20, this, call);
        QTimer::singleShot(40, this, call);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
        const qint64 waited = ranAt - lastInvoke;
        QVERIFY2(waited >= 120, qPrintable(QStringLiteral("ran %1 ms after the last call").arg(waited)));
        letTimePass(200);
        QCOMPARE(runs, 1);
    }

    void invokeWithMaximumDelayUsesLongerDelay_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("no maximum") << 60 << 0 << 50;
        QTest::newRow("maximum longer") << 20 << 120 << 100;
    }

    void invokeWithMaximumDelayUsesLongerDelay()
    {
        QFETCH(int, delay);
        QFETCH(int, maximum);
        QFETCH(int, atLeast);
        int runs = 0;
        qint64 ranAt = -1;
        QElapsedTimer clock;
        DelayedInvoker invoker([&] {
            ++runs;
            ranAt = clock.elapsed();
        });
        invoker.setDelay(std::chrono::milliseconds(delay));
        invoker.setMaximumDelay(std::chrono::milliseconds(maximum));
        clock.start();
        invoker.invokeWithMaximumDelay();
        QTRY_COMPARE(runs, 1);
        QVERIFY2(ranAt >= atLeast, qPrintable(QString::number(ranAt)));
    }

    void cancelDropsPendingRun()
    {
        int runs = 0;
        DelayedInvoker invoker([&] { ++runs; });
        invoker.setDelay(30ms);
        invoker.invoke();
        invoker.cancel();
        QVERIFY(!invoker.isPending());
        letTimePass(120);
        QCOMPARE(runs, 0);
    }

    void setFunctionDropsPendingRun()
    {
        int oldRuns = 0, newRuns = 0;
        DelayedInvoker invoker([&] { ++oldRuns; });
        invoker.setDelay(30ms);
        invoker.invoke();
        invoker.setFunction([&] { ++newRuns; });
        QVERIFY(!invoker.isPending());
        invoker.invoke();
        QTRY_COMPARE(newRuns, 1);
        QCOMPARE(oldRuns, 0);
    }

    // The run starts idle: a run that asks for another one (a page that
    // reloads again) gets a fresh wait of the plain delay, not a postponement
    // that the end of the run would drop.
    void runMayInvokeAgain()
    {
        int runs = 0;
        bool pendingDuringRun = true;
        DelayedInvoker *self = nullptr;
        DelayedInvoker invoker([&] {
            pendingDuringRun = self->isPending();
            if (++runs == 1)
                self->invoke();
        });
        self = &invoker;
        invoker.setDelay(20ms);
        invoker.setMaximumDelay(10s); // would be used if the run still counted as pending
        invoker.invoke();
        QTRY_COMPARE(runs, 2);
        QVERIFY(!pendingDuringRun);
        QVERIFY(!invoker.isPending());
    }

    void destructionDropsPendingRun()
    {
        int runs = 0;
        {
            DelayedInvoker invoker([&] { ++runs; });
            invoker.setDelay(20ms);
            invoker.invoke();
        }
        letTimePass(100);
        QCOMPARE(runs, 0);
    }

    void invokeDeferredCallsAtOnceWhileGuardLives()
    {
        auto guard = std::make_unique<QObject>();
        QStringList calls;
        auto wrapped = QObjectMethodTools::invokeDeferred(guard.get(), [&](const QString &a, int b) {
            calls << QStringLiteral("%1 %2").arg(a).arg(b);
        });
        wrapped(QStringLiteral("x"), 1);
        QCOMPARE(calls, QStringList({"x 1"})); // at once, no event loop
        std::function<void(const QString &, int)> stored = wrapped; // copyable into callback slots
        guard.reset();
        stored(QStringLiteral("y"), 2);
        wrapped(QStringLiteral("z"), 3);
        QCOMPARE(calls.size(), 1);

        bool called = false;
        QObjectMethodTools::invokeDeferred(nullptr, [&] { called = true; })();
        QVERIFY(!called);
    }

    void invokeDeferredRunsOnCallingThread()
    {
        QObject guard;
        QThread *ranIn = nullptr;
        auto wrapped = QObjectMethodTools::invokeDeferred(&guard, [&] { ranIn = QThread::currentThread(); });
        QThread *worker = nullptr;
        runInThread([&] {
            worker = QThread::currentThread();
            wrapped();
        });
        QCOMPARE(ranIn, worker);
    }

    void guardThreadCallIsQueuedWithCopies()
    {
        QObject guard;
        QString received;
        QThread *ranIn = nullptr;
        auto wrapped = QObjectMethodTools::invokeDeferredInGuardThread(&guard, [&](const QString &text) {
            received = text;
            ranIn = QThread::currentThread();
        });
        runInThread([&] {
            QString local = QStringLiteral("from worker");
            wrapped(local);
            local = QStringLiteral("changed"); // the call holds its own copy
        });
        QVERIFY(received.isEmpty()); // not yet: queued to the guard's thread
        QTRY_COMPARE(received, QStringLiteral("from worker"));
        QCOMPARE(ranIn, QThread::currentThread());
    }

    void guardThreadCallRunsAtOnceInGuardThread()
    {
        QObject guard;
        int calls = 0;
        QObjectMethodTools::invokeDeferredInGuardThread(&guard, [&](int n) { calls += n; })(2);
        QCOMPARE(calls, 2);
    }

    void guardThreadCallDroppedWhenGuardDies()
    {
        auto guard = std::make_unique<QObject>();
        bool called = false;
        auto wrapped = QObjectMethodTools::invokeDeferredInGuardThread(guard.get(), [&] { called = true; });
        runInThread([&] { wrapped(); }); // queued
        guard.reset(); // destroyed before delivery
        letTimePass(50);
        QVERIFY(!called);
        wrapped(); // guard gone: nothing at all
        QVERIFY(!called);
    }

    void invokeInterruptedSkipsStoppingThreads()
    {
        int calls = 0;
        auto wrapped = QObjectMethodTools::invokeInterrupted([&](int n) { calls += n; });
        runInThread([&] { wrapped(1); });
        QCOMPARE(calls, 1);
        runInThread([&] {
            QThread::currentThread()->requestInterruption();
            wrapped(10);
        });
        QCOMPARE(calls, 1);
    }
};

VESTO_TEST_GUILESS_MAIN(TestDelayedInvoker)
#include "tst_delayedinvoker.moc"
