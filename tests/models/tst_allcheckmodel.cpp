#include "models/check/allcheckmodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include <memory>

namespace {

class Items : public AllCheckModel
{
public:
    Items()
        : AllCheckModel(0)
    {
    }

protected:
    QAbstractItemModel *createCheckAllModel(QObject *parent) const override
    {
        return new QStringListModel({QStringLiteral("All")}, parent);
    }
};

int shownState(const QAbstractItemModel &model, int row)
{
    return model.index(row, 0).data(Qt::CheckStateRole).toInt();
}

// Activated while a checked row's text starts with "u" (unread).
class UnreadTracker : public CheckModelAnyDataTracker
{
public:
    using CheckModelAnyDataTracker::CheckModelAnyDataTracker;

protected:
    bool acceptIndex(const QModelIndex &index) const override
    {
        return index.data().toString().startsWith('u');
    }
};

} // namespace

class TestAllCheckModel : public QObject
{
    Q_OBJECT

private slots:
    void allRowChecksEveryRow()
    {
        QStringListModel source({"a", "b", "c"});
        Items model;
        QAbstractItemModelTester tester(&model);
        model.setSourceModel(&source);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("All"));
        model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(model.isChecked(IndexRange(1, 3), true));
        QTRY_COMPARE(model.checkAllState(), Qt::Checked);
        QCOMPARE(shownState(model, 0), int(Qt::Checked));

        model.setChecked(IndexRange(2, 2), false);
        QVERIFY(model.isChecked(IndexRange(0, 0), true));
        QTRY_COMPARE(shownState(model, 0), int(Qt::PartiallyChecked));
        model.setChecked(IndexRange(1, 1), false);
        model.setChecked(IndexRange(3, 3), false);
        QCOMPARE(model.checkAllState(), Qt::Unchecked);
        QVERIFY(model.isChecked(IndexRange(0, 0), false));

        model.setChecked(IndexRange(1, 1), true);
        QVERIFY(model.isChecked(IndexRange(0, 0), true));
        QCOMPARE(shownState(model, 0), int(Qt::PartiallyChecked));

        model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(model.isAllUnchecked());
    }

    void singleItemIsAllOnlyAfterTheEventLoop()
    {
        QStringListModel source({"a"});
        Items model;
        model.setSourceModel(&source);
        model.setChecked(IndexRange(1, 1), true);
        // Every item is checked at once: "all" is settled by the event loop.
        QCOMPARE(shownState(model, 0), int(Qt::Unchecked));
        QTRY_COMPARE(shownState(model, 0), int(Qt::Checked));
        QStringListModel other({"x"});
        model.setSourceModel(&other);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("a"));
    }

    void anyTrackerSeesChecks()
    {
        QStringListModel source({"all", "a"});
        CheckModel model(0);
        CheckModelAnyTracker any;
        any.setExcludedRowRange(IndexRange(0, 0));
        any.setModel(&model);
        model.setSourceModel(&source);
        model.setChecked(IndexRange(1, 1), true);
        QVERIFY(any.isActivated());
    }

    void excludedRows()
    {
        QStringListModel source({"only"});
        CheckModel model(0);
        model.setSourceModel(&source);
        CheckModelAllTracker all;
        CheckModelAnyTracker any;
        all.setExcludedRowRange(IndexRange(0, 0));
        any.setExcludedRowRange(IndexRange(0, 0));
        all.setModel(&model);
        any.setModel(&model);
        QVERIFY(all.isActivated());
        QVERIFY(!any.isActivated());
    }

    void anyDataTracker()
    {
        QStandardItemModel source;
        for (const char *text : {"read", "unread", "read2"})
            source.appendRow({new QStandardItem(QString::fromLatin1(text)), new QStandardItem,
                              new QStandardItem, new QStandardItem});
        CheckModel model(0);
        model.setSourceModel(&source);
        UnreadTracker tracker;
        tracker.setModel(&model);
        tracker.setColumnConstraint(ItemModelConstraint::fromIndex(3));
        model.setChecked(IndexRange(0, 0), true);
        QVERIFY(!tracker.isActivated());
        model.setChecked(IndexRange(1, 1), true);
        QVERIFY(tracker.isActivated());
        // Becomes read: only a change that covers column 3 is looked at.
        source.item(1, 0)->setText(QStringLiteral("seen"));
        QVERIFY(tracker.isActivated());
        emit source.dataChanged(source.index(1, 0), source.index(1, 2));
        QVERIFY(tracker.isActivated());
        emit source.dataChanged(source.index(1, 0), source.index(1, 3));
        QVERIFY(!tracker.isActivated());
    }
};

VESTO_TEST_MAIN(TestAllCheckModel)
#include "tst_allcheckmodel.moc"
