#include "models/flat/columnproxymodels.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

QStringList rowTexts(const QAbstractItemModel &model, int row)
{
    QStringList result;
    for (int column = 0; column < model.columnCount(); ++column)
        result.append(model.index(row, column).data().toString());
    return result;
}

} // namespace

class TestColumnProxyModels : public QObject
{
    Q_OBJECT

private slots:
    void changesOfRepeatedColumns_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("repeated column") << 2 << 2 << QStringList{"changed 1,0-1,0", "changed 1,2-1,2"};
        QTest::newRow("single column") << 0 << 0 << QStringList{"changed 1,1-1,1"};
        QTest::newRow("unmapped") << 1 << 1 << QStringList{};
    }

    void changesOfRepeatedColumns()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QStringList, log);
        std::unique_ptr<QStandardItemModel> source(ModelTest::makeTable({"a", "b"}, 3));
        ColumnMappingProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        proxy.setColumnMapping({{0, 2}, {1, 0}, {2, 2}});
        QCOMPARE(proxy.columnCount(), 3);
        QCOMPARE(rowTexts(proxy, 0), (QStringList{"a:2", "a:0", "a:2"}));
        ModelTest::SignalLog signalLog(&proxy);
        emit source->dataChanged(source->index(1, left), source->index(1, right));
        QCOMPARE(signalLog.take(), log);
    }

    void separateColumnsAreSeparateRectangles()
    {
        std::unique_ptr<QStandardItemModel> source(ModelTest::makeTable({"a", "b"}, 2));
        ColumnMappingProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        proxy.setColumnMapping({{0, 1}, {3, 0}});
        QCOMPARE(proxy.columnCount(), 4);
        ModelTest::SignalLog log(&proxy);
        emit source->dataChanged(source->index(0, 0), source->index(1, 1));
        QCOMPARE(log.take(), (QStringList{"changed 0,0-1,0", "changed 0,3-1,3"}));
        proxy.setColumnMapping({{0, 1}, {3, 0}});
        QCOMPARE(log.take(), QStringList());
        source->insertColumns(0, 1); // old 0 and 1 are now 1 and 2
        QCOMPARE(log.take(), (QStringList{"changed 0,0-1,0", "changed 0,3-1,3"}));
        QCOMPARE(proxy.columnCount(), 4);
    }

    void defaultCountAndFixedColumns()
    {
        std::unique_ptr<QStandardItemModel> source(ModelTest::makeTable({"a"}, 5));
        ColumnMappingProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        proxy.setColumnMapping({{4, 1}});
        proxy.setDefaultColumnCount(15);
        QCOMPARE(proxy.columnCount(), 15);
        QVERIFY(!proxy.index(0, 7).data().isValid());
        proxy.setColumnDataMapping({{7, ModelRoleData({{Qt::DisplayRole, QStringLiteral("fixed")}})}});
        QCOMPARE(proxy.index(0, 7).data().toString(), QStringLiteral("fixed"));
        QVERIFY(!proxy.index(0, 7).data(Qt::UserRole).isValid());
        QCOMPARE(proxy.index(0, 4).data().toString(), QStringLiteral("a:1"));
        proxy.setDefaultColumnCount(0);
        QCOMPARE(proxy.columnCount(), 8);
    }

    void columnWindow()
    {
        std::unique_ptr<QStandardItemModel> source(ModelTest::makeTable({"a", "b"}, 6));
        ColumnRangeFlatProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        proxy.setRange(IndexRange(2, 4));
        QCOMPARE(rowTexts(proxy, 1), (QStringList{"b:2", "b:3", "b:4"}));
        ModelTest::SignalLog log(&proxy);
        emit source->dataChanged(source->index(0, 0), source->index(1, 3));
        QCOMPARE(log.take(), QStringList{"changed 0,0-1,1"});
        source->insertColumns(0, 1);
        QCOMPARE(proxy.range(), IndexRange(3, 5));
        QCOMPARE(rowTexts(proxy, 1), (QStringList{"b:2", "b:3", "b:4"}));
        source->removeColumns(3, 1);
        QCOMPARE(rowTexts(proxy, 1), (QStringList{"b:3", "b:4"}));
    }
};

VESTO_TEST_MAIN(TestColumnProxyModels)
#include "tst_columnproxymodels.moc"
