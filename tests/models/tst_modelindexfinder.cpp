#include "models/modelcachedindexfinder.h"
#include "models/modelglobalindexfinderhandle.h"
#include "models/modelindexfinder.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <memory>

namespace {

// A finder that counts its questions and reports its destruction.
class CountingFinder : public ModelIndexFinder
{
public:
    CountingFinder(const QAbstractItemModel *model, int *asked, bool *destroyed = nullptr)
        : m_scan(model)
        , m_asked(asked)
        , m_destroyed(destroyed)
    {
    }
    ~CountingFinder() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    QModelIndex index(const QVariant &identifier, int column, int role) const override
    {
        ++*m_asked;
        return m_scan.index(identifier, column, role);
    }

private:
    ModelCommonIndexFinder m_scan;
    int *m_asked;
    bool *m_destroyed;
};

// A keyed finder as keyed models register it: the identifier is a key looked
// up in a hash, whatever the role.
class KeyFinder : public ModelIndexFinder
{
public:
    explicit KeyFinder(const QAbstractItemModel *model)
        : m_model(model)
    {
        for (int row = 0; row < model->rowCount(); ++row)
            m_rows.insert(model->index(row, 0).data(Qt::UserRole).toString(), row);
    }
    QModelIndex index(const QVariant &identifier, int column, int) const override
    {
        const auto it = m_rows.constFind(identifier.toString());
        return it == m_rows.constEnd() ? QModelIndex() : m_model->index(*it, column);
    }

private:
    const QAbstractItemModel *m_model;
    QHash<QString, int> m_rows;
};

} // namespace

