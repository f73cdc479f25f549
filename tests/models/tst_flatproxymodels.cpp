#include "models/flat/cacheproxymodel.h"
#include "models/flat/flatproxymodel.h"
#include "models/flat/rangefetchproxymodel.h"
#include "models/flat/rangeflatproxymodel.h"
#include "models/sortfilterproxymodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>


namespace {

// A list of texts that inserts, removes and moves rows with the exact
// signals, moves included (the standard item model cannot move).
class TextList : public QAbstractListModel
{
public:
    explicit TextList(int count)
    {
        for (int i = 0; i < count; ++i)
            texts.append(QString::number(i));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : texts.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return texts.at(index.row());
    }
    void insert(int first, int count)
    {
        beginInsertRows({}, first, first + count - 1);
        for (int i = 0; i < count; ++i)
            texts.insert(first + i, QStringLiteral("n%1").arg(next++));
        endInsertRows();
    }
    void remove(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        texts.erase(texts.begin() + first, texts.begin() + first + count);
        endRemoveRows();
    }
    void move(int first, int count, int destination)
    {
        if (!beginMoveRows({}, first, first + count - 1, {}, destination))
            return;
        const QStringList block = texts.mid(first, count);
        texts.erase(texts.begin() + first, texts.begin() + first + count);
        const int at = destination > first ? destination - count : destination;
        for (int i = 0; i < count; ++i)
            texts.insert(at + i, block.at(i));
        endMoveRows();
    }
    void relayout()
    {
        emit layoutAboutToBeChanged();
        std::reverse(texts.begin(), texts.end());
        emit layoutChanged();
    }
    QStringList texts;
    int next = 0;
};

QStringList shown(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data().toString());
    return result;
}

// A row window proxy whose alignment a test can choose.
class Window : public RowRangeFlatProxyModel
{
public:
    using RowRangeFlatProxyModel::RowRangeFlatProxyModel;
    void setAlignment(int alignment) { rangeAlignment = alignment; }
    void regrow() { setRange(); }
};

using FetchWindow = RangeFetchProxyModel<RowRangeFlatProxyModel>;

} // namespace

class TestFlatProxyModels : public QObject
{
    Q_OBJECT

private slots:
    void flatProxyPassesOnlyTheTopLevel()
    {
        QStandardItemModel source;
        for (int i = 0; i < 3; ++i)
            source.appendRow(new QStandardItem(QStringLiteral("top%1").arg(i)));
        source.item(1)->appendRow(new QStandardItem(QStringLiteral("child")));
        FlatProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&source);
        ModelTest::SignalLog log(&proxy);

        QCOMPARE(proxy.rowCount(), 3);
        QVERIFY(!proxy.hasChildren(proxy.index(1, 0)));
        QCOMPARE(proxy.rowCount(proxy.index(1, 0)), 0);
        QVERIFY(!proxy.index(0, 0, proxy.index(1, 0)).isValid());

        source.item(1)->child(0)->setText(QStringLiteral("changed"));
        source.item(1)->appendRow(new QStandardItem(QStringLiteral("child2")));
        source.item(1)->removeRow(0);
        QCOMPARE(log.take(), QStringList());

        // A nested source index has no place in the flat proxy.
        QVERIFY(!proxy.mapFromSource(source.item(1)->child(0)->index()).isValid());
        QCOMPARE(proxy.mapToSource(proxy.index(2, 0)), source.index(2, 0));

