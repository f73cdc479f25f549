#include "core/geometryftools.h"
#include "core/geometrytools.h"
#include "core/regionf.h"
#include "core/sizescale.h"

#include "support/testmain.h"

using namespace GeometryTools;


class tst_Geometry : public QObject
{
    Q_OBJECT

private slots:
    void visualAlignment_data();
    void visualAlignment();
    void offsets();
    void alignedLine();
    void alignedRect_data();
    void alignedRect();
    void visualRectAndPosition();
    void edges();
    void translateRect_data();
    void translateRect();
    void floatingPoint();
    void region();
    void sizeScale_data();
    void sizeScale();
};

void tst_Geometry::visualAlignment_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("visual");
    QTest::newRow("rtl left") << int(Direction::RightToLeft) << int(Qt::AlignLeft) << int(Qt::AlignRight);
    QTest::newRow("rtl right|top") << int(Direction::RightToLeft) << int(Qt::AlignRight | Qt::AlignTop)
                                   << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("rtl neither gets both") << int(Direction::RightToLeft) << int(Qt::AlignTop)
                                           << int(Qt::AlignTop | Qt::AlignLeft | Qt::AlignRight);
    QTest::newRow("btt top") << int(Direction::BottomToTop) << int(Qt::AlignTop | Qt::AlignLeft)
                             << int(Qt::AlignBottom | Qt::AlignLeft);
    QTest::newRow("ltr unchanged") << int(Direction::LeftToRight) << int(Qt::AlignLeft) << int(Qt::AlignLeft);
    QTest::newRow("ttb unchanged") << int(Direction::TopToBottom) << int(Qt::AlignTop) << int(Qt::AlignTop);
}

void tst_Geometry::visualAlignment()
{
    QFETCH(int, direction);
    QFETCH(int, alignment);
    QFETCH(int, visual);
    QCOMPARE(int(GeometryTools::visualAlignment(Direction(direction), Qt::Alignment(alignment))), visual);
}

void tst_Geometry::offsets()
{
    QCOMPARE(alignedHOffset(Qt::AlignHCenter, 5, AlignCenterHint::RoundDown), 2);
    QCOMPARE(alignedHOffset(Qt::AlignHCenter, 5, AlignCenterHint::RoundUp), 3);
    QCOMPARE(alignedHOffset(Qt::AlignHCenter, -5, AlignCenterHint::RoundDown), -2);
    QCOMPARE(alignedHOffset(Qt::AlignHCenter, -5, AlignCenterHint::RoundUp), -3);
    QCOMPARE(alignedHOffset(Qt::AlignRight, 5), 5);
    QCOMPARE(alignedHOffset(Qt::AlignLeft, 5), 0);
    QCOMPARE(alignedHOffset(Qt::AlignRight | Qt::AlignHCenter, 10), 5); // centre wins
    QCOMPARE(alignedHOffset(Qt::AlignBottom, 10), 0);
    QCOMPARE(alignedVOffset(Qt::AlignVCenter, 7, AlignCenterHint::RoundUp), 4);
    QCOMPARE(alignedVOffset(Qt::AlignBottom | Qt::AlignVCenter, 8), 4);
    QCOMPARE(alignedVOffset(Qt::AlignBottom, 8), 8);
    QCOMPARE(alignedVOffset(Qt::AlignTop, 8), 0);
    QCOMPARE(alignedVOffset(Qt::AlignRight, 8), 0);
}

void tst_Geometry::alignedLine()
{
    const QRect r(10, 20, 100, 50);
    QCOMPARE(GeometryTools::alignedLine(Qt::AlignTop, Qt::Horizontal, r), QLine(10, 20, 109, 20));
    QCOMPARE(GeometryTools::alignedLine(Qt::AlignBottom, Qt::Horizontal, r), QLine(10, 70, 109, 70));
    QCOMPARE(GeometryTools::alignedLine(Qt::AlignVCenter, Qt::Horizontal, r), QLine(10, 45, 109, 45));
    QCOMPARE(GeometryTools::alignedLine(Qt::AlignRight, Qt::Vertical, r), QLine(110, 20, 110, 69));
    QCOMPARE(GeometryTools::alignedLine(Qt::AlignHCenter, Qt::Vertical, QRect(0, 0, 5, 5), AlignCenterHint::RoundUp),
             QLine(3, 0, 3, 4));
}

