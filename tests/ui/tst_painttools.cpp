#include "support/testmain.h"

#include "ui/core/images/dynamicpixmap.h"
#include "ui/core/paint/border.h"
#include "ui/core/paint/painttools.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The points a path visits, in order, as (type, x, y).
QList<QPointF> points(const QPainterPath &path, QList<int> *types = nullptr)
{
    QList<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        result << QPointF(e.x, e.y);
        if (types)
            *types << e.type;
    }
    return result;
}

int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class TestPaintTools : public QObject
{
    Q_OBJECT

private slots:
    void outlines()
    {
        QPainterPath plain;
        BorderEngine().render(Border(), QRectF(0, 0, 10, 10), &plain);
        QPainterPath rect;
        rect.addRect(QRectF(0, 0, 10, 10));
        QCOMPARE(plain, rect);

        QPainterPath stroked;
        BorderEngine().render(Border(2, Qt::black), QRectF(0, 0, 10, 10), &stroked);
        QCOMPARE(stroked.boundingRect(), QRectF(1, 1, 8, 8));

        QPainterPath pill;
        BorderEngine().render(KeyboardFocusBorders::GrayRoundedBorder, QRectF(0, 0, 40, 20), &pill);
        QCOMPARE(pill.boundingRect(), QRectF(1, 1, 38, 18));
        // Radius 9 on the 38 x 18 centre line: the top edge starts at x = 10.
        QVERIFY(points(pill).contains(QPointF(10, 1)));
        QVERIFY(pill.contains(QPointF(20, 10)));
        QVERIFY(!pill.contains(QPointF(2, 2)));

        QPainterPath clamped;
        BorderEngine().render(Border(0, Qt::black, Rounding(3.0, true)), QRectF(0, 0, 20, 20), &clamped);
        QPainterPath one;
        BorderEngine().render(Border(0, Qt::black, Rounding(1.0, true)), QRectF(0, 0, 20, 20), &one);
        QCOMPARE(clamped, one);

        QPainterPath tab;
        BorderEngineV2(Corner::BottomLeft | Corner::BottomRight)
            .render(Border(0, Qt::black, Rounding(4)), QRectF(10, 0, 40, 20), &tab);
        QCOMPARE(tab.boundingRect().left(), 6.0); // out by the radius
        QCOMPARE(tab.boundingRect().right(), 54.0);
    }

    void dashes_data()
    {
        QTest::addColumn<double>("dash");
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<int>>("types");
        const int move = QPainterPath::MoveToElement;
        const int line = QPainterPath::LineToElement;
        QTest::newRow("dash 6: four steps") << 6.0 << QList<double>{0, 2.5, 7.5, 12.5, 17.5, 20}
                                            << QList<int>{move, line, move, line, move, line};
        QTest::newRow("dash 8: two steps") << 8.0 << QList<double>{0, 5, 15, 20} << QList<int>{move, line, move, line};
        QTest::newRow("solid") << 0.0 << QList<double>{0, 20} << QList<int>{move, line};
    }

    void dashes()
    {
        QFETCH(double, dash);
        QFETCH(QList<double>, xs);
        QFETCH(QList<int>, types);
        QPainterPath path;
        PaintTools::addDashedLine(&path, QLineF(0, 0, 20, 0), dash);
        QList<int> actualTypes;
        QList<double> actualXs;
        for (const QPointF &p : points(path, &actualTypes))
            actualXs << std::round(p.x() * 1000) / 1000;
        QCOMPARE(actualXs, xs);
        QCOMPARE(actualTypes, types);
    }

    void backgrounds()
    {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintTools::drawBorderedBackground(&painter, QRectF(0, 0, 20, 20), QBrush(Qt::NoBrush), Border());
        }
        QCOMPARE(countColour(image, qRgb(255, 255, 255)), 400);
        {
            QPainter painter(&image);
            PaintTools::drawBorderedBackground(&painter, QRectF(0, 0, 20, 20), QBrush(Qt::red), Border());
        }
        QCOMPARE(countColour(image, qRgb(255, 0, 0)), 400);
        QCOMPARE(PaintTools::borderPen(Border()).style(), Qt::NoPen);
        QCOMPARE(PaintTools::borderPen(Border(1, Qt::red, Rounding(2))).joinStyle(), Qt::RoundJoin);
    }

    void placementOnHighDensity()
    {
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::blue);
        pixmap.setDevicePixelRatio(2);
        QImage canvas(100, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            PaintTools::drawPixmap(&painter, QRect(10, 10, 32, 32), Direction::LeftToRight, Qt::AlignCenter, pixmap);
        }
        QCOMPARE(countColour(canvas, qRgb(0, 0, 255)), 32 * 32);
        QCOMPARE(canvas.pixel(10, 10), qRgb(0, 0, 255));
        QCOMPARE(canvas.pixel(42, 42), qRgb(255, 255, 255));

        QCOMPARE(PaintTools::getHighDPIOffset(2.0, QTransform(), QPointF(3.3, 1.1)), QPointF(0, 0));
        const QPointF shift = PaintTools::getHighDPIOffset(1.5, QTransform::fromScale(1.5, 1.5), QPointF(10.4 / 1.5, 0));
        QVERIFY(qAbs(shift.x() - (-0.4 / 1.5)) < 1e-9);
        QCOMPARE(PaintTools::textAlignmentOffset(Qt::AlignCenter, QSize(11, 10), 2.0), QPointF(0.25, 0));
        QCOMPARE(PaintTools::textAlignmentOffset(Qt::AlignLeft, 2.0), QPointF(0, 0));
    }

    void generatedPixmaps()
    {
        const QImage pill = PaintTools::makeRoundedImage(RenderSize(QSize(30, 10), 1), Qt::red);
        QCOMPARE(qAlpha(pill.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(pill.pixel(15, 5)), 255);
        QCOMPARE(qAlpha(pill.pixel(1, 5)), 255);

        const QPixmap badge = PaintTools::makeMissedBadgePixmap(RenderSize(QSize(20, 20), 1), QString());
        const QImage badgeImage = badge.toImage();
        QCOMPARE(badgeImage.pixelColor(10, 10), QColor("#e74c3c"));
        QCOMPARE(qAlpha(badgeImage.pixel(0, 0)), 0);

        QVERIFY(PaintTools::makeTextPixmap(RenderSize(QSize(20, 20), 1), QString(), Qt::red).isNull());
        QVERIFY(PaintTools::makePixmap(RenderSize(QSize(-1, 5), 1), Qt::red).isNull());
        QCOMPARE(PaintTools::nameInitials(QStringLiteral("  ada  king lovelace ")), QStringLiteral("AL"));

        const RenderSize avatar(QSize(32, 32), 1);
        const QPixmap initials = PaintTools::makeAvatarPlaceholderPixmap(avatar, QStringLiteral("Ada Lovelace"), Qt::blue);
        QCOMPARE(initials.toImage().pixelColor(1, 1), QColor(Qt::blue));
        const QPixmap placeholder = PaintTools::makeAvatarPlaceholderPixmap(avatar, QStringLiteral("+49 (30) 1234"), Qt::blue);
        QVERIFY(!placeholder.isNull());
        QCOMPARE(placeholder.size(), QSize(32, 32));
        QVERIFY(placeholder.toImage().pixelColor(1, 1) != QColor(Qt::blue));
    }

    void drawnWidgets()
    {
        QWidget widget;
        widget.resize(10, 10);
        widget.setAutoFillBackground(true);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::green);
        widget.setPalette(palette);
        QImage canvas(20, 20, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            painter.setOpacity(0);
            PaintTools::drawWidget(&painter, QRect(0, 0, 10, 10), &widget);
        }
        QCOMPARE(countColour(canvas, qRgb(255, 255, 255)), 400);
        {
            QPainter painter(&canvas);
            PaintTools::drawWidget(&painter, QRect(5, 5, 10, 10), &widget);
        }
        QCOMPARE(canvas.pixelColor(6, 6), QColor(Qt::green));
        QCOMPARE(canvas.pixelColor(4, 4), QColor(Qt::white));
    }

    void dynamicPixmaps()
    {
        DynamicPixmap empty;
        QVERIFY(!empty.isValid());
        QVERIFY(empty.pixmap(1).isNull());

        QPixmap source(40, 20);
        source.fill(Qt::red);
        DynamicPixmap picture(source, SizeScaling(QSize(20, 20), AspectRatioMode::KeepAspectRatio));
        QVERIFY(picture.isValid());
        const QPixmap one = picture.pixmap(1.0);
        QCOMPARE(one.size(), QSize(20, 10));
        const QPixmap two = picture.pixmap(2.0);
        QCOMPARE(two.size(), QSize(40, 20));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        QCOMPARE(picture.pixmap(2.0).cacheKey(), two.cacheKey());

        DynamicPixmap copy = picture;
        QVERIFY(copy == picture);
        copy.setFileName(QStringLiteral(":/View/avatar_placeholder.svg"));
        QVERIFY(copy.originalPixmap().isNull());
        QVERIFY(copy != picture);
        QVERIFY(!picture.originalPixmap().isNull());
        QCOMPARE(copy.pixmap(1.0).size(), QSize(20, 20));
        copy.setOriginalPixmap(source);
        QVERIFY(copy.fileName().isNull());

        DynamicPixmap noSize(QStringLiteral(":/View/avatar_placeholder.svg"), SizeScaling());
        QVERIFY(!noSize.isValid());
        QVERIFY(noSize.pixmap(1.0).isNull());
        QVERIFY(noSize.pixmap(2.0).isNull());
    }
};

VESTO_TEST_MAIN(TestPaintTools)
#include "tst_painttools.moc"
