#include "models/itemmodel.h"
#include "models/itemmodelupdateobject.h"
#include "models/modelalgorithms.h"
#include "models/modelchangedata.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A table of a settable size whose cells show "row,column".
class GridModel : public ItemModel
{
public:
    explicit GridModel(int rows = 4, int columns = 3)
        : m_rows(rows)
        , m_columns(columns)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!isValidIndex(index) || role != Qt::DisplayRole)
            return {};
        return ModelTest::rc(index);
    }

    void makeReady(bool ready) { setReady(ready); }
    void resetRows(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void appendRows(int count)
    {
        beginInsertRows(QModelIndex(), m_rows, m_rows + count - 1);
        m_rows += count;
        endInsertRows();
    }

private:
    int m_rows;
    int m_columns;
};

// Records the change signals of an item model, both kinds in one order.
class ChangeLog : public ModelTest::SignalLog
{
public:
    explicit ChangeLog(ItemModel *model)
        : SignalLog(model)
    {
        connect(model, &ItemModel::dataAboutToBeChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br, const QVector<int> &roles) {
                    add(QStringLiteral("changing %1-%2%3")
                            .arg(ModelTest::rc(tl), ModelTest::rc(br), rolesText(roles)));
                });
    }
};

} // namespace

class TestItemModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_model.reset(new GridModel);
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
    }

    void changeScopeIsClippedToTheModel_data()
    {
        QTest::addColumn<GridRegion>("region");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("rows 2-5 of column 1 on 4 rows")
            << GridRegion{GridRect(2, 1, 5, 1)}
            << QStringList{"changing 2,1-3,1 [0]", "changed 2,1-3,1 [0]"};
        QTest::newRow("wholly outside") << GridRegion{GridRect(10, 0, 12, 2)} << QStringList();
        QTest::newRow("three rectangles, one pair each")
            << GridRegion{GridRect(0, 0, 0, 0), GridRect(3, 2, 9, 9), GridRect(1, 1, 2, 1)}
            << QStringList{"changing 0,0-0,0 [0]", "changing 3,2-3,2 [0]", "changing 1,1-2,1 [0]",
                           "changed 0,0-0,0 [0]", "changed 3,2-3,2 [0]", "changed 1,1-2,1 [0]"};
    }
    void changeScopeIsClippedToTheModel()
    {
        QFETCH(GridRegion, region);
        QFETCH(QStringList, expected);
        ChangeLog log(m_model.get());
        QSignalSpy about(m_model.get(), &ItemModel::dataAboutToBeChanged);
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        // The parent of the change is ignored: item model changes concern the root.
        m_model->beginChangeData(ModelDataChange(m_model->index(0, 0), region, {Qt::DisplayRole}));
        QCOMPARE(m_model->changeDepth(), 1);
        QCOMPARE(changed.size(), 0);
        m_model->endChangeData();
        QCOMPARE(m_model->changeDepth(), 0);
        QCOMPARE(log.take(), expected);
        QCOMPARE(about.size(), changed.size());
        if (!changed.isEmpty()) {
            QCOMPARE(changed.first().at(0).value<QModelIndex>().parent(), QModelIndex());
            QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
        }
    }

    void nestedScopesCloseInnermostFirst()
    {
        ChangeLog log(m_model.get());
        m_model->beginChangeData(ModelDataChange(QModelIndex(), GridRect(0, 0, 0, 2)));
        m_model->beginChangeData(ModelDataChange(QModelIndex(), GridRect(1, 1, 1, 1)));
        m_model->endChangeData();
        m_model->endChangeData();
        QCOMPARE(log.take(), QStringList({"changing 0,0-0,2", "changing 1,1-1,1", "changed 1,1-1,1",
                                          "changed 0,0-0,2"}));
    }

    void changeGuardsBracketTheChange()
    {
        ChangeLog log(m_model.get());
        {
            ModelChangeDataV1<GridModel> cell(m_model.get(), GridIndex(2, 2));
            ModelChangeDataV1<GridModel> none(nullptr, GridIndex(2, 2));
            QCOMPARE(log.entries, QStringList({"changing 2,2-2,2"}));
        }
        QCOMPARE(log.take(), QStringList({"changing 2,2-2,2", "changed 2,2-2,2"}));
        {
            // The second form announces nothing ahead and skips cells that
            // do not exist.
            ModelChangeDataV2<GridModel> change(
                m_model.get(), ModelDataChange(QModelIndex(),
                                               GridRegion{GridRect(0, 1, 1, 2), GridRect(3, 0, 7, 0)},
                                               {Qt::UserRole}));
            QVERIFY(log.entries.isEmpty());
        }
        QCOMPARE(log.take(), QStringList({"changed 0,1-1,2 [256]"}));
    }

    void validIndexesBelongToTheModel()
    {
        GridModel other;
        QAbstractItemModelTester otherTester(&other);
        QVERIFY(m_model->isValidIndex(m_model->index(3, 2)));
        QVERIFY(!m_model->isValidIndex(other.index(0, 0)));
        QVERIFY(!m_model->isValidIndex(QModelIndex()));
    }

    void walksCellsRowByRow()
    {
        QStringList visited;
        ModelAlgorithms::foreachIndex(ModelRect(m_model.get(), QModelIndex(), GridRect(1, 0, 2, 1)),
                                      [&](const QModelIndex &index) { visited << ModelTest::rc(index); });
        QCOMPARE(visited, QStringList({"1,0", "1,1", "2,0", "2,1"}));
        const QModelIndex found = ModelAlgorithms::indexOf(
            ModelRect(m_model.get(), QModelIndex(), GridRect(0, 0, 3, 2)),
            [](const QModelIndex &index) { return index.row() == 2 && index.column() == 1; });
        QCOMPARE(found, m_model->index(2, 1));
        QVERIFY(!ModelAlgorithms::indexOf(ModelRect(m_model.get(), QModelIndex(), GridRect(0, 0, 3, 2)),
                                          [](const QModelIndex &) { return false; })
                     .isValid());
    }

    void readyStateIsSignalled()
    {
        QSignalSpy ready(m_model.get(), &ItemModel::readyDidChange);
        QVERIFY(!m_model->isReady());
        m_model->makeReady(true);
        m_model->makeReady(true);
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), true);
    }

    void updateObjectRepeatsItsChangeWhileReady()
    {
        GridModel model(0, 4);
        QAbstractItemModelTester tester(&model);
        ItemModelUpdateObject *update = model.createUpdateObject();
        QCOMPARE(update->parent(), &model);
        QCOMPARE(update->timeout(), 1000ms);
        QVERIFY(update->isEnabled());
        QVERIFY(!update->isActive());

        // Column 3 of all rows, as the call durations are announced.
        update->setTimeout(20ms);
        update->setChange(ModelDataChange(QModelIndex(), GridRect(0, 3, 536870911, 3)));
        QVERIFY(!update->isActive()); // the model is not ready
        model.appendRows(2);
        QVERIFY(!update->isActive());
        model.makeReady(true);
        QVERIFY(update->isActive());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QTRY_VERIFY(changed.size() >= 2);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(0, 3));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(1, 3));

        model.resetRows(0);
        QVERIFY(!update->isActive());
        model.appendRows(1);
        QVERIFY(update->isActive());
        model.makeReady(false);
        QVERIFY(!update->isActive());
        model.makeReady(true);
        QVERIFY(update->isActive());
    }

    void updateObjectSettersKeepTheTimerInStep()
    {
        GridModel model(2, 4);
        model.makeReady(true);
        QAbstractItemModelTester tester(&model);
        ItemModelUpdateObject *update = model.createUpdateObject();
        const ModelDataChange change(QModelIndex(), GridRect(0, 3, 536870911, 3));
        update->setChange(change);
        QVERIFY(update->isActive());

        // The same change again leaves the running timer alone.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        update->setTimeout(60ms);
        update->setChange(change);
        QVERIFY(update->isActive());

        update->setTimeout(0ms);
        QVERIFY(!update->isActive());
        update->setTimeout(40ms);
        QVERIFY(update->isActive());

        update->setEnabled(false);
        QVERIFY(update->isReady());
        QVERIFY(!update->isActive());
        model.appendRows(1); // disconnected: nothing restarts it
        QVERIFY(!update->isActive());
        update->setEnabled(true);
        QVERIFY(update->isActive());

        update->setChange(ModelDataChange(QModelIndex(), GridRect(5, 0, 9, 0)));
        QVERIFY(!update->isActive()); // outside the model
        update->setChange(ModelDataChange());
        QVERIFY(!update->isReady());
    }

    void updateObjectDiesWithTheModel()
    {
        auto *model = new GridModel(1, 1);
        model->makeReady(true);
        QPointer<ItemModelUpdateObject> update = model->createUpdateObject();
        update->setChange(ModelDataChange(QModelIndex(), GridRect(0, 0, 0, 0)));
        QVERIFY(update->isActive());
        delete model;
        QVERIFY(update.isNull());
    }

private:
    std::unique_ptr<GridModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

VESTO_TEST_MAIN(TestItemModel)
#include "tst_itemmodel.moc"
