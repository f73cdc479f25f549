#pragma once

#include "ui/core/handlers/eventhandler.h"
#include "ui/core/handlers/visibilitylisteners.h"

#include <QPointer>

class QWindow;

// The native-window facts of one window that the windows need: whether it is
// really on screen (not while the application is hidden) and bringing it to
// the front as the active window. Qt's raise and requestActivate stand in
// for the native calls. Every operation does nothing, or answers false, for a
// null window. GUI thread.
class DesktopWindow
{
public:
    explicit DesktopWindow(QWindow *window);
    virtual ~DesktopWindow() = default;

    bool isVisible() const;
    // Raises the window and asks the window system to make it active.
    void makeKeyAndOrderFront();
    QWindow *nativeWindow() const;

private:
    QPointer<QWindow> window;
};

// Closes an open popup when its window is minimised, maximised or made full
// screen; a change of other window-state bits keeps it. Never consumes the
// event. GUI thread.
class WindowPopupCloseHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    using WidgetEventHandler<QWidget>::WidgetEventHandler;

protected:
    bool targetEvent(QEvent *event) override;
};

// The window visibility handler of this platform: a window counts as visible
// only while the application is not hidden, and the answer is re-evaluated
// when the application is hidden or shown. GUI thread.
class DesktopWindowVisibilityHandler : public WindowVisibilityHandler
{
    Q_OBJECT
public:
    explicit DesktopWindowVisibilityHandler(QObject *parent = nullptr);
};
