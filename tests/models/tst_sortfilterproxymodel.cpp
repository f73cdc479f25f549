#include "models/extendeditemmodel.h"
#include "models/proxymodelbuilder.h"
#include "models/proxymodelusagehandler.h"
#include "models/readysortfilterproxymodel.h"
#include "models/sortfilterproxymodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

QStringList shownTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// A ready source model.
class ReadyTable : public ItemModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    void makeReady(bool ready) { setReady(ready); }
};

} // namespace

class TestSortFilterProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_source.reset(ModelTest::makeTable({"call", "recall", "Call", "callback", "mail"}));
        m_sourceTester.reset(new QAbstractItemModelTester(m_source.get()));
        m_proxy.reset(new SortFilterProxyModel);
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

    void patternFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("regularExpression");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"call", "recall", "Call", "callback", "mail"};
        QTest::newRow("no flag, no pattern") << 0 << "" << false << all;
        QTest::newRow("reject when empty, no pattern") << 0x01 << "" << false << QStringList();
        QTest::newRow("no flag, fixed string contains") << 0 << "call" << false
                                                        << QStringList{"call", "recall", "callback"};
        QTest::newRow("both flags, fixed string exact") << 0x03 << "call" << false << QStringList{"call"};
        QTest::newRow("exact, pattern with regexp characters") << 0x02 << "c.ll" << false << QStringList();
        QTest::newRow("exact does not apply to regular expressions")
            << 0x03 << "^c.ll" << true << QStringList{"call", "callback"};
        QTest::newRow("reject when empty, pattern set") << 0x01 << "ail" << false << QStringList{"mail"};
    }
    void patternFlags()
    {
        QFETCH(int, flags);
        QFETCH(QString, pattern);
        QFETCH(bool, regularExpression);
        QFETCH(QStringList, shown);
        m_proxy->setFilterFlags(SortFilterProxyModel::FilterFlags(flags));
        if (regularExpression)
            m_proxy->setFilterRegularExpression(QRegularExpression(pattern));
        else
            m_proxy->setFilterFixedString(pattern);
        QCOMPARE(shownTexts(*m_proxy), shown);
    }

    void exactMatchReadsTheFilterColumnAndRole()
    {
        std::unique_ptr<QStandardItemModel> source(ModelTest::makeTable({"a", "b"}, 2));
        QAbstractItemModelTester sourceTester(source.get());
        SortFilterProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        proxy.setFilterFlags(SortFilterProxyModel::ExactFixedString);
        proxy.setFilterKeyColumn(1);
        proxy.setFilterFixedString("b:1");
        QCOMPARE(proxy.rowCount(), 1);
        proxy.setFilterRole(Qt::UserRole);
        proxy.setFilterFixedString("b");
        QCOMPARE(proxy.rowCount(), 1);
        proxy.setFilterKeyColumn(5); // no such column
        QCOMPARE(proxy.rowCount(), 0);
    }

    void flagChangesAnnounceOneRefilter()
    {
        m_proxy->setFilterFixedString("call");
        ModelTest::SignalLog log(m_proxy.get());
        connect(m_proxy.get(), &SortFilterProxyModel::filterAboutToBeInvalidated, &log,
                [&log] { log.add("about to refilter"); });
        connect(m_proxy.get(), &SortFilterProxyModel::filterInvalidated, &log,
                [&log] { log.add("refiltered"); });
        QSignalSpy about(m_proxy.get(), &SortFilterProxyModel::filterAboutToBeInvalidated);
        QSignalSpy done(m_proxy.get(), &SortFilterProxyModel::filterInvalidated);

        m_proxy->setFilterFlags({});
        m_proxy->setFilterFlag(SortFilterProxyModel::RejectWhenEmpty, false);
        QCOMPARE(about.size(), 0);
        QVERIFY(log.take().isEmpty());

        m_proxy->setFilterFlags(SortFilterProxyModel::ExactFixedString);
        QCOMPARE(about.size(), 1);
        QCOMPARE(done.size(), 1);
        QCOMPARE(log.take(), QStringList({"about to refilter", "removing 1-2", "removed 1-2", "refiltered"}));
        m_proxy->setFilterFlag(SortFilterProxyModel::ExactFixedString, true);
        QCOMPARE(about.size(), 1);
    }

    void readyProxyFollowsAReadySource()
    {
        ReadySortFilterProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        QSignalSpy ready(&proxy, &ReadySortFilterProxyModel::readyDidChange);
        proxy.setSourceModel(m_source.get()); // not a ready object
        QCOMPARE(proxy.sourceObject(), nullptr);
        QVERIFY(!proxy.isReady());

        auto table = std::make_unique<ReadyTable>();
        auto tableTester = std::make_unique<QAbstractItemModelTester>(table.get());
        table->makeReady(true);
        proxy.setSourceModel(table.get());
        QVERIFY(proxy.isReady());
        table->makeReady(false);
        QVERIFY(!proxy.isReady());
        QCOMPARE(ready.size(), 2);
        tableTester.reset();
        table.reset(); // never owned: the proxy forgets it
        QCOMPARE(proxy.sourceObject(), nullptr);
        QCOMPARE(proxy.sourceModel(), nullptr);
    }

    void usageHandlerConnectsOnlyWhileInUse()
    {
        ProxyModelUsageHandler handler;
        handler.setSourceModel(m_source.get());
        handler.setModel(m_proxy.get());
        QCOMPARE(m_proxy->sourceModel(), nullptr); // not in use yet
        handler.startUsage();
        QCOMPARE(m_proxy->sourceModel(), m_source.get());
        handler.stopUsage();
        QCOMPARE(m_proxy->sourceModel(), nullptr);

        // A source set by someone else while not in use is undone at once.
        m_proxy->setSourceModel(m_source.get());
        QCOMPARE(m_proxy->sourceModel(), nullptr);

        // Without a delay or without a model, the delayed stop is immediate.
        handler.startUsage();
        handler.stopUsageWithTimeout(0);
        QCOMPARE(m_proxy->sourceModel(), nullptr);

        // A new model takes over; the old one loses its source.
        handler.startUsage();
        SortFilterProxyModel other;
        QAbstractItemModelTester otherTester(&other);
        handler.setModel(&other);
        QCOMPARE(m_proxy->sourceModel(), nullptr);
        QCOMPARE(other.sourceModel(), m_source.get());
    }

    void delayedStop()
    {
        SortFilterProxyModel cancelledProxy;
        QAbstractItemModelTester cancelledTester(&cancelledProxy);
        ProxyModelUsageHandler cancelled;
        cancelled.setSourceModel(m_source.get());
        cancelled.setModel(&cancelledProxy);
        cancelled.startUsage();
        cancelled.stopUsageWithTimeout(30);
        cancelled.startUsage(); // comes first: the source stays

        ProxyModelUsageHandler handler;
        handler.setSourceModel(m_source.get());
        handler.setModel(m_proxy.get());
        handler.startUsage();
        handler.stopUsageWithTimeout(60);
        handler.stopUsageWithTimeout(60000); // does not extend the delay
        QCOMPARE(m_proxy->sourceModel(), m_source.get());
        QTRY_COMPARE_WITH_TIMEOUT(m_proxy->sourceModel(), nullptr, 5000);
        QVERIFY(!handler.isUsageEnabled());
        // The cancelled handler's deadline has long passed.
        QCOMPARE(cancelledProxy.sourceModel(), m_source.get());
        QVERIFY(cancelled.isUsageEnabled());
    }

    void destructionCarriesOutAPendingStop()
    {
        {
            ProxyModelUsageHandler handler;
            handler.setSourceModel(m_source.get());
            handler.setModel(m_proxy.get());
            handler.startUsage();
            handler.stopUsageWithTimeout(60000);
        }
        QCOMPARE(m_proxy->sourceModel(), nullptr);
        {
            ProxyModelUsageHandler handler;
            handler.setSourceModel(m_source.get());
            handler.setModel(m_proxy.get());
            handler.startUsage();
        }
        QCOMPARE(m_proxy->sourceModel(), m_source.get());
    }

    void defaultBuilder()
    {
        ProxyModelBuilder builder;
        std::unique_ptr<SortFilterProxyModel> proxy(builder.build());
        QVERIFY(proxy);
        QCOMPARE(proxy->parent(), nullptr);
        QCOMPARE(proxy->filterKeyColumn(), 0);
        QCOMPARE(proxy->filterRole(), int(Qt::DisplayRole));
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseSensitive);
        QCOMPARE(proxy->filterFlags(), SortFilterProxyModel::FilterFlags());
        QCOMPARE(proxy->sortColumn(), 0);
        QCOMPARE(proxy->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(proxy->sortRole(), int(Qt::DisplayRole));
        QCOMPARE(proxy->sortCaseSensitivity(), Qt::CaseSensitive);

        std::unique_ptr<SortFilterProxyModel> second(builder.build());
        QVERIFY(second && second.get() != proxy.get());
    }

    void configuredBuilder()
    {
        QObject owner;
        SortFilterProxyModel *proxy = ProxyModelBuilder()
                                          .setParent(&owner)
                                          .setFilterData(ModelCommonObjectData(1, Qt::UserRole, Qt::CaseInsensitive))
                                          .setFilterFlags(SortFilterProxyModel::RejectWhenEmpty
                                                          | SortFilterProxyModel::ExactFixedString)
                                          .setSortData(ModelCommonObjectData(-1, Qt::UserRole + 2))
                                          .setSortOrder(Qt::DescendingOrder)
                                          .build();
        QCOMPARE(proxy->parent(), &owner);
        QCOMPARE(proxy->filterKeyColumn(), 1);
        QCOMPARE(proxy->filterRole(), int(Qt::UserRole));
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(int(proxy->filterFlags()), 3);
        QCOMPARE(proxy->sortColumn(), -1); // unsorted
        QCOMPARE(proxy->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(proxy->sortRole(), int(Qt::UserRole + 2));

        QAbstractItemModelTester tester(proxy);
        proxy->setSourceModel(m_source.get());
        QCOMPARE(proxy->rowCount(), 0); // empty pattern rejected
        proxy->setFilterKeyColumn(0);
        proxy->setFilterRole(Qt::DisplayRole);
        proxy->setFilterFixedString("mail");
        QCOMPARE(shownTexts(*proxy), QStringList({"mail"}));
    }

private:
    std::unique_ptr<QStandardItemModel> m_source;
    std::unique_ptr<SortFilterProxyModel> m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_sourceTester;
};

VESTO_TEST_MAIN(TestSortFilterProxyModel)
#include "tst_sortfilterproxymodel.moc"
