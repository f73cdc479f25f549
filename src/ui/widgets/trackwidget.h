#pragma once

#include "ui/widgets/controlwidget.h"
#include "ui/widgets/standardbutton.h"

#include <QBrush>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstddef>
#include <initializer_list>

class QPainter;
class QPen;
class TrackWidget;
class TrackWidgetDrawing;

// A part of a track as fractions of the whole track (0 to 1); a range that
// runs past 1 continues at 0.
struct RangeF
{
    double start = 0;
    double length = 0;

    double end() const { return start + length; }
    friend bool operator==(const RangeF &a, const RangeF &b) { return a.start == b.start && a.length == b.length; }
};

// The range arithmetic of a track, on a range it refers to (not owned).
class TrackRange
{
public:
    explicit TrackRange(RangeF &range) : range(range) {}

    static bool isEmpty(const RangeF &range);
    static bool isFull(const RangeF &range);
    // The end runs past 1 beyond the fuzzy tolerance.
    static bool wraps(const RangeF &range);

    // A start above 1 taken modulo 1, a length above 1 made 1.
    TrackRange &adjust();
    RangeF intersect(const RangeF &other) const;
    RangeF subtract(const RangeF &other) const;
    // The index of the first tick inside the range for ticks step apart.
    std::size_t tickIndex(double step) const;

    RangeF &range;
};

enum class TrackSection {
    Active = 0,
    Inactive = 1,
};

// The palette roles of a track: the section modifier plus the element.
namespace TrackPaletteRole {
enum : int {
    Track = 1,
    Tick = 2,
    ActiveModifier = 16,
    InactiveModifier = 32,
    ActiveTrack = ActiveModifier + Track,
    InactiveTrack = InactiveModifier + Track,
    ActiveTick = ActiveModifier + Tick,
    InactiveTick = InactiveModifier + Tick,
};
}

// A track's control palette seen at one set of state flags.
class TrackPaletteCoreGroup : public ControlPaletteCoreGroup
{
public:
    using ControlPaletteCoreGroup::ControlPaletteCoreGroup;
};

class TrackWidgetPrivate : public ControlWidgetPrivate
{
public:
    explicit TrackWidgetPrivate(TrackWidgetDrawing *drawing);
    ~TrackWidgetPrivate() override;

    void initialize();
    // The track's size inside the available size: the hint limited to it; a
    // negative available side leaves the hint unchanged.
    virtual QSize trackSize(const QSize &available) const;
    // The rectangle the track is drawn in: centred in the contents rectangle.
    QRect trackRect() const;
    TrackWidget *track() const;

    bool rounded = true;
    bool invertedAppearance = false;
    int trackWidth = 6;
    double trackStart = 0;
    double trackValue = 0;
    bool tickVisible = true;
    std::size_t tickCount = 0;
    TrackWidgetDrawing *drawing = nullptr; // Owned.
};

