#include "core/variantcomparison.h"
#include "models/modeldatafilter.h"
#include "models/modelfilter.h"
#include "models/modelindexacceptor.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

// Counts the invalidations that reach it.
class InvalidationCounter : public ModelObjectObserver<ModelFilterBase>
{
public:
    void modelObjectInvalidated(ModelFilterObject *) override { ++count; }
    int count = 0;
};

ModelExpressionFilter *constant(bool answer)
{
    return new ModelExpressionFilter([answer](int, const QAbstractItemModel *) { return answer; });
}

class CountingProxyAcceptor : public ModelIndexProxyAcceptor
{
public:
    void invalidate() override { ++invalidated; }
    int invalidated = 0;
};

} // namespace

class TestModelFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the core type registration does at start-up.
        VariantComparison::registerComparators<QString>(&QVariant::toString);
    }

    void init()
    {
        // Display role holds the text; column 1 holds a number; one row has
        // no value at all.
        m_model.reset(new QStandardItemModel(0, 2));
        const QStringList texts{"Alpha", "alphabet", "beta", "", "xyz", "ab"};
        for (int row = 0; row < texts.size(); ++row) {
            auto *text = new QStandardItem;
            if (!texts.at(row).isEmpty())
                text->setData(texts.at(row), Qt::DisplayRole);
            auto *number = new QStandardItem;
            number->setData(row * 10, Qt::DisplayRole);
            m_model->appendRow({text, number});
        }
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
    }

    void dataFilterMatches_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<QString>("accepted");
        const int strict = ModelFilterBase::StrictMatch;
        const int contains = 0;
        QTest::newRow("contains, case-sensitive") << QVariant("lph") << contains << int(Qt::CaseSensitive) << "01";
        QTest::newRow("contains, other case") << QVariant("ALPHA") << contains << int(Qt::CaseInsensitive) << "01";
        QTest::newRow("strict, case-sensitive") << QVariant("alpha") << strict << int(Qt::CaseSensitive) << "";
        QTest::newRow("strict, case-insensitive") << QVariant("alpha") << strict << int(Qt::CaseInsensitive) << "0";
        QTest::newRow("inverted strict") << QVariant("beta") << (strict | ModelFilterBase::Inverted)
                                         << int(Qt::CaseSensitive) << "01345";
        QTest::newRow("empty filter accepts") << QVariant() << strict << int(Qt::CaseSensitive) << "012345";
        QTest::newRow("empty filter rejects when asked")
            << QVariant() << (strict | ModelFilterBase::RejectWhenEmpty) << int(Qt::CaseSensitive) << "";
        QTest::newRow("empty is not inverted")
            << QVariant() << (strict | ModelFilterBase::Inverted | ModelFilterBase::RejectWhenEmpty)
            << int(Qt::CaseSensitive) << "";
    }
    void dataFilterMatches()
    {
        QFETCH(QVariant, value);
        QFETCH(int, flags);
        QFETCH(int, sensitivity);
        QFETCH(QString, accepted);
        ModelDataFilter filter(ModelCommonObjectData(0, Qt::DisplayRole, Qt::CaseSensitivity(sensitivity)));
        filter.setFilterFlags(ModelFilterBase::FilterFlags(flags));
        filter.setData(value);
        QCOMPARE(rowsAccepted(filter), accepted);
    }

    void dataFilterOnOtherTypesAndColumns()
    {
        ModelDataFilter filter(ModelCommonObjectData(1, Qt::DisplayRole), 20);
        QCOMPARE(rowsAccepted(filter), QString("2"));
        // Without StrictMatch, a value of another type falls back to equality.
        filter.setFilterFlags({});
        QCOMPARE(rowsAccepted(filter), QString("2"));
        filter.setData(2);
        QCOMPARE(rowsAccepted(filter), QString(""));

        // A common filter reads a definite column: -1 rejects every row.
        ModelDataFilter ownColumn(ModelCommonObjectData(-1, Qt::DisplayRole), "beta");
        QCOMPARE(rowsAccepted(ownColumn), QString(""));
        QVERIFY(!ownColumn.filter(0, nullptr));
        QVERIFY(!ownColumn.filter(99, m_model.get()));
    }

    void invalidCellValueIsRejectedUnlessInverted()
    {
        ModelDataFilter filter(ModelCommonObjectData(0, Qt::DisplayRole), "zzz");
        QVERIFY(!filter.filter(3, m_model.get()));
        filter.setFilterFlag(ModelFilterBase::Inverted, true);
        QVERIFY(filter.filter(3, m_model.get()));
    }

    void settersInvalidateOnlyOnChange()
    {
        ModelDataFilter filter(ModelCommonObjectData(0, Qt::DisplayRole));
        InvalidationCounter counter;
        counter.addModelObject(&filter);
        filter.setFilterFlag(ModelFilterBase::Inverted, true);
        filter.setFilterFlag(ModelFilterBase::Inverted, true);
        QCOMPARE(counter.count, 1);
        filter.setFilterFlag(ModelFilterBase::StrictMatch, true); // already set by default
        filter.setFilterFlags(filter.filterFlags());
        QCOMPARE(counter.count, 1);
        filter.setData("a");
        filter.setData("a");
        QCOMPARE(counter.count, 2);
        filter.setData(QVariant());
        QCOMPARE(counter.count, 3);
    }

    void valueFilterOverTexts_data()
    {
        QTest::addColumn<bool>("strict");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("contains") << false << int(Qt::CaseSensitive) << "15";
        QTest::newRow("strict") << true << int(Qt::CaseSensitive) << "5";
        QTest::newRow("strict, case-insensitive") << true << int(Qt::CaseInsensitive) << "25";
        QTest::newRow("contains, case-insensitive") << false << int(Qt::CaseInsensitive) << "1245";
    }
    void valueFilterOverTexts()
    {
        QFETCH(bool, strict);
        QFETCH(int, sensitivity);
        QFETCH(QString, accepted);
        ModelValueFilter<QString> filter(
            ModelCommonObjectData(0, Qt::DisplayRole, Qt::CaseSensitivity(sensitivity)));
        QVERIFY(filter.empty());
        filter.setFilterFlag(ModelFilterBase::StrictMatch, strict);
        filter.setValues({"ab", "X", "BETA"});
        QCOMPARE(rowsAccepted(filter), accepted);
    }

    void valueFilterOverOtherTypes()
    {
        ModelValueFilter<int> filter(ModelCommonObjectData(1, Qt::DisplayRole));
        InvalidationCounter counter;
        counter.addModelObject(&filter);
        filter.setValues({10, 40});
        filter.setValues({40, 10});
        QCOMPARE(counter.count, 1);
        QCOMPARE(rowsAccepted(filter), QString("14"));
    }

    void expressionFilters()
    {
        ModelExpressionFilter byRow;
        QVERIFY(byRow.empty());
        byRow.setExpression([](int row, const QAbstractItemModel *) { return row % 2 == 0; });
        QCOMPARE(rowsAccepted(byRow), QString("024"));

        ModelExpressionDataFilter byValue(
            [](const QVariant &value, Qt::CaseSensitivity) { return value.toString().size() == 4; });
        byValue.setObjectData(ModelCommonObjectData(0, Qt::DisplayRole));
        QCOMPARE(rowsAccepted(byValue), QString("2"));

        ModelExpressionIndexFilter byIndex([](const QModelIndex &index) {
            return index.data().toInt() >= 30;
        }, 1);
        QCOMPARE(rowsAccepted(byIndex), QString("345"));
        InvalidationCounter counter;
        counter.addModelObject(&byIndex);
        byIndex.setColumn(7); // no such column: every index is invalid
        QCOMPARE(counter.count, 1); // whoever filters with it filters again
        QCOMPARE(rowsAccepted(byIndex), QString(""));
        byIndex.setColumn(7);
        QCOMPARE(counter.count, 1);
    }

    void compoundFilters_data()
    {
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QList<int>>("members"); // 1 accept, 0 reject, -1 disabled accept, -2 disabled reject
        QTest::addColumn<bool>("accepted");
        QTest::newRow("and, no member") << true << QList<int>{} << true;
        QTest::newRow("and, no enabled member") << true << QList<int>{-2, -2} << true;
        QTest::newRow("and, one rejects") << true << QList<int>{1, 0, 1} << false;
        QTest::newRow("and, rejecting member disabled") << true << QList<int>{1, -2} << true;
        QTest::newRow("or, both reject") << false << QList<int>{0, 0} << false;
        QTest::newRow("or, one accepts") << false << QList<int>{0, 1} << true;
        QTest::newRow("or, accepting member disabled") << false << QList<int>{0, -1} << false;
    }
    void compoundFilters()
    {
        QFETCH(bool, strict);
        QFETCH(QList<int>, members);
        QFETCH(bool, accepted);
        ModelCompoundFilter compound;
        compound.setFilterFlag(ModelFilterBase::StrictMatch, strict);
        for (int member : members) {
            ModelExpressionFilter *filter = constant(member == 1 || member == -1);
            filter->setEnabled(member >= 0);
            compound.addModelObject(filter);
        }
        QCOMPARE(compound.filter(0, m_model.get()), accepted);
    }

    void compoundOfEmptyMembersIsEmpty()
    {
        ModelCompoundFilter compound;
        QVERIFY(compound.empty());
        compound.addModelObject(new ModelDataFilter);
        compound.addModelObject(new ModelDataFilter);
        QVERIFY(compound.empty());
        QVERIFY(compound.filter(0, m_model.get()));
        compound.setFilterFlag(ModelFilterBase::RejectWhenEmpty, true);
        QVERIFY(!compound.filter(0, m_model.get()));
    }

    void disablingTheRejectingMemberShowsTheRow()
    {
        ModelCompoundFilter compound;
        InvalidationCounter counter;
        counter.addModelObject(&compound);
        auto *accepting = constant(true);
        auto *rejecting = constant(false);
        compound.addModelObject(accepting);
        compound.addModelObject(rejecting);
        QVERIFY(!compound.filter(0, m_model.get()));
        const int before = counter.count;
        rejecting->setEnabled(false);
        QCOMPARE(counter.count, before + 1);
        QVERIFY(compound.filter(0, m_model.get()));
    }

    void proxyFilters()
    {
        ModelProxyFilter proxy(true);
        QVERIFY(proxy.empty());
        QVERIFY(proxy.accept(0, m_model.get()));
        auto *rejecting = constant(false);
        proxy.setSourceObject(rejecting);
        QVERIFY(!proxy.filter(0, m_model.get()));
        rejecting->setEnabled(false);
        QVERIFY(proxy.filter(0, m_model.get()));

        ModelCompoundProxyFilter compoundProxy;
        QVERIFY(compoundProxy.sourceFilter());
        QVERIFY(compoundProxy.empty());
        InvalidationCounter counter;
        counter.addModelObject(&compoundProxy);
        compoundProxy.sourceFilter()->addModelObject(constant(false));
        QCOMPARE(counter.count, 1);
        QVERIFY(!compoundProxy.filter(0, m_model.get()));
    }

    void indexAcceptors()
    {
        ModelExpressionIndexAcceptor none;
        QVERIFY(!none.acceptIndex(m_model->index(0, 0)));
        auto *even = new ModelExpressionIndexAcceptor(
            [](const QModelIndex &index) { return index.row() % 2 == 0; });
        QVERIFY(even->acceptIndex(m_model->index(2, 0)));

        CountingProxyAcceptor proxy;
        QVERIFY(proxy.acceptIndex(m_model->index(1, 0)));
        proxy.setAcceptByDefault(false);
        proxy.setAcceptByDefault(false);
        QCOMPARE(proxy.invalidated, 1);
        QVERIFY(!proxy.acceptIndex(m_model->index(1, 0)));
        proxy.setSourceAcceptor(even);
        proxy.setSourceAcceptor(even);
        QCOMPARE(proxy.invalidated, 2);
        QVERIFY(proxy.acceptIndex(m_model->index(2, 0)));
        proxy.setAcceptByDefault(true); // a source decides: nothing to re-evaluate
        QCOMPARE(proxy.invalidated, 2);
        proxy.setSourceAcceptor(nullptr); // the owned source is deleted
        QCOMPARE(proxy.invalidated, 3);
        QVERIFY(proxy.acceptIndex(m_model->index(1, 0)));
    }

private:
    QString rowsAccepted(const ModelFilterBase &filter) const
    {
        QString rows;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (filter.filter(row, m_model.get()))
                rows += QString::number(row);
        }
        return rows;
    }

    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

VESTO_TEST_MAIN(TestModelFilter)
#include "tst_modelfilter.moc"
