#include "support/testmain.h"

#include "ui/widgets/lineartrackwidget.h"

#include <QImage>

Q_DECLARE_METATYPE(Qt::Orientation)

namespace {

const QColor Active(Qt::red);
const QColor Inactive(Qt::blue);

QImage paint(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour on the centre line at the fraction t of a track drawn without
// margins: the line runs from half a width in from one end to the other.
QColor colourAt(const QImage &image, const LinearTrackWidget &track, double t)
{
    const double half = track.trackWidth() / 2.0;
    if (track.orientation() == Qt::Horizontal) {
        const double x = half + t * (image.width() - 2 * half);
        return image.pixelColor(int(x), image.height() / 2);
    }
    const double y = half + t * (image.height() - 2 * half);
    return image.pixelColor(image.width() / 2, int(y));
}

QString name(const QColor &c)
{
    if (c == Active)
        return QStringLiteral("active");
    if (c == Inactive)
        return QStringLiteral("inactive");
    if (c.alpha() == 0)
        return QStringLiteral("none");
    return c.name(QColor::HexArgb);
}

// Counts the layout requests a widget receives.
struct LayoutRequestCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

class tst_TrackWidget : public QObject
{
    Q_OBJECT

private slots:
    void sizeHint_data();
    void sizeHint();
    void horizontalTrackStretchesAndKeepsThickness();
    void setOrientationSameValueKeepsGeometry();
    void settersClampAndIgnoreEqualValues();
    void rangeArithmetic_data();
    void rangeArithmetic();
    void tickIndex_data();
    void tickIndex();
    void paintsActiveAndInactiveParts_data();
    void paintsActiveAndInactiveParts();
    void newTrackPaintsOnlyItsActivePartWhite();
    void ticksArePaintedAtTheirPositions();
    void disabledTrackUsesDisabledBrush();
};

void tst_TrackWidget::sizeHint_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("horizontal default") << Qt::Horizontal << 6 << 0 << QSize(60, 6);
    QTest::newRow("horizontal width 4") << Qt::Horizontal << 4 << 0 << QSize(40, 4);
    QTest::newRow("vertical default") << Qt::Vertical << 6 << 0 << QSize(6, 60);
    QTest::newRow("margins added") << Qt::Horizontal << 6 << 2 << QSize(64, 10);
    QTest::newRow("width 0 is 1") << Qt::Horizontal << 0 << 0 << QSize(10, 1);
}

void tst_TrackWidget::sizeHint()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, width);
    QFETCH(int, margin);
    QFETCH(QSize, expected);
    LinearTrackWidget track(orientation);
    track.setTrackWidth(width);
    track.setContentsMargins(margin, margin, margin, margin);
    QCOMPARE(track.sizeHint(), expected);
    QCOMPARE(track.minimumSizeHint(), expected);
}

void tst_TrackWidget::horizontalTrackStretchesAndKeepsThickness()
{
    LinearTrackWidget track;
    track.setActiveTrackBrush(Active);
    track.setRounded(false);
    track.setTrackValue(1);
    track.resize(200, 30);
    const QImage image = paint(&track);
    // The line spans the full width at the vertical centre, 6 pixels thick.
    QCOMPARE(name(image.pixelColor(1, 15)), QStringLiteral("active"));
    QCOMPARE(name(image.pixelColor(198, 15)), QStringLiteral("active"));
    QCOMPARE(name(image.pixelColor(100, 13)), QStringLiteral("active"));
    QCOMPARE(name(image.pixelColor(100, 10)), QStringLiteral("none"));
    QCOMPARE(name(image.pixelColor(100, 19)), QStringLiteral("none"));
}

void tst_TrackWidget::setOrientationSameValueKeepsGeometry()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *track = new LinearTrackWidget;
    layout->addWidget(track);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LayoutRequestCounter counter;
    window.installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.count = 0;
    track->setOrientation(Qt::Horizontal);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 0);
    track->setOrientation(Qt::Vertical);
    QCoreApplication::processEvents();
    QVERIFY(counter.count > 0);
    QCOMPARE(track->sizeHint(), QSize(6, 60));
}

