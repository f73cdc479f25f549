#include "storage/database/asyncinvokeobject.h"
#include "storage/database/database.h"
#include "storage/database/databaseasync.h"
#include "storage/database/invokeasync.h"

#include "support/testmain.h"

#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

using namespace SQLite;

namespace {

struct UnusedTag
{
};

// Posts a call that waits until released, so that later calls queue up.
class Gate
{
public:
    void close(AsyncInvokeObject &worker, const QObject *context)
    {
        worker.run(context, [this] {
            m_entered.release();
            m_open.acquire();
        });
        m_entered.acquire();
    }
    void open() { m_open.release(); }

private:
    QSemaphore m_entered;
    QSemaphore m_open;
};

class Recorder
{
public:
    void add(const QString &entry)
    {
        QMutexLocker locker(&m_mutex);
        m_entries << entry;
    }
    QStringList entries() const
    {
        QMutexLocker locker(&m_mutex);
        return m_entries;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_entries;
};

} // namespace

class tst_AsyncInvoke : public QObject
{
    Q_OBJECT

private slots:
    void invokeObjectAloneStartsNothing();
    void callsRunInOrderOnTheWorker();
    void callOfDestroyedContextIsDropped();
    void callFromWorkerRunsAtOnce();
    void stopFinishesQueuedCallsAndRestarts();
    void callLeftByAStopIsDroppedAtRestart();
    void memberFunctionsAndTransactions();
    void workersStopWithTheApplication();
};

void tst_AsyncInvoke::invokeObjectAloneStartsNothing()
{
    AsyncInvokeObject &worker = InvokeAsync<UnusedTag>::invokeObject();
    QVERIFY(!worker.isRunning());
    QCOMPARE(&InvokeAsync<UnusedTag>::invokeObject(), &worker);
    worker.stop();
    QVERIFY(!worker.isRunning());
}

void tst_AsyncInvoke::callsRunInOrderOnTheWorker()
{
    AsyncInvokeObject worker;
    QObject context;
    Recorder recorder;
    QThread *ranOn = nullptr;
    Gate gate;
    gate.close(worker, &context);
    QVERIFY(worker.isRunning());
    for (int i = 0; i < 5; ++i)
        worker.run(&context, [&recorder](int n) { recorder.add(QString::number(n)); }, i);
    worker.run(&context, [&ranOn] { ranOn = QThread::currentThread(); });
    QVERIFY(recorder.entries().isEmpty());
    gate.open();
    QTRY_COMPARE(recorder.entries(), QStringList({"0", "1", "2", "3", "4"}));
    QTRY_VERIFY(ranOn);
    QCOMPARE(ranOn, worker.thread());
    QVERIFY(ranOn != QThread::currentThread());
}

void tst_AsyncInvoke::callOfDestroyedContextIsDropped()
{
    AsyncInvokeObject worker;
    QObject keeper;
    auto context = std::make_unique<QObject>();
    Recorder recorder;
    Gate gate;
    gate.close(worker, &keeper);
    worker.run(context.get(), [&recorder] { recorder.add(QStringLiteral("dropped")); });
    worker.run(nullptr, [&recorder] { recorder.add(QStringLiteral("no context")); });
    worker.run(&keeper, [&recorder] { recorder.add(QStringLiteral("kept")); });
    context.reset();
    gate.open();
    QTRY_COMPARE(recorder.entries(), QStringList({"kept"}));
}

void tst_AsyncInvoke::callFromWorkerRunsAtOnce()
{
    AsyncInvokeObject worker;
    QObject context;
    Recorder recorder;
    worker.run(&context, [&] {
        recorder.add(QStringLiteral("outer start"));
        worker.run(&context, [&] { recorder.add(QStringLiteral("inner")); });
        recorder.add(QStringLiteral("outer end"));
    });
    QTRY_COMPARE(recorder.entries(), QStringList({"outer start", "inner", "outer end"}));
}

void tst_AsyncInvoke::stopFinishesQueuedCallsAndRestarts()
{
    AsyncInvokeObject worker;
    QObject context;
    Recorder recorder;
    Gate gate;
    gate.close(worker, &context);
    worker.run(&context, [&recorder] { recorder.add(QStringLiteral("queued")); });
    QThread *releaser = QThread::create([&gate] { gate.open(); });
    releaser->start();
    worker.stop();
    releaser->wait();
    delete releaser;
    QVERIFY(!worker.isRunning());
    // Calls queued before the stop reached their target before it returned.
    QCOMPARE(recorder.entries(), QStringList({"queued"}));

    worker.run(&context, [&recorder] { recorder.add(QStringLiteral("after restart")); });
    QVERIFY(worker.isRunning());
    QTRY_COMPARE(recorder.entries(), QStringList({"queued", "after restart"}));
}

void tst_AsyncInvoke::callLeftByAStopIsDroppedAtRestart()
{
    AsyncInvokeObject worker;
    QObject context;
    Recorder recorder;
    Gate gate;
    gate.close(worker, &context);
    // The loop is told to end while a call runs; a call that arrives now is
    // left in the queue of a thread that is ending.
    worker.thread()->quit();
    worker.run(&context, [&recorder] { recorder.add(QStringLiteral("late")); });
    gate.open();
    QTRY_VERIFY(!worker.isRunning());

    worker.run(&context, [&recorder] { recorder.add(QStringLiteral("after restart")); });
    QTRY_COMPARE(recorder.entries(), QStringList({"after restart"}));
    // Nothing else turns up once the restarted worker has gone idle.
    QSemaphore idle;
    worker.run(&context, [&idle] { idle.release(); });
    QVERIFY(idle.tryAcquire(1, 5000));
    QCOMPARE(recorder.entries(), QStringList({"after restart"}));
}

void tst_AsyncInvoke::memberFunctionsAndTransactions()
{
    QTemporaryDir dir;
    Database db(QStringLiteral("tst_asyncinvoke"), dir.filePath(QStringLiteral("a.db")));
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a INTEGER);"), {}}));
    QObject context;

