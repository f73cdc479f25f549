#include "ui/core/handlers/widgeteventredirect.h"

#include "ui/core/handlers/widgetalgorithms.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

WidgetEventRedirect::WidgetEventRedirect(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
}

void WidgetEventRedirect::setReceiverWidget(QWidget *widget)
{
    if (receiver == widget)
        return;
    if (receiver)
        disconnect(receiver, nullptr, this, nullptr);
    receiver = widget;
    if (widget)
        connect(widget, &QObject::destroyed, this, [this] {
            receiver = nullptr;
            update();
        });
    update();
}

void WidgetEventRedirect::setTarget(QObject *target)
{
    WidgetEventHandler<QWidget>::setTarget(target);
    update();
}

void WidgetEventRedirect::update()
{
    QWidget *container = targetWidget();
    redirectable = container && receiver && receiver != container && container->isAncestorOf(receiver);
}

bool WidgetEventRedirect::canRedirectEvent(QEvent *) const
{
    return redirectable && receiver && receiver->isVisible() && receiver->isEnabled();
}

QPoint WidgetEventRedirect::mapFromTarget(const QPointF &point) const
{
    QWidget *container = targetWidget();
    if (!container || !receiver)
        return point.toPoint();
    return receiver->mapFrom(container, point.toPoint());
}

QEvent *WidgetEventRedirect::cloneEvent(QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        return new QMouseEvent(e->type(), QPointF(mapFromTarget(e->localPos())), e->windowPos(), e->screenPos(),
                               e->button(), e->buttons(), e->modifiers(), e->source());
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        auto *e = static_cast<QKeyEvent *>(event);
        return new QKeyEvent(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                             e->nativeModifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
    }
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(event);
        return new QWheelEvent(QPointF(mapFromTarget(e->position())), e->globalPosition(), e->pixelDelta(),
                               e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted(),
                               e->source());
    }
    case QEvent::ContextMenu: {
        auto *e = static_cast<QContextMenuEvent *>(event);
        return new QContextMenuEvent(e->reason(), mapFromTarget(e->pos()), e->globalPos(), e->modifiers());
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        auto *e = static_cast<QHoverEvent *>(event);
        const QPoint mapped = mapFromTarget(e->posF());
        const QPoint offset = mapped - e->pos();
        return new QHoverEvent(e->type(), mapped, e->oldPos() + offset, e->modifiers());
    }
    case QEvent::NativeGesture: {
        auto *e = static_cast<QNativeGestureEvent *>(event);
        return new QNativeGestureEvent(e->gestureType(), e->device(), QPointF(mapFromTarget(e->localPos())),
                                       e->windowPos(), e->screenPos(), e->value(), 0, 0);
    }
    default:
        return nullptr;
    }
}

bool WidgetEventRedirect::targetEvent(QEvent *event)
{
    if (!canRedirectEvent(event))
        return false;
    const int type = event->type();
    if (inFlight.contains(type)) {
        // The copy came back up from the receiver, which ignored it.
        inFlight.remove(type);
        event->accept();
        return true;
    }
    QEvent *clone = cloneEvent(event);
    if (!clone)
        return false;
    inFlight.insert(type);
    QApplication::sendEvent(receiver, clone);
    delete clone;
    if (inFlight.remove(type)) {
        event->accept();
        return true;
    }
    event->ignore();
    return false;
}

void WidgetEventNotifier::sendEvent(QEvent *event, Targets targets) const
{
    if (!widget)
        return;
    if (targets.testFlag(Self))
        QApplication::sendEvent(widget, event);
    if (targets.testFlag(Descendants)) {
        WidgetAlgorithms::foreachChildRecursive(widget, [event](QWidget *child) { QApplication::sendEvent(child, event); });
    } else if (targets.testFlag(Children)) {
        const QObjectList children = widget->children();
        for (QObject *child : children) {
            if (child->isWidgetType())
                QApplication::sendEvent(child, event);
        }
    }
}

void WidgetEventNotifier::sendEventToWidgets(QEvent *event, const QList<QWidget *> &widgets, Targets targets)
{
    for (QWidget *widget : widgets)
        WidgetEventNotifier(widget).sendEvent(event, targets);
}

void WidgetEventNotifier::sendEventToTopLevelWidgets(QEvent *event, Targets targets)
{
    sendEventToWidgets(event, QApplication::topLevelWidgets(), targets);
}
