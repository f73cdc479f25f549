#pragma once

#include "core/activationobjectv2.h"
#include "core/objectavailabilityv2.h"
#include "core/readyqobject.h"
#include "ui/windows/windowtypes.h"

#include <QMetaObject>
#include <QPointer>

class EventListener;
class MainWindow;
class QWidget;
class WindowVisibilityHandler;

// Follows the mode of one main window. GUI thread.
class MainWindowModeListener : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowModeListener(QObject *parent = nullptr);
    ~MainWindowModeListener() override;

    // No mode without a window.
    MainWindowMode windowMode() const;
    MainWindow *window() const { return followed; }
    virtual void setWindow(MainWindow *window);

signals:
    void windowModeChanged(MainWindowMode mode);

protected:
    void follow(MainWindow *window);

private:
    MainWindow *followed = nullptr; // Not owned.
    QList<QMetaObject::Connection> connections;
};

// The mode of the main window while it is the current primary window, no
// mode otherwise; follows the current-window tracking. One per process.
class MainWindowModeGlobalListener : public MainWindowModeListener
{
    Q_OBJECT
public:
    static MainWindowModeGlobalListener *self();
    // Only the current-window tracking moves it.
    void setWindow(MainWindow *window) override;

private:
    MainWindowModeGlobalListener();
};

namespace MainWindowTools {
MainWindowMode windowMode();
} // namespace MainWindowTools

// Available while the followed main window shows the given mode.
class MainWindowModeAvailability : public ObjectAvailabilityV2
{
    Q_OBJECT
public:
    MainWindowModeAvailability(MainWindowMode mode, QObject *parent = nullptr);
    MainWindowModeAvailability(MainWindowMode mode, MainWindowModeListener *listener, QObject *parent = nullptr);
    ~MainWindowModeAvailability() override;

    virtual void setListener(MainWindowModeListener *listener);

protected:
    bool getAvailable() const override;
    void attach(MainWindowModeListener *listener);

private:
    const MainWindowMode mode;
    MainWindowModeListener *listener = nullptr; // Not owned.
    QList<QMetaObject::Connection> connections;
};

// The same for the global listener.
class MainWindowModeGlobalAvailability : public MainWindowModeAvailability
{
    Q_OBJECT
public:
    explicit MainWindowModeGlobalAvailability(MainWindowMode mode, QObject *parent = nullptr);
    void setListener(MainWindowModeListener *listener) override;
};

// Activated while the main window is on screen and the application is the
// active one. GUI thread.
class MainWindowActivationObject : public ActivationObjectV2
{
    Q_OBJECT
public:
    static MainWindowActivationObject *createNative(QObject *parent = nullptr);
    ~MainWindowActivationObject() override;

    QWidget *window() const { return watched; }
    // A widget that is not a top-level window is ignored.
    void setWindow(QWidget *window);

protected:
    explicit MainWindowActivationObject(QObject *parent);
    bool getActivated() const override;

private:
    void followHandle();

    QPointer<QWidget> watched;
    EventListener *winIdListener = nullptr;       // Owned (child).
    WindowVisibilityHandler *visibility = nullptr; // Owned (child).
};

// Ready while the main window is shown in a settled mode: one event-loop
// turn after it becomes visible, not ready from the start of a mode switch
// until it is shown again. GUI thread.
class MainWindowReadyObject : public ReadyQObject
{
    Q_OBJECT
public:
    explicit MainWindowReadyObject(QObject *parent = nullptr);
    ~MainWindowReadyObject() override;

    QWidget *window() const;
    // A widget that is not a MainWindow clears the window.
    void setWindow(QWidget *window);

private:
    void settle();
    void makeReady();

    QPointer<MainWindow> followed;
    EventListener *showListener = nullptr; // Owned (child).
    QList<QMetaObject::Connection> connections;
};
