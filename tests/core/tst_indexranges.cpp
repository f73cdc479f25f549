#include "core/gridalgorithms.h"
#include "core/gridregion.h"
#include "core/indexrange.h"
#include "core/indexranges.h"

#include "support/testmain.h"

#include <limits>
#include <vector>

namespace QTest {
template<>
char *toString(const IndexRange &r)
{
    return qstrdup(QByteArray("[" + QByteArray::number(r.first) + ", " + QByteArray::number(r.last) + "]"));
}
template<>
char *toString(const GridRect &r)
{
    return qstrdup(QByteArray("rows " + QByteArray::number(r.top()) + "-" + QByteArray::number(r.bottom()) + " columns "
                              + QByteArray::number(r.left()) + "-" + QByteArray::number(r.right())));
}
} // namespace QTest

Q_DECLARE_METATYPE(QList<IndexRange>)

class TestIndexRanges : public QObject
{
    Q_OBJECT

private slots:
    void defaultRangeIsEmpty()
    {
        const IndexRange r;
        QCOMPARE(r.first, 0);
        QCOMPARE(r.last, -1);
        QVERIFY(r.isEmpty());
        QVERIFY(!r.isValid());
        QCOMPARE(r.count(), 0);
        QVERIFY(IndexRange(1, 5) < IndexRange(2, 2));
        QVERIFY(IndexRange(1, 2) < IndexRange(1, 3));
    }

