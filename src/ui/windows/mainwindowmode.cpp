#include "ui/windows/mainwindowmode.h"

#include "ui/core/handlers/activationhandlers.h"
#include "ui/core/handlers/eventhandler.h"
#include "ui/core/handlers/visibilitylisteners.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/windows/currentwindowhandler.h"
#include "ui/windows/mainwindow.h"

#include <QEvent>

MainWindowModeListener::MainWindowModeListener(QObject *parent)
    : QObject(parent)
{
}

MainWindowModeListener::~MainWindowModeListener()
{
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
}

MainWindowMode MainWindowModeListener::windowMode() const
{
    return followed ? followed->windowMode() : MainWindowMode::NoMode;
}

void MainWindowModeListener::setWindow(MainWindow *window)
{
    follow(window);
}

void MainWindowModeListener::follow(MainWindow *window)
{
    if (window == followed)
        return;
    const MainWindowMode oldMode = windowMode();
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
    followed = window;
    if (followed) {
        connections << connect(followed, &QObject::destroyed, this, [this] {
            for (const QMetaObject::Connection &connection : qAsConst(connections))
                disconnect(connection);
            connections.clear();
            followed = nullptr;
        });
        connections << connect(followed, &MainWindow::windowModeChanged, this,
                               &MainWindowModeListener::windowModeChanged);
    }
    if (windowMode() != oldMode)
        emit windowModeChanged(windowMode());
}

MainWindowModeGlobalListener *MainWindowModeGlobalListener::self()
{
    static MainWindowModeGlobalListener *listener = new MainWindowModeGlobalListener;
    return listener;
}

MainWindowModeGlobalListener::MainWindowModeGlobalListener()
{
    auto apply = [this](Window *window) {
        follow(window && window->windowType() == WindowType::Main ? qobject_cast<MainWindow *>(window) : nullptr);
    };
    connect(CurrentWindowHandler::self(), &CurrentWindowHandler::windowChanged, this, apply);
    apply(CurrentWindowHandler::self()->window());
}

void MainWindowModeGlobalListener::setWindow(MainWindow *)
{
}

namespace MainWindowTools {

MainWindowMode windowMode()
{
    return MainWindowModeGlobalListener::self()->windowMode();
}

} // namespace MainWindowTools

MainWindowModeAvailability::MainWindowModeAvailability(MainWindowMode mode, QObject *parent)
    : ObjectAvailabilityV2(parent)
    , mode(mode)
{
}

MainWindowModeAvailability::MainWindowModeAvailability(MainWindowMode mode, MainWindowModeListener *listener,
                                                       QObject *parent)
    : ObjectAvailabilityV2(parent)
    , mode(mode)
{
    attach(listener);
}

MainWindowModeAvailability::~MainWindowModeAvailability()
{
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
}

void MainWindowModeAvailability::setListener(MainWindowModeListener *value)
{
    attach(value);
}

void MainWindowModeAvailability::attach(MainWindowModeListener *value)
{
    if (value == listener)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
    listener = value;
    if (listener) {
        connections << connect(listener, &MainWindowModeListener::windowModeChanged, this,
                               [this] { ObjectAvailabilityV2::setAvailable(); });
        connections << connect(listener, &QObject::destroyed, this, [this] {
            for (const QMetaObject::Connection &connection : qAsConst(connections))
                disconnect(connection);
            connections.clear();
            listener = nullptr;
            const bool blocked = blockSignals(true);
            ObjectAvailabilityV2::setAvailable(false);
            blockSignals(blocked);
        });
    }
    ObjectAvailabilityV2::setAvailable();
}

bool MainWindowModeAvailability::getAvailable() const
{
    return listener && listener->windowMode() == mode;
}

MainWindowModeGlobalAvailability::MainWindowModeGlobalAvailability(MainWindowMode mode, QObject *parent)
    : MainWindowModeAvailability(mode, MainWindowModeGlobalListener::self(), parent)
{
}

void MainWindowModeGlobalAvailability::setListener(MainWindowModeListener *)
{
}

MainWindowActivationObject *MainWindowActivationObject::createNative(QObject *parent)
{
    return new MainWindowActivationObject(parent);
}

MainWindowActivationObject::MainWindowActivationObject(QObject *parent)
    : ActivationObjectV2(parent)
{
    winIdListener = new EventListener(QEvent::WinIdChange, this);
    connect(winIdListener, &EventListener::triggered, this, [this] { followHandle(); });
    visibility = WindowVisibilityHandler::createNative(this);
    connect(visibility, &WindowVisibilityHandler::visibilityChanged, this, [this] { updateActivated(); });
    if (ApplicationActivationObject *application = ApplicationActivationObject::shared())
        connect(application, &AbstractActivationObject::activationChanged, this, [this] { updateActivated(); });
}

MainWindowActivationObject::~MainWindowActivationObject() = default;

void MainWindowActivationObject::setWindow(QWidget *window)
{
    if (window == watched)
        return;
    if (window && !window->isWindow())
        return;
    watched = window;
    winIdListener->setTarget(window);
    followHandle();
}

void MainWindowActivationObject::followHandle()
{
    visibility->setWindow(watched ? WindowTools::windowHandle(watched) : nullptr);
    updateActivated();
}

bool MainWindowActivationObject::getActivated() const
{
    const ApplicationActivationObject *application = ApplicationActivationObject::shared();
    return visibility->isVisible() && application && application->isActivated();
}

MainWindowReadyObject::MainWindowReadyObject(QObject *parent)
    : ReadyQObject(parent)
{
    showListener = new EventListener(QEvent::Show, this);
    showListener->setEnabled(false);
    connect(showListener, &EventListener::triggered, this, [this] {
        showListener->setEnabled(false);
        QMetaObject::invokeMethod(this, &MainWindowReadyObject::makeReady, Qt::QueuedConnection);
    });
}

MainWindowReadyObject::~MainWindowReadyObject() = default;

QWidget *MainWindowReadyObject::window() const
{
    return followed;
}

void MainWindowReadyObject::setWindow(QWidget *widget)
{
    MainWindow *window = qobject_cast<MainWindow *>(widget);
    if (window == followed)
        return;
    if (followed) {
        for (const QMetaObject::Connection &connection : qAsConst(connections))
            disconnect(connection);
        connections.clear();
        setReady(false);
        showListener->setEnabled(false);
    }
    followed = window;
    showListener->setTarget(window);
    if (!window)
        return;
    connections << connect(window, &MainWindow::windowModeAboutToBeChanged, this, [this] { setReady(false); });
    connections << connect(window, &MainWindow::windowModeChanged, this, [this] { settle(); });
    settle();
}

void MainWindowReadyObject::settle()
{
    if (!followed)
        return;
    if (followed->isVisible()) {
        showListener->setEnabled(false);
        QMetaObject::invokeMethod(this, &MainWindowReadyObject::makeReady, Qt::QueuedConnection);
    } else {
        showListener->setEnabled(true);
    }
}

void MainWindowReadyObject::makeReady()
{
    // A switch that started after the call was posted waits for its show.
    if (followed && followed->isVisible())
        setReady(true);
}