void tst_TrackWidget::settersClampAndIgnoreEqualValues()
{
    LinearTrackWidget track;
    track.setTrackValue(1.5);
    QCOMPARE(track.trackValue(), 1.0);
    track.setTrackValue(-0.2);
    QCOMPARE(track.trackValue(), 0.0);
    track.setTrackStart(2);
    QCOMPARE(track.trackStart(), 1.0);
    track.setTrackWidth(1);
    QCOMPARE(track.trackWidth(), 1);
    track.setTrackWidth(-3);
    QCOMPARE(track.trackWidth(), 1);
    track.setTrackValue(0.5);
    track.setTrackValue(0.5 + 1e-17);
    QCOMPARE(track.trackValue(), 0.5);
    QCOMPARE(track.property("tickCount").value<std::size_t>(), std::size_t(0));
    QVERIFY(track.setProperty("tickCount", QVariant::fromValue<std::size_t>(4)));
    QCOMPARE(track.tickCount(), std::size_t(4));
}

void tst_TrackWidget::rangeArithmetic_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("aStart");
    QTest::addColumn<double>("aLength");
    QTest::addColumn<double>("bStart");
    QTest::addColumn<double>("bLength");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("length");
    QTest::newRow("adjust") << "adjust" << 1.25 << 2.0 << 0.0 << 0.0 << 0.25 << 1.0;
    QTest::newRow("intersect plain") << "intersect" << 0.1 << 0.5 << 0.3 << 0.5 << 0.3 << 0.3;
    QTest::newRow("intersect full gives other") << "intersect" << 0.0 << 1.0 << 0.8 << 0.4 << 0.8 << 0.4;
    QTest::newRow("intersect wrapped after turn") << "intersect" << 0.8 << 0.4 << 0.0 << 0.5 << 0.0 << 0.2;
    QTest::newRow("intersect wrapped before turn") << "intersect" << 0.8 << 0.4 << 0.5 << 0.4 << 0.8 << 0.1;
    QTest::newRow("intersect other wraps") << "intersect" << 0.0 << 0.5 << 0.8 << 0.4 << 0.0 << 0.2;
    QTest::newRow("subtract full") << "subtract" << 0.2 << 0.5 << 0.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("subtract empty") << "subtract" << 0.2 << 0.5 << 0.3 << 0.0 << 0.2 << 0.5;
    QTest::newRow("subtract wrapped active") << "subtract" << 0.0 << 1.0 << 0.8 << 0.4 << 0.2 << 0.6;
    QTest::newRow("subtract middle") << "subtract" << 0.0 << 1.0 << 0.25 << 0.5 << 0.75 << 0.5;
}

void tst_TrackWidget::rangeArithmetic()
{
    QFETCH(QString, operation);
    QFETCH(double, aStart);
    QFETCH(double, aLength);
    QFETCH(double, bStart);
    QFETCH(double, bLength);
    QFETCH(double, start);
    QFETCH(double, length);
    RangeF a{aStart, aLength};
    const RangeF b{bStart, bLength};
    RangeF result;
    if (operation == QLatin1String("adjust")) {
        TrackRange(a).adjust();
        result = a;
    } else if (operation == QLatin1String("intersect")) {
        result = TrackRange(a).intersect(b);
    } else {
        result = TrackRange(a).subtract(b);
    }
    QVERIFY2(qAbs(result.start - start) < 1e-9, qPrintable(QString::number(result.start)));
    QVERIFY2(qAbs(result.length - length) < 1e-9, qPrintable(QString::number(result.length)));
}

void tst_TrackWidget::tickIndex_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("index");
    QTest::newRow("full from 0 skips the start tick") << 0.0 << 1.0 << 1;
    QTest::newRow("part from 0") << 0.0 << 0.5 << 0;
    QTest::newRow("between ticks") << 0.3 << 0.5 << 2;
}

void tst_TrackWidget::tickIndex()
{
    QFETCH(double, start);
    QFETCH(double, length);
    QFETCH(int, index);
    RangeF range{start, length};
    QCOMPARE(int(TrackRange(range).tickIndex(0.25)), index);
}

