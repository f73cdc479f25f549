#pragma once

#include "ui/core/handlers/eventhandler.h"

#include "core/activationobject.h"

#include <QBasicTimer>
#include <QPointer>

#include <chrono>

// Whether the pointer is over the target. Never stops events. GUI thread.
class HoverHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit HoverHandler(QObject *parent = nullptr);

    bool isHovered() const { return hovered; }
    void setHovered(bool hovered);
    // Re-evaluates the state for the target.
    void setHovered();
    bool getHovered(const QWidget *widget) const;

    bool useHoverEvents = true;
    bool ignoreUnderMouse = false;

signals:
    void hoverChanged(bool hovered);

protected:
    bool targetEvent(QEvent *event) override;
    virtual bool isUnderPosition(const QWidget *widget, const QPoint &position) const;

private:
    bool hovered = false;
};

// Whether the user works in the target: set by the pointer entering,
// pressing or moving, kept while the pointer rests on an interactive child
// or a button is held, cleared when the timer runs out. GUI thread.
class MouseActivationHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit MouseActivationHandler(QObject *parent = nullptr);

    bool isActivated() const { return activated; }
    std::chrono::milliseconds timeout() const { return timeoutValue; }
    void setTimeout(std::chrono::milliseconds timeout);
    void keepTimer();
    void setTimerActive(bool active);
    void setTimerActive();
    bool getTimerActive() const;
    bool isTimerRunning() const { return timer.isActive(); }
    void setCoreActivated(bool activated);
    void setActivatedAndTimerActive(bool activated, bool timerActive);
    bool hasActiveChildAt(const QPoint &position) const;
    bool hasActiveChildAtCursor() const;

    bool useHoverEvents = true;

signals:
    void activationChanged(bool activated);

protected:
    bool targetEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void activateAt(const QPoint &position, bool buttonsHeld);

    bool activated = false;
    std::chrono::milliseconds timeoutValue{2000};
    QBasicTimer timer;
};

// The shared part of the handlers that keep one activation state computed
// from the target: recomputed on enabling and on a new target; with
// activationDependsOnEnabled a disabled handler is never activated.
class WidgetActivationStateHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetActivationStateHandler(QObject *parent = nullptr);

    bool isActivated() const { return activated; }
    virtual bool getActivated(const QWidget *widget) const = 0;
    void setActivated(bool activated);
    void setActivationDependsOnEnabled(bool depends);

signals:
    void activationChanged(bool activated);

protected:
    void recompute();

private:
    bool activated = false;
    bool activationDependsOnEnabled = false;
};

// Whether the target is visible in the active window.
class WidgetCoreActivationHandler : public WidgetActivationStateHandler
{
    Q_OBJECT
public:
    using WidgetActivationStateHandler::WidgetActivationStateHandler;
    bool getActivated(const QWidget *widget) const override;

protected:
    bool targetEvent(QEvent *event) override;
};

// 1: all the given flags must be set; anything else: at least one.
using TestValuesPolicy = int;

// Whether the target's window state has the given flags.
class WindowStateActivationHandler : public WidgetActivationStateHandler
{
    Q_OBJECT
public:
    explicit WindowStateActivationHandler(QObject *parent = nullptr);
    WindowStateActivationHandler(Qt::WindowStates states, QObject *parent = nullptr);

    void setWindowStates(Qt::WindowStates states);
    void setPolicy(TestValuesPolicy policy);
    bool getActivated(const QWidget *widget) const override;

protected:
    bool targetEvent(QEvent *event) override;

private:
    Qt::WindowStates windowStates;
    TestValuesPolicy policy = 1;
};

// Whether the target (or, by context, the focus widget inside it) has the
// keyboard focus.
class WidgetFocusHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    enum FocusContext {
        TargetOnly = 0,
        TargetOrFocusChild = 1,
    };

    explicit WidgetFocusHandler(QObject *parent = nullptr);
    ~WidgetFocusHandler() override;

    bool isFocused() const { return focused; }
    Qt::FocusReason focusReason() const { return reason; }
    FocusContext focusContext() const { return context; }
    void setContext(FocusContext context);
    bool getFocused(const QWidget *widget) const;
    void setFocused(bool focused, Qt::FocusReason reason);
    void setListenToApplicationEnabled(bool enabled);
    void applicationFocusChanged(QWidget *old, QWidget *now);

signals:
    void focusChanged(bool focused, Qt::FocusReason reason);

protected:
    bool targetEvent(QEvent *event) override;

private:
    bool focused = false;
    Qt::FocusReason reason = Qt::NoFocusReason;
    FocusContext context = TargetOnly;
    QMetaObject::Connection applicationConnection;
};

// Gives the focus to a widget inside the target when the target is shown.
// Takes its parent as target.
class FocusOnShowHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit FocusOnShowHandler(QObject *parent);

    QWidget *focusWidget() const;
    void setFocusWidget();

    qint32 mode = 0; // 1: always, 0: only when the target has no focus widget
    QPointer<QWidget> preferredWidget;

protected:
    bool targetEvent(QEvent *event) override;
};

// Activated while the application is active.
class ApplicationActivationObject : public ActivationObject
{
    Q_OBJECT
public:
    static ApplicationActivationObject *shared();

private:
    ApplicationActivationObject();
};