    InvokeAsync<DatabaseCoreAsyncTag>::run(&context, &Database::execute, &db,
                                           Query{QStringLiteral("INSERT INTO t VALUES (?);"), {1}});
    DatabaseAsync::transact(&context, &db, [](Database *database) {
        database->execute({QStringLiteral("INSERT INTO t VALUES (2);"), {}});
        return false;
    });
    DatabaseAsync::transact(&context, &db, [](Database *database) {
        database->execute({QStringLiteral("INSERT INTO t VALUES (3);"), {}});
        database->execute({QStringLiteral("INSERT INTO t VALUES (4);"), {}});
        return true;
    });
    auto gone = std::make_unique<QObject>();
    Gate gate;
    gate.close(InvokeAsync<DatabaseCoreAsyncTag>::invokeObject(), &context);
    DatabaseAsync::transact(gone.get(), &db, [](Database *database) {
        return database->execute({QStringLiteral("INSERT INTO t VALUES (5);"), {}});
    });
    gone.reset();
    gate.open();
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();

    const auto result = db.getResult({QStringLiteral("SELECT a FROM t ORDER BY a;"), {}});
    QVERIFY(result);
    QList<int> values;
    for (const auto &row : result->rows)
        values << row.first().toInt();
    QCOMPARE(values, QList<int>({1, 3, 4}));
}

void tst_AsyncInvoke::workersStopWithTheApplication()
{
    // Left running on purpose: by the time the application object is gone
    // the worker must have stopped, or this test program exits with 3.
    QSemaphore ran;
    InvokeAsync<BackgroundAsyncTag>::run(qApp, [&ran] { ran.release(); });
    ran.acquire();
    QVERIFY(InvokeAsync<BackgroundAsyncTag>::invokeObject().isRunning());
    connect(qApp, &QObject::destroyed, [] {
        if (InvokeAsync<BackgroundAsyncTag>::invokeObject().isRunning()) {
            std::fprintf(stderr, "worker still running after the application object\n");
            std::_Exit(3);
        }
    });
}

VESTO_TEST_GUILESS_MAIN(tst_AsyncInvoke)
#include "tst_asyncinvoke.moc"
