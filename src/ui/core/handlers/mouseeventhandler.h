#pragma once

#include "ui/core/handlers/eventhandler.h"

#include <QPoint>

class QMouseEvent;

// Follows one mouse button from a press inside the target to its release
// and calls overridable steps. GUI thread.
class MouseEventHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit MouseEventHandler(QObject *parent = nullptr);

    bool isPressed() const { return pressed; }
    void release() { pressed = false; }

    bool consume = false;                 // stop the accepted events
    Qt::MouseButton button = Qt::LeftButton;

protected:
    bool targetEvent(QEvent *event) override;
    virtual bool acceptEvent(QMouseEvent *event);
    virtual bool acceptPressEvent(QMouseEvent *event);
    virtual bool acceptReleaseEvent(QMouseEvent *event);
    virtual bool acceptMoveEvent(QMouseEvent *event);
    virtual bool accept(const QPoint &position) const;

private:
    bool pressed = false;
};

// Remembers where the accepted press happened.
class MouseEventHandlerV2 : public MouseEventHandler
{
    Q_OBJECT
public:
    using MouseEventHandler::MouseEventHandler;
    QPoint pressPosition;

protected:
    bool acceptPressEvent(QMouseEvent *event) override;
};

// Click behaviour for widgets that are no buttons. Takes its parent as target.
class MouseClickHandler : public MouseEventHandler
{
    Q_OBJECT
public:
    explicit MouseClickHandler(QObject *parent);

signals:
    void pressed(bool isDouble);
    void clicked();

protected:
    bool acceptPressEvent(QMouseEvent *event) override;
    bool acceptReleaseEvent(QMouseEvent *event) override;
};

// Asks for a drag once the pointer went far enough from the press.
class DragWidgetHandler : public MouseEventHandlerV2
{
    Q_OBJECT
public:
    explicit DragWidgetHandler(QObject *parent);

signals:
    void startDrag(const QPoint &position);

protected:
    bool acceptMoveEvent(QMouseEvent *event) override;
};

// Moves the target (a window, or a child within its parent) by dragging it.
class WidgetMover : public MouseEventHandlerV2
{
    Q_OBJECT
public:
    explicit WidgetMover(QObject *parent);

protected:
    bool acceptMoveEvent(QMouseEvent *event) override;
    virtual QPoint adjustedMovePosition(const QPoint &position, const QWidget *widget) const;
};

// Zoom by Ctrl+wheel, pinch or double click.
class ZoomEventHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit ZoomEventHandler(QObject *parent = nullptr);

    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;

signals:
    void zoomTriggered(double factor, const QPoint &anchorPoint);
    void zoomInOutTriggered(double factor, const QPoint &anchorPoint);

protected:
    bool targetEvent(QEvent *event) override;
};
