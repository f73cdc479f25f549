#include "ui/widgets/trackwidget.h"

#include "core/fuzzycompare.h"
#include "core/geometrytools.h"
#include "ui/core/paint/painterconfiguration.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

using Fuzzy = fuzzy_compare<double>;

// ---------------------------------------------------------------------------

bool TrackRange::isEmpty(const RangeF &range)
{
    return range.length <= std::abs(range.length) * Fuzzy::_compare;
}

bool TrackRange::isFull(const RangeF &range)
{
    return std::abs(range.length - 1) <= std::max(std::abs(range.length), 1.0) * Fuzzy::_compare;
}

bool TrackRange::wraps(const RangeF &range)
{
    return Fuzzy::greater(range.end(), 1.0);
}

TrackRange &TrackRange::adjust()
{
    if (range.start > 1)
        range.start = std::fmod(range.start, 1.0);
    if (range.length > 1)
        range.length = 1;
    return *this;
}

namespace {

RangeF shiftedOverlap(double startA, double endA, double startB, double endB)
{
    double start = std::max(startA, startB);
    const double end = std::min(endA, endB);
    double length = std::min(1.0, end - start);
    // A start of exactly one turn is the track's start.
    if (start >= 1)
        start = std::fmod(start, 1.0);
    return RangeF{start, length};
}

} // namespace

RangeF TrackRange::intersect(const RangeF &other) const
{
    const RangeF &a = range;
    const RangeF &b = other;
    if (isEmpty(a) || isFull(b))
        return a;
    if (isEmpty(b) || isFull(a))
        return b;
    const bool aWraps = wraps(a);
    const bool bWraps = wraps(b);
    if (aWraps == bWraps) {
        const double start = std::max(a.start, b.start);
        return RangeF{start, std::min(a.end(), b.end()) - start};
    }
    // One range runs past 1: compare it with the other moved one turn on.
    RangeF result = aWraps ? shiftedOverlap(a.start, a.end(), b.start + 1, b.end() + 1)
                           : shiftedOverlap(a.start + 1, a.end() + 1, b.start, b.end());
    if (isEmpty(result)) {
        // The overlap lies before the turn (0.8..1.2 against 0.5..0.9): the
        // unmoved ranges meet there.
        result = shiftedOverlap(a.start, a.end(), b.start, b.end());
    }
    return result;
}

RangeF TrackRange::subtract(const RangeF &other) const
{
    if (isEmpty(range) || isEmpty(other))
        return range;
    if (isFull(other))
        return RangeF{0, 0};
    RangeF complement{other.end(), 1 - other.length};
    TrackRange(complement).adjust();
    return intersect(complement);
}

std::size_t TrackRange::tickIndex(double step) const
{
    const double x = range.start / step;
    const double index = std::ceil(x);
    if (isFull(range) && Fuzzy::equalOrNull(x, index))
        return std::size_t(index) + 1;
    return std::size_t(index);
}

// ---------------------------------------------------------------------------

TrackWidgetPrivate::TrackWidgetPrivate(TrackWidgetDrawing *drawing)
    : drawing(drawing)
{
}

TrackWidgetPrivate::~TrackWidgetPrivate()
{
    delete drawing;
}

void TrackWidgetPrivate::initialize()
{
    palette.setBrush(TrackPaletteRole::ActiveTrack, {}, QBrush(Qt::white));
}

TrackWidget *TrackWidgetPrivate::track() const
{
    return static_cast<TrackWidget *>(q);
}

QSize TrackWidgetPrivate::trackSize(const QSize &available) const
{
    const QSize hint = track()->trackSizeHint();
    if (available.width() < 0 || available.height() < 0)
        return hint;
    return hint.boundedTo(available);
}

QRect TrackWidgetPrivate::trackRect() const
{
    const QRect contents = q->contentsRect();
    if (contents.isEmpty())
        return contents;
    const Direction direction =
        q->layoutDirection() == Qt::RightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
    return GeometryTools::alignedRect(direction, Qt::AlignCenter, trackSize(contents.size()), contents,
                                      GeometryTools::AlignCenterHint::RoundUp)
        .intersected(contents);
}

// ---------------------------------------------------------------------------

TrackWidget::TrackWidget(TrackWidgetPrivate *dd, QWidget *parent)
    : ControlWidget(dd, parent)
{
    // The tickCount property is declared with the name std::size_t.
    static const int sizeType = qRegisterMetaType<std::size_t>("std::size_t");
    Q_UNUSED(sizeType)
    dd->initialize();
}

TrackWidgetPrivate *TrackWidget::trackPrivate() const
{
    return static_cast<TrackWidgetPrivate *>(d.get());
}

bool TrackWidget::isRounded() const
{
    return trackPrivate()->rounded;
}

void TrackWidget::setRounded(bool rounded)
{
    if (trackPrivate()->rounded == rounded)
        return;
    trackPrivate()->rounded = rounded;
    update();
}