        source.item(2)->setText(QStringLiteral("x"));
        source.insertRow(1, new QStandardItem(QStringLiteral("new")));
        QCOMPARE(log.take(), (QStringList{"changed 2,0-2,0 [0,2]", "inserting 1-1", "inserted 1-1"}));
    }

    void flatProxyTurnsMovesAcrossLevelsIntoInsertsAndRemovals()
    {
        // A tree whose rows move between a child level and the root.
        class Tree : public QStandardItemModel
        {
        public:
            void moveOut()
            {
                // The first child of row 0 becomes root row 1.
                beginMoveRows(index(0, 0), 0, 0, QModelIndex(), 1);
                QList<QStandardItem *> row = item(0)->takeRow(0);
                blockSignals(true);
                insertRow(1, row);
                blockSignals(false);
                endMoveRows();
            }
            void moveIn()
            {
                // Root row 2 becomes the first child of row 0.
                beginMoveRows(QModelIndex(), 2, 2, index(0, 0), 0);
                blockSignals(true);
                QList<QStandardItem *> row = takeRow(2);
                item(0)->insertRow(0, row);
                blockSignals(false);
                endMoveRows();
            }
        } source;
        source.appendRow(new QStandardItem(QStringLiteral("a")));
        source.appendRow(new QStandardItem(QStringLiteral("b")));
        source.item(0)->appendRow(new QStandardItem(QStringLiteral("child")));
        FlatProxyModel proxy;
        proxy.setSourceModel(&source);
        ModelTest::SignalLog log(&proxy);

        source.moveOut();
        QCOMPARE(log.take(), (QStringList{"inserting 1-1", "inserted 1-1"}));
        QCOMPARE(shown(proxy), (QStringList{"a", "child", "b"}));
        source.moveIn();
        QCOMPARE(log.take(), (QStringList{"removing 2-2", "removed 2-2"}));
        QCOMPARE(shown(proxy), (QStringList{"a", "child"}));
    }

    void flatProxyIgnoresNestedLayoutChanges()
    {
        class Tree : public QStandardItemModel
        {
        public:
            void nestedLayout()
            {
                const QPersistentModelIndex parent(index(0, 0));
                emit layoutAboutToBeChanged({parent});
                emit layoutChanged({parent});
            }
        } source;
        source.appendRow(new QStandardItem(QStringLiteral("a")));
        FlatProxyModel proxy;
        proxy.setSourceModel(&source);
        ModelTest::SignalLog log(&proxy);
        source.nestedLayout();
        QCOMPARE(log.take(), QStringList());
        source.sort(0);
        QCOMPARE(log.take(), (QStringList{"layouting", "layouted"}));
    }

    void rangeSizeBounds()
    {
        Window proxy;
        proxy.setMaximumRangeSize(0);
        QCOMPARE(proxy.maximumRangeSize(), 1);
        proxy.setMinimumRangeSize(-5);
        QCOMPARE(proxy.minimumRangeSize(), 0);
        proxy.setMinimumRangeSize(30);
        QCOMPARE(proxy.maximumRangeSize(), 30);
        proxy.setMaximumRangeSize(10);
        QCOMPARE(proxy.minimumRangeSize(), 10);
        proxy.setMaximumRangeSize(1 << 30);
        QCOMPARE(proxy.maximumRangeSize(), RangeFlatProxyModel::MaximumRangeSize);
    }

    void windowRule_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<IndexRange>("request");
        QTest::addColumn<IndexRange>("window");
        const int max = RangeFlatProxyModel::MaximumRangeSize;
        QTest::newRow("empty request, end") << 2 << 20 << 100 << IndexRange() << IndexRange(80, 99);
        QTest::newRow("empty request, start") << 1 << 20 << 100 << IndexRange() << IndexRange(0, 19);
        QTest::newRow("beyond the end") << 1 << 0 << max << IndexRange(90, 120) << IndexRange(90, 99);
        QTest::newRow("short request grows") << 1 << 20 << 100 << IndexRange(5, 6) << IndexRange(5, 24);
        QTest::newRow("grows back from the end") << 1 << 20 << 100 << IndexRange(95, 96)
                                                 << IndexRange(80, 99);
        QTest::newRow("long request shrinks") << 1 << 0 << 10 << IndexRange(10, 59)
                                              << IndexRange(10, 19);
        QTest::newRow("non-empty request ignores end alignment")
            << 2 << 0 << max << IndexRange(3, 4) << IndexRange(3, 4);
    }

    void windowRule()
    {
        QFETCH(int, alignment);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(IndexRange, request);
        QFETCH(IndexRange, window);
        TextList source(100);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setAlignment(alignment);
        proxy.setMaximumRangeSize(maximum);
        proxy.setMinimumRangeSize(minimum);
        proxy.setSourceModel(&source);
        proxy.setRange(request);
        QCOMPARE(proxy.range(), window);
        QCOMPARE(proxy.rowCount(), window.count());
        QCOMPARE(shown(proxy), source.texts.mid(window.first, window.count()));
    }

    void movingTheWindowRemovesThenInserts()
    {
        TextList source(100);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&source);
        proxy.setRange(IndexRange(10, 19));
        ModelTest::SignalLog log(&proxy);
        QSignalSpy changed(&proxy, &RangeFlatProxyModel::rangeChanged);
        proxy.setRange(IndexRange(15, 24));
        QCOMPARE(log.take(), (QStringList{"removing 0-4", "removed 0-4", "inserting 5-9",
                                          "inserted 5-9"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<IndexRange>(), IndexRange(15, 24));
        QCOMPARE(changed.at(0).at(1).toBool(), false);
        QCOMPARE(shown(proxy), source.texts.mid(15, 10));
    }

    void sourceInsertionBeforeTheWindowShiftsIt()
    {
        TextList source(50);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&source);
        proxy.setRange(IndexRange(10, 19));
        ModelTest::SignalLog log(&proxy);
        source.insert(3, 4);
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(proxy.range(), IndexRange(14, 23));
        QCOMPARE(shown(proxy), source.texts.mid(14, 10));
    }

    void sourceInsertionInsideTheWindow()
    {
        TextList source(50);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setMaximumRangeSize(12);
        proxy.setSourceModel(&source);
        proxy.setRange(IndexRange(10, 19));
        ModelTest::SignalLog log(&proxy);
        // Ten items, two fit: the window keeps its start and its limit.
        source.insert(15, 10);
        QCOMPARE(proxy.range(), IndexRange(10, 21));
        QCOMPARE(shown(proxy), source.texts.mid(10, 12));
        QCOMPARE(log.take(), (QStringList{"removing 5-9", "removed 5-9", "inserting 5-11",
                                          "inserted 5-11"}));
    }

    void sourceLayoutChangeResetsOnlyAShownWindow()
    {
        TextList source(20);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&source);
        ModelTest::SignalLog log(&proxy);
        source.relayout();
        QCOMPARE(log.take(), QStringList());
        proxy.setRange(IndexRange(2, 5));
        log.take();
        source.relayout();
        QCOMPARE(log.take(), (QStringList{"resetting", "reset"}));
        QCOMPARE(proxy.range(), IndexRange(2, 5));
        QCOMPARE(shown(proxy), source.texts.mid(2, 4));
    }

    void sourceRemovalCutsAndRegrows()
    {
        TextList source(50);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setMinimumRangeSize(10);
        proxy.setSourceModel(&source);
        proxy.setRange(IndexRange(10, 19));
        ModelTest::SignalLog log(&proxy);
        source.remove(5, 8); // 5..12 leaves; 10..12 were shown
        QCOMPARE(log.take(), (QStringList{"removing 0-2", "removed 0-2", "inserting 7-9",
                                          "inserted 7-9"}));
        QCOMPARE(proxy.range(), IndexRange(5, 14));
        QCOMPARE(shown(proxy), source.texts.mid(5, 10));
    }

    void movesInsideAndAcrossTheWindow_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("inside") << 12 << 2 << 18 << QStringList{"moving 2-3>8", "moved 2-3>8"};
        QTest::newRow("outside, past the window")
            << 2 << 3 << 40 << QStringList{};
        QTest::newRow("into the window") << 30 << 2 << 15 << QStringList{"resetting", "reset"};
        QTest::newRow("out of the window") << 12 << 2 << 40 << QStringList{"resetting", "reset"};
    }

    void movesInsideAndAcrossTheWindow()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, destination);
        QFETCH(QStringList, log);
        TextList source(50);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&source);
        proxy.setRange(IndexRange(10, 19));
        ModelTest::SignalLog signalLog(&proxy);
        source.move(first, count, destination);
        QCOMPARE(signalLog.take(), log);
        QCOMPARE(proxy.rowCount(), proxy.range().count());
        QCOMPARE(shown(proxy), source.texts.mid(proxy.range().first, proxy.range().count()));
    }

    // Random changes of the source, of the request and of the limits: the
    // proxy always shows exactly the source items of its window, and the
    // tester checks every announcement against the model's answers.
    void randomChangesKeepTheWindowTrue_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("hint");
        QTest::newRow("start") << 1 << false;
        QTest::newRow("end") << 2 << false;
        QTest::newRow("start, hint") << 1 << true;
        QTest::newRow("end, hint") << 2 << true;
    }

    void randomChangesKeepTheWindowTrue()
    {
        QFETCH(int, alignment);
        QFETCH(bool, hint);
        QRandomGenerator random(alignment * 7 + hint);
        TextList source(30);
        Window proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setAlignment(alignment);
        proxy.setSourceModel(&source);
        for (int step = 0; step < 1500; ++step) {
            const int n = source.texts.size();
            const int what = random.bounded(9);
            if (what <= 1) {
                const int at = random.bounded(n + 1), c = 1 + random.bounded(4);
                source.insert(at, c);
            } else if (what <= 3 && n > 0) {
                const int first = random.bounded(n);
                const int c = 1 + random.bounded(std::min(4, n - first));
                source.remove(first, c);
            } else if (what == 4 && n > 2) {
                const int first = random.bounded(n - 1);
                const int count = 1 + random.bounded(std::min(3, n - first - 1));
                int destination = random.bounded(n + 1);
                if (destination >= first && destination <= first + count)
                    destination = n;
                source.move(first, count, destination);
            } else if (what == 5) {
                const int first = random.bounded(std::max(n, 1));
                const IndexRange request(first, first + random.bounded(12) - 1);
                if (hint)
                    proxy.setRangeHint(request);
                else
                    proxy.setRange(request);
            } else if (what == 6) {
                proxy.setMinimumRangeSize(random.bounded(8));
            } else if (what == 7) {
                proxy.setMaximumRangeSize(1 + random.bounded(15));
            } else if (what == 8 && random.bounded(10) == 0) {
                source.relayout();
            }
            const IndexRange w = proxy.range();
            QVERIFY2(w.isEmpty() || (w.first >= 0 && w.last < source.texts.size()),
                     qPrintable(QStringLiteral("step %1").arg(step)));
            QCOMPARE(proxy.rowCount(), w.count());
            QCOMPARE(shown(proxy), source.texts.mid(w.first, w.count()));
        }
    }

    void fetchingGrowsTheWindow()
    {
        TextList source(100);
        // The tester fetches by itself, so it joins at the end.
        FetchWindow proxy;
        proxy.setSourceModel(&source);
        QCOMPARE(proxy.range(), IndexRange(0, 19));
        QVERIFY(proxy.canFetchMore(QModelIndex()));
        proxy.fetchMore(QModelIndex());
        QCOMPARE(proxy.range(), IndexRange(0, 39));
        QVERIFY(!proxy.canFetchMore(proxy.index(0, 0)));
        proxy.fetchMore(FetchDirection::Bottom, true);
        QCOMPARE(proxy.range(), IndexRange(0, 99));
        QVERIFY(!proxy.canFetchMore(QModelIndex()));
        QCOMPARE(shown(proxy), source.texts);
        QAbstractItemModelTester tester(&proxy);
    }

    void fetchingTowardsTheTop()
    {
        TextList source(100);
        FetchWindow proxy;
        proxy.setFetchDirection(FetchDirection::Top);
        proxy.setSourceModel(&source);
        QCOMPARE(proxy.range(), IndexRange(80, 99));
        for (int first = 60; first >= 0; first -= 20) {
            QVERIFY(proxy.canFetchMore(QModelIndex()));
            proxy.fetchMore(QModelIndex());
            QCOMPARE(proxy.range(), IndexRange(first, 99));
        }
        QVERIFY(!proxy.canFetchMore(QModelIndex()));
        QAbstractItemModelTester tester(&proxy);
        QCOMPARE(shown(proxy), source.texts);
    }

    void fetchingAllStaysWithinTheMaximum()
    {
        TextList source(100);
        FetchWindow proxy;
        proxy.setMaximumRangeSize(30);
        proxy.setSourceModel(&source);
        proxy.fetchMore(FetchDirection::Bottom, true);
        QCOMPARE(proxy.range(), IndexRange(70, 99));
    }

    void fetchCountZeroSwitchesFetchingOff()
    {
        TextList source(100);
        FetchWindow proxy;
        proxy.setFetchCount(0);
        proxy.setSourceModel(&source);
        QVERIFY(proxy.range().isEmpty());
        QVERIFY(!proxy.canFetchMore(QModelIndex()));
        proxy.fetchMore(QModelIndex());
        QVERIFY(proxy.range().isEmpty());
    }

    void cacheProxyFiltersByIdentifier()
    {
        class Cache : public CacheProxyModel
        {
        public:
            Cache()
            {
                auto *inner = new SortFilterProxyModel(this);
                inner->setFilterKeyColumn(0);
                ProxyModel::setSourceModel(inner);
            }
        };
        std::unique_ptr<QStandardItemModel> source(
            ModelTest::makeTable({"alpha", "beta", "alphabet"}));
        Cache proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        QCOMPARE(proxy.sourceModel(), source.get());
        QCOMPARE(proxy.rowCount(), 3);
        proxy.setID(QStringLiteral("alpha"));
        QCOMPARE(proxy.id(), QStringLiteral("alpha"));
        QCOMPARE(shown(proxy), (QStringList{"alpha", "alphabet"}));
        proxy.setID(QStringLiteral("a.b"));
        QCOMPARE(proxy.rowCount(), 0); // a fixed string, not an expression
    }
};

VESTO_TEST_MAIN(TestFlatProxyModels)
#include "tst_flatproxymodels.moc"
