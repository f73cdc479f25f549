#include "ui/windows/currentwindowhandler.h"

#include "ui/windows/window.h"

#include <QCoreApplication>
#include <QWindow>

CurrentWindowHandler *CurrentWindowHandler::self()
{
    static CurrentWindowHandler *handler = [] {
        auto *created = new CurrentWindowHandler;
        // The handler outlives every window; it goes with the application.
        if (QCoreApplication::instance()) {
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, created,
                             [created] { created->setWindow(nullptr); });
        }
        return created;
    }();
    return handler;
}

CurrentWindowHandler::CurrentWindowHandler() = default;

CurrentWindowHandler::~CurrentWindowHandler()
{
    blockSignals(true);
    setWindow(nullptr);
}

void CurrentWindowHandler::setWindow(Window *window)
{
    if (window == current)
        return;
    const QString oldTitle = windowTitle();
    const QIcon oldIcon = windowIcon();
    QWindow *oldHandle = windowHandle();
    QScreen *oldScreen = windowScreen();

    if (current) {
        for (const QMetaObject::Connection &connection : qAsConst(connections))
            disconnect(connection);
        connections.clear();
        current->hide();
    }
    current = window;
    if (current) {
        connections << connect(current, &QObject::destroyed, this, [this] {
            for (const QMetaObject::Connection &connection : qAsConst(connections))
                disconnect(connection);
            connections.clear();
            current = nullptr;
        });
        connections << connect(current, &QWidget::windowTitleChanged, this,
                               &CurrentWindowHandler::windowTitleChanged);
        connections << connect(current, &QWidget::windowIconChanged, this,
                               &CurrentWindowHandler::windowIconChanged);
        connections << connect(current, &AbstractWindow::windowHandleChanged, this,
                               &CurrentWindowHandler::windowHandleChanged);
        connections << connect(current, &AbstractWindow::windowScreenChanged, this,
                               &CurrentWindowHandler::windowScreenChanged);
        current->activate();
    }

    if (windowTitle() != oldTitle)
        emit windowTitleChanged(windowTitle());
    if (windowIcon().cacheKey() != oldIcon.cacheKey())
        emit windowIconChanged(windowIcon());
    if (windowHandle() != oldHandle)
        emit windowHandleChanged(windowHandle());
    if (windowScreen() != oldScreen)
        emit windowScreenChanged(windowScreen());
    emit windowChanged(current);
}

QString CurrentWindowHandler::windowTitle() const
{
    return current ? current->windowTitle() : QString();
}

QIcon CurrentWindowHandler::windowIcon() const
{
    return current ? current->windowIcon() : QIcon();
}

QWindow *CurrentWindowHandler::windowHandle() const
{
    return current ? current->windowHandle() : nullptr;
}

QScreen *CurrentWindowHandler::windowScreen() const
{
    return current ? current->windowScreen() : nullptr;
}

WindowType CurrentWindowHandler::windowType() const
{
    return current ? current->windowType() : WindowType::None;
}

void CurrentWindowHandler::activateWindow()
{
    if (current)
        current->activate();
}

void CurrentWindowHandler::alertWindow()
{
    if (current)
        current->alertWindow();
}

namespace CurrentWindowTools {

void activateWindow()
{
    CurrentWindowHandler::self()->activateWindow();
}

void alertWindow()
{
    CurrentWindowHandler::self()->alertWindow();
}

} // namespace CurrentWindowTools
