#include "ui/core/handlers/screensaver.h"

#include "ui/core/paint/devicepixelratio.h"

#include <QGuiApplication>
#include <QScreen>

ScreenSaver *ScreenSaver::shared()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    static QPointer<ScreenSaver> instance;
    if (!instance)
        instance = new ScreenSaver(app);
    return instance;
}

ScreenSaver::ScreenSaver(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenSaver::onScreenRemoved);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenSaver::onPrimaryScreenChanged);
}

QScreen *ScreenSaver::screen() const
{
    return storedScreen ? storedScreen.data() : QGuiApplication::primaryScreen();
}

void ScreenSaver::setScreen(QScreen *screen)
{
    if (screen == storedScreen)
        return;
    QScreen *before = this->screen();
    storedScreen = screen;
    QScreen *after = this->screen();
    if (before != after)
        emit screenChanged(after);
}

void ScreenSaver::onScreenRemoved(QScreen *screen)
{
    if (screen == storedScreen)
        setScreen(nullptr);
}

void ScreenSaver::onPrimaryScreenChanged(QScreen *screen)
{
    if (!storedScreen)
        emit screenChanged(screen);
}

ScreenDevicePixelRatioListener::ScreenDevicePixelRatioListener(QObject *parent)
    : DevicePixelRatioListener(parent)
{
}

double ScreenDevicePixelRatioListener::ratio() const
{
    return DevicePixelRatio::getValue(currentScreen);
}

void ScreenDevicePixelRatioListener::setScreen(QScreen *screen)
{
    followScreen(screen);
}

void ScreenDevicePixelRatioListener::followScreen(QScreen *screen)
{
    if (screen == currentScreen)
        return;
    for (const auto &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
    const double oldRatio = ratio();
    currentScreen = screen;
    if (screen) {
        connections << connect(screen, &QObject::destroyed, this, [this] {
            currentScreen = nullptr;
            connections.clear();
        });
        connections << connect(screen, &QScreen::physicalDotsPerInchChanged, this,
                               [this] { emit ratioChanged(ratio()); });
    }
    const double newRatio = ratio();
    if (newRatio != oldRatio)
        emit ratioChanged(newRatio);
}

PrimaryScreenDevicePixelRatioListener *PrimaryScreenDevicePixelRatioListener::self()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    static QPointer<PrimaryScreenDevicePixelRatioListener> instance;
    if (!instance)
        instance = new PrimaryScreenDevicePixelRatioListener(app);
    return instance;
}

PrimaryScreenDevicePixelRatioListener::PrimaryScreenDevicePixelRatioListener(QObject *parent)
    : ScreenDevicePixelRatioListener(parent)
{
    followScreen(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this,
            [this](QScreen *screen) { followScreen(screen); });
}