// The base of the toolkit's track controls: a straight or circular line of
// a given width whose active part, from trackStart over trackValue, is
// painted with one brush and the rest with another, optionally with ticks.
// Concrete tracks supply the geometry through their private part's drawing.
// GUI thread.
class TrackWidget : public ControlWidget
{
    Q_OBJECT
    Q_PROPERTY(bool rounded READ isRounded WRITE setRounded)
    Q_PROPERTY(bool invertedAppearance READ isInvertedAppearance WRITE setInvertedAppearance)
    Q_PROPERTY(int trackWidth READ trackWidth WRITE setTrackWidth)
    Q_PROPERTY(double trackStart READ trackStart WRITE setTrackStart)
    Q_PROPERTY(double trackValue READ trackValue WRITE setTrackValue)
    Q_PROPERTY(QBrush activeTrackBrush READ activeTrackBrush WRITE setActiveTrackBrush)
    Q_PROPERTY(QBrush inactiveTrackBrush READ inactiveTrackBrush WRITE setInactiveTrackBrush)
    Q_PROPERTY(QBrush disabledActiveTrackBrush READ disabledActiveTrackBrush WRITE setDisabledActiveTrackBrush)
    Q_PROPERTY(QBrush disabledInactiveTrackBrush READ disabledInactiveTrackBrush WRITE setDisabledInactiveTrackBrush)
    Q_PROPERTY(bool tickVisible READ isTickVisible WRITE setTickVisible)
    Q_PROPERTY(std::size_t tickCount READ tickCount WRITE setTickCount)
    Q_PROPERTY(QBrush activeTickBrush READ activeTickBrush WRITE setActiveTickBrush)
    Q_PROPERTY(QBrush inactiveTickBrush READ inactiveTickBrush WRITE setInactiveTickBrush)
    Q_PROPERTY(QBrush disabledActiveTickBrush READ disabledActiveTickBrush WRITE setDisabledActiveTickBrush)
    Q_PROPERTY(QBrush disabledInactiveTickBrush READ disabledInactiveTickBrush WRITE setDisabledInactiveTickBrush)
public:
    bool isRounded() const;
    void setRounded(bool rounded);
    bool isInvertedAppearance() const;
    void setInvertedAppearance(bool inverted);
    int trackWidth() const;
    // Values below 2 become 1.
    void setTrackWidth(int width);
    double trackStart() const;
    // Clamped to [0, 1]; a (fuzzily) equal value is ignored.
    void setTrackStart(double start);
    double trackValue() const;
    void setTrackValue(double value);
    bool isTickVisible() const;
    void setTickVisible(bool visible);
    std::size_t tickCount() const;
    void setTickCount(std::size_t count);

    QBrush activeTrackBrush(ControlState states = {}) const;
    void setActiveTrackBrush(const QBrush &brush, ControlState states = {});
    QBrush inactiveTrackBrush(ControlState states = {}) const;
    void setInactiveTrackBrush(const QBrush &brush, ControlState states = {});
    QBrush activeTickBrush(ControlState states = {}) const;
    void setActiveTickBrush(const QBrush &brush, ControlState states = {});
    QBrush inactiveTickBrush(ControlState states = {}) const;
    void setInactiveTickBrush(const QBrush &brush, ControlState states = {});
    QBrush disabledActiveTrackBrush() const { return activeTrackBrush(ControlStateFlag::Disabled); }
    void setDisabledActiveTrackBrush(const QBrush &b) { setActiveTrackBrush(b, ControlStateFlag::Disabled); }
    QBrush disabledInactiveTrackBrush() const { return inactiveTrackBrush(ControlStateFlag::Disabled); }
    void setDisabledInactiveTrackBrush(const QBrush &b) { setInactiveTrackBrush(b, ControlStateFlag::Disabled); }
    QBrush disabledActiveTickBrush() const { return activeTickBrush(ControlStateFlag::Disabled); }
    void setDisabledActiveTickBrush(const QBrush &b) { setActiveTickBrush(b, ControlStateFlag::Disabled); }
    QBrush disabledInactiveTickBrush() const { return inactiveTickBrush(ControlStateFlag::Disabled); }
    void setDisabledInactiveTickBrush(const QBrush &b) { setInactiveTickBrush(b, ControlStateFlag::Disabled); }

    // The palette at the given state flags, or at the current state. Brushes
    // set through a group do not repaint the track.
    TrackPaletteCoreGroup paletteGroup(ControlState states) const;
    TrackPaletteCoreGroup paletteGroup() const { return paletteGroup(state()); }

    // The size the track wants, without contents margins.
    virtual QSize trackSizeHint() const = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TrackWidget(TrackWidgetPrivate *d, QWidget *parent);
    TrackWidgetPrivate *trackPrivate() const;
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush roleBrush(int role, ControlState states) const;
    void setRoleBrush(int role, ControlState states, const QBrush &brush);
    friend class TrackWidgetPrivate;
};

// How a track draws a range of itself.
class TrackWidgetDrawing
{
public:
    virtual ~TrackWidgetDrawing() = default;
    virtual void draw(QPainter *painter, const QRectF &rect, const RangeF &range, const TrackWidget *widget) const = 0;
};