bool TrackWidget::isInvertedAppearance() const
{
    return trackPrivate()->invertedAppearance;
}

void TrackWidget::setInvertedAppearance(bool inverted)
{
    if (trackPrivate()->invertedAppearance == inverted)
        return;
    trackPrivate()->invertedAppearance = inverted;
    update();
}

int TrackWidget::trackWidth() const
{
    return trackPrivate()->trackWidth;
}

void TrackWidget::setTrackWidth(int width)
{
    width = std::max(width, 1);
    if (trackPrivate()->trackWidth == width)
        return;
    trackPrivate()->trackWidth = width;
    updateGeometry();
    update();
}

double TrackWidget::trackStart() const
{
    return trackPrivate()->trackStart;
}

void TrackWidget::setTrackStart(double start)
{
    start = std::clamp(start, 0.0, 1.0);
    if (Fuzzy::equal(start, trackPrivate()->trackStart))
        return;
    trackPrivate()->trackStart = start;
    update();
}

double TrackWidget::trackValue() const
{
    return trackPrivate()->trackValue;
}

void TrackWidget::setTrackValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (Fuzzy::equal(value, trackPrivate()->trackValue))
        return;
    trackPrivate()->trackValue = value;
    update();
}

bool TrackWidget::isTickVisible() const
{
    return trackPrivate()->tickVisible;
}

void TrackWidget::setTickVisible(bool visible)
{
    if (trackPrivate()->tickVisible == visible)
        return;
    trackPrivate()->tickVisible = visible;
    update();
}

std::size_t TrackWidget::tickCount() const
{
    return trackPrivate()->tickCount;
}

void TrackWidget::setTickCount(std::size_t count)
{
    if (trackPrivate()->tickCount == count)
        return;
    trackPrivate()->tickCount = count;
    update();
}

QBrush TrackWidget::roleBrush(int role, ControlState states) const
{
    return d->palette.brush(role, states);
}

void TrackWidget::setRoleBrush(int role, ControlState states, const QBrush &brush)
{
    if (d->palette.setBrush(role, states, brush))
        d->paletteChanged();
}

QBrush TrackWidget::activeTrackBrush(ControlState states) const
{
    return roleBrush(TrackPaletteRole::ActiveTrack, states);
}

void TrackWidget::setActiveTrackBrush(const QBrush &brush, ControlState states)
{
    setRoleBrush(TrackPaletteRole::ActiveTrack, states, brush);
}

QBrush TrackWidget::inactiveTrackBrush(ControlState states) const
{
    return roleBrush(TrackPaletteRole::InactiveTrack, states);
}

void TrackWidget::setInactiveTrackBrush(const QBrush &brush, ControlState states)
{
    setRoleBrush(TrackPaletteRole::InactiveTrack, states, brush);
}

QBrush TrackWidget::activeTickBrush(ControlState states) const
{
    return roleBrush(TrackPaletteRole::ActiveTick, states);
}

void TrackWidget::setActiveTickBrush(const QBrush &brush, ControlState states)
{
    setRoleBrush(TrackPaletteRole::ActiveTick, states, brush);
}

QBrush TrackWidget::inactiveTickBrush(ControlState states) const
{
    return roleBrush(TrackPaletteRole::InactiveTick, states);
}

void TrackWidget::setInactiveTickBrush(const QBrush &brush, ControlState states)
{
    setRoleBrush(TrackPaletteRole::InactiveTick, states, brush);
}

TrackPaletteCoreGroup TrackWidget::paletteGroup(ControlState states) const
{
    return TrackPaletteCoreGroup(states, &d->palette);
}

QSize TrackWidget::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return trackSizeHint() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TrackWidget::minimumSizeHint() const
{
    return sizeHint();
}

void TrackWidget::paintEvent(QPaintEvent *)
{
    const QRect r = trackPrivate()->trackRect();
    if (r.isEmpty())
        return;
    const double hx = std::min(trackWidth(), r.width()) / 2.0;
    const double hy = std::min(trackWidth(), r.height()) / 2.0;
    const QRectF rect = QRectF(r).adjusted(hx, hy, -hx, -hy);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (trackPrivate()->drawing)
        trackPrivate()->drawing->draw(&painter, rect, RangeF{0, 1}, this);
}

// ---------------------------------------------------------------------------

