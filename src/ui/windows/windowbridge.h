#pragma once

#include "ui/windows/windowtypes.h"

#include <QObject>

// Where any view asks for a window, for hiding the windows or for a switch
// of the main window's mode; it also republishes the current primary window,
// window activity and the main window's mode. Requests only emit their
// signals: the window manager and the main window answer them. GUI thread.
class WindowBridge : public QObject
{
    Q_OBJECT
public:
    // Created on first use with no parent; lives until the process ends.
    static WindowBridge *instance();

    WindowType window() const { return currentWindow; }
    MainWindowMode windowMode() const { return mode; }

public slots:
    void showWindow(WindowType type);
    void hideWindows();
    void switchWindowMode(MainWindowMode mode);
    // Neither setter compares with the stored value.
    void setWindow(WindowType type);
    void setWindowMode(MainWindowMode mode);

signals:
    void showWindowRequested(WindowType type);
    void hideWindowsRequested();
    void switchWindowModeRequested(MainWindowMode mode);
    void windowChanged(WindowType type);
    // Relayed from the window manager.
    void windowActiveChanged(WindowType type, bool active);
    void windowModeChanged(MainWindowMode mode);

private:
    explicit WindowBridge(QObject *parent = nullptr);

    MainWindowMode mode = MainWindowMode::NoMode;
    WindowType currentWindow = WindowType::None;
};
