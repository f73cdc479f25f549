#include "models/events/itemmodelconstraint.h"
#include "models/events/itemmodeleventhandler.h"
#include "models/events/itemmodellistener.h"
#include "models/events/modelevent.h"
#include "models/events/modeleventlistener.h"
#include "models/itemmodel.h"
#include "models/modeltypesregistration.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A table model with change scopes whose size a test can change.
class Table : public ItemModel
{
public:
    Table(int rows, int columns)
        : rows(rows)
        , columns(columns)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return isValidIndex(index) && role == Qt::DisplayRole ? ModelTest::rc(index) : QVariant();
    }
    void insert(int first, int count)
    {
        beginInsertRows({}, first, first + count - 1);
        rows += count;
        endInsertRows();
    }
    void remove(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        rows -= count;
        endRemoveRows();
    }
    void reset(int newRows)
    {
        beginResetModel();
        rows = newRows;
        endResetModel();
    }
    void change(const GridRegion &region)
    {
        beginChangeData(ModelDataChange(QModelIndex(), region, {Qt::DisplayRole}));
        endChangeData();
    }
    int rows;
    int columns;
};

QString rangeText(const IndexRange &r)
{
    return QStringLiteral("%1-%2").arg(r.first).arg(r.last);
}

// Every event of a listener as a short text.
QString describe(const ModelSharedEvent &event)
{
    const int type = static_cast<int>(event->type);
    switch (event->type) {
    case ModelEventType::DataAboutToChange:
    case ModelEventType::DataChange: {
        const auto *e = static_cast<const ModelDataChangeCoreEvent *>(event.get());
        return QStringLiteral("%1 %2,%3-%4,%5").arg(type).arg(e->rect.top()).arg(e->rect.left())
            .arg(e->rect.bottom()).arg(e->rect.right());
    }
    case ModelEventType::RowsAboutToMove:
    case ModelEventType::RowsMove:
    case ModelEventType::ColumnsAboutToMove:
    case ModelEventType::ColumnsMove: {
        const auto *e = static_cast<const ModelMoveEvent *>(event.get());
        return QStringLiteral("%1 %2>%3").arg(type).arg(rangeText(e->range)).arg(e->destination);
    }
    case ModelEventType::LayoutAboutToChange:
    case ModelEventType::LayoutChange:
    case ModelEventType::AboutToReset:
    case ModelEventType::Reset:
        return QString::number(type);
    default: {
        const auto *e = static_cast<const ModelRangeEvent *>(event.get());
        return QStringLiteral("%1 %2").arg(type).arg(rangeText(e->range));
    }
    }
}

