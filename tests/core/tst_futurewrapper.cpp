#include "core/asyncoperationresultmakemethods.h"
#include "core/futurewrapper.h"
#include "core/tostringconvertibletypederror.h"

#include "support/testmain.h"

#include <QFutureInterface>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent>

namespace {
enum class Category { None, Login };
} // namespace

template<>
struct StringConverter<Category>
{
    static QString toString(Category c) { return c == Category::Login ? QStringLiteral("login") : QString(); }
    static Category fromString(const QString &t) { return t == QLatin1String("login") ? Category::Login : Category::None; }
};

using Result = AsyncOperationResult<int, Error>;
using Make = AsyncOperationResultMakeMethods<Result>;

class TestFutureWrapper : public QObject
{
    Q_OBJECT

private slots:
    void typedErrorText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << 7 << "x" << "7, x";
        QTest::newRow("code only") << 7 << QString() << "7";
        QTest::newRow("negative") << -2 << "y" << "-2, y";
    }

    void typedErrorText()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ToStringConvertibleTypedError<int>(message, code).toString(), text);
    }

    void typedErrorWithEnumerationCode()
    {
        QCOMPARE(ToStringConvertibleTypedError<Category>(QStringLiteral("denied"), Category::Login).toString(),
                 QStringLiteral("login, denied"));
        QCOMPARE(ToStringConvertibleTypedError<Category>(QStringLiteral("denied"), Category::None).toString(),
                 QStringLiteral("denied"));
        QCOMPARE(ToStringConvertibleTypedError<Category>(QString(), Category::Login).toString(), QStringLiteral("login"));
    }

    void finishedFutureIsDeliveredAfterBind()
    {
        FutureWrapper<int, Error> wrapper;
        QList<Result> received;
        QFutureInterface<Result> done;
        done.reportStarted();
        done.reportResult(Make::completed(5));
        done.reportFinished();
        wrapper.bind(done.future(), [&](const Result &r) { received << r; });
        QVERIFY(received.isEmpty()); // never inside bind
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first(), Make::completed(5));
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 1);
    }

    void threadPoolResultReachesWrapperThread()
    {
        FutureWrapper<int, Error> wrapper;
        QThread *ranIn = nullptr;
        QThread *workedIn = nullptr;
        Result received;
        wrapper.bind(QtConcurrent::run([&] {
                         workedIn = QThread::currentThread();
                         return Make::completed(42);
                     }),
                     [&](const Result &r) {
                         received = r;
                         ranIn = QThread::currentThread();
                     });
        QTRY_VERIFY(ranIn);
        QCOMPARE(ranIn, QThread::currentThread());
        QVERIFY(workedIn != QThread::currentThread());
        QCOMPARE(received, Make::completed(42));
    }

    void rebindingDeliversRunningFutureFirst()
    {
        FutureWrapper<int, Error> wrapper;
        QSemaphore gate;
        QStringList log;
        wrapper.bind(QtConcurrent::run([&] {
                         gate.acquire();
                         return Make::completed(1);
                     }),
                     [&](const Result &r) { log << QStringLiteral("first %1").arg(*r.value()); });
        gate.release(); // the first work ends while bind waits for it
        wrapper.bind(QtConcurrent::run([] { return Make::completed(2); }),
                     [&](const Result &r) { log << QStringLiteral("second %1").arg(*r.value()); });
        QCOMPARE(log, QStringList({"first 1"}));
        QTRY_COMPARE(log, QStringList({"first 1", "second 2"}));
    }

    // A finished result whose queued delivery is still pending is not lost
    // when a new future is bound.
    void rebindingKeepsPendingDelivery()
    {
        FutureWrapper<int, Error> wrapper;
        QStringList log;
        QFutureInterface<Result> a;
        a.reportStarted();
        a.reportResult(Make::completed(1));
        a.reportFinished();
        wrapper.bind(a.future(), [&](const Result &r) { log << QStringLiteral("a %1").arg(*r.value()); });
        QFutureInterface<Result> b;
        b.reportStarted();
        b.reportResult(Make::completed(2));
        b.reportFinished();
        wrapper.bind(b.future(), [&](const Result &r) { log << QStringLiteral("b %1").arg(*r.value()); });
        QTRY_COMPARE(log, QStringList({"a 1", "b 2"}));
        QCoreApplication::processEvents();
        QCOMPARE(log.size(), 2);
    }

    void cancelledFutureDeliversCanceled()
    {
        FutureWrapper<int, Error> wrapper;
        std::optional<Result> received;
        QFutureInterface<Result> running;
        running.reportStarted();
        wrapper.bind(running.future(), [&](const Result &r) { received = r; });
        running.cancel();
        running.reportFinished();
        QTRY_VERIFY(received.has_value());
        QCOMPARE(received->state(), AsyncOperationState::Canceled);
        QVERIFY(!received->hasValue());
        QVERIFY(!received->hasError());
    }

    void emptyCallbackIsRefused()
    {
        FutureWrapper<int, Error> wrapper;
        QTest::ignoreMessage(QtWarningMsg, "bind: can't bind to null receiver");
        wrapper.bind(QtConcurrent::run([] { return Make::completed(1); }), {});
        QVERIFY(!wrapper.isBound());
    }
};

VESTO_TEST_GUILESS_MAIN(TestFutureWrapper)
#include "tst_futurewrapper.moc"
