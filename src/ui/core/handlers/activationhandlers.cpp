#include "ui/core/handlers/activationhandlers.h"

#include "ui/core/handlers/widgetattributes.h"
#include "ui/widgets/widgetwrapper.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QTimerEvent>

namespace {

QPoint eventPosition(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return static_cast<QHoverEvent *>(event)->pos();
    case QEvent::Enter:
        return static_cast<QEnterEvent *>(event)->pos();
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent *>(event)->localPos().toPoint();
    default:
        return QPoint();
    }
}

bool followsHoverEvents(bool useHoverEvents, const QWidget *target)
{
    return useHoverEvents && target && target->testAttribute(Qt::WA_Hover);
}

} // namespace

// ---------------------------------------------------------------------------

HoverHandler::HoverHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this](bool enabled) {
        if (enabled)
            setHovered();
    });
    connect(this, &EventHandler::targetChanged, this, [this] {
        if (isEnabled())
            setHovered();
    });
}

void HoverHandler::setHovered(bool value)
{
    if (hovered == value)
        return;
    hovered = value;
    emit hoverChanged(hovered);
}

void HoverHandler::setHovered()
{
    setHovered(getHovered(targetWidget()));
}

bool HoverHandler::getHovered(const QWidget *widget) const
{
    if (!widget)
        return false;
    if (!ignoreUnderMouse && !widget->underMouse())
        return false;
    return isUnderPosition(widget, widget->mapFromGlobal(QCursor::pos()));
}

bool HoverHandler::isUnderPosition(const QWidget *widget, const QPoint &position) const
{
    return widget && widget->rect().contains(position);
}

bool HoverHandler::targetEvent(QEvent *event)
{
    QWidget *target = targetWidget();
    const bool hoverEvents = followsHoverEvents(useHoverEvents, target);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (!hoverEvents)
            setHovered(isUnderPosition(target, eventPosition(event)));
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (useHoverEvents)
            setHovered(isUnderPosition(target, eventPosition(event)));
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovered(false);
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------

MouseActivationHandler::MouseActivationHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this] { setTimerActive(); });
}

void MouseActivationHandler::setTimeout(std::chrono::milliseconds timeout)
{
    if (timeout == timeoutValue)
        return;
    timeoutValue = timeout;
    if (timer.isActive())
        timer.start(int(timeoutValue.count()), this);
}

void MouseActivationHandler::keepTimer()
{
    if (timer.isActive())
        timer.start(int(timeoutValue.count()), this);
}

void MouseActivationHandler::setTimerActive(bool active)
{
    if (active)
        timer.start(int(timeoutValue.count()), this);
    else
        timer.stop();
}

void MouseActivationHandler::setTimerActive()
{
    setTimerActive(getTimerActive());
}

bool MouseActivationHandler::getTimerActive() const
{
    return activated && isEnabled() && !hasActiveChildAtCursor();
}

void MouseActivationHandler::setCoreActivated(bool value)
{
    if (activated == value)
        return;
    activated = value;
    emit activationChanged(activated);
}

void MouseActivationHandler::setActivatedAndTimerActive(bool value, bool timerActive)
{
    setCoreActivated(value);
    setTimerActive(timerActive);
}

bool MouseActivationHandler::hasActiveChildAt(const QPoint &position) const
{
    QWidget *target = targetWidget();
    if (!target || !target->underMouse())
        return false;
    QWidget *child = target->childAt(position);
    if (!child || !child->isEnabled() || child->isHidden())
        return false;
    if (testToolkitAttribute(child, ToolkitAttribute::MouseInteractive))
        return true;
    return !testToolkitAttribute(child, ToolkitAttribute::MouseNonInteractive)
           && (child->focusPolicy() & Qt::ClickFocus);
}

bool MouseActivationHandler::hasActiveChildAtCursor() const
{
    QWidget *target = targetWidget();
    return target && hasActiveChildAt(target->mapFromGlobal(QCursor::pos()));
}

void MouseActivationHandler::activateAt(const QPoint &position, bool buttonsHeld)
{
    setCoreActivated(true);
    setTimerActive(!buttonsHeld && !hasActiveChildAt(position));
}

bool MouseActivationHandler::targetEvent(QEvent *event)
{
    QWidget *target = targetWidget();
    const bool hoverEvents = followsHoverEvents(useHoverEvents, target);
    switch (event->type()) {
    case QEvent::Enter:
        if (!hoverEvents)
            activateAt(eventPosition(event), false);
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (useHoverEvents)
            activateAt(eventPosition(event), false);
        break;
    case QEvent::MouseMove:
        if (hoverEvents)
            break;
        Q_FALLTHROUGH();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        activateAt(eventPosition(event), static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton);
        break;
    default:
        break;
    }
    return false;
}

void MouseActivationHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        WidgetEventHandler<QWidget>::timerEvent(event);
        return;
    }
    QWidget *target = targetWidget();
    // A popup opened from inside the target (a menu of one of its buttons)
    // keeps the user working there.
    if (target && WidgetInfo(target).hasActiveChildPopup())
        return;
    timer.stop();
    if (!hasActiveChildAtCursor())
        setCoreActivated(false);
}

// ---------------------------------------------------------------------------

WidgetActivationStateHandler::WidgetActivationStateHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this](bool enabled) {
        if (activationDependsOnEnabled || enabled)
            setActivated(enabled ? getActivated(targetWidget()) : false);
    });
    connect(this, &EventHandler::targetChanged, this, [this] { recompute(); });
}

void WidgetActivationStateHandler::recompute()
{
    if (isEnabled())
        setActivated(getActivated(targetWidget()));
}

void WidgetActivationStateHandler::setActivated(bool value)
{
    if (activated == value)
        return;
    activated = value;
    emit activationChanged(activated);
}

