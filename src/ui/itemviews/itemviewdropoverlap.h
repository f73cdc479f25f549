#pragma once

#include "ui/widgets/overlapwidget.h"

class QAbstractItemView;

class ItemViewDropOverlapPrivate : public DropOverlapWidgetPrivate
{
public:
    QRect itemRect;   // Viewport coordinates; invalid: the whole viewport.
    QRect targetRect; // The viewport's geometry as last seen.
};

// The drop overlay of an item view: covers one row, or the whole viewport,
// and keeps its place when the viewport moves or changes size. GUI thread.
class ItemViewDropOverlap : public DropOverlapWidget
{
    Q_OBJECT
public:
    explicit ItemViewDropOverlap(QAbstractItemView *view);

    QRect itemRect() const;
    void setItemRect(const QRect &rect);

protected slots:
    void targetMoved(const QPoint &position) override;
    void targetResized(const QSize &size) override;
    void targetGeometryChanged(const QRect &rect) override;

private:
    ItemViewDropOverlapPrivate *d() const { return static_cast<ItemViewDropOverlapPrivate *>(d_ptr.get()); }
};
