#include "ui/core/handlers/widgetvisiblehandler.h"

#include "core/minimumcounttracker.h"

#include <QTimerEvent>

WidgetVisibleHandler::WidgetVisibleHandler(QObject *parent)
    : WidgetEventHandler<QWidget>(parent)
{
    const auto apply = [this] {
        timer.stop();
        showHideTarget();
    };
    connect(this, &EventHandler::targetChanged, this, apply);
    connect(this, &EventHandler::enabledChanged, this, [apply](bool enabled) {
        if (enabled)
            apply();
    });
}

WidgetVisibleHandler::~WidgetVisibleHandler()
{
    timer.stop();
}

void WidgetVisibleHandler::setVisible(bool value)
{
    if (!isEnabled()) {
        visible = value;
        return;
    }
    QWidget *target = targetWidget();
    if (value != visible) {
        visible = value;
        if (!target)
            return;
    } else if (!target || value != target->isHidden()) {
        // Nothing to bring back: the target already matches.
        return;
    }
    const std::chrono::milliseconds delay = value ? showDelay : hideDelay;
    if (delay.count() > 0) {
        timer.start(int(delay.count()), this);
    } else {
        timer.stop();
        showHideTarget();
    }
}

void WidgetVisibleHandler::showHideTarget()
{
    timer.stop();
    QWidget *target = targetWidget();
    if (target && isEnabled())
        target->setVisible(visible);
}

void WidgetVisibleHandler::targetVisibleChanged(bool value)
{
    timer.stop();
    visible = value;
}

bool WidgetVisibleHandler::targetEvent(QEvent *event)
{
    QWidget *target = targetWidget();
    const bool window = target->isWindow();
    switch (event->type()) {
    case QEvent::Show:
        if (window)
            targetVisibleChanged(true);
        break;
    case QEvent::Hide:
        if (window)
            targetVisibleChanged(false);
        break;
    case QEvent::ShowToParent:
        if (!window)
            targetVisibleChanged(true);
        break;
    case QEvent::HideToParent:
        if (!window)
            targetVisibleChanged(false);
        break;
    default:
        break;
    }
    return false;
}

void WidgetVisibleHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timer.timerId())
        showHideTarget();
    else
        WidgetEventHandler<QWidget>::timerEvent(event);
}

WidgetAutoHideHandler::WidgetAutoHideHandler(ReadyQObject *ready, QObject *parent)
    : QObject(parent)
    , handler(new WidgetVisibleHandler(this))
{
    if (ready) {
        connect(ready, &ReadyQObject::readyDidChange, handler, [this](bool isReady) { handler->setVisible(isReady); });
        handler->setVisible(ready->isReady());
    }
}

bool WidgetAutoHideHandler::isEnabled() const
{
    return handler->isEnabled();
}

void WidgetAutoHideHandler::setEnabled(bool enabled)
{
    handler->setEnabled(enabled);
}

std::chrono::milliseconds WidgetAutoHideHandler::hideDelay() const
{
    return handler->hideDelay;
}

void WidgetAutoHideHandler::setHideDelay(std::chrono::milliseconds delay)
{
    handler->hideDelay = delay;
}

QWidget *WidgetAutoHideHandler::target() const
{
    return handler->targetWidget();
}

void WidgetAutoHideHandler::setTarget(QWidget *target)
{
    handler->setTarget(target);
}

MinimumCountTracker *WidgetCountableAutoHideHandler::newTracker()
{
    auto *tracker = new MinimumCountTracker();
    tracker->setMinimumCount(1);
    return tracker;
}

WidgetCountableAutoHideHandler::WidgetCountableAutoHideHandler(MinimumCountTracker *tracker, QObject *parent, bool)
    : WidgetAutoHideHandler(tracker, parent)
    , tracker(tracker)
{
    tracker->setParent(this);
}

WidgetCountableAutoHideHandler::WidgetCountableAutoHideHandler(QObject *parent)
    : WidgetCountableAutoHideHandler(newTracker(), parent, true)
{
}

WidgetCountableAutoHideHandler::WidgetCountableAutoHideHandler(MinimumCountTracker *tracker, QObject *parent)
    : WidgetCountableAutoHideHandler(tracker ? tracker : newTracker(), parent, true)
{
}

WidgetCountableAutoHideHandler::WidgetCountableAutoHideHandler(AbstractCountTracker *counter, QObject *parent)
    : WidgetCountableAutoHideHandler(parent)
{
    setCountTracker(counter);
}

AbstractCountTracker *WidgetCountableAutoHideHandler::countTracker() const
{
    return tracker->countTracker();
}

void WidgetCountableAutoHideHandler::setCountTracker(AbstractCountTracker *counter)
{
    tracker->setCountTracker(counter);
}
