#include "ui/core/platform/desktopwindow.h"

#include "ui/core/platform/desktopapplication.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

DesktopWindow::DesktopWindow(QWindow *window)
    : window(window)
{
}

bool DesktopWindow::isVisible() const
{
    if (!window)
        return false;
    const DesktopApplication *application = DesktopApplication::shared();
    if (application && application->isHidden())
        return false;
    return window->isVisible() && window->visibility() != QWindow::Minimized;
}

void DesktopWindow::makeKeyAndOrderFront()
{
    if (!window)
        return;
    window->raise();
    window->requestActivate();
}

QWindow *DesktopWindow::nativeWindow() const
{
    return window;
}

bool WindowPopupCloseHandler::targetEvent(QEvent *event)
{
    if (event->type() != QEvent::WindowStateChange)
        return false;
    QWidget *widget = targetWidget();
    if (!widget || !widget->isWindow())
        return false;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    const Qt::WindowStates watched = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if ((change->oldState() & watched) != (widget->windowState() & watched)) {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->hide();
    }
    return false;
}

namespace {

class DesktopWindowVisibilityHandlerPrivate : public WindowVisibilityHandlerPrivate
{
public:
    bool isVisibleWindow(QWindow *window) const override
    {
        const DesktopApplication *application = DesktopApplication::shared();
        return WindowVisibilityHandlerPrivate::isVisibleWindow(window)
            && !(application && application->isHidden());
    }
};

} // namespace

DesktopWindowVisibilityHandler::DesktopWindowVisibilityHandler(QObject *parent)
    : WindowVisibilityHandler(new DesktopWindowVisibilityHandlerPrivate, parent)
{
    if (DesktopApplication *application = DesktopApplication::shared())
        connect(application, &DesktopApplication::visibleChanged, this, [this] { reevaluate(); });
}
