// Connectors that fill the callback table, the adapter that installs it into
// a protocol facade, and the guard through which protocol threads reach
// GUI-thread objects.

#include "connection/callbacks/callbackguard.h"
#include "connection/callbacks/cstacallbacksadapter.h"
#include "connection/callbacks/cstacallbackscompoundconnector.h"

#include "csta/api/cstawrapper.h"
#include "csta/connector/connectortypes.h"
#include "csta/events/sessionevents.h"

#include "support/testmain.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Writes one member and records the order in which connectors were asked.
class RecordingConnector : public CSTACallbacksConnector
{
public:
    RecordingConnector(QStringList *order, const QString &name, int *target = nullptr, int value = 0)
        : m_order(order)
        , m_name(name)
        , m_target(target)
        , m_value(value)
    {
    }

    void connectCallbacks(_CSTACallbacks &callbacks) override
    {
        m_order->append(m_name);
        if (!m_target)
            return;
        int *target = m_target;
        const int value = m_value;
        callbacks.onLogout = [target, value](const LogoutParams &) { *target = value; };
    }

private:
    QStringList *m_order;
    QString m_name;
    int *m_target;
    int m_value;
};

_CSTACallbacks tableWithLogout(int *calls)
{
    _CSTACallbacks table;
    table.onLogout = [calls](const LogoutParams &) { ++*calls; };
    return table;
}

bool carriesTable(const CstaWrapper &wrapper)
{
    return !wrapper.callbacks().onLogout.empty();
}

class Receiver : public QObject
{
    Q_OBJECT

public:
    void take(const QString &text, int number)
    {
        texts.append(text);
        numbers.append(number);
        threads.append(QThread::currentThread());
    }

    QStringList texts;
    QList<int> numbers;
    QList<QThread *> threads;
};

} // namespace

class TestCallbackConnectors : public QObject
{
    Q_OBJECT

private slots:
    void compoundListsEachConnectorOnce();
    void compoundFillsInListOrder();

    void adapterFollowsEnabledAndTable();
    void adapterReplacesItsFacade();
    void adapterDestructionLeavesTheFacade();

    void guardedCallStopsWhenClosed();
    void closeWaitsForARunningCall();
    void postedCallReachesTheReceiverThread();
    void postedCallIsDroppedAfterClose();
    void postedCallIsDroppedWithItsReceiver();
};

void TestCallbackConnectors::compoundListsEachConnectorOnce()
{
    QStringList order;
    RecordingConnector a(&order, "a"), b(&order, "b");
    CSTACallbacksCompoundConnector compound;
    QVERIFY(compound.addConnector(&a));
    QVERIFY(compound.addConnector(&b));
    QVERIFY(!compound.addConnector(&a)); // keeps its first place
    QVERIFY(!compound.addConnector(nullptr));
    QCOMPARE(compound.connectors(), (std::vector<CSTACallbacksConnector *> {&a, &b}));

    compound.setConnectors({nullptr, &b, &a, &b, nullptr});
    QCOMPARE(compound.connectors(), (std::vector<CSTACallbacksConnector *> {&b, &a}));

    QVERIFY(!compound.removeConnector(nullptr));
    QVERIFY(compound.removeConnector(&b));
    QVERIFY(!compound.removeConnector(&b));
    QCOMPARE(compound.connectors(), (std::vector<CSTACallbacksConnector *> {&a}));
}

void TestCallbackConnectors::compoundFillsInListOrder()
{
    QStringList order;
    int target = 0;
    RecordingConnector first(&order, "first", &target, 1), silent(&order, "silent"),
        last(&order, "last", &target, 2);
    CSTACallbacksCompoundConnector inner;
    inner.setConnectors({&silent, &last});
    CSTACallbacksCompoundConnector outer;
    outer.setConnectors({&first, &inner});

    _CSTACallbacks table;
    outer.connectCallbacks(table);
    QCOMPARE(order, (QStringList {"first", "silent", "last"}));
    // Nested compounds fill in their own order; a later writer of a member
    // replaces an earlier one.
    table.onLogout(LogoutParams());
    QCOMPARE(target, 2);
    QVERIFY(table.onDelivered.empty());
}

void TestCallbackConnectors::adapterFollowsEnabledAndTable()
{
    int calls = 0;
    CstaWrapper wrapper(tableWithLogout(&calls));
    CSTACallbacksAdapter adapter(std::nullopt, &wrapper);
    // Constructed with a facade while disabled: the facade is cleared.
    QVERIFY(!carriesTable(wrapper));

    // Enabling without a table touches no facade.
    wrapper.setCallbacks(tableWithLogout(&calls));
    adapter.setEnabled(true);
    QVERIFY(carriesTable(wrapper));
    adapter.setEnabled(false);
    QVERIFY(carriesTable(wrapper)); // disabling without a table does not clear either
    wrapper.clearCallbacks();

    adapter.setCallbacks(tableWithLogout(&calls));
    QVERIFY(!carriesTable(wrapper)); // disabled: held, not installed
    adapter.setEnabled(true);
    QVERIFY(carriesTable(wrapper));
    wrapper.callbacks().onLogout(LogoutParams());
    QCOMPARE(calls, 1);

    // An empty optional while enabled clears the facade and stays enabled.
    adapter.setCallbacks(std::nullopt);
    QVERIFY(!carriesTable(wrapper));
    QVERIFY(adapter.isEnabled());
    adapter.setCallbacks(tableWithLogout(&calls));
    QVERIFY(carriesTable(wrapper));

    adapter.setEnabled(false);
    QVERIFY(!carriesTable(wrapper));
}

