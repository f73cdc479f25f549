#include "core/variantcomparison.h"
#include "models/extendeditemmodel.h"
#include "models/extendedproxymodel.h"
#include "models/modeldatacompareobject.h"
#include "models/modeldatafilter.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

// A data filter that notes its destruction.
class TracedFilter : public ModelDataFilter
{
public:
    TracedFilter(const ModelCommonObjectData &data, const QVariant &value, bool *destroyed = nullptr)
        : ModelDataFilter(data, value)
        , m_destroyed(destroyed)
    {
    }
    ~TracedFilter() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool *m_destroyed;
};

QStringList shown(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + model.index(row, 1).data().toString();
    return rows;
}

struct Member
{
    QString id;
    QString name;
    bool operator==(const Member &o) const { return id == o.id && name == o.name; }
};

} // namespace

template<>
struct ItemColumnsDifference<Member>
{
    QList<int> operator()(const Member &o, const Member &n) const
    {
        return o.name != n.name ? QList<int>{1} : QList<int>{};
    }
};

namespace {

class MemberModel : public ExtendedItemModel<Member, boost::multi_index::member<Member, QString, &Member::id>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant getItemData(const Member &member, int column, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return column == 0 ? member.id : member.name;
    }
};

} // namespace

class TestExtendedProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VariantComparison::registerComparators<QString>(&QVariant::toString);
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void init()
    {
        // name, number
        m_source.reset(new QStandardItemModel(0, 2));
        const QList<QPair<QString, int>> rows{{"bo", 2}, {"al", 9}, {"bo", 1}, {"cy", 5}, {"al", 3}};
        for (const auto &row : rows) {
            auto *number = new QStandardItem;
            number->setData(row.second, Qt::DisplayRole);
            m_source->appendRow({new QStandardItem(row.first), number});
        }
        m_sourceTester.reset(new QAbstractItemModelTester(m_source.get()));
        m_proxy.reset(new ExtendedProxyModel);
        m_tester.reset(new QAbstractItemModelTester(m_proxy.get()));
        m_proxy->setSourceModel(m_source.get());
    }
    void cleanup()
    {
        m_tester.reset();
        m_proxy.reset();
        m_sourceTester.reset();
        m_source.reset();
    }

    void patternAndFilterMustBothAccept()
    {
        QCOMPARE(shown(*m_proxy), QStringList({"bo2", "al9", "bo1", "cy5", "al3"}));
        m_proxy->setFilterFixedString("o");
        QCOMPARE(shown(*m_proxy), QStringList({"bo2", "bo1"}));

        auto *filter = new ModelDataFilter(ModelCommonObjectData(1, Qt::DisplayRole), 1);
        m_proxy->setFilter(filter);
        QCOMPARE(m_proxy->filter(), filter);
        QCOMPARE(shown(*m_proxy), QStringList({"bo1"}));
        m_proxy->setFilterFixedString("");
        QCOMPARE(shown(*m_proxy), QStringList({"bo1"}));

        // A change of the filter's criteria re-filters the proxy.
        QSignalSpy refiltered(m_proxy.get(), &SortFilterProxyModel::filterInvalidated);
        filter->setData(9);
        QCOMPARE(refiltered.size(), 1);
        QCOMPARE(shown(*m_proxy), QStringList({"al9"}));
        filter->setEnabled(false);
        QCOMPARE(m_proxy->rowCount(), 5);
    }

    void replacingTheFilterRefiltersOnce()
    {
        auto first = std::make_unique<ModelDataFilter>(ModelCommonObjectData(0, Qt::DisplayRole), "al");
        m_proxy->setFilter(first.get());
        QCOMPARE(m_proxy->rowCount(), 2);

        ModelTest::SignalLog log(m_proxy.get());
        QSignalSpy about(m_proxy.get(), &SortFilterProxyModel::filterAboutToBeInvalidated);
        bool secondDestroyed = false;
        auto *second = new TracedFilter(ModelCommonObjectData(0, Qt::DisplayRole), "cy", &secondDestroyed);
        m_proxy->setFilter(second);
        QCOMPARE(about.size(), 1);
        QCOMPARE(shown(*m_proxy), QStringList({"cy5"}));
        m_proxy->setFilter(second);
        QCOMPARE(about.size(), 1);

        // The replaced filter is back with its owner and still works.
        QVERIFY(first->observers().isEmpty());
        QVERIFY(first->filter(1, m_source.get()));
        first->setData("bo");
        QCOMPARE(about.size(), 1);
        first.reset();

        // The filter set at destruction goes with the proxy.
        m_tester.reset();
        m_proxy.reset();
        QVERIFY(secondDestroyed);
    }

    void aFilterDeletedByItsOwnerLeaves()
    {
        auto *filter = new ModelDataFilter(ModelCommonObjectData(0, Qt::DisplayRole), "cy");
        m_proxy->setFilter(filter);
        QCOMPARE(m_proxy->rowCount(), 1);
        delete filter;
        QCOMPARE(m_proxy->filter(), nullptr);
        QCOMPARE(m_proxy->rowCount(), 5);
        m_proxy->setFilter(nullptr);
    }

    void compareObjectKeepsItsOwnOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("view ascending") << int(Qt::AscendingOrder)
                                        << QStringList{"al3", "al9", "bo1", "bo2", "cy5"};
        QTest::newRow("view descending") << int(Qt::DescendingOrder)
                                         << QStringList{"al9", "al3", "bo2", "bo1", "cy5"};
    }
    void compareObjectKeepsItsOwnOrder()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        m_proxy->setCompareObject(new ModelDataCompareObject(ModelCommonObjectData(0, Qt::DisplayRole)));
        // Sorting by the number column: ties between equal names follow it.
        m_proxy->sort(1, Qt::SortOrder(order));
        QCOMPARE(shown(*m_proxy), expected);
    }

    void compareCriteriaChangesResort()
    {
        auto *byNumber = new ModelDataCompareObject(ModelCommonObjectData(1, Qt::DisplayRole));
        m_proxy->setCompareObject(byNumber);
        m_proxy->sort(0);
        QCOMPARE(shown(*m_proxy), QStringList({"bo1", "bo2", "al3", "cy5", "al9"}));
        QSignalSpy layout(m_proxy.get(), &QAbstractItemModel::layoutChanged);
        byNumber->setObjectData(ModelCommonObjectData(0, Qt::DisplayRole));
        QVERIFY(!layout.isEmpty());
        QCOMPARE(shown(*m_proxy), QStringList({"al9", "al3", "bo2", "bo1", "cy5"}));
        m_proxy->setCompareObject(nullptr);
        QCOMPARE(shown(*m_proxy), QStringList({"al9", "al3", "bo2", "bo1", "cy5"}));
        delete byNumber;
    }

    void withoutDefaultSortRowsKeepSourceOrder()
    {
        m_proxy->sort(0);
        QCOMPARE(shown(*m_proxy), QStringList({"al9", "al3", "bo2", "bo1", "cy5"}));
        QVERIFY(m_proxy->isDefaultSortEnabled());
        m_proxy->setDefaultSortEnabled(false);
        QCOMPARE(shown(*m_proxy), QStringList({"bo2", "al9", "bo1", "cy5", "al3"}));
        m_proxy->setDefaultSortEnabled(true);
        m_proxy->sort(0, Qt::DescendingOrder);
        QCOMPARE(shown(*m_proxy), QStringList({"cy5", "bo2", "bo1", "al9", "al3"}));
    }

    // In descending view order, rows that every enabled compare object finds
    // equal must stay equal for the sort (a strict ordering): they keep their
    // source order instead of coming out in whatever order the sort leaves.
    void tiesKeepSourceOrderWithoutDefaultSort_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        const QStringList source{"bo2", "al9", "bo1", "cy5", "al3"};
        const QStringList byName{"al9", "al3", "bo2", "bo1", "cy5"};
        QTest::newRow("no object, ascending") << false << int(Qt::AscendingOrder) << source;
        QTest::newRow("no object, descending") << false << int(Qt::DescendingOrder) << source;
        QTest::newRow("by name, ascending") << true << int(Qt::AscendingOrder) << byName;
        QTest::newRow("by name, descending") << true << int(Qt::DescendingOrder) << byName;
    }
    void tiesKeepSourceOrderWithoutDefaultSort()
    {
        QFETCH(bool, byName);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        m_proxy->setDefaultSortEnabled(false);
        if (byName)
            m_proxy->setCompareObject(new ModelDataCompareObject(ModelCommonObjectData(0, Qt::DisplayRole)));
        m_proxy->sort(1, Qt::SortOrder(order));
        QCOMPARE(shown(*m_proxy), expected);
        // Re-sorting the sorted rows changes nothing.
        m_proxy->invalidate();
        QCOMPARE(shown(*m_proxy), expected);
    }

    void sourceValidatorRefusesModels()
    {
        m_proxy->setSourceValidator([this](QAbstractItemModel *model) { return model == m_source.get(); });
        QStandardItemModel other(3, 1);
        QAbstractItemModelTester otherTester(&other);
        ModelTest::SignalLog log(m_proxy.get());
        m_proxy->setSourceModel(&other);
        m_proxy->setSourceModel(nullptr);
        QCOMPARE(m_proxy->sourceModel(), m_source.get());
        QVERIFY(log.take().isEmpty());

        // A new validator does not judge the current source.
        m_proxy->setSourceValidator([](QAbstractItemModel *) { return false; });
        QCOMPARE(m_proxy->sourceModel(), m_source.get());
        m_proxy->setSourceValidator({});
        m_proxy->setSourceModel(&other);
        QCOMPARE(m_proxy->sourceModel(), &other);
        m_proxy->setSourceModel(nullptr);
    }

    void keyedModelChangesReachTheProxy()
    {
        MemberModel members;
        QAbstractItemModelTester membersTester(&members);
        ExtendedProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&members);
        proxy.setFilter(new ModelDataFilter(ModelCommonObjectData(1, Qt::DisplayRole), "a"));
        proxy.filter()->setFilterFlags({}); // names containing "a"
        proxy.sort(1);
        members.setItems(QList<Member>{{"1", "dan"}, {"2", "bob"}, {"3", "al"}});
        QCOMPARE(shown(proxy), QStringList({"3al", "1dan"}));

        const ItemMemberChanger<Member, QString> name(&Member::name, IndexRanges{IndexRange(1, 1)});
        members.changeItemData("2", QString("abe"), name); // now shown, sorted first
        QCOMPARE(shown(proxy), QStringList({"2abe", "3al", "1dan"}));
        members.changeItemData("3", QString("cy"), name); // no longer shown
        QCOMPARE(shown(proxy), QStringList({"2abe", "1dan"}));
        members.removeItems(QStringList{"1", "2"});
        QCOMPARE(proxy.rowCount(), 0);
    }

    void builderInstallsEverything()
    {
        QObject owner;
        bool filterDestroyed = false;
        ExtendedProxyModelBuilder builder;
        builder.setFilter(new TracedFilter(ModelCommonObjectData(0, Qt::DisplayRole), "o", &filterDestroyed))
            .setCompareObject(new ModelDataCompareObject(ModelCommonObjectData(1, Qt::DisplayRole)))
            .setSourceValidator([](QAbstractItemModel *model) { return model != nullptr; });
        builder.setParent(&owner);
        builder.setFilterFlags(SortFilterProxyModel::ExactFixedString);
        ExtendedProxyModel *proxy = builder.build();
        QCOMPARE(proxy->parent(), &owner);
        QVERIFY(proxy->filter());
        QVERIFY(proxy->compareObject());
        QCOMPARE(proxy->filterFlags(), SortFilterProxyModel::FilterFlags(SortFilterProxyModel::ExactFixedString));

        QAbstractItemModelTester tester(proxy);
        proxy->setSourceModel(m_source.get());
        proxy->setSourceModel(nullptr);
        QCOMPARE(proxy->sourceModel(), m_source.get());
        proxy->filter()->setFilterFlags({}); // contains instead of equals
        QCOMPARE(shown(*proxy), QStringList({"bo1", "bo2"}));

        // A second build gets its own proxy without the objects already given.
        std::unique_ptr<ExtendedProxyModel> second(builder.build());
        QCOMPARE(second->filter(), nullptr);
        QVERIFY(!filterDestroyed);
        delete proxy;
        QVERIFY(filterDestroyed);

        // A builder that never built deletes what it was given.
        bool unusedDestroyed = false;
        {
            ExtendedProxyModelBuilder unused;
            unused.setFilter(new TracedFilter(ModelCommonObjectData(), "x", &unusedDestroyed));
            ExtendedProxyModelBuilder moved(std::move(unused));
        }
        QVERIFY(unusedDestroyed);
    }

private:
    std::unique_ptr<QStandardItemModel> m_source;
    std::unique_ptr<ExtendedProxyModel> m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_sourceTester;
};

VESTO_TEST_MAIN(TestExtendedProxyModel)
#include "tst_extendedproxymodel.moc"
