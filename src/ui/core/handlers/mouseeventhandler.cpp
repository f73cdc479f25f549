#include "ui/core/handlers/mouseeventhandler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

MouseEventHandler::MouseEventHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this](bool enabled) {
        if (!enabled)
            pressed = false;
    });
    connect(this, &EventHandler::targetChanged, this, [this] { pressed = false; });
}

bool MouseEventHandler::targetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    QWidget *widget = targetWidget();
    if (!widget || !widget->isEnabled())
        return false;
    const bool accepted = acceptEvent(static_cast<QMouseEvent *>(event));
    event->setAccepted(accepted);
    return accepted && consume;
}

bool MouseEventHandler::acceptEvent(QMouseEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        return (event->buttons() & button) && pressed ? acceptMoveEvent(event) : false;
    if (event->button() != button)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool result = pressed ? acceptReleaseEvent(event) : false;
        pressed = false;
        return result;
    }
    pressed = acceptPressEvent(event);
    return pressed;
}

bool MouseEventHandler::acceptPressEvent(QMouseEvent *event)
{
    return accept(event->localPos().toPoint());
}

bool MouseEventHandler::acceptReleaseEvent(QMouseEvent *event)
{
    return accept(event->localPos().toPoint());
}

bool MouseEventHandler::acceptMoveEvent(QMouseEvent *)
{
    return true;
}

bool MouseEventHandler::accept(const QPoint &position) const
{
    const QWidget *widget = targetWidget();
    return widget && widget->rect().contains(position);
}

bool MouseEventHandlerV2::acceptPressEvent(QMouseEvent *event)
{
    const bool accepted = MouseEventHandler::acceptPressEvent(event);
    if (accepted)
        pressPosition = event->localPos().toPoint();
    return accepted;
}

MouseClickHandler::MouseClickHandler(QObject *parent)
    : MouseEventHandler(parent)
{
    setTarget(parent);
}

bool MouseClickHandler::acceptPressEvent(QMouseEvent *event)
{
    const bool accepted = MouseEventHandler::acceptPressEvent(event);
    if (accepted)
        emit pressed(event->type() == QEvent::MouseButtonDblClick);
    return accepted;
}

bool MouseClickHandler::acceptReleaseEvent(QMouseEvent *event)
{
    const bool accepted = MouseEventHandler::acceptReleaseEvent(event);
    if (accepted)
        emit clicked();
    return accepted;
}

DragWidgetHandler::DragWidgetHandler(QObject *parent)
    : MouseEventHandlerV2(parent)
{
    setTarget(parent);
}

bool DragWidgetHandler::acceptMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->localPos().toPoint();
    if ((pressPosition - position).manhattanLength() > QApplication::startDragDistance())
        emit startDrag(position);
    return true;
}

WidgetMover::WidgetMover(QObject *parent)
    : MouseEventHandlerV2(parent)
{
    setTarget(parent);
}

bool WidgetMover::acceptMoveEvent(QMouseEvent *event)
{
    QWidget *widget = targetWidget();
    if (!widget)
        return true;
    const QPoint delta = event->localPos().toPoint() - pressPosition;
    const QPoint position = widget->isWindow() ? widget->mapToGlobal(delta) : widget->mapToParent(delta);
    widget->move(adjustedMovePosition(position, widget));
    return true;
}

QPoint WidgetMover::adjustedMovePosition(const QPoint &position, const QWidget *) const
{
    return position;
}

ZoomEventHandler::ZoomEventHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
}

bool ZoomEventHandler::targetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::NativeGesture: {
        auto *e = static_cast<QNativeGestureEvent *>(event);
        double factor;
        if (e->gestureType() == Qt::ZoomNativeGesture)
            factor = e->value() + 1.0;
        else if (e->gestureType() == Qt::SmartZoomNativeGesture)
            factor = e->value() != 0 ? 1.7 : 1.0;
        else
            return false;
        emit zoomTriggered(factor, e->localPos().toPoint());
        break;
    }
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(event);
        if (!(e->modifiers() & modifiers) || e->angleDelta().y() == 0)
            return false;
        emit zoomTriggered(1.0 + e->angleDelta().y() / 300.0, e->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        emit zoomInOutTriggered(1.7, e->localPos().toPoint());
        break;
    }
    default:
        return false;
    }
    event->accept();
    return true;
}
