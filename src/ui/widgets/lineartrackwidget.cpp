#include "ui/widgets/lineartrackwidget.h"

#include "core/fuzzycompare.h"
#include "core/geometryftools.h"

#include <QPainter>
#include <QVector>

#include <algorithm>

using Fuzzy = fuzzy_compare<double>;

namespace {

TrackWidgetDrawing *createLinearDrawing()
{
    return LinearTrackWidgetCompoundDrawingFactory().createDrawing(TrackSection::Active, TrackSection::Inactive);
}

QPointF pointAt(const QLineF &line, double t)
{
    return line.p1() + t * (line.p2() - line.p1());
}

} // namespace

LinearTrackWidgetPrivate::LinearTrackWidgetPrivate(Qt::Orientation orientation, TrackWidgetDrawing *drawing)
    : TrackWidgetPrivate(drawing)
    , orientation(orientation)
{
}

QSize LinearTrackWidgetPrivate::trackSize(const QSize &available) const
{
    const QSize hint = TrackWidgetPrivate::trackSize(QSize(-1, -1));
    if (available.width() < 0 || available.height() < 0)
        return hint;
    if (orientation == Qt::Horizontal)
        return QSize(available.width(), hint.height());
    return QSize(hint.width(), available.height());
}

// ---------------------------------------------------------------------------

LinearTrackWidget::LinearTrackWidget(QWidget *parent)
    : LinearTrackWidget(Qt::Horizontal, parent)
{
}

LinearTrackWidget::LinearTrackWidget(Qt::Orientation orientation, QWidget *parent)
    : LinearTrackWidget(new LinearTrackWidgetPrivate(orientation, createLinearDrawing()), parent)
{
}

LinearTrackWidget::LinearTrackWidget(LinearTrackWidgetPrivate *d, QWidget *parent)
    : TrackWidget(d, parent)
{
}

LinearTrackWidgetPrivate *LinearTrackWidget::linearPrivate() const
{
    return static_cast<LinearTrackWidgetPrivate *>(trackPrivate());
}

Qt::Orientation LinearTrackWidget::orientation() const
{
    return linearPrivate()->orientation;
}

void LinearTrackWidget::setOrientation(Qt::Orientation orientation)
{
    if (linearPrivate()->orientation == orientation)
        return;
    linearPrivate()->orientation = orientation;
    updateGeometry();
    update();
}

QSize LinearTrackWidget::trackSizeHint() const
{
    const int width = trackWidth();
    return orientation() == Qt::Horizontal ? QSize(10 * width, width) : QSize(width, 10 * width);
}

// ---------------------------------------------------------------------------

QLineF LinearTrackWidgetDrawing::getLine(const QRectF &rect, const TrackWidget *widget) const
{
    const auto *linear = qobject_cast<const LinearTrackWidget *>(widget);
    const Qt::Orientation orientation = linear ? linear->orientation() : Qt::Horizontal;
    QLineF line = GeometryFTools::alignedLine(Qt::AlignCenter, orientation, rect);
    if (widget->isInvertedAppearance())
        line = QLineF(line.p2(), line.p1());
    return line;
}

void LinearTrackWidgetDrawing::drawTrack(QPainter *painter, const QRectF &rect, const RangeF &range,
                                         const TrackWidget *widget) const
{
    const QLineF line = getLine(rect, widget);
    if (Fuzzy::equal(range.length, 1.0)) {
        painter->drawLine(line);
        return;
    }
    const double start = range.start;
    const double end = range.end();
    if (Fuzzy::greater(end, 1.0)) {
        painter->drawLine(QLineF(pointAt(line, start), line.p2()));
        painter->drawLine(QLineF(line.p1(), pointAt(line, end - 1)));
        return;
    }
    painter->drawLine(QLineF(pointAt(line, start), pointAt(line, std::min(end, 1.0))));
}

void LinearTrackWidgetDrawing::drawTick(QPainter *painter, const QRectF &rect, const RangeF &range,
                                        const TrackWidget *widget) const
{
    const QLineF line = getLine(rect, widget);
    const double step = 1.0 / double(widget->tickCount());
    RangeF r = range;
    const double end = range.end();
    QVector<QPointF> points;
    for (std::size_t i = TrackRange(r).tickIndex(step);; ++i) {
        const double t = double(i) * step;
        if (Fuzzy::greater(t, end))
            break;
        if (Fuzzy::equal(t, 1.0)) {
            points << line.p2() << line.p1();
        } else {
            points << pointAt(line, t > 1 ? t - 1 : t);
        }
    }
    if (!points.isEmpty())
        painter->drawPoints(points.constData(), points.size());
}

// ---------------------------------------------------------------------------

LinearTrackWidgetCompoundDrawingFactory::LinearTrackWidgetCompoundDrawingFactory()
    : TrackWidgetCompoundDrawingFactory(new TrackWidgetDrawingFactoryV2<LinearTrackWidgetDrawing>)
{
}