void tst_Geometry::alignedRect_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    const QSize s(20, 10);
    QTest::newRow("ltr left top") << int(Direction::LeftToRight) << int(Qt::AlignLeft | Qt::AlignTop) << s
                                  << QRect(0, 0, 20, 10);
    QTest::newRow("rtl left goes right") << int(Direction::RightToLeft) << int(Qt::AlignLeft | Qt::AlignTop) << s
                                         << QRect(80, 0, 20, 10);
    QTest::newRow("centre") << int(Direction::LeftToRight) << int(Qt::AlignCenter) << QSize(21, 11)
                            << QRect(39, 19, 21, 11);
    QTest::newRow("btt top goes bottom") << int(Direction::BottomToTop) << int(Qt::AlignTop) << s
                                         << QRect(0, 40, 20, 10);
    QTest::newRow("overhang right") << int(Direction::LeftToRight) << int(Qt::AlignRight) << QSize(120, 10)
                                    << QRect(-20, 0, 120, 10);
}

void tst_Geometry::alignedRect()
{
    QFETCH(int, direction);
    QFETCH(int, alignment);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    QCOMPARE(GeometryTools::alignedRect(Direction(direction), Qt::Alignment(alignment), size, QRect(0, 0, 100, 50)),
             expected);
}

void tst_Geometry::visualRectAndPosition()
{
    const QRect outer(10, 10, 100, 50);
    const QRect inner(15, 20, 30, 10);
    QCOMPARE(visualRect(Direction::RightToLeft, outer, inner), QRect(75, 20, 30, 10));
    QCOMPARE(visualRect(Direction::BottomToTop, outer, inner), QRect(15, 40, 30, 10));
    QCOMPARE(visualRect(Direction::LeftToRight, outer, inner), inner);
    // Mirroring twice gives the original back.
    QCOMPARE(visualRect(Direction::RightToLeft, outer, visualRect(Direction::RightToLeft, outer, inner)), inner);

    const QRect zero(0, 0, 100, 50);
    QCOMPARE(visualPosition(Direction::RightToLeft, zero, QPoint(0, 7)), QPoint(99, 7));
    QCOMPARE(visualPosition(Direction::BottomToTop, zero, QPoint(3, 0)), QPoint(3, 49));
    QCOMPARE(visualPosition(Direction::TopToBottom, zero, QPoint(3, 4)), QPoint(3, 4));
}

void tst_Geometry::edges()
{
    QCOMPARE(visualEdge(Qt::Horizontal, LogicalPosition::Start), Qt::LeftEdge);
    QCOMPARE(visualEdge(Qt::Vertical, LogicalPosition::Start), Qt::TopEdge);
    QCOMPARE(visualEdge(Qt::Horizontal, LogicalPosition::End), Qt::RightEdge);
    QCOMPARE(visualEdge(Qt::Vertical, LogicalPosition::End), Qt::BottomEdge);
    const QRect r(10, 20, 30, 40);
    QCOMPARE(visualPosition(r, Qt::TopEdge), 20);
    QCOMPARE(visualPosition(r, Qt::LeftEdge), 10);
    QCOMPARE(visualPosition(r, Qt::RightEdge), 40);
    QCOMPARE(visualPosition(r, Qt::BottomEdge), 60);
    QCOMPARE(visualPosition(r, Qt::Edge(0)), 0);
}

void tst_Geometry::translateRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 200, 100);
    QTest::newRow("inside stays") << QRect(10, 10, 50, 50) << screen << QRect(10, 10, 50, 50);
    QTest::newRow("past right") << QRect(180, 10, 50, 50) << screen << QRect(150, 10, 50, 50);
    QTest::newRow("past top-left") << QRect(-30, -5, 50, 50) << screen << QRect(0, 0, 50, 50);
    QTest::newRow("past bottom") << QRect(0, 90, 50, 50) << screen << QRect(0, 50, 50, 50);
    QTest::newRow("too wide is centred") << QRect(70, 0, 300, 10) << screen << QRect(-50, 0, 300, 10);
    QTest::newRow("odd overhang floors") << QRect(0, 0, 201, 10) << screen << QRect(-1, 0, 201, 10);
    QTest::newRow("bounds offset") << QRect(0, 0, 10, 10) << QRect(100, 200, 50, 50) << QRect(100, 200, 10, 10);
}

void tst_Geometry::translateRect()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, bounds);
    QFETCH(QRect, expected);
    QCOMPARE(translatedRect(rect, bounds), expected);
    GeometryTools::translateRect(rect, bounds);
    QCOMPARE(rect, expected);
}