    void subtracted_data()
    {
        QTest::addColumn<IndexRange>("range");
        QTest::addColumn<IndexRange>("other");
        QTest::addColumn<QList<IndexRange>>("expected");
        QTest::newRow("hole") << IndexRange(2, 8) << IndexRange(4, 5) << QList<IndexRange>{{2, 3}, {6, 8}};
        QTest::newRow("covered") << IndexRange(2, 8) << IndexRange(0, 10) << QList<IndexRange>{};
        QTest::newRow("disjoint after") << IndexRange(2, 8) << IndexRange(9, 12) << QList<IndexRange>{{2, 8}};
        QTest::newRow("disjoint before") << IndexRange(2, 8) << IndexRange(-3, 1) << QList<IndexRange>{{2, 8}};
        QTest::newRow("head") << IndexRange(2, 8) << IndexRange(0, 4) << QList<IndexRange>{{5, 8}};
        QTest::newRow("tail") << IndexRange(2, 8) << IndexRange(7, 20) << QList<IndexRange>{{2, 6}};
        QTest::newRow("other empty") << IndexRange(2, 8) << IndexRange() << QList<IndexRange>{{2, 8}};
        QTest::newRow("this empty") << IndexRange() << IndexRange(0, 4) << QList<IndexRange>{};
        QTest::newRow("itself") << IndexRange(2, 8) << IndexRange(2, 8) << QList<IndexRange>{};
        QTest::newRow("adjacent before") << IndexRange(2, 8) << IndexRange(0, 1) << QList<IndexRange>{{2, 8}};
        QTest::newRow("negative hole") << IndexRange(-5, 5) << IndexRange(0, 0) << QList<IndexRange>{{-5, -1}, {1, 5}};
        QTest::newRow("whole int range")
            << IndexRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) << IndexRange(0, 0)
            << QList<IndexRange>{{std::numeric_limits<int>::min(), -1}, {1, std::numeric_limits<int>::max()}};
        QTest::newRow("up to the largest int") << IndexRange(5, std::numeric_limits<int>::max())
                                               << IndexRange(0, std::numeric_limits<int>::max()) << QList<IndexRange>{};
    }

    void subtracted()
    {
        QFETCH(IndexRange, range);
        QFETCH(IndexRange, other);
        QFETCH(QList<IndexRange>, expected);
        QCOMPARE(range.subtracted(other), expected);
    }

    void fromIndexes()
    {
        QCOMPARE(IndexRanges::fromIndexes(QList<int>()), IndexRanges());
        QCOMPARE(IndexRanges::fromIndexes(QList<int>{7}), IndexRanges({{7, 7}}));
        QCOMPARE(IndexRanges::fromIndexes(QVector<int>{0, 1, 1, 2, 4, 6, 7}), IndexRanges({{0, 2}, {4, 4}, {6, 7}}));
        // Not sorted here: a step down of 2 or more opens a new range.
        QCOMPARE(IndexRanges::fromIndexes(std::vector<int>{5, 3, 4}), IndexRanges({{5, 5}, {3, 4}}));
    }

    void fromUnsortedIndexesSortsCallersList()
    {
        QList<int> indexes{5, 1, 2, 2, 9, 3};
        QCOMPARE(IndexRanges::fromUnsortedIndexes(indexes), IndexRanges({{1, 3}, {5, 5}, {9, 9}}));
        QCOMPARE(indexes, QList<int>({1, 2, 2, 3, 5, 9}));

        QCOMPARE(IndexRanges::fromUnsortedIndexes(QList<int>{4, 3}), IndexRanges({{3, 4}}));
        QCOMPARE(IndexRanges::fromUnsortedIndexes(std::vector<int>{10, 8}), IndexRanges({{8, 8}, {10, 10}}));
        const QVector<int> constant{2, 1};
        QCOMPARE(IndexRanges::fromUnsortedIndexes(constant), IndexRanges({{1, 2}}));
        QCOMPARE(constant, QVector<int>({2, 1}));

        QList<int> part{9, 7, 8, 1};
        QCOMPARE(IndexRanges::fromUnsortedIndexes(part.begin(), part.begin() + 3), IndexRanges({{7, 9}}));
        QCOMPARE(part, QList<int>({7, 8, 9, 1}));
    }

    void optimize_data()
    {
        QTest::addColumn<IndexRanges>("ranges");
        QTest::addColumn<IndexRanges>("expected");
        QTest::newRow("overlaps") << IndexRanges{{5, 9}, {0, 2}, {1, 3}, {3, 4}} << IndexRanges{{0, 4}, {5, 9}};
        QTest::newRow("touching stay") << IndexRanges{{0, 2}, {3, 5}} << IndexRanges{{0, 2}, {3, 5}};
        QTest::newRow("contained") << IndexRanges{{0, 10}, {2, 3}, {4, 12}} << IndexRanges{{0, 12}};
        QTest::newRow("single") << IndexRanges{{3, 1}} << IndexRanges{{3, 1}};
        QTest::newRow("none") << IndexRanges() << IndexRanges();
        QTest::newRow("repeated") << IndexRanges{{1, 3}, {1, 3}} << IndexRanges{{1, 3}};
        QTest::newRow("same start") << IndexRanges{{0, 5}, {0, 2}} << IndexRanges{{0, 5}};
        QTest::newRow("negative") << IndexRanges{{2, 2}, {-3, 0}, {-4, -2}} << IndexRanges{{-4, 0}, {2, 2}};
        QTest::newRow("after a long range") << IndexRanges{{11, 11}, {2, 3}, {0, 10}} << IndexRanges{{0, 10}, {11, 11}};
    }

    void optimize()
    {
        QFETCH(IndexRanges, ranges);
        QFETCH(IndexRanges, expected);
        ranges.optimize();
        QCOMPARE(ranges, expected);
    }

    void regionFromIndex()
    {
        const IndexRanges ranges{{0, 1}, {4, 6}};
        QCOMPARE(GridRegion::fromIndex(3, ranges, Qt::Horizontal), GridRegion({{3, 0, 3, 1}, {3, 4, 3, 6}}));
        QCOMPARE(GridRegion::fromIndex(3, ranges, Qt::Vertical), GridRegion({{0, 3, 1, 3}, {4, 3, 6, 3}}));
    }

    void regionFromRangesRowsOutermost()
    {
        const GridRegion region = GridRegion::fromRanges({{0, 1}, {4, 4}}, {{0, 0}, {2, 3}});
        QCOMPARE(region, GridRegion({{0, 0, 1, 0}, {0, 2, 1, 3}, {4, 0, 4, 0}, {4, 2, 4, 3}}));
        QVERIFY(GridRegion::fromRanges({}, {{0, 0}}).isEmpty());
    }

    void bounded_data()
    {
        QTest::addColumn<GridRegion>("region");
        QTest::addColumn<GridRect>("bound");
        QTest::addColumn<GridRegion>("expected");
        const GridRect bound(0, 0, 9, 2);
        QTest::newRow("clipped") << GridRegion{{8, 1, 12, 5}} << bound << GridRegion{{8, 1, 9, 2}};
        QTest::newRow("below the bound") << GridRegion{{10, 0, 12, 1}} << bound << GridRegion();
        QTest::newRow("right of the bound") << GridRegion{{0, 3, 9, 5}} << bound << GridRegion();
        QTest::newRow("negative corner") << GridRegion{{-3, -2, 4, 1}} << bound << GridRegion{{0, 0, 4, 1}};
        QTest::newRow("left of column 0") << GridRegion{{0, -3, 5, -1}} << bound << GridRegion();
        QTest::newRow("last cell") << GridRegion{{9, 2, 9, 2}} << bound << GridRegion{{9, 2, 9, 2}};
        QTest::newRow("order kept, gaps dropped")
            << GridRegion{{5, 0, 6, 0}, {20, 0, 21, 0}, {0, 0, 0, 0}} << bound << GridRegion{{5, 0, 6, 0}, {0, 0, 0, 0}};
        QTest::newRow("overlaps kept") << GridRegion{{0, 0, 3, 1}, {2, 0, 4, 2}} << bound
                                       << GridRegion{{0, 0, 3, 1}, {2, 0, 4, 2}};
        QTest::newRow("empty model") << GridRegion{{0, 0, 0, 0}, {8, 1, 12, 5}} << GridRect(0, 0, -1, 2) << GridRegion();
    }

    void bounded()
    {
        QFETCH(GridRegion, region);
        QFETCH(GridRect, bound);
        QFETCH(GridRegion, expected);
        QCOMPARE(region.bounded(bound), expected);
    }

    void rectValidity()
    {
        QVERIFY(GridRect(0, 0, 0, 0).isValid());
        QVERIFY(!GridRect(-1, 0, 0, 0).isValid());
        QVERIFY(!GridRect(0, 0, 0, -1).isValid());
        QVERIFY(!GridRect(2, 0, 1, 0).isValid());
        // The four bounds stand in memory as top, left, bottom, right.
        const GridRect r(1, 2, 3, 4);
        const int *raw = reinterpret_cast<const int *>(&r);
        QCOMPARE(QList<int>({raw[0], raw[1], raw[2], raw[3]}), QList<int>({1, 2, 3, 4}));
    }

    void foreachIndexWalksRowByRow()
    {
        QList<QPair<int, int>> cells;
        GridAlgorithms::foreachIndex(GridRect(1, 0, 2, 1), [&](const GridIndex &i) { cells << qMakePair(i.row, i.column); });
        QCOMPARE(cells, (QList<QPair<int, int>>{{1, 0}, {1, 1}, {2, 0}, {2, 1}}));
        cells.clear();
        GridAlgorithms::foreachIndex(GridRect(3, 0, 2, 0), [&](const GridIndex &i) { cells << qMakePair(i.row, i.column); });
        QVERIFY(cells.isEmpty());
        int last = 0;
        const int top = std::numeric_limits<int>::max();
        GridAlgorithms::foreachIndex(GridRect(top, 0, top, 0), [&](const GridIndex &i) { last = i.row; });
        QCOMPARE(last, top);
    }

    void travelInVariants()
    {
        QCOMPARE(QMetaType::typeName(qMetaTypeId<IndexRange>()), "IndexRange");
        QCOMPARE(QMetaType::typeName(qMetaTypeId<IndexRanges>()), "IndexRanges");
        const QVariant v = QVariant::fromValue(IndexRanges{{1, 2}});
        QCOMPARE(v.value<IndexRanges>(), IndexRanges({{1, 2}}));
    }
};

VESTO_TEST_GUILESS_MAIN(TestIndexRanges)
#include "tst_indexranges.moc"
