#pragma once

#include "ui/windows/windowtypes.h"

#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QObject>

class QScreen;
class QWindow;
class Window;

// The one current primary window (login or main) of the process, for every
// part of the application that needs its title, handle, screen or type, or
// wants to bring it to the front or alert the user. The window manager sets
// it. GUI thread.
class CurrentWindowHandler : public QObject
{
    Q_OBJECT
public:
    // Created on first use, destroyed when the process ends.
    static CurrentWindowHandler *self();
    ~CurrentWindowHandler() override;

    Window *window() const { return current; }
    // Hides the previous window and activates the new one (see the source).
    void setWindow(Window *window);

    QString windowTitle() const;
    QIcon windowIcon() const;
    QWindow *windowHandle() const;
    QScreen *windowScreen() const;
    WindowType windowType() const;
    void activateWindow();
    void alertWindow();

signals:
    void windowChanged(Window *window);
    void windowTitleChanged(const QString &title);
    void windowIconChanged(const QIcon &icon);
    void windowHandleChanged(QWindow *handle);
    void windowScreenChanged(QScreen *screen);

private:
    CurrentWindowHandler();

    Window *current = nullptr; // Not owned.
    QList<QMetaObject::Connection> connections;
};

namespace CurrentWindowTools {
void activateWindow();
void alertWindow();
} // namespace CurrentWindowTools
