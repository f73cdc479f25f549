#pragma once

#include "ui/widgets/trackwidget.h"

#include <QLineF>

class LinearTrackWidget;

class LinearTrackWidgetPrivate : public TrackWidgetPrivate
{
public:
    LinearTrackWidgetPrivate(Qt::Orientation orientation, TrackWidgetDrawing *drawing);
    // The track fills the length it is given and keeps its thickness.
    QSize trackSize(const QSize &available) const override;

    Qt::Orientation orientation = Qt::Horizontal;
};

// A track drawn as a straight line, horizontal or vertical, with optional
// tick points. GUI thread.
class LinearTrackWidget : public TrackWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
public:
    explicit LinearTrackWidget(QWidget *parent = nullptr);
    LinearTrackWidget(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    // Ten track widths long and one thick.
    QSize trackSizeHint() const override;

protected:
    LinearTrackWidget(LinearTrackWidgetPrivate *d, QWidget *parent);
    LinearTrackWidgetPrivate *linearPrivate() const;
};

// Draws one section of a linear track.
class LinearTrackWidgetDrawing : public TrackWidgetBasicDrawing
{
public:
    using TrackWidgetBasicDrawing::TrackWidgetBasicDrawing;

    void drawTrack(QPainter *painter, const QRectF &rect, const RangeF &range,
                   const TrackWidget *widget) const override;
    void drawTick(QPainter *painter, const QRectF &rect, const RangeF &range,
                  const TrackWidget *widget) const override;
    // The centre line from its first end to its second (swapped when the
    // appearance is inverted).
    QLineF getLine(const QRectF &rect, const TrackWidget *widget) const;
};

class LinearTrackWidgetCompoundDrawingFactory : public TrackWidgetCompoundDrawingFactory
{
public:
    LinearTrackWidgetCompoundDrawingFactory();
};
