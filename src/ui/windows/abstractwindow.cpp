#include "ui/windows/abstractwindow.h"

#include "ui/core/handlers/screensaver.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/core/platform/desktopapplication.h"
#include "ui/core/platform/desktopwindow.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// Dims a window while a modal window blocks it.
class InactiveWindowOverlap : public QWidget
{
public:
    explicit InactiveWindowOverlap(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("InactiveWindowOverlap"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    }
};

} // namespace

AbstractWindow::AbstractWindow(QWidget *parent, Qt::WindowFlags windowFlags)
    : QWidget(parent, windowFlags | Qt::Window)
{
    auto *popupCloser = new WindowPopupCloseHandler(this);
    popupCloser->setTarget(this);
}

AbstractWindow::~AbstractWindow()
{
    blockSignals(true);
    setHandle(nullptr);
}

bool AbstractWindow::isActive() const
{
    return flags == Activated;
}

void AbstractWindow::setActiveStateFlag(ActiveStateFlag flag, bool on)
{
    if (bool(flags & flag) == on)
        return;
    flags = on ? (flags | flag) : (flags & ~quint32(flag));
    activeStateFlagChanged(flag, on);
    // A nested change (Overlapped following Blocked) may already have told.
    if (isActive() != reportedActive) {
        reportedActive = isActive();
        emit activeChanged(reportedActive);
    }
}

void AbstractWindow::activeStateFlagChanged(ActiveStateFlag flag, bool on)
{
    if (flag != Blocked)
        return;
    if (on) {
        if (!overlay)
            overlay = new InactiveWindowOverlap(this);
        overlay->show();
        overlay->raise();
    } else if (overlay) {
        delete overlay;
    }
    setActiveStateFlag(Overlapped, on);
}

bool AbstractWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        setActiveStateFlag(Activated, true);
        break;
    case QEvent::WindowDeactivate:
        setActiveStateFlag(Activated, false);
        break;
    case QEvent::WindowBlocked:
        setActiveStateFlag(Blocked, true);
        break;
    case QEvent::WindowUnblocked:
        setActiveStateFlag(Blocked, false);
        break;
    case QEvent::WinIdChange:
        setHandle(windowHandle());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AbstractWindow::setHandle(QWindow *newHandle)
{
    if (handle == newHandle)
        return;
    disconnect(handleDestroyed);
    disconnect(handleScreen);
    handle = newHandle;
    if (handle) {
        handleDestroyed = connect(handle, &QObject::destroyed, this, [this] { setHandle(nullptr); });
        handleScreen = connect(handle, &QWindow::screenChanged, this, &AbstractWindow::setScreen);
        setScreen(handle->screen() ? handle->screen() : WindowTools::availableScreen());
    } else {
        setScreen(nullptr);
    }
    emit windowHandleChanged(handle);
}

void AbstractWindow::setScreen(QScreen *newScreen)
{
    if (screen == newScreen)
        return;
    disconnect(screenDestroyed);
    screen = newScreen;
    if (screen) {
        screenDestroyed = connect(screen, &QObject::destroyed, this, [this] {
            screen = nullptr;
            emit windowScreenChanged(nullptr);
        });
    }
    emit windowScreenChanged(screen);
}

QScreen *AbstractWindow::windowScreen() const
{
    return screen;
}

void AbstractWindow::activate()
{
    DesktopApplication *application = DesktopApplication::shared();
    if (application && application->isHidden()) {
        application->show();
        DesktopWindow(windowHandle()).makeKeyAndOrderFront();
        return;
    }
    if (windowState() & Qt::WindowMinimized) {
        ensurePolished();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
    raise();
    activateWindow();
}

void AbstractWindow::setStayOnTop(bool on)
{
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    const bool hidden = isHidden();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (!hidden)
        show();
}

void AbstractWindow::alertWindow()
{
    if (!isActiveWindow())
        QApplication::alert(this, 0);
}
