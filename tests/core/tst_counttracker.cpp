#include "core/basiccounttracker.h"
#include "core/boundingcounttracker.h"
#include "core/countableobject.h"
#include "core/countableobjecttracker.h"
#include "core/minimumcounttracker.h"
#include "core/minimumcounttrackerv2.h"

#include "support/testmain.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace {
class Items : public CountableObject
{
public:
    std::size_t count() const override { return n; }
    void resize(std::size_t size)
    {
        n = size;
        setCount();
    }
    std::size_t n = 0;
};

using Change = QPair<std::size_t, std::size_t>;

QList<Change> changes(const QSignalSpy &spy)
{
    QList<Change> result;
    for (const QList<QVariant> &args : spy)
        result << qMakePair(args.at(0).value<std::size_t>(), args.at(1).value<std::size_t>());
    return result;
}
} // namespace

class TestCountTracker : public QObject
{
    Q_OBJECT

private slots:
    void basicCountSignalsChangesWithPrevious()
    {
        BasicCountTracker t;
        QSignalSpy spy(&t, &AbstractCountTracker::countChanged);
        QVERIFY(spy.isValid());
        t.setCount(3);
        t.setCount(3);
        t.setCount(1);
        QCOMPARE(changes(spy), QList<Change>({{3, 0}, {1, 3}}));
    }

    void countSignalCanBeQueued()
    {
        BasicCountTracker t;
        std::size_t received = 0;
        connect(&t, &AbstractCountTracker::countChanged, this, [&](std::size_t c) { received = c; },
                Qt::QueuedConnection);
        t.setCount(4);
        QTRY_COMPARE(received, std::size_t(4));
    }

    void minimumTracker()
    {
        MinimumCountTracker m;
        QVERIFY(!m.isReady());
        BasicCountTracker t;
        m.setCountTracker(&t);
        QVERIFY(!m.isReady());
        QSignalSpy spy(&m, &ReadyQObject::readyDidChange);
        t.setCount(1);
        QVERIFY(m.isReady());
        m.setMinimumCount(3);
        QVERIFY(!m.isReady());
        m.setMinimumCount(0); // taken as 1
        QCOMPARE(m.minimumCount(), std::size_t(1));
        QVERIFY(m.isReady());
        QCOMPARE(spy.count(), 3);
    }

    void boundingTracker_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ready");
        QTest::newRow("below") << 1 << false;
        QTest::newRow("minimum") << 2 << true;
        QTest::newRow("maximum") << 5 << true;
        QTest::newRow("above") << 6 << false;
    }

    void boundingTracker()
    {
        QFETCH(int, count);
        QFETCH(bool, ready);
        BoundingCountTracker b;
        BasicCountTracker t;
        b.setCountTracker(&t);
        b.setBoudingCount(2, 5);
        t.setCount(std::size_t(count));
        QCOMPARE(b.isReady(), ready);
    }

    void boundingSetters()
    {
        BoundingCountTracker b;
        QVERIFY(!b.isReady()); // not evaluated before the first setting
        b.setMinimumCount(4);
        b.setMaximumCount(3); // lowers the minimum
        QCOMPARE(b.minimumCount(), std::size_t(3));
        QCOMPARE(b.maximumCount(), std::size_t(3));
        b.setMinimumCount(7); // raises the maximum
        QCOMPARE(b.maximumCount(), std::size_t(7));
        b.setBoudingCount(5, 2);
        QCOMPARE(b.minimumCount(), std::size_t(5));
        QCOMPARE(b.maximumCount(), std::size_t(5));
        b.setBoudingCount(0, 0); // no tracker: count 0
        QVERIFY(b.isReady());
    }

    void destroyedTrackerIsForgotten()
    {
        BoundingCountTracker b;
        b.setBoudingCount(2, 4);
        auto t = std::make_unique<BasicCountTracker>();
        t->setCount(3);
        b.setCountTracker(t.get());
        QVERIFY(b.isReady());
        t.reset();
        QCOMPARE(b.countTracker(), nullptr);
        QVERIFY(!b.isReady()); // computed from 0
        QCOMPARE(b.getCount(), std::size_t(0));
    }

    void replacedTrackerIsNotFollowed()
    {
        MinimumCountTracker m;
        BasicCountTracker a, b;
        m.setCountTracker(&a);
        m.setCountTracker(&b);
        a.setCount(5);
        QVERIFY(!m.isReady());
        b.setCount(1);
        QVERIFY(m.isReady());
    }

    void fixedTrackerIsOwnedAndKept()
    {
        auto *t = new BasicCountTracker;
        QPointer<BasicCountTracker> watched = t;
        {
            MinimumCountTrackerV2 m(t);
            QCOMPARE(t->parent(), &m);
            QCOMPARE(m.countTracker(), t);
            t->setCount(2);
            QVERIFY(m.isReady());
            BasicCountTracker other;
            m.setCountTracker(&other);
            m.setCountTracker(nullptr);
            QCOMPARE(m.countTracker(), t);
        }
        QVERIFY(!watched);
    }

    void countableObjectFeedsTrackers()
    {
        Items items;
        items.n = 2;
        CountableObjectTracker a, b;
        items.installCountTracker(&a);
        items.installCountTracker(&b);
        items.installCountTracker(&a);
        QCOMPARE(items.countTrackers().size(), std::size_t(2));
        QCOMPARE(a.count(), std::size_t(2));
        items.resize(5);
        QCOMPARE(a.count(), std::size_t(5));
        QCOMPARE(b.count(), std::size_t(5));

        QSignalSpy spy(&b, &AbstractCountTracker::countChanged);
        items.removeCountTracker(&b);
        QCOMPARE(changes(spy), QList<Change>({{0, 5}}));
        QCOMPARE(b.countableObject(), nullptr);
        items.resize(6);
        QCOMPARE(b.count(), std::size_t(0));
    }

    void installingMovesTracker()
    {
        Items first, second;
        first.n = 1;
        second.n = 9;
        CountableObjectTracker t;
        first.installCountTracker(&t);
        second.installCountTracker(&t);
        QVERIFY(first.countTrackers().empty());
        QCOMPARE(t.countableObject(), &second);
        QCOMPARE(t.count(), std::size_t(9));
    }

    void destructionUnbindsFromTheFront()
    {
        CountableObjectTracker a, b;
        QStringList order;
        connect(&a, &AbstractCountTracker::countChanged, this, [&](std::size_t c) { order << QStringLiteral("a %1").arg(c); });
        connect(&b, &AbstractCountTracker::countChanged, this, [&](std::size_t c) { order << QStringLiteral("b %1").arg(c); });
        {
            Items items;
            items.n = 2;
            items.installCountTracker(&a);
            items.installCountTracker(&b);
            order.clear();
        }
        QCOMPARE(order, QStringList({"a 0", "b 0"}));
    }

    void destructionUnbindsBothWays()
    {
        CountableObjectTracker t;
        {
            Items items;
            items.n = 3;
            items.installCountTracker(&t);
            QSignalSpy spy(&t, &AbstractCountTracker::countChanged);
            QVERIFY(spy.isEmpty());
        }
        QCOMPARE(t.countableObject(), nullptr);
        QCOMPARE(t.count(), std::size_t(0));

        Items items;
        {
            CountableObjectTracker gone;
            items.installCountTracker(&gone);
        }
        QVERIFY(items.countTrackers().empty());
        items.resize(2); // must not reach the destroyed tracker
    }
};

VESTO_TEST_GUILESS_MAIN(TestCountTracker)
#include "tst_counttracker.moc"