void WidgetActivationStateHandler::setActivationDependsOnEnabled(bool depends)
{
    activationDependsOnEnabled = depends;
    if (depends && !isEnabled())
        setActivated(false);
}

bool WidgetCoreActivationHandler::getActivated(const QWidget *widget) const
{
    return widget && widget->isVisible() && widget->isActiveWindow();
}

bool WidgetCoreActivationHandler::targetEvent(QEvent *event)
{
    QWidget *target = targetWidget();
    switch (event->type()) {
    case QEvent::Show:
        setActivated(target->isActiveWindow());
        break;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        setActivated(false);
        break;
    case QEvent::WindowActivate:
        setActivated(target->isVisible());
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------

WindowStateActivationHandler::WindowStateActivationHandler(QObject *parent)
    : WidgetActivationStateHandler(parent)
{
}

WindowStateActivationHandler::WindowStateActivationHandler(Qt::WindowStates states, QObject *parent)
    : WidgetActivationStateHandler(parent)
{
    setWindowStates(states);
}

void WindowStateActivationHandler::setWindowStates(Qt::WindowStates states)
{
    windowStates = states;
    recompute();
}

void WindowStateActivationHandler::setPolicy(TestValuesPolicy value)
{
    policy = value;
    if (value == 1)
        recompute();
}

bool WindowStateActivationHandler::getActivated(const QWidget *widget) const
{
    if (!widget)
        return false;
    const Qt::WindowStates state = widget->windowState();
    if (!windowStates)
        return state == Qt::WindowNoState;
    if (policy == 1)
        return (state & windowStates) == windowStates;
    return (state & windowStates) != 0;
}

bool WindowStateActivationHandler::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        setActivated(getActivated(targetWidget()));
    return false;
}

// ---------------------------------------------------------------------------

WidgetFocusHandler::WidgetFocusHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    connect(this, &EventHandler::enabledChanged, this, [this](bool enabled) {
        if (enabled)
            setFocused(getFocused(targetWidget()), Qt::NoFocusReason);
    });
    connect(this, &EventHandler::targetChanged, this, [this] {
        if (isEnabled())
            setFocused(getFocused(targetWidget()), Qt::NoFocusReason);
    });
}

WidgetFocusHandler::~WidgetFocusHandler()
{
    disconnect(applicationConnection);
}

void WidgetFocusHandler::setContext(FocusContext value)
{
    if (context == value)
        return;
    context = value;
    setListenToApplicationEnabled(context == TargetOrFocusChild);
    if (isEnabled())
        setFocused(getFocused(targetWidget()), Qt::NoFocusReason);
}

namespace {

bool focusChildHasFocus(const QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    const QWidget *focus = widget->focusWidget();
    return focus && focus->hasFocus();
}

} // namespace

bool WidgetFocusHandler::getFocused(const QWidget *widget) const
{
    if (!widget)
        return false;
    switch (context) {
    case TargetOnly:
        return widget->hasFocus();
    case TargetOrFocusChild:
        return widget->hasFocus() || focusChildHasFocus(widget);
    }
    return false;
}

void WidgetFocusHandler::setFocused(bool value, Qt::FocusReason why)
{
    reason = why;
    if (focused == value)
        return;
    focused = value;
    emit focusChanged(focused, reason);
}

void WidgetFocusHandler::setListenToApplicationEnabled(bool enabled)
{
    disconnect(applicationConnection);
    if (enabled)
        applicationConnection = connect(qApp, &QApplication::focusChanged, this,
                                        &WidgetFocusHandler::applicationFocusChanged);
}

void WidgetFocusHandler::applicationFocusChanged(QWidget *old, QWidget *now)
{
    QWidget *target = targetWidget();
    if (!isEnabled() || !target || target == old || target == now)
        return;
    if (focused || (target->isVisible() && target->isEnabled()))
        setFocused(now && target->focusWidget() == now, Qt::OtherFocusReason);
}

bool WidgetFocusHandler::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        setFocused(true, static_cast<QFocusEvent *>(event)->reason());
    } else if (event->type() == QEvent::FocusOut) {
        const bool stays = context == TargetOrFocusChild && focusChildHasFocus(targetWidget());
        setFocused(stays, static_cast<QFocusEvent *>(event)->reason());
    }
    return false;
}

// ---------------------------------------------------------------------------

FocusOnShowHandler::FocusOnShowHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    setTarget(parent);
}

QWidget *FocusOnShowHandler::focusWidget() const
{
    QWidget *target = targetWidget();
    if (!target || !target->isEnabled())
        return nullptr;
    if (QWidget *focus = target->focusWidget())
        return focus;
    if (preferredWidget && preferredWidget->isVisible() && preferredWidget->isEnabled()
        && target->isAncestorOf(preferredWidget))
        return preferredWidget;
    return WidgetInfo(target).focusWidget();
}

void FocusOnShowHandler::setFocusWidget()
{
    QWidget *widget = focusWidget();
    if (widget && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
}

bool FocusOnShowHandler::targetEvent(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        QWidget *target = targetWidget();
        if (mode == 1 || !target->focusWidget())
            QMetaObject::invokeMethod(this, &FocusOnShowHandler::setFocusWidget, Qt::QueuedConnection);
    }
    return false;
}

// ---------------------------------------------------------------------------

ApplicationActivationObject *ApplicationActivationObject::shared()
{
    static ApplicationActivationObject *instance = new ApplicationActivationObject();
    return instance;
}

ApplicationActivationObject::ApplicationActivationObject()
{
    setActivated(QGuiApplication::applicationState() == Qt::ApplicationActive);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setActivated(state == Qt::ApplicationActive); });
}
