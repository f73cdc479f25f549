#include "ui/graphics/abstractgraphicsitem.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsSceneMoveEvent>
#include <QGraphicsSceneResizeEvent>

AbstractGraphicsLayoutItem::AbstractGraphicsLayoutItem(QGraphicsLayoutItem *parent, bool isLayout)
    : QGraphicsLayoutItem(parent, isLayout)
{
}

void AbstractGraphicsLayoutItem::getContentsMargins(qreal *left, qreal *top, qreal *right, qreal *bottom) const
{
    if (left)
        *left = m_margins.left();
    if (top)
        *top = m_margins.top();
    if (right)
        *right = m_margins.right();
    if (bottom)
        *bottom = m_margins.bottom();
}

void AbstractGraphicsLayoutItem::setContentMargins(const QMarginsF &margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    updateGeometry();
}

void AbstractGraphicsLayoutItem::updateGeometry()
{
    QGraphicsLayoutItem::updateGeometry();
    QGraphicsLayoutItem *parent = parentLayoutItem();
    if (!parent || !parent->isLayout())
        return;
    if (QGraphicsLayout::instantInvalidatePropagation())
        static_cast<QGraphicsLayout *>(parent)->invalidate();
    else
        parent->updateGeometry();
}

AbstractGraphicsItem::AbstractGraphicsItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , AbstractGraphicsLayoutItem(nullptr, false)
{
    setGraphicsItem(this);
}

QRectF AbstractGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), geometry().size());
}

bool AbstractGraphicsItem::contains(const QPointF &point) const
{
    const QRectF rect = boundingRect();
    return point.x() >= rect.left() && point.x() <= rect.right() && point.y() >= rect.top()
           && point.y() <= rect.bottom();
}

QPainterPath AbstractGraphicsItem::opaqueArea() const
{
    return isClipped() ? clipPath() : shape();
}

QRectF AbstractGraphicsItem::contentsRect() const
{
    const QMarginsF margins = contentMargins();
    return boundingRect().marginsRemoved(margins);
}

void AbstractGraphicsItem::setGeometry(const QRectF &rect)
{
    const QRectF old = geometry();
    prepareGeometryChange();
    QGraphicsLayoutItem::setGeometry(rect);
    const QRectF now = geometry();
    setPos(now.topLeft());
    if (old.topLeft() != now.topLeft()) {
        QGraphicsSceneMoveEvent move;
        move.setOldPos(old.topLeft());
        move.setNewPos(now.topLeft());
        QCoreApplication::sendEvent(this, &move);
    }
    if (old.size() != now.size()) {
        QGraphicsSceneResizeEvent resize;
        resize.setOldSize(old.size());
        resize.setNewSize(now.size());
        QCoreApplication::sendEvent(this, &resize);
    }
}

QSizeF AbstractGraphicsItem::sizeHint(Qt::SizeHint which, const QSizeF &) const
{
    const QMarginsF m = contentMargins();
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(m.left() + m.right(), m.top() + m.bottom());
    case Qt::PreferredSize:
        return QSizeF(50 + m.left() + m.right(), 50 + m.top() + m.bottom());
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return QSizeF(-1, -1);
    }
}

bool AbstractGraphicsItem::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        changeEvent(event);
        break;
    case QEvent::GraphicsSceneResize:
        resizeEvent(static_cast<QGraphicsSceneResizeEvent *>(event));
        break;
    case QEvent::GraphicsSceneMove:
        moveEvent(static_cast<QGraphicsSceneMoveEvent *>(event));
        break;
    default:
        break;
    }
    return QGraphicsObject::event(event);
}

QVariant AbstractGraphicsItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemEnabledHasChanged) {
        QEvent enabled(QEvent::EnabledChange);
        QCoreApplication::sendEvent(this, &enabled);
    }
    return QGraphicsObject::itemChange(change, value);
}

void AbstractGraphicsItem::moveEvent(QGraphicsSceneMoveEvent *)
{
}

void AbstractGraphicsItem::resizeEvent(QGraphicsSceneResizeEvent *)
{
}

void AbstractGraphicsItem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}