void tst_TrackWidget::paintsActiveAndInactiveParts_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QStringList>("expected"); // at 0.1, 0.5, 0.9
    const QString a = QStringLiteral("active");
    const QString i = QStringLiteral("inactive");
    QTest::newRow("middle") << Qt::Horizontal << 0.25 << 0.5 << false << QStringList{i, a, i};
    QTest::newRow("wrapped") << Qt::Horizontal << 0.8 << 0.4 << false << QStringList{a, i, a};
    QTest::newRow("empty") << Qt::Horizontal << 0.0 << 0.0 << false << QStringList{i, i, i};
    QTest::newRow("full") << Qt::Horizontal << 0.0 << 1.0 << false << QStringList{a, a, a};
    QTest::newRow("grows from left") << Qt::Horizontal << 0.0 << 0.3 << false << QStringList{a, i, i};
    QTest::newRow("inverted grows from right") << Qt::Horizontal << 0.0 << 0.3 << true << QStringList{i, i, a};
    QTest::newRow("vertical grows from top") << Qt::Vertical << 0.0 << 0.3 << false << QStringList{a, i, i};
    QTest::newRow("vertical inverted from bottom") << Qt::Vertical << 0.0 << 0.3 << true << QStringList{i, i, a};
}

void tst_TrackWidget::paintsActiveAndInactiveParts()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(double, start);
    QFETCH(double, value);
    QFETCH(bool, inverted);
    QFETCH(QStringList, expected);
    LinearTrackWidget track(orientation);
    track.setRounded(false);
    track.setActiveTrackBrush(Active);
    track.setInactiveTrackBrush(Inactive);
    track.setTrackStart(start);
    track.setTrackValue(value);
    track.setInvertedAppearance(inverted);
    track.resize(orientation == Qt::Horizontal ? QSize(200, 6) : QSize(6, 200));
    const QImage image = paint(&track);
    QStringList actual;
    for (double t : {0.1, 0.5, 0.9})
        actual << name(colourAt(image, track, t));
    QCOMPARE(actual, expected);
}

void tst_TrackWidget::newTrackPaintsOnlyItsActivePartWhite()
{
    LinearTrackWidget track;
    track.setRounded(false);
    track.setTrackValue(0.5);
    track.resize(200, 6);
    const QImage image = paint(&track);
    QCOMPARE(colourAt(image, track, 0.2), QColor(Qt::white));
    QCOMPARE(colourAt(image, track, 0.8).alpha(), 0);
}

void tst_TrackWidget::ticksArePaintedAtTheirPositions()
{
    LinearTrackWidget track;
    track.setTrackWidth(8);
    track.setInactiveTickBrush(Active);
    track.resize(208, 8);
    // No track brushes: only the ticks of the inactive (whole) track show.
    track.setActiveTrackBrush(QBrush());
    QCOMPARE(colourAt(paint(&track), track, 0.25).alpha(), 0);
    track.setTickCount(4);
    const QImage image = paint(&track);
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
        QVERIFY2(name(colourAt(image, track, t)) == QLatin1String("active"), qPrintable(QString::number(t)));
    for (double t : {0.125, 0.375, 0.625, 0.875})
        QVERIFY2(colourAt(image, track, t).alpha() == 0, qPrintable(QString::number(t)));
    // Ticks in the track's own brush are not drawn over it; hidden ticks
    // are not drawn at all.
    track.setTickVisible(false);
    QCOMPARE(colourAt(paint(&track), track, 0.25).alpha(), 0);
}

void tst_TrackWidget::disabledTrackUsesDisabledBrush()
{
    LinearTrackWidget track;
    track.setRounded(false);
    track.setActiveTrackBrush(Active);
    track.setDisabledActiveTrackBrush(QColor(Qt::green));
    QCOMPARE(track.disabledActiveTrackBrush().color(), QColor(Qt::green));
    track.setTrackValue(1);
    track.resize(100, 6);
    track.setEnabled(false);
    QCOMPARE(colourAt(paint(&track), track, 0.5), QColor(Qt::green));
    track.setEnabled(true);
    QCOMPARE(colourAt(paint(&track), track, 0.5), Active);
    // The palette group of a state reads and writes the same roles.
    QCOMPARE(track.paletteGroup(ControlStateFlag::Disabled).brush(TrackPaletteRole::ActiveTrack).color(),
             QColor(Qt::green));
    TrackPaletteCoreGroup group = track.paletteGroup(ControlStateFlag::Hover);
    QVERIFY(group.setBrush(TrackPaletteRole::InactiveTick, QColor(Qt::yellow)));
    QCOMPARE(track.inactiveTickBrush(ControlStateFlag::Hover).color(), QColor(Qt::yellow));
}

VESTO_TEST_MAIN(tst_TrackWidget)
#include "tst_trackwidget.moc"