// Draws one section with the section's track and tick brushes; the concrete
// tracks supply the geometry.
class TrackWidgetBasicDrawing : public TrackWidgetDrawing
{
public:
    explicit TrackWidgetBasicDrawing(TrackSection section) : section(section) {}
    void draw(QPainter *painter, const QRectF &rect, const RangeF &range, const TrackWidget *widget) const override;

    virtual int paletteRoleModifier(TrackSection section) const;
    virtual QPen trackPen(const QBrush &brush, const TrackWidget *widget) const;
    virtual void drawTrack(QPainter *painter, const QRectF &rect, const RangeF &range,
                           const TrackWidget *widget) const = 0;
    virtual QPen tickPen(const QBrush &brush, const TrackWidget *widget) const;
    virtual void drawTick(QPainter *painter, const QRectF &rect, const RangeF &range,
                          const TrackWidget *widget) const = 0;

    TrackSection section;
};

// Forwards to another drawing (owned) when there is one.
class TrackWidgetProxyDrawing : public TrackWidgetDrawing
{
public:
    explicit TrackWidgetProxyDrawing(TrackWidgetDrawing *source) : source(source) {}
    ~TrackWidgetProxyDrawing() override;
    void draw(QPainter *painter, const QRectF &rect, const RangeF &range, const TrackWidget *widget) const override;

    TrackWidgetDrawing *source = nullptr; // Owned; may be null.
};

// Draws the base over the whole range except its drawing range, and the
// overlay (owned) over the part of the range inside the drawing range.
class TrackWidgetCompoundDrawing : public TrackWidgetProxyDrawing
{
public:
    TrackWidgetCompoundDrawing(TrackWidgetDrawing *overlay, TrackWidgetDrawing *base);
    ~TrackWidgetCompoundDrawing() override;
    void draw(QPainter *painter, const QRectF &rect, const RangeF &range, const TrackWidget *widget) const override;
    virtual RangeF drawingRange(const TrackWidget *widget) const = 0;

    TrackWidgetDrawing *overlay = nullptr; // Owned.
};

// The overlay covers the widget's active part (trackStart, trackValue).
class TrackWidgetActiveCompoundDrawing : public TrackWidgetCompoundDrawing
{
public:
    using TrackWidgetCompoundDrawing::TrackWidgetCompoundDrawing;
    RangeF drawingRange(const TrackWidget *widget) const override;
};

// Makes the basic drawing of a section; the caller owns it.
class TrackWidgetDrawingFactory
{
public:
    virtual ~TrackWidgetDrawingFactory() = default;
    virtual TrackWidgetDrawing *createDrawing(TrackSection section) const = 0;
};

// The factory of one basic drawing class constructed from its section.
template<typename Drawing>
class TrackWidgetDrawingFactoryV2 : public TrackWidgetDrawingFactory
{
public:
    TrackWidgetDrawing *createDrawing(TrackSection section) const override { return new Drawing(section); }
};

// Combines the section drawings of an inner factory (owned) into compound
// drawings; the caller owns what it returns.
class TrackWidgetCompoundDrawingFactory
{
public:
    explicit TrackWidgetCompoundDrawingFactory(TrackWidgetDrawingFactory *inner) : inner(inner) {}
    virtual ~TrackWidgetCompoundDrawingFactory();

    virtual TrackWidgetDrawing *createDrawing(TrackSection section, TrackWidgetDrawing *overlay,
                                              TrackWidgetDrawing *base) const;
    TrackWidgetDrawing *createDrawing(TrackSection section, TrackWidgetDrawing *base) const;
    TrackWidgetDrawing *createDrawing(TrackSection overlaySection, TrackSection baseSection) const;
    TrackWidgetDrawing *createDrawing(std::initializer_list<TrackSection> sections) const;

    TrackWidgetDrawingFactory *inner = nullptr; // Owned.
};

