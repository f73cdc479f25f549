#include "models/check/checkmodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QStringList texts(int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QString::number(i));
    return result;
}

// Logs checkChanged as "+a-b" or "-a-b".
struct CheckLog
{
    explicit CheckLog(CheckModel *model)
    {
        QObject::connect(model, &CheckModel::checkChanged, model,
                         [this](const IndexRange &range, bool checked) {
                             entries.append(QStringLiteral("%1%2-%3").arg(checked ? '+' : '-')
                                                .arg(range.first).arg(range.last));
                         });
    }
    QStringList take()
    {
        const QStringList result = entries;
        entries.clear();
        return result;
    }
    QStringList entries;
};

// Activated while every counted row is checked.
class AllTracker : public CheckModelTracker
{
public:
    using CheckModelTracker::CheckModelTracker;

protected:
    bool getActivatedIn(const IndexRange &rows) const override
    {
        return !rows.isEmpty() && model()->isChecked(rows, true);
    }
    void modelCheckChanged(const IndexRange &, bool) override { reevaluate(); }
};

} // namespace

class TestCheckModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QStandardItemModel> source;
    std::unique_ptr<CheckModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void make(CheckMode mode, int rows = 10)
    {
        tester.reset();
        model.reset(new CheckModel(1, mode));
        source.reset(ModelTest::makeTable(texts(rows), 2));
        tester.reset(new QAbstractItemModelTester(model.get()));
        model->setSourceModel(source.get());
    }

private slots:
    void cleanup()
    {
        tester.reset();
        model.reset();
    }

    void multiChecksReportRuns()
    {
        make(CheckMode::Multi);
        model->setChecked(IndexRange(3, 4), true);
        CheckLog log(model.get());
        ModelTest::SignalLog signalLog(model.get());
        model->setChecked(IndexRange(0, 9), true);
        QCOMPARE(log.take(), (QStringList{"+0-2", "+5-9"}));
        QCOMPARE(signalLog.take(), (QStringList{"changed 0,1-2,1 [10]", "changed 5,1-9,1 [10]"}));
        QVERIFY(model->isAllChecked());
        model->setChecked(IndexRange(-5, 100), false);
        QCOMPARE(log.take(), (QStringList{"-0-9"}));
        QVERIFY(model->isAllUnchecked());
    }

    void singleChecksMoveTheOneCheck()
    {
        make(CheckMode::Single);
        model->setChecked(IndexRange(2, 2), true);
        CheckLog log(model.get());
        model->setChecked(IndexRange(5, 5), true);
        QCOMPARE(log.take(), (QStringList{"-2-2", "+5-5"}));
        model->checkAll();
        QCOMPARE(log.take(), (QStringList{"-5-5", "+0-0"}));
        QCOMPARE(model->checkedIndexList(0), QList<QModelIndex>{model->index(0, 0)});
    }

    void uncheckingByTheUser_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("staysChecked");
        QTest::newRow("single") << int(CheckMode::Single) << false;
        QTest::newRow("single strong") << int(CheckMode::SingleStrong) << true;
        QTest::newRow("multi") << int(CheckMode::Multi) << false;
    }

    void uncheckingByTheUser()
    {
        QFETCH(int, mode);
        QFETCH(bool, staysChecked);
        make(static_cast<CheckMode>(mode));
        const QModelIndex cell = model->index(3, 1);
        QVERIFY(model->setData(cell, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model->setData(cell, Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(staysChecked ? Qt::Checked : Qt::Unchecked));
        model->setInteractiveChecked(IndexRange(3, 3), false);
        QCOMPARE(model->isChecked(IndexRange(3, 3), true), staysChecked);
        QVERIFY(model->flags(model->index(3, 0)).testFlag(Qt::ItemIsUserCheckable));
    }

    void checksFollowTheirRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("single") << int(CheckMode::Single);
        QTest::newRow("multi") << int(CheckMode::Multi);
    }

    void checksFollowTheirRows()
    {
        QFETCH(int, mode);
        make(static_cast<CheckMode>(mode));
        model->setChecked(IndexRange(4, 4), true);
        CheckLog log(model.get());
        source->insertRows(0, 2);
        QCOMPARE(model->checkedIndexList(0), QList<QModelIndex>{model->index(6, 0)});
        source->removeRows(1, 3);
        QCOMPARE(model->checkedIndexList(0), QList<QModelIndex>{model->index(3, 0)});
        QCOMPARE(log.take(), QStringList());
        source->removeRows(2, 3);
        QCOMPARE(log.take(), (QStringList{"-3-3"}));
        QVERIFY(model->checkedIndexList(0).isEmpty());
    }

    void checkStateOfOtherColumnsIsTheSources()
    {
        make(CheckMode::Multi);
        source->item(2, 0)->setCheckState(Qt::Checked);
        QCOMPARE(model->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model->index(2, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void emptyRanges()
    {
        make(CheckMode::Multi, 0);
        QVERIFY(model->isChecked(IndexRange(), false));
        QVERIFY(!model->isChecked(IndexRange(), true));
        QVERIFY(!model->isAllChecked());
        QVERIFY(model->isAllUnchecked());
    }

    void modeChangesResetAndForget()
    {
        make(CheckMode::Multi);
        model->setChecked(IndexRange(1, 3), true);
        QSignalSpy modeChanged(model.get(), &CheckModel::chechModeChanged);
        ModelTest::SignalLog signalLog(model.get());
        model->setCheckMode(CheckMode::Multi);
        QCOMPARE(modeChanged.count(), 0);
        model->setCheckMode(CheckMode::Single);
        QCOMPARE(modeChanged.count(), 1);
        QCOMPARE(signalLog.take(), (QStringList{"resetting", "reset"}));
        QVERIFY(model->isAllUnchecked());
    }

    void trackerFollowsChecks()
    {
        make(CheckMode::Multi, 3);
        AllTracker tracker;
        QSignalSpy activation(&tracker, &AbstractActivationObject::activationChanged);
        tracker.setModel(model.get());
        QVERIFY(!tracker.isActivated());
        model->checkAll();
        QVERIFY(tracker.isActivated());
        tracker.setEnabled(false);
        QVERIFY(tracker.isActivated()); // kept while disabled
        model->uncheckAll();
        QVERIFY(tracker.isActivated()); // stale until enabled
        tracker.setEnabled(true);
        QVERIFY(!tracker.isActivated());
        model->checkAll();
        tracker.setActivationDependsOnEnabled(true);
        tracker.setEnabled(false);
        QVERIFY(!tracker.isActivated());
        tracker.setExcludedRowRange(IndexRange(-5, 1000000000));
        QCOMPARE(tracker.excludedRowRange(), IndexRange(0, 536870911));
        tracker.setEnabled(true);
        const int before = activation.count();
        model.reset(); // the tracker lets go silently
        QCOMPARE(tracker.model(), nullptr);
        QCOMPARE(activation.count(), before);
    }
};

VESTO_TEST_MAIN(TestCheckModel)
#include "tst_checkmodel.moc"
