#pragma once

#include "ui/core/handlers/eventhandler.h"

#include <QBasicTimer>

#include <chrono>

class AbstractCountTracker;
class MinimumCountTracker;
class ReadyQObject;

// Shows or hides its target from a wanted visibility, with a delay per
// direction so quick toggles do not flicker. GUI thread.
class WidgetVisibleHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetVisibleHandler(QObject *parent = nullptr);
    ~WidgetVisibleHandler() override;

    bool isVisible() const { return visible; }
    void setVisible(bool visible);
    void showHideTarget();
    void targetVisibleChanged(bool visible);
    bool isTimerRunning() const { return timer.isActive(); }

    std::chrono::milliseconds showDelay{0};
    std::chrono::milliseconds hideDelay{100};

protected:
    bool targetEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool visible = false;
    QBasicTimer timer;
};

// Shows its target while a ready object is ready.
class WidgetAutoHideHandler : public QObject
{
    Q_OBJECT
public:
    WidgetAutoHideHandler(ReadyQObject *ready, QObject *parent = nullptr); // ready: not owned

    bool isEnabled() const;
    void setEnabled(bool enabled);
    std::chrono::milliseconds hideDelay() const;
    void setHideDelay(std::chrono::milliseconds delay);
    QWidget *target() const;
    virtual void setTarget(QWidget *target);
    WidgetVisibleHandler *visibleHandler() const { return handler; }

private:
    WidgetVisibleHandler *handler; // Owned (child).
};

// Shows its target while a count is at least 1.
class WidgetCountableAutoHideHandler : public WidgetAutoHideHandler
{
    Q_OBJECT
public:
    explicit WidgetCountableAutoHideHandler(QObject *parent = nullptr);
    WidgetCountableAutoHideHandler(MinimumCountTracker *tracker, QObject *parent = nullptr); // taken over
    WidgetCountableAutoHideHandler(AbstractCountTracker *counter, QObject *parent = nullptr);

    AbstractCountTracker *countTracker() const;
    void setCountTracker(AbstractCountTracker *counter);

private:
    static MinimumCountTracker *newTracker();
    WidgetCountableAutoHideHandler(MinimumCountTracker *tracker, QObject *parent, bool);

    MinimumCountTracker *tracker; // Owned (child).
};
