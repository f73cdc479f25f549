#include "core/asyncoperation.h"
#include "core/asyncoperationhandle.h"
#include "core/asyncoperationresult.h"
#include "core/asyncoperationresultmakemethods.h"
#include "core/basicerror.h"
#include "core/error.h"
#include "core/syncoperationresult.h"
#include "core/syncoperationresultmakemethods.h"

#include "support/testmain.h"

#include <QProcess>
#include <QTemporaryDir>

using IntResult = AsyncOperationResult<int, Error>;
using IntMake = AsyncOperationResultMakeMethods<IntResult>;
using TextResult = AsyncOperationResult<QString, BasicError>;
using TextMake = AsyncOperationResultMakeMethods<TextResult>;

namespace {

const char deathVariable[] = "VESTO_TEST_PRECONDITION_CASE";

// Runs in a child process: each case breaks one precondition.
void breakPrecondition(const QByteArray &name)
{
    if (name == "fromValueCanceled")
        IntMake::fromValue(AsyncOperationState::Canceled, 1);
    else if (name == "fromValueFailed")
        IntMake::fromValue(AsyncOperationState::Failed, 1);
    else if (name == "fromResultErrorCompleted")
        TextMake::fromResultError(IntMake::completed(3));
    else if (name == "fromResultValueError")
        SyncOperationResultMakeMethods<SyncOperationResult<int, Error>>::fromResultValue(
            SyncOperationResult<int, BasicError>(BasicError(QStringLiteral("no"))));
}

} // namespace