void TestCallbackConnectors::adapterReplacesItsFacade()
{
    int calls = 0;
    CstaWrapper first {_CSTACallbacks()};
    CstaWrapper second(tableWithLogout(&calls));
    CSTACallbacksAdapter adapter(tableWithLogout(&calls), &first);
    adapter.setEnabled(true);
    QVERIFY(carriesTable(first));

    adapter.setWrapper(&second);
    QVERIFY(!carriesTable(first));
    QVERIFY(carriesTable(second));

    // Disabled: the old facade is left alone, the new one cleared.
    adapter.setEnabled(false);
    first.setCallbacks(tableWithLogout(&calls));
    second.setCallbacks(tableWithLogout(&calls));
    adapter.setWrapper(&first);
    QVERIFY(carriesTable(second));
    QVERIFY(!carriesTable(first));
}

void TestCallbackConnectors::adapterDestructionLeavesTheFacade()
{
    int calls = 0;
    CstaWrapper wrapper {_CSTACallbacks()};
    {
        CSTACallbacksAdapter adapter(tableWithLogout(&calls), &wrapper);
        adapter.setEnabled(true);
    }
    QVERIFY(carriesTable(wrapper));
}

void TestCallbackConnectors::guardedCallStopsWhenClosed()
{
    CallbackGuard guard;
    int calls = 0;
    _CSTACallbacks table;
    table.onLogout = guard.guarded([&calls](const LogoutParams &) { ++calls; });
    const _CSTACallbacks copy = table;
    copy.onLogout(LogoutParams());
    QCOMPARE(calls, 1);
    guard.close();
    copy.onLogout(LogoutParams());
    table.onLogout(LogoutParams());
    QCOMPARE(calls, 1);
}

void TestCallbackConnectors::closeWaitsForARunningCall()
{
    auto guard = std::make_unique<CallbackGuard>();
    QSemaphore entered, proceed;
    std::atomic<bool> finished {false};
    auto call = guard->guarded([&](const LogoutParams &) {
        entered.release();
        // Gives close() time to arrive while the call still runs.
        proceed.tryAcquire(1, 100);
        finished = true;
    });
    std::thread worker([&] { call(LogoutParams()); });
    entered.acquire();
    guard->close();
    // close() came back only after the running call had ended.
    QVERIFY(finished.load());
    proceed.release();
    worker.join();
}

void TestCallbackConnectors::postedCallReachesTheReceiverThread()
{
    CallbackGuard guard;
    Receiver receiver;
    auto byMember = guard.posted(&receiver, &Receiver::take);
    auto byLambda = guard.posted(&receiver, [&receiver](const std::string &text) {
        receiver.take(QString::fromStdString(text), -1);
    });
    std::thread worker([&] {
        QString text = "first";
        byMember(text, 1);
        text = "changed"; // the posted call has its own copy
        std::string second = "second";
        byLambda(second);
    });
    worker.join();
    QVERIFY(receiver.texts.isEmpty()); // queued, not run on the worker
    QTRY_COMPARE(receiver.texts, (QStringList {"first", "second"}));
    QCOMPARE(receiver.numbers, (QList<int> {1, -1}));
    QCOMPARE(receiver.threads, (QList<QThread *> {QThread::currentThread(), QThread::currentThread()}));
}

void TestCallbackConnectors::postedCallIsDroppedAfterClose()
{
    CallbackGuard guard;
    Receiver receiver;
    auto call = guard.posted(&receiver, &Receiver::take);
    std::thread worker([&] { call(QString("queued"), 1); });
    worker.join();
    guard.close(); // after posting, before delivery
    call(QString("late"), 2);
    QCoreApplication::processEvents();
    QVERIFY(receiver.texts.isEmpty());
}

void TestCallbackConnectors::postedCallIsDroppedWithItsReceiver()
{
    CallbackGuard guard;
    auto receiver = std::make_unique<Receiver>();
    QPointer<Receiver> watch = receiver.get();
    auto call = guard.posted(receiver.get(), &Receiver::take);
    std::thread worker([&] { call(QString("queued"), 1); });
    worker.join();
    receiver.reset();
    QCoreApplication::processEvents(); // the queued call goes with its receiver
    call(QString("after"), 2);          // nothing to post to
    QCoreApplication::processEvents();
    QVERIFY(watch.isNull());
}

VESTO_TEST_GUILESS_MAIN(TestCallbackConnectors)
#include "tst_callbackconnectors.moc"