class TestModelIndexFinder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_model.reset(ModelTest::makeTable({"a", "b", "c", "b"}, 2));
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
    }

    void scanFindsFirstMatchingRow_data()
    {
        QTest::addColumn<QVariant>("identifier");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("row");
        QTest::newRow("first of two equal") << QVariant("b") << 1 << int(Qt::UserRole) << 1;
        QTest::newRow("display role") << QVariant("c:1") << 1 << int(Qt::DisplayRole) << 2;
        QTest::newRow("no match") << QVariant("z") << 0 << int(Qt::UserRole) << -1;
        QTest::newRow("negative column") << QVariant("a") << -1 << int(Qt::UserRole) << -1;
        QTest::newRow("column beyond") << QVariant("a") << 5 << int(Qt::UserRole) << -1;
    }
    void scanFindsFirstMatchingRow()
    {
        QFETCH(QVariant, identifier);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(int, row);
        const QModelIndex found = ModelCommonIndexFinder(m_model.get()).index(identifier, column, role);
        QCOMPARE(found.row(), row);
        if (row >= 0)
            QCOMPARE(found.column(), column);
        QVERIFY(!ModelCommonIndexFinder(nullptr).index(identifier, 0, role).isValid());
    }

    void globalFinderUsesRegisteredFinderElseScans()
    {
        auto *handle = ModelGlobalIndexFinder::handle();
        QCOMPARE(ModelGlobalIndexFinder::handle(), handle);
        handle->registerFinder(m_model.get(), new KeyFinder(m_model.get()));

        // The keyed finder ignores the role: "c" is not display data.
        const QModelIndex keyed = ModelGlobalIndexFinder(m_model.get()).index("c", 1, Qt::DisplayRole);
        QCOMPARE(keyed.row(), 2);
        QCOMPARE(keyed.column(), 1);

        // A proxy has no registered finder and is scanned in column and role.
        QSortFilterProxyModel proxy;
        QAbstractItemModelTester proxyTester(&proxy);
        proxy.setSourceModel(m_model.get());
        proxy.sort(0, Qt::DescendingOrder);
        const QModelIndex scanned = ModelGlobalIndexFinder(&proxy).index("b:0", 0, Qt::DisplayRole);
        QCOMPARE(scanned.model(), &proxy);
        QCOMPARE(scanned.row(), 1); // c, b, b, a
        QVERIFY(!ModelGlobalIndexFinder(&proxy).index("c", 0, Qt::DisplayRole).isValid());
        QVERIFY(!ModelGlobalIndexFinder(nullptr).index("c", 0, Qt::UserRole).isValid());
    }

    void registryOwnsAndDropsFinders()
    {
        auto *handle = ModelGlobalIndexFinder::handle();
        int asked = 0;
        bool firstDestroyed = false;
        bool secondDestroyed = false;
        auto *first = new CountingFinder(m_model.get(), &asked, &firstDestroyed);
        handle->registerFinder(m_model.get(), first);
        QCOMPARE(handle->getFinder(m_model.get()), first);

        auto *second = new CountingFinder(m_model.get(), &asked, &secondDestroyed);
        handle->registerFinder(m_model.get(), second);
        QVERIFY(firstDestroyed);
        QCOMPARE(handle->getFinder(m_model.get()), second);

        // Registering the same finder again keeps it.
        handle->registerFinder(m_model.get(), second);
        QVERIFY(!secondDestroyed);

        m_tester.reset();
        m_model.reset();
        QVERIFY(secondDestroyed);

        // A null model or finder is ignored and the finder is not taken over.
        bool strayDestroyed = false;
        auto stray = std::make_unique<CountingFinder>(nullptr, &asked, &strayDestroyed);
        handle->registerFinder(nullptr, stray.get());
        QVERIFY(!strayDestroyed);

        QStandardItemModel other;
        QAbstractItemModelTester otherTester(&other);
        handle->registerFinder(&other, nullptr);
        QCOMPARE(handle->getFinder(&other), nullptr);
        bool unregisteredDestroyed = false;
        handle->registerFinder(&other, new CountingFinder(&other, &asked, &unregisteredDestroyed));
        handle->unregisterFinder(&other);
        QVERIFY(unregisteredDestroyed);
        QCOMPARE(handle->getFinder(&other), nullptr);
        handle->unregisterFinder(nullptr);
    }

    void proxyFinderForwardsAndOwnsItsSource()
    {
        int asked = 0;
        bool firstDestroyed = false;
        bool secondDestroyed = false;
        {
            ModelIndexProxyFinder proxy;
            QVERIFY(!proxy.index("a", 0, Qt::UserRole).isValid());
            proxy.setSourceFinder(new CountingFinder(m_model.get(), &asked, &firstDestroyed));
            QCOMPARE(proxy.index("c", 0, Qt::UserRole).row(), 2);
            QCOMPARE(asked, 1);
            auto *second = new CountingFinder(m_model.get(), &asked, &secondDestroyed);
            proxy.setSourceFinder(second);
            QVERIFY(firstDestroyed);
            proxy.setSourceFinder(second);
            QVERIFY(!secondDestroyed);
        }
        QVERIFY(secondDestroyed);
    }

    void lastCachedFinderAsksOnceWhileRowExists()
    {
        int asked = 0;
        ModelLastCachedIndexFinder finder(new CountingFinder(m_model.get(), &asked));
        QCOMPARE(finder.index("c", 0, Qt::UserRole).row(), 2);
        QCOMPARE(finder.index("c", 0, Qt::UserRole).row(), 2);
        QCOMPARE(asked, 1);

        // Rows move: the cached persistent index follows.
        m_model->insertRow(0, new QStandardItem("x"));
        QCOMPARE(finder.persistentIndex("c", 0, Qt::UserRole).row(), 3);
        QCOMPARE(asked, 1);

        m_model->removeRow(3);
        QVERIFY(!finder.index("c", 0, Qt::UserRole).isValid());
        QCOMPARE(asked, 2);
        QVERIFY(!finder.index(QVariant(), 0, Qt::UserRole).isValid());
        QCOMPARE(asked, 2);
    }

    void cachedFinderStoresOnlyFoundRows()
    {
        int asked = 0;
        ModelCachedIndexFinder<QString> finder(m_model.get());
        finder.setSourceFinder(new CountingFinder(m_model.get(), &asked));

        QVERIFY(!finder.index("d", 0, Qt::UserRole).isValid());
        QCOMPARE(finder.cachedCount(), 0);
        auto *item = new QStandardItem("d");
        item->setData("d", Qt::UserRole);
        m_model->appendRow({item, new QStandardItem});
        QCOMPARE(finder.index("d", 0, Qt::UserRole).row(), 4);
        QCOMPARE(finder.index("a", 0, Qt::UserRole).row(), 0);
        QCOMPARE(finder.cachedCount(), 2);
        const int before = asked;
        QCOMPARE(finder.index("d", 0, Qt::UserRole).row(), 4);
        QCOMPARE(asked, before);

        // A removed row leaves the cache; others stay.
        m_model->removeRow(4);
        QCOMPARE(finder.cachedCount(), 1);
        QVERIFY(!finder.index("d", 0, Qt::UserRole).isValid());

        // A reset empties the cache.
        m_model->setRowCount(0);
        m_model->clear();
        QCOMPARE(finder.cachedCount(), 0);
        QVERIFY(!finder.index(QVariant(), 0, Qt::UserRole).isValid());
    }

    void globalCachedFinderUsesRegistry()
    {
        int asked = 0;
        ModelGlobalIndexFinder::handle()->registerFinder(m_model.get(),
                                                        new CountingFinder(m_model.get(), &asked));
        QObject parent;
        auto *finder = new ModelGlobalCachedIndexFinder<QString>(m_model.get(), &parent);
        QCOMPARE(finder->index("b", 1, Qt::UserRole).row(), 1);
        QCOMPARE(finder->index("b", 1, Qt::UserRole).row(), 1);
        QCOMPARE(asked, 1);

        // An identifier of a type that does not convert to the key type is
        // not looked up at all.
        ModelGlobalCachedIndexFinder<int> byNumber(m_model.get());
        QVERIFY(!byNumber.index(QVariant::fromValue(QPoint(1, 2)), 0, Qt::UserRole).isValid());
        QCOMPARE(asked, 1);
    }

private:
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

VESTO_TEST_MAIN(TestModelIndexFinder)
#include "tst_modelindexfinder.moc"