class TestOperationResult : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(deathVariable)) {
            breakPrecondition(qgetenv(deathVariable));
            ::exit(0); // the precondition held: the parent sees a normal exit
        }
    }

    void stateTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<bool>("finished");
        QTest::newRow("none") << 0 << QString() << false << false;
        QTest::newRow("waiting") << 1 << "Waiting" << true << false;
        QTest::newRow("running") << 2 << "Running" << true << false;
        QTest::newRow("three") << 3 << QString() << true << false;
        QTest::newRow("completed") << 4 << "Completed" << false << true;
        QTest::newRow("canceled") << 5 << "Canceled" << false << true;
        QTest::newRow("failed") << 6 << "Failed" << false << true;
        QTest::newRow("unknown") << 17 << QString() << false << false;
    }

    void stateTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(bool, inProgress);
        QFETCH(bool, finished);
        QCOMPARE(toString(AsyncOperationState(state)), text);
        QCOMPARE(isOperationInProgress(AsyncOperationState(state)), inProgress);
        QCOMPARE(isOperationFinished(AsyncOperationState(state)), finished);
    }

    void errors()
    {
        QCOMPARE(Error().code(), 0);
        QVERIFY(Error().text().isEmpty());
        QCOMPARE(Error(QStringLiteral("x"), 7), Error(QStringLiteral("x"), 7));
        QVERIFY(Error(QStringLiteral("x"), 7) != Error(QStringLiteral("x"), 8));
        QVERIFY(Error(QStringLiteral("x"), 7) != Error(QStringLiteral("y"), 7));
        QCOMPARE(Error(QStringLiteral("x"), 7).toString(), QStringLiteral("7, x"));
        QCOMPARE(Error(QString(), -1).toString(), QStringLiteral("-1"));
        const BasicError basic = Error(QStringLiteral("x"), 7);
        QCOMPARE(basic.text(), QStringLiteral("x"));
    }

    void resultEquality()
    {
        QVERIFY(IntMake::completed(1) == IntMake::completed(1));
        QVERIFY(IntMake::completed(1) != IntMake::completed(2)); // values differ
        QVERIFY(IntMake::fromValue(AsyncOperationState::Running, 1) != IntMake::completed(1)); // states differ
        QVERIFY(IntMake::failed(Error(QStringLiteral("a"))) != IntMake::failed(Error(QStringLiteral("b"))));
        QVERIFY(IntResult(AsyncOperationState::Failed, Error()) != IntResult(AsyncOperationState::Failed));
        QVERIFY(IntResult() == IntResult());
        QCOMPARE(IntResult().state(), AsyncOperationState::None);
        QVERIFY(!IntResult().hasValue());
        QVERIFY(SimpleAsyncOperationResult(AsyncOperationState::Completed)
                != SimpleAsyncOperationResult(AsyncOperationState::Canceled));
    }

    void factories()
    {
        const IntResult running = IntMake::fromValue(AsyncOperationState::Running, 40);
        QCOMPARE(running.state(), AsyncOperationState::Running);
        QCOMPARE(running.value(), std::optional<int>(40));
        QVERIFY(!running.hasError());

        const TextResult built = TextMake::FromValueConstructor::emplace(AsyncOperationState::Completed, 3, QChar('z'));
        QCOMPARE(*built.value(), QStringLiteral("zzz"));
        QVERIFY(built.isCompleted());
    }

    void fromResultErrorCarriesStateAndError()
    {
        const IntResult failed = IntMake::failed(Error(QStringLiteral("x"), 7));
        using SameError = AsyncOperationResultMakeMethods<AsyncOperationResult<QString, Error>>;
        const auto kept = SameError::fromResultError(failed);
        QCOMPARE(kept.state(), AsyncOperationState::Failed);
        QCOMPARE(*kept.error(), Error(QStringLiteral("x"), 7));
        QVERIFY(!kept.hasValue());

        const TextResult basic = TextMake::fromResultError(failed);
        QCOMPARE(basic.state(), AsyncOperationState::Failed);
        QCOMPARE(basic.error()->text(), QStringLiteral("x"));
        QVERIFY(!basic.hasValue());

        const TextResult waiting = TextMake::fromResultError(IntMake::fromValue(AsyncOperationState::Waiting, 1));
        QCOMPARE(waiting.state(), AsyncOperationState::Waiting);
        QVERIFY(!waiting.hasValue());
    }

    void fromSyncResult()
    {
        const IntResult fromValue = IntMake::fromSyncResult(SyncOperationResult<int, Error>(5));
        QCOMPARE(fromValue, IntMake::completed(5));
        const IntResult fromError = IntMake::fromSyncResult(SyncOperationResult<int, Error>(Error(QStringLiteral("e"), 2)));
        QCOMPARE(fromError.state(), AsyncOperationState::Failed); // not Canceled
        QCOMPARE(*fromError.error(), Error(QStringLiteral("e"), 2));
        const TextResult direct = SyncOperationResult<QString, Error>(Error(QStringLiteral("e"), 2));
        QCOMPARE(direct.error()->text(), QStringLiteral("e"));
        const SimpleAsyncOperationResult simple = SimpleSyncOperationResult();
        QVERIFY(simple.isCompleted());
    }

    void variantResult()
    {
        const auto v = toVariantResult(TextMake::completed(QStringLiteral("a")));
        QVERIFY(v.isCompleted());
        QCOMPARE(v.value()->toString(), QStringLiteral("a"));
        const auto f = toVariantResult(TextMake::failed(BasicError(QStringLiteral("bad"))));
        QCOMPARE(f.state(), AsyncOperationState::Failed);
        QCOMPARE(*f.error(), Error(QStringLiteral("bad"), 0));
    }

    void syncResults()
    {
        SyncOperationResult<int, Error> def;
        QVERIFY(def.hasValue());
        QCOMPARE(def.value(), 0);
        QCOMPARE(def.errorOr(Error(QStringLiteral("f"))), Error(QStringLiteral("f")));

        const SyncOperationResult<int, Error> failed(Error(QStringLiteral("x"), 3));
        QVERIFY(failed.hasError());
        QCOMPARE(failed.errorOr(Error()), Error(QStringLiteral("x"), 3));
        QVERIFY_EXCEPTION_THROWN(failed.value(), std::bad_variant_access);

        const SyncOperationResult<int, BasicError> converted = failed;
        QCOMPARE(converted.error().text(), QStringLiteral("x"));
        const auto taken = SyncOperationResult<int, BasicError>::VariantConstructor::get(SyncOperationResult<int, Error>(9));
        QCOMPARE(taken.value(), 9);

        SimpleSyncOperationResult ok;
        QVERIFY(ok.hasValue());
        const SimpleSyncOperationResult bad(BasicError(QStringLiteral("no")));
        QVERIFY(!bad.hasValue());
        QCOMPARE(bad.error().text(), QStringLiteral("no"));

        using Make = SyncOperationResultMakeMethods<SyncOperationResult<QString, Error>>;
        QCOMPARE(Make::fromValue(QStringLiteral("v")).value(), QStringLiteral("v"));
        QCOMPARE(Make::fromError(Error(QStringLiteral("e"))).error().text(), QStringLiteral("e"));
        QCOMPARE(Make::fromResultValue(SyncOperationResult<const char *, BasicError>("w")).value(), QStringLiteral("w"));
    }

    void brokenPreconditionsStopTheProgram_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("fromValue Canceled") << QByteArray("fromValueCanceled")
                                            << QByteArray("state == AsyncOperationState::Completed || isOperationInProgress(state)");
        QTest::newRow("fromValue Failed") << QByteArray("fromValueFailed")
                                          << QByteArray("state == AsyncOperationState::Completed || isOperationInProgress(state)");
        QTest::newRow("fromResultError Completed") << QByteArray("fromResultErrorCompleted")
                                                   << QByteArray("!result.isCompleted()");
        QTest::newRow("fromResultValue error") << QByteArray("fromResultValueError") << QByteArray("result.hasValue()");
    }

    void brokenPreconditionsStopTheProgram()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, message);
        QTemporaryDir tmp;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(deathVariable), QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), tmp.path()); // the child's profile folder stays in ours
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("errors")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray err = child.readAllStandardError() + child.readAllStandardOutput();
        QVERIFY2(err.contains("ASSERT: \"" + message + "\""), err.constData());
    }

    void operationFromFixedResult()
    {
        AsyncOperation<int, Error> empty;
        QCOMPARE(empty.state(), AsyncOperationState::None);
        QVERIFY(!empty.isCompleted());
        empty.cancel(); // no canceller: nothing

        int calls = 0;
        AsyncOperation<int, Error> op(IntMake::fromValue(AsyncOperationState::Running, 1));
        op.setReceiver([&](const IntResult &) { ++calls; });
        QCOMPARE(calls, 0); // setting the receiver does not call it
        op.setResult(IntMake::completed(2));
        QCOMPARE(calls, 1);
        QCOMPARE(*op.value(), 2);
    }

    void handleDeliversInRequestOrder()
    {
        AsyncOperationHandle<int, Error> handle;
        QCOMPARE(handle.state(), AsyncOperationState::Waiting);
        QStringList log;
        AsyncOperation<int, Error> first;
        first = handle.operation([&](const IntResult &r) {
            // A receiver that reads its operation sees the result being delivered.
            QCOMPARE(first.result(), r);
            log << QStringLiteral("first %1 %2").arg(toString(r.state())).arg(r.valueOr(-1));
        });
        const auto second = handle.operation([&](const IntResult &r) {
            log << QStringLiteral("second %1 %2").arg(toString(r.state())).arg(r.valueOr(-1));
        });
        QCOMPARE(handle.waitingOperationCount(), std::size_t(2));
        handle(IntMake::fromValue(AsyncOperationState::Running, 50));
        handle(IntMake::completed(100));
        QCOMPARE(log, QStringList({"first Running 50", "second Running 50", "first Completed 100", "second Completed 100"}));
        QCOMPARE(handle.waitingOperationCount(), std::size_t(0));

        // A late requester gets the final result and is never called.
        bool called = false;
        const auto late = handle.operation([&](const IntResult &) { called = true; });
        QCOMPARE(late.result(), IntMake::completed(100));
        handle(IntMake::completed(7));
        late.cancel();
        QVERIFY(!called);
    }

    void cancellingStopsSharedWorkOnce()
    {
        int stopped = 0;
        AsyncOperationHandle<int, Error> handle(IntResult(AsyncOperationState::Waiting), {}, [&] { ++stopped; });
        QList<AsyncOperationState> first, second;
        const auto a = handle.operation([&](const IntResult &r) { first << r.state(); });
        const auto b = handle.operation([&](const IntResult &r) {
            second << r.state();
            QCOMPARE(stopped, 0); // requesters hear of it before the work is stopped
        });
        a.cancel();
        QCOMPARE(first, QList<AsyncOperationState>{AsyncOperationState::Canceled});
        QCOMPARE(second, QList<AsyncOperationState>{AsyncOperationState::Canceled});
        QVERIFY(!b.result().hasError());
        QVERIFY(!b.result().hasValue());
        QCOMPARE(stopped, 1);
        handle.cancel();
        b.cancel();
        QCOMPARE(stopped, 1);
        QCOMPARE(first.size(), 1);
    }

    void cancellingAfterProducerDroppedDoesNothing()
    {
        int stopped = 0;
        AsyncOperation<int, Error> op;
        {
            AsyncOperationHandle<int, Error> handle(IntResult(AsyncOperationState::Waiting), {}, [&] { ++stopped; });
            op = handle.operation();
        }
        // The handle's operation list kept the state alive only through the
        // handle; the operation holds it weakly.
        op.cancel();
        QCOMPARE(stopped, 0);
    }

    void receiverCancellingDuringReport()
    {
        AsyncOperationHandle<int, Error> handle;
        QList<AsyncOperationState> second;
        AsyncOperation<int, Error> a;
        a = handle.operation([&](const IntResult &r) {
            if (r.state() == AsyncOperationState::Running)
                a.cancel();
        });
        const auto b = handle.operation([&](const IntResult &r) { second << r.state(); });
        handle(IntMake::fromValue(AsyncOperationState::Running, 1));
        // b hears the cancellation, not a stale Running after it.
        QCOMPARE(second, QList<AsyncOperationState>{AsyncOperationState::Canceled});
        QCOMPARE(handle.state(), AsyncOperationState::Canceled);
    }
};

VESTO_TEST_GUILESS_MAIN(TestOperationResult)
#include "tst_operationresult.moc"
