#include "models/flat/lastdatagroupingmodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <memory>

namespace {

// Column 0: the key (user role) and "key<n>" as display; column 1: the
// order (user role) the model sorts by.
class Activities : public QStandardItemModel
{
public:
    void add(const QString &key, int order, int at = -1)
    {
        auto *keyItem = new QStandardItem(key + QString::number(order));
        keyItem->setData(key, Qt::UserRole);
        auto *orderItem = new QStandardItem(QString::number(order));
        orderItem->setData(order, Qt::UserRole);
        if (at < 0)
            appendRow({keyItem, orderItem});
        else
            insertRow(at, {keyItem, orderItem});
    }
};

QStringList groups(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data().toString());
    return result;
}

} // namespace

class TestLastDataGroupingModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Activities> source;
    std::unique_ptr<LastDataGroupingModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;

private slots:
    void init()
    {
        source.reset(new Activities);
        source->add("A", 0);
        source->add("B", 1);
        source->add("A", 2);
        source->add("D", 3);
        model.reset(new LastDataGroupingModel);
        tester.reset(new QAbstractItemModelTester(model.get()));
        model->setSourceModel(source.get());
        model->setSortColumn(1);
    }

    void cleanup()
    {
        tester.reset();
        model.reset();
    }

    void oneRowPerKeyInOrderOfTheLast()
    {
        QCOMPARE(groups(*model), (QStringList{"B1", "A2", "D3"}));
        QVERIFY(!model->mapFromSource(model->sourceProxyModel()->index(0, 0)).isValid());
        QCOMPARE(model->mapFromSource(model->sourceProxyModel()->index(2, 1)), model->index(1, 1));
        QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    }

    void removingARepresentativeBringsTheGroupBack()
    {
        ModelTest::SignalLog log(model.get());
        source->removeRow(2);
        QCOMPARE(log.take(), (QStringList{"removing 1-1", "removed 1-1", "inserting 0-0", "inserted 0-0"}));
        QCOMPARE(groups(*model), (QStringList{"A0", "B1", "D3"}));
    }

    void insertedRows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("latest") << 4 << QStringList{"A2", "D3", "B4"}
                                << QStringList{"removing 0-0", "removed 0-0", "inserting 2-2", "inserted 2-2"};
        QTest::newRow("earliest") << -1 << QStringList{"B1", "A2", "D3"} << QStringList{};
    }

    void insertedRows()
    {
        QFETCH(int, order);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, log);
        ModelTest::SignalLog signalLog(model.get());
        source->add("B", order);
        QCOMPARE(::groups(*model), groups);
        QCOMPARE(signalLog.take(), log);
    }

    void keyChangesRegroup()
    {
        source->item(3, 0)->setData(QStringLiteral("A"), Qt::UserRole);
        QCOMPARE(groups(*model), (QStringList{"B1", "D3"}));
        QCOMPARE(model->index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("A"));
        ModelTest::SignalLog log(model.get());
        source->item(3, 1)->setText(QStringLiteral("x")); // not the key column
        QCOMPARE(log.take(), QStringList{"changed 1,1-1,1 [0,2]"});
        source->item(0, 1)->setText(QStringLiteral("y")); // represents no group
        QCOMPARE(log.take(), QStringList());
    }

    void resortingResets()
    {
        ModelTest::SignalLog log(model.get());
        model->setSortColumn(0);
        QVERIFY(log.take().contains(QStringLiteral("reset")));
    }
};

VESTO_TEST_MAIN(TestLastDataGroupingModel)
#include "tst_lastdatagroupingmodel.moc"
