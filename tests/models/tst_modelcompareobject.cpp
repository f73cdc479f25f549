#include "core/variantcomparison.h"
#include "models/modelcompareobject.h"
#include "models/modeldatacompareobject.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// A data compare object whose order can be turned around, as feature
// subclasses do.
class OrderedCompareObject : public ModelDataCompareObject
{
public:
    using ModelDataCompareObject::ModelDataCompareObject;
    void setDescending(bool descending)
    {
        setOrder(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        invalidate();
    }
};

class OrderedRowCompareObject : public ModelRowCompareObject
{
public:
    void setDescending() { setOrder(Qt::DescendingOrder); }
};

class InvalidationCounter : public ModelObjectObserver<ModelCompareObjectBase>
{
public:
    void modelObjectInvalidated(ModelCompareObject *) override { ++count; }
    int count = 0;
};

} // namespace

class TestModelCompareObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VariantComparison::registerComparators<QString>(&QVariant::toString); }

    void init()
    {
        // name (display and user role), number
        m_model.reset(new QStandardItemModel(0, 2));
        const QList<QPair<QString, int>> rows{{"bob", 2}, {"amy", 9}, {"bob", 1}, {"", 5}, {"Cid", 3}};
        for (const auto &row : rows) {
            auto *name = new QStandardItem;
            if (!row.first.isEmpty()) {
                name->setData(row.first, Qt::DisplayRole);
                name->setData(row.first, Qt::UserRole);
            }
            auto *number = new QStandardItem;
            number->setData(row.second, Qt::DisplayRole);
            m_model->appendRow({name, number});
        }
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
    }

    void compoundIsALexicographicKey()
    {
        ModelCompoundCompareObject compound;
        auto *byName = new OrderedCompareObject(ModelCommonObjectData(0, Qt::DisplayRole, Qt::CaseInsensitive),
                                                NullsLast);
        byName->setDescending(true);
        auto *byNumber = new ModelDataCompareObject(ModelCommonObjectData(1, Qt::DisplayRole));
        byNumber->setPriority(-1);
        compound.addModelObject(byNumber);
        compound.addModelObject(byName);
        // Descending names (the null name first, as the negation puts it
        // there), ties by ascending number.
        QCOMPARE(sortedRows(compound), QList<int>({3, 4, 2, 0, 1}));

        byName->setEnabled(false);
        QCOMPARE(sortedRows(compound), QList<int>({2, 0, 4, 3, 1}));
        byNumber->setEnabled(false);
        QCOMPARE(compound.compareIndexes(m_model->index(0, 0), m_model->index(1, 0)), 0);
    }

    void nullsLastWhenAscending()
    {
        ModelDataCompareObject byName(ModelCommonObjectData(0, Qt::DisplayRole), NullsLast);
        QCOMPARE(sortedRows(byName).last(), 3);
        InvalidationCounter counter;
        counter.addModelObject(&byName);
        byName.setComparisonFlag(NullsLast);
        QCOMPARE(counter.count, 0);
        byName.setComparisonFlag(DefaultComparison);
        QCOMPARE(counter.count, 1);
        QCOMPARE(sortedRows(byName).first(), 3); // a null sorts first by the variant's own order
    }

    void rowCompareKeepsOrReversesSourceOrder()
    {
        ModelRowCompareObject rows;
        QCOMPARE(sortedRows(rows), QList<int>({0, 1, 2, 3, 4}));

        ModelProxyCompareObject proxy(true);
        QCOMPARE(proxy.compareIndexes(m_model->index(0, 0), m_model->index(1, 0)), 0);
        auto *descending = new OrderedRowCompareObject;
        descending->setDescending();
        proxy.setSourceObject(descending);
        QCOMPARE(sortedRows(proxy), QList<int>({4, 3, 2, 1, 0}));
        descending->setEnabled(false);
        QCOMPARE(proxy.compareIndexes(m_model->index(0, 0), m_model->index(1, 0)), 0);

        ModelCompoundProxyCompareObject compoundProxy;
        compoundProxy.sourceCompareObject()->addModelObject(new ModelRowCompareObject);
        QCOMPARE(sortedRows(compoundProxy), QList<int>({0, 1, 2, 3, 4}));
    }

    void extendedCompareObjectWalksColumns()
    {
        ModelExtendedCompareObject empty{QList<ModelCommonObjectData>()};
        QCOMPARE(empty.objectData(), ModelCommonObjectData(-1, Qt::UserRole, Qt::CaseSensitive));
        QVERIFY(empty.extraObjectData().isEmpty());
        QCOMPARE(empty.comparisonFlag(), DefaultComparison);
        QCOMPARE(empty.order(), Qt::AscendingOrder);

        ModelExtendedCompareObject byNameThenNumber(xoMakeObjectDataList({0, 1}, Qt::DisplayRole));
        QCOMPARE(byNameThenNumber.extraObjectData().size(), 1);
        QCOMPARE(sortedRows(byNameThenNumber), QList<int>({3, 4, 1, 2, 0}));

        InvalidationCounter counter;
        counter.addModelObject(&byNameThenNumber);
        byNameThenNumber.setExtraObjectData(xoMakeObjectDataList({1}, Qt::DisplayRole));
        QCOMPARE(counter.count, 0);
        byNameThenNumber.setExtraObjectData({});
        QCOMPARE(counter.count, 1);
    }

    void ownColumnIsReadWhenColumnIsMinusOne()
    {
        ModelDataCompareObject own(ModelCommonObjectData(-1, Qt::DisplayRole));
        QVERIFY(own.compareIndexes(m_model->index(0, 1), m_model->index(1, 1)) < 0); // 2 < 9
        QVERIFY(own.compareIndexes(m_model->index(0, 0), m_model->index(1, 0)) > 0); // bob > amy
    }

    void expressionCompareObject()
    {
        ModelExpressionCompareObject none;
        QCOMPARE(none.compareIndexes(m_model->index(0, 0), m_model->index(1, 0)), 0);
        InvalidationCounter counter;
        counter.addModelObject(&none);
        none.setExpression([](const QModelIndex &a, const QModelIndex &b) { return b.row() - a.row(); });
        QCOMPARE(counter.count, 1);
        QCOMPARE(sortedRows(none), QList<int>({4, 3, 2, 1, 0}));
    }

private:
    QList<int> sortedRows(const ModelCompareObject &object) const
    {
        QList<int> rows;
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows << row;
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return modelCompareWithOrder(&object, m_model->index(a, 0), m_model->index(b, 0)) < 0;
        });
        return rows;
    }

    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

VESTO_TEST_MAIN(TestModelCompareObject)
#include "tst_modelcompareobject.moc"
