#include "ui/itemviews/itemviewdropoverlap.h"

#include <QAbstractItemView>

ItemViewDropOverlap::ItemViewDropOverlap(QAbstractItemView *view)
    : DropOverlapWidget(new ItemViewDropOverlapPrivate, view->viewport())
{
    setTarget(view->viewport());
}

QRect ItemViewDropOverlap::itemRect() const
{
    return d()->itemRect;
}

void ItemViewDropOverlap::setItemRect(const QRect &rect)
{
    if (rect == d()->itemRect)
        return;
    d()->itemRect = rect;
    d()->targetRect = targetGeometry();
    setGeometry(rect.isValid() ? rect : d()->targetRect);
}

void ItemViewDropOverlap::targetMoved(const QPoint &position)
{
    if (!d()->itemRect.isValid()) {
        move(position);
        return;
    }
    const QPoint delta = position - d()->targetRect.topLeft();
    d()->itemRect.translate(delta);
    d()->targetRect.moveTopLeft(position);
    move(d()->itemRect.topLeft());
}

void ItemViewDropOverlap::targetResized(const QSize &size)
{
    if (!d()->itemRect.isValid()) {
        resize(size);
        return;
    }
    d()->itemRect.setWidth(d()->itemRect.width() + size.width() - d()->targetRect.width());
    d()->targetRect.setSize(size);
    resize(d()->itemRect.width(), d()->itemRect.height());
}

void ItemViewDropOverlap::targetGeometryChanged(const QRect &rect)
{
    if (!d()->itemRect.isValid()) {
        setGeometry(rect);
        return;
    }
    d()->itemRect.translate(rect.topLeft() - d()->targetRect.topLeft());
    d()->itemRect.setWidth(d()->itemRect.width() + rect.width() - d()->targetRect.width());
    d()->targetRect = rect;
    setGeometry(d()->itemRect);
}