void tst_Geometry::floatingPoint()
{
    QCOMPARE(GeometryFTools::alignedHOffset(Qt::AlignHCenter, 5.0), 2.5);
    QCOMPARE(GeometryFTools::alignedHOffset(Qt::AlignRight, 5.0), 5.0);
    QCOMPARE(GeometryFTools::alignedVOffset(Qt::AlignLeft, 5.0), 0.0);
    QCOMPARE(GeometryFTools::alignedVOffset(Qt::AlignBottom, 5.0), 5.0);
    const QRectF r(0, 0, 10, 4);
    QCOMPARE(GeometryFTools::alignedLine(Qt::AlignBottom, Qt::Horizontal, r), QLineF(0, 4, 10, 4));
    QCOMPARE(GeometryFTools::alignedLine(Qt::AlignHCenter, Qt::Vertical, r), QLineF(5, 0, 5, 4));
    QCOMPARE(GeometryFTools::alignedRect(Direction::RightToLeft, Qt::AlignLeft | Qt::AlignVCenter, QSizeF(3, 1), r),
             QRectF(7, 1.5, 3, 1));
    QCOMPARE(GeometryFTools::visualRect(Direction::RightToLeft, QRectF(0, 0, 10, 10), QRectF(1.25, 0, 2, 2)),
             QRectF(6.75, 0, 2, 2));
    QCOMPARE(GeometryFTools::visualRect(Direction::BottomToTop, QRectF(0, 0, 10, 10), QRectF(0, 0.5, 2, 2)),
             QRectF(0, 7.5, 2, 2));
}

void tst_Geometry::region()
{
    RegionF empty;
    QVERIFY(!empty.contains(0, 0));
    QVERIFY(!empty.contains(QPointF(1.5, 1.5)));
    RegionF region({QRectF(0, 0, 10, 10), QRectF(20, 0, 10, 10)});
    QVERIFY(region.contains(5, 5));
    QVERIFY(region.contains(QPointF(25.5, 9)));
    QVERIFY(!region.contains(15, 5));
    region.translate(100, 0);
    QVERIFY(!region.contains(5, 5));
    QVERIFY(region.contains(105, 5));
    region.translate(QPointF(0, 0.5));
    QCOMPARE(region.rects.first(), QRectF(100, 0.5, 10, 10));
}

void tst_Geometry::sizeScale_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<AspectRatioMode>("mode");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    const QSize wide(200, 100), square(100, 100);
    QTest::newRow("keep") << wide << square << AspectRatioMode::KeepAspectRatio << 0.5 << 0.5;
    QTest::newRow("ignore") << wide << square << AspectRatioMode::IgnoreAspectRatio << 0.5 << 1.0;
    QTest::newRow("expanding is the source") << wide << square << AspectRatioMode::KeepAspectRatioByExpanding << 1.0
                                             << 1.0;
    QTest::newRow("above 3 expands") << wide << QSize(400, 400) << AspectRatioMode(9) << 4.0 << 4.0;
    QTest::newRow("by width") << wide << QSize(100, 7) << AspectRatioMode::KeepAspectRatioByWidth << 0.5 << 0.5;
    QTest::newRow("by height") << wide << QSize(7, 50) << AspectRatioMode::KeepAspectRatioByHeight << 0.5 << 0.5;
    QTest::newRow("equal sizes") << wide << wide << AspectRatioMode::IgnoreAspectRatio << 1.0 << 1.0;
    QTest::newRow("zero dimension") << wide << QSize(0, 10) << AspectRatioMode::IgnoreAspectRatio << 1.0 << 1.0;
    QTest::newRow("negative dimension") << QSize(-1, 10) << wide << AspectRatioMode::IgnoreAspectRatio << 1.0 << 1.0;
    QTest::newRow("tiny result becomes 1") << QSize(1000, 10) << QSize(100, 100) << AspectRatioMode::KeepAspectRatio
                                           << 0.1 << 0.1;
    QTest::newRow("large, no overflow") << QSize(100000, 100000) << QSize(50000, 60000)
                                        << AspectRatioMode::KeepAspectRatio << 0.5 << 0.5;
}

void tst_Geometry::sizeScale()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(AspectRatioMode, mode);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    const SizeScale scale = SizeScale::fromSize(from, to, mode);
    QCOMPARE(scale.horizontal, horizontal);
    QCOMPARE(scale.vertical, vertical);
}

VESTO_TEST_GUILESS_MAIN(tst_Geometry)
#include "tst_geometry.moc"
