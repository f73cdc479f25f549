#include "ui/core/handlers/visibilitylisteners.h"

#include "ui/core/platform/desktopwindow.h"

#include <QMoveEvent>
#include <QResizeEvent>

GeometryHandler::GeometryHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    setTarget(parent);
}

void GeometryHandler::setTarget(QObject *target)
{
    WidgetEventHandler<QWidget>::setTarget(target);
    if (isEnabled())
        emit geometryChanged(geometry());
}

QRect GeometryHandler::geometry() const
{
    const QWidget *widget = targetWidget();
    return widget ? widget->geometry() : QRect();
}

bool GeometryHandler::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::Move)
        emit moved(static_cast<QMoveEvent *>(event)->pos());
    else if (event->type() == QEvent::Resize)
        emit resized(static_cast<QResizeEvent *>(event)->size());
    return false;
}

WidgetVisibilityCoreListener::WidgetVisibilityCoreListener(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this](bool enabled) {
        if (enabled)
            reevaluate();
    });
    connect(this, &EventHandler::targetChanged, this, [this] {
        if (isEnabled())
            reevaluate();
    });
}

void WidgetVisibilityCoreListener::setVisible(bool value)
{
    if (visible == value)
        return;
    visible = value;
    emit visibleChanged(visible);
}

void WidgetVisibilityCoreListener::reevaluate()
{
    setVisible(getVisible(targetWidget()));
}

bool WidgetVisibilityListener::getVisible(const QWidget *widget) const
{
    return widget && widget->isVisible();
}

bool WidgetVisibilityListener::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::Show)
        setVisible(true);
    else if (event->type() == QEvent::Hide)
        setVisible(false);
    return false;
}

bool WidgetParentVisibilityListener::getVisible(const QWidget *widget) const
{
    return widget && !widget->isHidden();
}

bool WidgetParentVisibilityListener::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::ShowToParent)
        setVisible(true);
    else if (event->type() == QEvent::HideToParent)
        setVisible(false);
    return false;
}

WidgetVisibleSizeListener::WidgetVisibleSizeListener(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this](bool enabled) {
        if (enabled)
            setVisibleSize(getVisibleSize(targetWidget()));
    });
    connect(this, &EventHandler::targetChanged, this, [this] {
        if (isEnabled())
            setVisibleSize(getVisibleSize(targetWidget()));
    });
}

QSize WidgetVisibleSizeListener::getVisibleSize(const QWidget *widget) const
{
    return widget && widget->isVisible() ? widget->size() : QSize(0, 0);
}

void WidgetVisibleSizeListener::setVisibleSize(const QSize &value)
{
    if (size == value)
        return;
    const QSize old = size;
    size = value;
    emit visibleSizeChanged(size, old);
}

bool WidgetVisibleSizeListener::targetEvent(QEvent *event)
{
    QWidget *widget = targetWidget();
    switch (event->type()) {
    case QEvent::Show:
        setVisibleSize(widget->size());
        break;
    case QEvent::Hide:
        setVisibleSize(QSize(0, 0));
        break;
    case QEvent::Resize:
        if (widget->isVisible())
            setVisibleSize(static_cast<QResizeEvent *>(event)->size());
        break;
    default:
        break;
    }
    return false;
}

void WindowBlockHandler::setBlocked(bool value)
{
    if (blocked == value)
        return;
    blocked = value;
    emit blockedChanged(blocked);
}

bool WindowBlockHandler::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowBlocked)
        setBlocked(true);
    else if (event->type() == QEvent::WindowUnblocked)
        setBlocked(false);
    return false;
}

bool WindowVisibilityHandlerPrivate::isVisibleWindow(QWindow *window) const
{
    return window && window->visibility() != QWindow::Hidden && window->visibility() != QWindow::Minimized;
}

WindowVisibilityHandler::WindowVisibilityHandler(QObject *parent)
    : WindowVisibilityHandler(new WindowVisibilityHandlerPrivate, parent)
{
}

WindowVisibilityHandler::WindowVisibilityHandler(WindowVisibilityHandlerPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
}

WindowVisibilityHandler::~WindowVisibilityHandler()
{
    for (const auto &connection : qAsConst(d->connections))
        disconnect(connection);
}

WindowVisibilityHandler *WindowVisibilityHandler::createNative(QObject *parent)
{
    return new DesktopWindowVisibilityHandler(parent);
}

bool WindowVisibilityHandler::isVisible() const
{
    return d->visible;
}

QWindow *WindowVisibilityHandler::window() const
{
    return d->window;
}

void WindowVisibilityHandler::setWindow(QWindow *window)
{
    if (window == d->window)
        return;
    for (const auto &connection : qAsConst(d->connections))
        disconnect(connection);
    d->connections.clear();
    d->window = window;
    if (window) {
        d->connections << connect(window, &QWindow::visibilityChanged, this, [this] { reevaluate(); });
        d->connections << connect(window, &QObject::destroyed, this, [this] {
            d->window = nullptr;
            d->connections.clear();
            reevaluate();
        });
    }
    reevaluate();
}

void WindowVisibilityHandler::reevaluate()
{
    const bool visible = d->isVisibleWindow(d->window);
    if (visible == d->visible)
        return;
    d->visible = visible;
    emit visibilityChanged(visible);
}

void FullWindowControl::setFullWindow(bool value)
{
    if (fullWindow == value)
        return;
    fullWindow = value;
    emit fullWindowChanged(fullWindow);
}