void TrackWidgetBasicDrawing::draw(QPainter *painter, const QRectF &rect, const RangeF &range,
                                   const TrackWidget *widget) const
{
    if (TrackRange::isEmpty(range))
        return;
    PainterConfiguration configuration(painter);
    const int modifier = paletteRoleModifier(section);
    const TrackPaletteCoreGroup palette = widget->paletteGroup();
    const QBrush trackBrush = palette.brush(modifier + TrackPaletteRole::Track);
    if (trackBrush != QBrush()) {
        configuration.setPen(trackPen(trackBrush, widget));
        drawTrack(painter, rect, range, widget);
    }
    if (widget->isTickVisible() && widget->tickCount() != 0) {
        const QBrush tickBrush = palette.brush(modifier + TrackPaletteRole::Tick);
        if (tickBrush != QBrush() && tickBrush != trackBrush) {
            configuration.setPen(tickPen(tickBrush, widget));
            drawTick(painter, rect, range, widget);
        }
    }
}

int TrackWidgetBasicDrawing::paletteRoleModifier(TrackSection section) const
{
    switch (section) {
    case TrackSection::Active:
        return TrackPaletteRole::ActiveModifier;
    case TrackSection::Inactive:
        return TrackPaletteRole::InactiveModifier;
    }
    return 0;
}

QPen TrackWidgetBasicDrawing::trackPen(const QBrush &brush, const TrackWidget *widget) const
{
    return QPen(brush, widget->trackWidth(), Qt::SolidLine, widget->isRounded() ? Qt::RoundCap : Qt::SquareCap,
                Qt::RoundJoin);
}

QPen TrackWidgetBasicDrawing::tickPen(const QBrush &brush, const TrackWidget *widget) const
{
    return QPen(brush, widget->trackWidth() / 2, Qt::SolidLine, widget->isRounded() ? Qt::RoundCap : Qt::SquareCap,
                Qt::RoundJoin);
}

// ---------------------------------------------------------------------------

TrackWidgetProxyDrawing::~TrackWidgetProxyDrawing()
{
    delete source;
}

void TrackWidgetProxyDrawing::draw(QPainter *painter, const QRectF &rect, const RangeF &range,
                                   const TrackWidget *widget) const
{
    if (source)
        source->draw(painter, rect, range, widget);
}

TrackWidgetCompoundDrawing::TrackWidgetCompoundDrawing(TrackWidgetDrawing *overlay, TrackWidgetDrawing *base)
    : TrackWidgetProxyDrawing(base)
    , overlay(overlay)
{
}

TrackWidgetCompoundDrawing::~TrackWidgetCompoundDrawing()
{
    delete overlay;
}

void TrackWidgetCompoundDrawing::draw(QPainter *painter, const QRectF &rect, const RangeF &range,
                                      const TrackWidget *widget) const
{
    if (TrackRange::isEmpty(range))
        return;
    if (!overlay) {
        TrackWidgetProxyDrawing::draw(painter, rect, range, widget);
        return;
    }
    RangeF r = range;
    TrackRange(r).adjust();
    RangeF drawn = drawingRange(widget);
    TrackRange(drawn).adjust();
    const RangeF inside = TrackRange(r).intersect(drawn);
    if (TrackRange::isEmpty(inside)) {
        TrackWidgetProxyDrawing::draw(painter, rect, r, widget);
        return;
    }
    TrackWidgetProxyDrawing::draw(painter, rect, TrackRange(r).subtract(inside), widget);
    overlay->draw(painter, rect, inside, widget);
}

RangeF TrackWidgetActiveCompoundDrawing::drawingRange(const TrackWidget *widget) const
{
    return RangeF{widget->trackStart(), widget->trackValue()};
}

// ---------------------------------------------------------------------------

TrackWidgetCompoundDrawingFactory::~TrackWidgetCompoundDrawingFactory()
{
    delete inner;
}

TrackWidgetDrawing *TrackWidgetCompoundDrawingFactory::createDrawing(TrackSection section, TrackWidgetDrawing *overlay,
                                                                     TrackWidgetDrawing *base) const
{
    if (section == TrackSection::Active)
        return new TrackWidgetActiveCompoundDrawing(overlay, base);
    return nullptr;
}

TrackWidgetDrawing *TrackWidgetCompoundDrawingFactory::createDrawing(TrackSection section,
                                                                     TrackWidgetDrawing *base) const
{
    TrackWidgetDrawing *drawing = inner ? inner->createDrawing(section) : nullptr;
    if (!base)
        return drawing;
    if (!drawing)
        return base;
    if (TrackWidgetDrawing *compound = createDrawing(section, drawing, base))
        return compound;
    delete drawing;
    return base;
}

TrackWidgetDrawing *TrackWidgetCompoundDrawingFactory::createDrawing(TrackSection overlaySection,
                                                                     TrackSection baseSection) const
{
    TrackWidgetDrawing *base = inner ? inner->createDrawing(baseSection) : nullptr;
    return createDrawing(overlaySection, base);
}

TrackWidgetDrawing *TrackWidgetCompoundDrawingFactory::createDrawing(std::initializer_list<TrackSection> sections) const
{
    TrackWidgetDrawing *built = nullptr;
    for (auto it = std::rbegin(sections); it != std::rend(sections); ++it)
        built = createDrawing(*it, built);
    return built;
}
