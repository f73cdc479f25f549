#include "models/tracking/activationlisteners.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Rows whose text starts with "on" are active.
bool isOn(const QModelIndex &index)
{
    return index.isValid() && index.sibling(index.row(), 0).data().toString().startsWith("on");
}

class OnListener : public ItemModelActivationListener
{
public:
    using ItemModelActivationListener::ItemModelActivationListener;
    bool acceptIndex(const QModelIndex &index) const override { return isOn(index); }
};

// Counts the rows it tests.
class OnTracker : public ModelActivationTracker
{
public:
    using ModelActivationTracker::ModelActivationTracker;
    bool acceptIndex(const QModelIndex &index) const override
    {
        tested.append(index.row());
        return isOn(index);
    }
    mutable QList<int> tested;
};

QString rows(const QModelIndexList &list)
{
    QStringList result;
    for (const QModelIndex &index : list)
        result.append(QString::number(index.row()));
    return result.join(',');
}

struct Log
{
    explicit Log(ItemModelActivationListener *listener)
    {
        QObject::connect(listener, &ItemModelActivationListener::activationChanged, listener,
                         [this](const QModelIndexList &list, bool activated) {
                             entries.append(QStringLiteral("%1%2").arg(activated ? '+' : '-').arg(rows(list)));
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

} // namespace

class TestActivationListeners : public QObject
{
    Q_OBJECT

private slots:
    void dataChangesAreSplit_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("activation") << int(ItemModelActivationFlag::Activation) << QStringList{"+2"};
        QTest::newRow("both") << int(ItemModelActivationFlag::Activation | ItemModelActivationFlag::Deactivation)
                              << QStringList{"-1,3", "+2"};
    }

    void dataChangesAreSplit()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, log);
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b", "on", "c", "d"}));
        OnListener listener;
        Log changes(&listener);
        listener.setFlags(ItemModelActivationFlags(flags));
        listener.setModel(model.get());
        emit model->dataChanged(model->index(1, 0), model->index(3, 0));
        QCOMPARE(changes.take(), log);
    }

    void insertsRemovalsAndResets()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b", "c", "d", "e", "on"}));
        OnListener listener;
        Log changes(&listener);
        listener.setFlags(ItemModelActivationFlag::Activation | ItemModelActivationFlag::Deactivation
                          | ItemModelActivationFlag::IgnoreReset);
        listener.setModel(model.get());
        model->removeRows(4, 2);
        QCOMPARE(changes.take(), QStringList{"-5"});
        model->insertRow(0, new QStandardItem(QStringLiteral("on again")));
        QCOMPARE(changes.take(), QStringList{"+0"});
        model->clear();
        QCOMPARE(changes.take(), QStringList());
        QCOMPARE(rows(listener.activatedIndexList()), QString());
    }

    void oneRowListener()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "on"}, 3));
        auto *source = new OnListener;
        source->setFlags(ItemModelActivationFlag::Activation | ItemModelActivationFlag::Deactivation);
        ModelItemActivationListener item(source, nullptr);
        QSignalSpy changed(&item, &ModelItemActivationListener::activationChanged);
        item.setCurrentIndex(model->index(1, 2));
        QCOMPARE(item.currentIndex(), model->index(1, 0));
        QVERIFY(item.isActivated());
        model->item(1, 0)->setText(QStringLiteral("off"));
        QVERIFY(!item.isActivated());
        model->item(1, 0)->setText(QStringLiteral("on"));
        QVERIFY(item.isActivated());
        QCOMPARE(changed.count(), 3);
        item.setEnabled(false);
        QVERIFY(item.isActivated());
        item.setActivationDependsOnEnabled(true);
        QVERIFY(!item.isActivated());
        item.setEnabled(true);
        QVERIFY(item.isActivated());
        changed.clear();
        delete source;
        QVERIFY(!item.isActivated());
        QCOMPARE(changed.count(), 0);
    }

    void activeIndex()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b", "c", "d", "e", "f", "g", "h"}));
        OnListener source;
        source.setFlags(ItemModelActivationFlag::Activation | ItemModelActivationFlag::Deactivation);
        ModelActiveIndexListener active(&source);
        active.setModel(model.get());
        QVERIFY(!active.activeIndex().isValid());
        QSignalSpy changed(&active, &ModelActiveIndexListener::activeIndexChanged);
        emit source.activationChanged({model->index(3, 0), model->index(7, 0)}, true);
        QCOMPARE(active.activeIndex(), model->index(3, 0));
        emit source.activationChanged({model->index(7, 0)}, false);
        QCOMPARE(active.activeIndex(), model->index(3, 0));
        emit source.activationChanged({model->index(3, 0)}, false);
        QVERIFY(!active.activeIndex().isValid());
        QCOMPARE(changed.count(), 2);
    }

    void trackerScansOnlyWhatItMust()
    {
        QStringList texts;
        for (int i = 0; i < 9; ++i)
            texts.append(QString::number(i));
        texts.append(QStringLiteral("on"));
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable(texts));
        OnTracker tracker;
        tracker.setModel(model.get());
        QVERIFY(tracker.isActivated());
        tracker.tested.clear();
        model->removeRows(0, 4); // 4 of 10: only those are scanned
        QCOMPARE(tracker.tested, (QList<int>{0, 1, 2, 3}));
        QVERIFY(tracker.isActivated());
        tracker.tested.clear();
        model->insertRows(0, 4); // back to 10 rows, the active one is row 9
        model->removeRows(0, 6); // more than half: the others are scanned
        QCOMPARE(tracker.tested, (QList<int>{6, 7, 8, 9}));
        QVERIFY(tracker.isActivated());
        model->removeRows(2, 2); // rows 2 and 3 of 4; row 3 is the active one
        QVERIFY(!tracker.isActivated());
        tracker.setEnabled(false);
        model->appendRow(new QStandardItem(QStringLiteral("on")));
        QVERIFY(!tracker.isActivated());
        tracker.setEnabled(true);
        QVERIFY(tracker.isActivated());
        tracker.setEnabled(false);
        QVERIFY(tracker.isActivated());
        tracker.setActivationDependsOnEnabled(true);
        QVERIFY(!tracker.isActivated());
    }
};

VESTO_TEST_MAIN(TestActivationListeners)
#include "tst_activationlisteners.moc"
