#pragma once

#include "ui/core/handlers/eventhandler.h"

#include <QPointer>
#include <QRect>
#include <QWindow>

// Reports moves and resizes of the target. Takes its parent as target.
class GeometryHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit GeometryHandler(QObject *parent);
    void setTarget(QObject *target) override;
    QRect geometry() const;

signals:
    void moved(const QPoint &position);
    void resized(const QSize &size);
    void geometryChanged(const QRect &rect);

protected:
    bool targetEvent(QEvent *event) override;
};

// Keeps one visibility fact of the target.
class WidgetVisibilityCoreListener : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetVisibilityCoreListener(QObject *parent = nullptr);
    bool isVisible() const { return visible; }
    void setVisible(bool visible);
    virtual bool getVisible(const QWidget *widget) const = 0;

signals:
    void visibleChanged(bool visible);

protected:
    void reevaluate();

private:
    bool visible = false;
};

// Whether the target is visible (Show and Hide).
class WidgetVisibilityListener : public WidgetVisibilityCoreListener
{
    Q_OBJECT
public:
    using WidgetVisibilityCoreListener::WidgetVisibilityCoreListener;
    bool getVisible(const QWidget *widget) const override;

protected:
    bool targetEvent(QEvent *event) override;
};

// Whether the target would be shown with its parent (not explicitly hidden).
class WidgetParentVisibilityListener : public WidgetVisibilityCoreListener
{
    Q_OBJECT
public:
    using WidgetVisibilityCoreListener::WidgetVisibilityCoreListener;
    bool getVisible(const QWidget *widget) const override;

protected:
    bool targetEvent(QEvent *event) override;
};

// The target's size while it is visible, (0, 0) while hidden.
class WidgetVisibleSizeListener : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetVisibleSizeListener(QObject *parent = nullptr);
    QSize visibleSize() const { return size; }
    QSize getVisibleSize(const QWidget *widget) const;
    void setVisibleSize(const QSize &size);

signals:
    void visibleSizeChanged(const QSize &size, const QSize &oldSize);

protected:
    bool targetEvent(QEvent *event) override;

private:
    QSize size = QSize(-1, -1);
};

// Whether the target's window is blocked by a modal window.
class WindowBlockHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    using WidgetEventHandler<QWidget>::WidgetEventHandler;
    bool isBlocked() const { return blocked; }
    void setBlocked(bool blocked);

signals:
    void blockedChanged(bool blocked);

protected:
    bool targetEvent(QEvent *event) override;

private:
    bool blocked = false;
};

class WindowVisibilityHandlerPrivate;

// Whether a native window is really on screen (neither hidden nor
// minimised).
class WindowVisibilityHandler : public QObject
{
    Q_OBJECT
public:
    explicit WindowVisibilityHandler(QObject *parent = nullptr);
    ~WindowVisibilityHandler() override;
    // The platform's variant (DesktopWindowVisibilityHandler).
    static WindowVisibilityHandler *createNative(QObject *parent = nullptr);

    bool isVisible() const;
    QWindow *window() const;
    virtual void setWindow(QWindow *window);

signals:
    void visibilityChanged(bool visible);

protected:
    WindowVisibilityHandler(WindowVisibilityHandlerPrivate *d, QObject *parent);
    void reevaluate();

private:
    std::unique_ptr<WindowVisibilityHandlerPrivate> d;
};

class WindowVisibilityHandlerPrivate
{
public:
    virtual ~WindowVisibilityHandlerPrivate() = default;
    virtual bool isVisibleWindow(QWindow *window) const;

    bool visible = false;
    QPointer<QWindow> window;
    QList<QMetaObject::Connection> connections;
};

// A shared switch: whether a preview fills the whole window.
class FullWindowControl : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool isFullWindow() const { return fullWindow; }
    void setFullWindow(bool fullWindow);

signals:
    void fullWindowChanged(bool fullWindow);

private:
    bool fullWindow = false;
};
