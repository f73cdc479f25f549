#include "ui/windows/windowbridge.h"

WindowBridge *WindowBridge::instance()
{
    static WindowBridge *bridge = new WindowBridge;
    return bridge;
}

WindowBridge::WindowBridge(QObject *parent)
    : QObject(parent)
{
    registerWindowTypes();
}

void WindowBridge::showWindow(WindowType type)
{
    emit showWindowRequested(type);
}

void WindowBridge::hideWindows()
{
    emit hideWindowsRequested();
}

void WindowBridge::switchWindowMode(MainWindowMode requested)
{
    emit switchWindowModeRequested(requested);
}

void WindowBridge::setWindow(WindowType type)
{
    currentWindow = type;
    emit windowChanged(type);
}

void WindowBridge::setWindowMode(MainWindowMode value)
{
    mode = value;
    emit windowModeChanged(value);
}
