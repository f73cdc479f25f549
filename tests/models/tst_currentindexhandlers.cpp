#include "models/flat/rangeflatproxymodel.h"
#include "models/tracking/currentindexhandlers.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include <memory>

using Flag = ModelCurrentIndexHandler::CurrentChangeFlag;

namespace {

QStringList texts(int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QString::number(i));
    return result;
}

} // namespace

class TestCurrentIndexHandlers : public QObject
{
    Q_OBJECT

private slots:
    void insertedRowsMakeACurrentRow()
    {
        QStandardItemModel model(0, 1);
        ModelCurrentIndexHandler handler;
        handler.setCurrentChangeFlags(Flag::SetOnRowsInserted);
        handler.setModel(&model);
        model.insertRows(0, 5);
        QCOMPARE(handler.currentIndex(), model.index(0, 0));
        model.insertRows(0, 2);
        QCOMPARE(handler.currentIndex().row(), 2); // follows its row only

        QStandardItemModel pinned(0, 1);
        ModelCurrentIndexHandler pinning;
        pinning.setCurrentChangeFlags(Flag::SetOnRowsInserted);
        pinning.setCurrentRow(3);
        pinning.setModel(&pinned);
        pinned.insertRows(0, 2);
        QVERIFY(!pinning.currentIndex().isValid());
        pinned.insertRows(2, 4);
        QCOMPARE(pinning.currentIndex(), pinned.index(3, 0));
    }

    void removalsMoveOrClear_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("after"); // the current row after the removal, -1 for none
        QTest::newRow("to the row above") << 0 << 5 << 4 << 3 << 3;
        QTest::newRow("to the row below") << 0 << 0 << 0 << 2 << 0;
        QTest::newRow("every row") << 0 << 2 << 0 << 5 << -1;
        QTest::newRow("cleared") << int(Flag::ClearOnRowsRemoved) << 2 << 2 << 1 << -1;
        QTest::newRow("other rows") << int(Flag::ClearOnRowsRemoved) << 2 << 3 << 2 << 2;
    }

    void removalsMoveOrClear()
    {
        QFETCH(int, flags);
        QFETCH(int, current);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, after);
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable(texts(7)));
        if (first == 0 && count == 5)
            model->removeRows(5, 2);
        ModelCurrentIndexHandler handler;
        handler.setCurrentChangeFlags(ModelCurrentIndexHandler::CurrentChangeFlags(flags));
        handler.setModel(model.get());
        handler.setCurrentIndex(model->index(current, 0));
        model->removeRows(first, count);
        QCOMPARE(handler.currentIndex().isValid() ? handler.currentIndex().row() : -1, after);
    }

    void pinsAndForeignIndexes()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable(texts(5), 3));
        std::unique_ptr<QStandardItemModel> other(ModelTest::makeTable(texts(5)));
        ModelCurrentIndexHandler handler;
        handler.setModel(model.get());
        handler.setCurrentIndex(model->index(1, 1));
        QSignalSpy changed(&handler, &ModelCurrentIndexHandler::currentChanged);
        handler.setCurrentIndex(other->index(2, 0));
        QCOMPARE(changed.count(), 0);
        handler.setCurrentRow(3);
        QCOMPARE(handler.currentIndex(), model->index(3, 1));
        handler.setCurrentIndex(model->index(0, 2));
        QCOMPARE(handler.currentIndex(), model->index(3, 2));
        handler.setCurrentRow(0);
        QCOMPARE(handler.currentRow(), -1);
        QCOMPARE(handler.currentIndex(), model->index(3, 2));
        changed.clear();
        handler.setCurrentIndex(QModelIndex());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!changed.at(0).at(0).toModelIndex().isValid());
    }

    void resets()
    {
        QStringListModel model(texts(3));
        ModelCurrentIndexHandler handler;
        handler.setCurrentChangeFlags(Flag::ClearOnReset | Flag::SetOnReset);
        handler.setModel(&model);
        QCOMPARE(handler.currentIndex(), model.index(0, 0));
        handler.setCurrentIndex(model.index(2, 0));
        QSignalSpy changed(&handler, &ModelCurrentIndexHandler::currentChanged);
        model.setStringList(texts(2));
        QCOMPARE(changed.count(), 2); // cleared, then the first cell
        QCOMPARE(handler.currentIndex(), model.index(0, 0));
        changed.clear();
        model.setStringList({});
        QCOMPARE(changed.count(), 1);
        QVERIFY(!handler.currentIndex().isValid());
    }

    void rangeHandler()
    {
        ModelCurrentRangeHandler handler;
        QCOMPARE(handler.currentRange(), IndexRange());
        QCOMPARE(handler.count(), std::size_t(0));
        std::unique_ptr<QStandardItemModel> source(ModelTest::makeTable(texts(50)));
        RowRangeFlatProxyModel proxy;
        proxy.setSourceModel(source.get());
        proxy.setRange(IndexRange(10, 19));
        QSignalSpy rangeChanged(&handler, &CurrentIndexRangeHandler::currentRangeChanged);
        handler.setRangeModel(&proxy);
        QCOMPARE(rangeChanged.count(), 1);
        QCOMPARE(rangeChanged.at(0).at(0).value<IndexRange>(), IndexRange(10, 19));
        QCOMPARE(rangeChanged.at(0).at(1).toBool(), true);
        QCOMPARE(handler.count(), std::size_t(50));
        handler.setCurrentRange(IndexRange(20, 29));
        QCOMPARE(proxy.range(), IndexRange(20, 29));
        QVERIFY(proxy.rangeHint().isEmpty());
        ModelCurrentRangeHintHandler hints(&proxy);
        hints.setCurrentRange(IndexRange(30, 39));
        QCOMPARE(proxy.rangeHint(), IndexRange(30, 39));
        source->insertRows(0, 5);
        QCOMPARE(handler.count(), std::size_t(55));
    }
};

VESTO_TEST_MAIN(TestCurrentIndexHandlers)
#include "tst_currentindexhandlers.moc"
