#include "ui/windows/windowmanager.h"

#include "app/base/config/applicationconfiguration.h"
#include "app/base/settings/settingskeys.h"
#include "ui/core/handlers/eventhandler.h"
#include "ui/core/handlers/screensaver.h"
#include "ui/core/platform/desktopapplication.h"
#include "ui/windows/connectionbridge.h"
#include "ui/windows/currentwindowhandler.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/window.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QString cScreenNumberKey = cSectionUI + QStringLiteral("screenNumber");

// Removes the about window whenever it is hidden.
class HideWatcher : public QObject
{
public:
    HideWatcher(QObject *target, std::function<void()> onHide)
        : QObject(target)
        , onHide(std::move(onHide))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && onHide)
            onHide();
        return false;
    }

private:
    std::function<void()> onHide;
};

} // namespace

WindowManager::WindowManager(QObject *parent)
    : QObject(parent)
{
    registerWindowTypes();
    connect(CurrentWindowHandler::self(), &CurrentWindowHandler::windowScreenChanged, this, [](QScreen *screen) {
        if (screen && ScreenSaver::shared())
            ScreenSaver::shared()->setScreen(screen);
    });
    if (DesktopApplication *application = DesktopApplication::shared())
        connect(application, &DesktopApplication::visibleChanged, this, &WindowManager::onApplicationVisibleChanged);
}

WindowManager::~WindowManager()
{
    const auto table = windows;
    windows.clear();
    for (Window *window : table) {
        if (CurrentWindowHandler::self()->window() == window)
            CurrentWindowHandler::self()->setWindow(nullptr);
    }
    DeleteTools::deleteAllLater(table);
}

void WindowManager::setContext(WindowContext *hub)
{
    if (!hub || contextTaken)
        return;
    contextTaken = true;
    context = hub;
    for (Window *window : qAsConst(windows))
        window->setContext(hub);
    if (WindowBridge *bridge = hub->windowBridge) {
        connect(bridge, &WindowBridge::showWindowRequested, this, &WindowManager::showWindow);
        connect(bridge, &WindowBridge::hideWindowsRequested, this, &WindowManager::hideWindows);
        connect(CurrentWindowHandler::self(), &CurrentWindowHandler::windowChanged, this,
                [bridge = QPointer<WindowBridge>(bridge)](Window *window) {
                    if (bridge)
                        bridge->setWindow(window ? window->windowType() : WindowType::None);
                });
        connect(this, &WindowManager::windowActiveChanged, bridge, &WindowBridge::windowActiveChanged);
        if (UiActivationCenter *center = hub->activationCenter) {
            connect(bridge, &WindowBridge::windowActiveChanged, center,
                    [center](WindowType type, bool active) { center->setActiveWindow(int(type), active); });
        }
    }
    if (ConnectionBridge *bridge = hub->connectionBridge)
        connect(bridge, &ConnectionBridge::connectionChanged, this, &WindowManager::onConnectionChanged);
    if (QObject *settings = hub->settingsBridge) {
        if (settings->metaObject()->indexOfSignal("generalChanged()") >= 0)
            connect(settings, SIGNAL(generalChanged()), this, SLOT(applyStayOnTop()));
    }
}

WindowContext *WindowManager::windowContext() const
{
    return context;
}

void WindowManager::setOpenAllowHandler(WindowOpenAllowHandler *handler)
{
    openAllowHandler = handler;
}

WindowType WindowManager::currentWindowType() const
{
    return CurrentWindowHandler::self()->windowType();
}

bool WindowManager::isActiveWindow(WindowType type) const
{
    Window *window = windows.value(type);
    return window && window->isActive();
}

Window *WindowManager::window(WindowType type) const
{
    return windows.value(type);
}

Window *WindowManager::createWindow(WindowType type)
{
    if (Window *existing = windows.value(type))
        return existing;
    Window *window = Window::create(type, nullptr);
    if (!window)
        return nullptr;
    window->setContext(context);
    windows.insert(type, window);
    window->restore();
    window->setStayOnTop(ApplicationConfiguration().windowsStayOnTop());
    connect(window, &AbstractWindow::activeChanged, this,
            [this, type](bool active) { emit windowActiveChanged(type, active); });
    return window;
}

void WindowManager::removeWindow(WindowType type)
{
    Window *window = windows.take(type);
    if (!window)
        return;
    window->save();
    window->deleteLater();
}

void WindowManager::showWindow(WindowType type)
{
    CurrentWindowHandler *handler = CurrentWindowHandler::self();
    Window *current = handler->window();
    const WindowType currentType = current ? current->windowType() : WindowType::None;

    if (type == WindowType::None)
        return;
    if (isSubWindowType(type)) {
        if (!current || currentType != WindowType::Main)
            return;
        if (type == WindowType::ReportProblem && openAllowHandler && !openAllowHandler->openAllowed(current))
            return;
        const bool existed = windows.contains(type);
        Window *window = createWindow(type);
        if (!window)
            return;
        if (type == WindowType::About && !existed)
            new HideWatcher(window, [self = QPointer<WindowManager>(this), window] {
                if (self && self->windows.value(WindowType::About) == window)
                    self->removeWindow(WindowType::About);
            });
        window->activate();
        return;
    }

    if (currentType == type) {
        current->activate();
        return;
    }
    if (currentType == WindowType::Main) {
        if (openAllowHandler)
            openAllowHandler->invalidate();
        for (int value = int(WindowType::UserPreference); value <= int(WindowType::ReportProblem); ++value)
            removeWindow(WindowType(value));
    }
    Window *window = createWindow(type);
    if (!window)
        return;
    handler->setWindow(window);
    // Linux has no reason to keep the previous main window: it is saved and
    // destroyed like the login window.
    if (current && currentType != WindowType::None)
        removeWindow(currentType);
}

void WindowManager::onConnectionChanged(bool available)
{
    Window *current = CurrentWindowHandler::self()->window();
    if (!current || current->windowType() != WindowType::Main)
        return;
    current->setEnabled(available);
    if (openAllowHandler)
        openAllowHandler->invalidate();
    if (!available)
        hideSubWindows();
}

void WindowManager::onApplicationVisibleChanged(bool visible)
{
    if (!visible)
        hideSubWindows();
}

void WindowManager::hideWindows()
{
    removeWindow(WindowType::About);
    for (Window *window : qAsConst(windows))
        window->hide();
}

void WindowManager::hideSubWindows()
{
    removeWindow(WindowType::About);
    for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
        if (isSubWindowType(it.key()))
            it.value()->hide();
    }
}

void WindowManager::applyStayOnTop()
{
    const bool onTop = ApplicationConfiguration().windowsStayOnTop();
    for (Window *window : qAsConst(windows))
        window->setStayOnTop(onTop);
}

void WindowManager::save()
{
    Settings settings(Settings::ProfileScope);
    QScreen *screen = ScreenSaver::shared() ? ScreenSaver::shared()->screen() : nullptr;
    settings.setValue(cScreenNumberKey, int(QGuiApplication::screens().indexOf(screen)));
    for (Window *window : qAsConst(windows))
        window->save();
}

void WindowManager::restore()
{
    const int number = Settings(Settings::ProfileScope).value(cScreenNumberKey, 0).toInt();
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (ScreenSaver::shared())
        ScreenSaver::shared()->setScreen(number >= 0 && number < screens.size() ? screens.at(number) : nullptr);
    for (Window *window : qAsConst(windows))
        window->restore();
    applyStayOnTop();
}
