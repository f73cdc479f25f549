#pragma once

#include <QObject>
#include <QPointer>

class QScreen;

// The application's current screen: the one the main window is on. None
// stored means the primary screen. GUI thread.
class ScreenSaver : public QObject
{
    Q_OBJECT
public:
    // The process-wide instance; none while no application object exists.
    static ScreenSaver *shared();

    QScreen *screen() const;
    void setScreen(QScreen *screen);

signals:
    // The effective screen after a change.
    void screenChanged(QScreen *screen);

private:
    explicit ScreenSaver(QObject *parent);
    void onScreenRemoved(QScreen *screen);
    void onPrimaryScreenChanged(QScreen *screen);

    QPointer<QScreen> storedScreen;
};

// Follows a device pixel ratio.
class DevicePixelRatioListener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual double ratio() const = 0;

signals:
    void ratioChanged(double ratio);
};

// Follows the device pixel ratio of one screen.
class ScreenDevicePixelRatioListener : public DevicePixelRatioListener
{
    Q_OBJECT
public:
    explicit ScreenDevicePixelRatioListener(QObject *parent = nullptr);
    double ratio() const override;
    QScreen *screen() const { return currentScreen; }
    virtual void setScreen(QScreen *screen);

protected:
    void followScreen(QScreen *screen);

private:
    QScreen *currentScreen = nullptr; // Not owned.
    QList<QMetaObject::Connection> connections;
};

// Always follows the primary screen.
class PrimaryScreenDevicePixelRatioListener : public ScreenDevicePixelRatioListener
{
    Q_OBJECT
public:
    static PrimaryScreenDevicePixelRatioListener *self();
    void setScreen(QScreen *) override {}

private:
    explicit PrimaryScreenDevicePixelRatioListener(QObject *parent);
};