struct EventLog
{
    explicit EventLog(ModelEventListener *listener)
    {
        QObject::connect(listener, &ModelEventListener::eventTriggered, listener,
                         [this](ModelSharedEvent event) {
                             QCOMPARE(event->clone()->type, event->type);
                             entries.append(describe(event));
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

QString rowsOf(const QModelIndexList &indexes)
{
    QStringList rows;
    for (const QModelIndex &index : indexes)
        rows.append(QStringLiteral("%1:%2").arg(index.row()).arg(index.column()));
    return rows.join(' ');
}

struct ItemLog
{
    explicit ItemLog(ItemModelListener *listener)
    {
        QObject::connect(listener, &ItemModelListener::eventTriggered, listener,
                         [this](ItemModelEventType type, const QModelIndexList &indexes,
                                const GridRect &rect) {
                             entries.append(QStringLiteral("%1 [%2] %3,%4-%5,%6")
                                                .arg(static_cast<int>(type))
                                                .arg(rowsOf(indexes))
                                                .arg(rect.top()).arg(rect.left())
                                                .arg(rect.bottom()).arg(rect.right()));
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

// Accepts only even rows.
class EvenRows : public ItemModelEventHandler
{
public:
    bool acceptEventItem(ItemModelEventType, const QModelIndex &index, const IndexRange &,
                         const QVector<int> &) const override
    {
        return index.isValid() && index.row() % 2 == 0;
    }
};

} // namespace

class TestModelEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ModelTypesRegistration registration; }

    void constraints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<IndexRange>("range");
        QTest::addColumn<bool>("contains");
        // kind 0: index 3; 1: range [2, 5]; 2: ranges [5, 9] and [0, 2].
        QTest::newRow("index inside") << 0 << IndexRange(3, 3) << true;
        QTest::newRow("index within run") << 0 << IndexRange(0, 5) << true;
        QTest::newRow("index outside") << 0 << IndexRange(4, 6) << false;
        QTest::newRow("range, touching end") << 1 << IndexRange(5, 8) << true;
        QTest::newRow("range, touching start") << 1 << IndexRange(0, 2) << true;
        QTest::newRow("range, after") << 1 << IndexRange(6, 8) << false;
        QTest::newRow("range, before") << 1 << IndexRange(0, 1) << false;
        QTest::newRow("ranges, second") << 2 << IndexRange(4, 5) << true;
        QTest::newRow("ranges, first") << 2 << IndexRange(1, 1) << true;
        QTest::newRow("ranges, gap") << 2 << IndexRange(3, 4) << false;
        QTest::newRow("ranges, after") << 2 << IndexRange(10, 12) << false;
    }

    void constraints()
    {
        QFETCH(int, kind);
        QFETCH(IndexRange, range);
        QFETCH(bool, contains);
        const ItemModelConstraint constraint = kind == 0
            ? ItemModelConstraint::fromIndex(3)
            : kind == 1 ? ItemModelConstraint::fromRange(IndexRange(2, 5))
                        : ItemModelConstraint::fromRanges({IndexRange(5, 9), IndexRange(0, 2)});
        QCOMPARE(constraint.contains(range), contains);
        const ItemModelConstraint copy = constraint;
        QCOMPARE(copy.contains(range), contains);
    }

    void constraintValues()
    {
        QCOMPARE(ItemModelConstraint::fromIndex(3).value(), QVariant(3));
        QCOMPARE(ItemModelConstraint::fromRange(IndexRange(2, 5)).value().value<IndexRange>(),
                 IndexRange(2, 5));
        const IndexRanges sorted = ItemModelConstraint::fromRanges({IndexRange(5, 9), IndexRange(0, 2)})
                                       .value()
                                       .value<IndexRanges>();
        QCOMPARE(sorted, IndexRanges({IndexRange(0, 2), IndexRange(5, 9)}));
        const ItemModelConstraint none = ItemModelConstraint::fromExpression({});
        QVERIFY(!none.contains(IndexRange(0, 100)));
        QVERIFY(!none.value().isValid());
        const ItemModelConstraint even = ItemModelConstraint::fromExpression(
            [](const IndexRange &r) { return r.first % 2 == 0; });
        QVERIFY(even.contains(IndexRange(2, 2)));
        QVERIFY(!even.contains(IndexRange(3, 3)));
        const ItemModelConstraint empty;
        QVERIFY(empty.empty());
        QVERIFY(!empty.contains(IndexRange(0, 0)));
        QVERIFY(!empty.value().isValid());
    }

    void baseHandler_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<GridRect>("rect");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("rows");
        QTest::newRow("change over the end") << 1 << GridRect(1, 0, 5, 0) << true << "1:0 2:0";
        QTest::newRow("change outside") << 1 << GridRect(4, 0, 5, 0) << false << "";
        QTest::newRow("about to insert") << 2 << GridRect(7, 0, 9, 0) << true << "";
        QTest::newRow("removed") << 5 << GridRect(0, 0, 1, 0) << true << "";
        QTest::newRow("reset") << 7 << GridRect(0, 0, 2, 0) << true << "0:0 1:0 2:0";
    }

    void baseHandler()
    {
        QFETCH(int, type);
        QFETCH(GridRect, rect);
        QFETCH(bool, accepted);
        QFETCH(QString, rows);
        Table table(3, 2);
        ItemModelEventHandler handler;
        const ItemModelEventResult result
            = handler.acceptEvent(static_cast<ItemModelEventType>(type), &table, rect, {});
        QCOMPARE(result.first, accepted);
        QCOMPARE(rowsOf(result.second), rows);
        QVERIFY(!handler.acceptEvent(static_cast<ItemModelEventType>(type), nullptr, rect, {}).first);
    }

    void resetOfAnEmptyModelIsAccepted()
    {
        Table table(0, 2);
        ItemModelEventHandler handler;
        QVERIFY(handler.acceptEvent(ItemModelEventType::Reset, &table, GridRect(0, 0, -1, 1), {}).first);
        QVERIFY(!handler.acceptEvent(ItemModelEventType::DataChange, &table, GridRect(0, 0, -1, 1), {}).first);
    }

    void columnConstraintOfTheSecondHandler()
    {
        Table table(3, 5);
        ItemModelEventHandlerV2 handler(ItemModelConstraint::fromIndex(2));
        QVERIFY(handler.acceptEvent(ItemModelEventType::DataChange, &table, GridRect(0, 0, 1, 2), {}).first);
        QVERIFY(!handler.acceptEvent(ItemModelEventType::DataChange, &table, GridRect(0, 3, 1, 4), {}).first);
        ItemModelEventHandlerV2 all;
        QVERIFY(all.acceptEvent(ItemModelEventType::DataChange, &table, GridRect(0, 3, 1, 4), {}).first);
    }

    void linkedHandlerFallsBackToItsOwnRows()
    {
        Table table(4, 1);
        ItemModelLinkedEventHandler handler;
        handler.setLinkedHandler(new EvenRows);
        auto result = handler.acceptEvent(ItemModelEventType::DataChange, &table, GridRect(0, 0, 3, 0), {});
        QCOMPARE(rowsOf(result.second), QStringLiteral("0:0 2:0"));
        // Only odd rows changed: the linked handler rejects, the own rows count.
        result = handler.acceptEvent(ItemModelEventType::DataChange, &table, GridRect(1, 0, 1, 0), {});
        QVERIFY(result.first);
        QCOMPARE(rowsOf(result.second), QStringLiteral("1:0"));
    }

    void eventListenerFollowsChosenTypes()
    {
        Table table(3, 3);
        ModelEventListener listener;
        EventLog log(&listener);
        QSignalSpy modelChanged(&listener, &ModelEventListener::modelChanged);
        listener.setListenTypes({ModelEventType::DataAboutToChange, ModelEventType::DataChange,
                                 ModelEventType::RowsAboutToInsert, ModelEventType::RowsRemove,
                                 ModelEventType::AboutToReset, ModelEventType::Reset});
        listener.setModel(&table);
        listener.setModel(&table);
        QCOMPARE(modelChanged.count(), 1);

        table.change(GridRegion({GridRect(0, 0, 0, 1), GridRect(2, 2, 2, 2)}));
        table.insert(1, 2);
        table.remove(0, 1);
        table.reset(1);
        QCOMPARE(log.take(), (QStringList{"0 0,0-0,1", "0 2,2-2,2", "1 0,0-0,1", "1 2,2-2,2",
                                          "2 1-2", "5 0-0", "16", "17"}));

        // Equal sets in another order change nothing.
        listener.setListenTypes({ModelEventType::Reset, ModelEventType::AboutToReset,
                                 ModelEventType::RowsRemove, ModelEventType::RowsAboutToInsert,
                                 ModelEventType::DataChange, ModelEventType::DataAboutToChange});
        table.reset(2);
        QCOMPARE(log.take(), (QStringList{"16", "17"}));

        listener.setListenType(ModelEventType::AboutToReset, false);
        listener.setListenType(ModelEventType::RowsMove, true);
        table.reset(2);
        QCOMPARE(log.take(), (QStringList{"17"}));

        listener.setEnabled(false);
        table.insert(0, 1);
        listener.setEnabled(true);
        QCOMPARE(log.take(), QStringList());
        table.remove(0, 1);
        QCOMPARE(log.take(), (QStringList{"5 0-0"}));

        listener.setModel(nullptr);
        QCOMPARE(modelChanged.count(), 2);
        table.reset(3);
        QCOMPARE(log.take(), QStringList());
    }

    void eventListenerOnAPlainModelSkipsAnnouncements()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b"}));
        ModelEventListener listener;
        EventLog log(&listener);
        listener.setModel(model.get());
        listener.setListenTypes({ModelEventType::DataAboutToChange, ModelEventType::DataChange,
                                 ModelEventType::RowsAboutToMove, ModelEventType::LayoutChange});
        model->item(1)->setText(QStringLiteral("c"));
        model->sort(0, Qt::DescendingOrder);
        QCOMPARE(log.take(), (QStringList{"1 1,0-1,0", "15"}));
        QSignalSpy modelChanged(&listener, &ModelEventListener::modelChanged);
        model.reset();
        QCOMPARE(listener.model(), nullptr);
        QCOMPARE(modelChanged.count(), 0);
    }

    void itemListenerReportsRowsAndRectangles()
    {
        Table table(4, 3);
        ItemModelListener listener;
        ItemLog log(&listener);
        listener.setModel(&table);
        listener.setListenTypes({ItemModelEventType::RowsInsert, ItemModelEventType::RowsRemove,
                                 ItemModelEventType::Reset, ItemModelEventType::DataChange});
        table.insert(4, 2);
        table.remove(0, 1);
        table.reset(2);
        table.reset(0);
        table.change(GridRegion({GridRect(5, 0, 6, 0)})); // outside the model
        QCOMPARE(log.take(), (QStringList{"3 [4:0 5:0] 4,0-5,2", "5 [] 0,0-0,2",
                                          "7 [0:0 1:0] 0,0-1,2", "7 [] 0,0--1,2"}));

        listener.setListenType(ItemModelEventType::RowsRemove, false);
        table.insert(0, 3);
        log.take();
        table.remove(0, 1);
        QCOMPARE(log.take(), QStringList());
        listener.setListenType(ItemModelEventType::RowsRemove, true);
        table.remove(0, 1);
        QCOMPARE(log.take(), (QStringList{"5 [] 0,0-0,2"}));
    }

    void itemListenerWithLinkedHandler()
    {
        Table table(4, 2);
        ItemModelListener listener;
        ItemLog log(&listener);
        listener.setLinkedHandler(new EvenRows);
        listener.setListenTypes({ItemModelEventType::DataChange, ItemModelEventType::DataAboutToChange});
        listener.setModel(&table);
        table.change(GridRegion({GridRect(0, 0, 3, 1)}));
        QCOMPARE(log.take(), (QStringList{"0 [0:0 2:0] 0,0-3,1", "1 [0:0 2:0] 0,0-3,1"}));
        // The linked handler names no row: nothing to report.
        table.change(GridRegion({GridRect(1, 0, 1, 1)}));
        QCOMPARE(log.take(), QStringList());
    }
};

VESTO_TEST_MAIN(TestModelEvents)
#include "tst_modelevents.moc"
