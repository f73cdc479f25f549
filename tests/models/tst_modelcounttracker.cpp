#include "models/modelitemidentity.h"
#include "models/tracking/modelcounttracker.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Accepts rows whose text does not start with "x".
class NotCrossed : public ModelIndexAcceptor
{
public:
    bool acceptIndex(const QModelIndex &index) const override
    {
        return !index.data().toString().startsWith('x');
    }
};

} // namespace

class TestModelCountTracker : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreCounted()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b", "c"}));
        ModelRowCountTracker tracker;
        QSignalSpy changed(&tracker, &AbstractCountTracker::countChanged);
        tracker.setModel(model.get());
        QCOMPARE(tracker.count(), std::size_t(3));
        changed.clear();
        model->insertRows(0, 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<std::size_t>(), std::size_t(5));
        QCOMPARE(changed.at(0).at(1).value<std::size_t>(), std::size_t(3));
        // Destroying the model: 0 without a signal.
        changed.clear();
        model.reset();
        QCOMPARE(tracker.count(), std::size_t(0));
        QCOMPARE(changed.count(), 0);
    }

    void cellsOfAModelWithoutColumns()
    {
        QStandardItemModel model(4, 0);
        ModelCountTracker tracker(ModelTrackBehavior::Cells);
        tracker.setModel(&model);
        QCOMPARE(tracker.count(), std::size_t(0));
        model.insertColumns(0, 2);
        QCOMPARE(tracker.count(), std::size_t(8));
    }

    void disablingKeepsOrDropsTheCount()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b"}));
        ModelRowCountTracker tracker;
        tracker.setModel(model.get());
        tracker.setEnabled(false);
        model->insertRows(0, 1);
        QCOMPARE(tracker.count(), std::size_t(2));
        tracker.setCountDependsOnEnabled(true);
        QCOMPARE(tracker.count(), std::size_t(0));
        tracker.setEnabled(true);
        QCOMPARE(tracker.count(), std::size_t(3));
    }

    void changedBehaviourWaitsForItsSignals()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b", "c"}, 2));
        ModelRowCountTracker tracker;
        tracker.setModel(model.get());
        tracker.setTrackBehavior(ModelTrackBehavior::Columns);
        QCOMPARE(tracker.count(), std::size_t(3));
        model->insertRows(0, 1);
        QCOMPARE(tracker.count(), std::size_t(3));
        model->insertColumns(0, 1);
        QCOMPARE(tracker.count(), std::size_t(3)); // three columns now
        model->insertColumns(0, 1);
        QCOMPARE(tracker.count(), std::size_t(4));
    }

    void minimumCount()
    {
        QStandardItemModel model;
        ModelMinimumCountTracker tracker(ModelTrackBehavior::Rows);
        tracker.setModel(&model);
        QVERIFY(!tracker.isReady());
        model.appendRow(new QStandardItem(QStringLiteral("a")));
        QVERIFY(tracker.isReady());
    }

    void conditionWatcher()
    {
        QStandardItemModel model;
        ModelConditionWatcher watcher(&model);
        QSignalSpy changed(&watcher, &ConditionWatcher::changed);
        QVERIFY(!watcher.result());
        model.appendRow(new QStandardItem(QStringLiteral("a")));
        QVERIFY(watcher.result());
        model.removeRow(0);
        QVERIFY(!watcher.result());
        QCOMPARE(changed.count(), 2);
    }

    void itemAvailability()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b"}, 4));
        ModelItemAvailability availability;
        QVERIFY(!availability.isAvailable());
        auto *acceptor = new NotCrossed;
        availability.setSourceAcceptor(acceptor);
        ModelItemIdentity identity;
        identity.setModel(model.get());
        identity.setIndex(model->index(1, 0));
        availability.setIdentity(&identity);
        QVERIFY(availability.isAvailable());
        // Without a constraint data changes are not followed.
        model->item(1, 0)->setText(QStringLiteral("x"));
        QVERIFY(availability.isAvailable());
        availability.setColumnConstraint(ItemModelConstraint::fromIndex(2));
        model->item(1, 1)->setText(QStringLiteral("y")); // column 1 only
        QVERIFY(availability.isAvailable());
        model->setData(model->index(1, 3), QStringLiteral("z")); // column 3
        QVERIFY(availability.isAvailable());
        emit model->dataChanged(model->index(1, 1), model->index(1, 3));
        QVERIFY(!availability.isAvailable());
        model->removeRow(1);
        QVERIFY(!availability.isAvailable());
    }
};

VESTO_TEST_MAIN(TestModelCountTracker)
#include "tst_modelcounttracker.moc"
