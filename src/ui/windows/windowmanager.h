#pragma once

#include "ui/windows/windowtypes.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class Window;
class WindowContext;

// Asked before the problem-report window opens over the main window; the
// handler may show its own dialog and refuse. invalidate() closes its
// dialogs. Installed by the application shell; none allows every request.
class WindowOpenAllowHandler
{
public:
    virtual ~WindowOpenAllowHandler() = default;
    virtual bool openAllowed(Window *current) = 0;
    virtual void invalidate() = 0;
};

// Owns the application's top windows, at most one per WindowType, created
// lazily on their first request. Exactly one primary window (login or main)
// is current; the sub windows open only over the main window. Saves and
// restores the windows and the chosen screen with the login profile. GUI
// thread.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    explicit WindowManager(QObject *parent = nullptr);
    ~WindowManager() override;

    // Taken once; later calls (also with another context) change nothing.
    void setContext(WindowContext *context);
    // The context taken, or null.
    WindowContext *windowContext() const;
    // Not owned; null allows every problem-report request.
    void setOpenAllowHandler(WindowOpenAllowHandler *handler);

    void save();
    void restore();

    WindowType currentWindowType() const;
    bool isActiveWindow(WindowType type) const;
    // The window of the type in the table, or null.
    Window *window(WindowType type) const;

public slots:
    void showWindow(WindowType type);
    void hideWindows();
    void hideSubWindows();

signals:
    void windowActiveChanged(WindowType type, bool active);

private slots:
    // Re-reads "UI/stayOnTop" and applies it to every window.
    void applyStayOnTop();

private:
    Window *createWindow(WindowType type);
    void removeWindow(WindowType type);
    void onConnectionChanged(bool available);
    void onApplicationVisibleChanged(bool visible);

    QHash<WindowType, Window *> windows; // Owned; deleted later.
    QPointer<WindowContext> context;
    bool contextTaken = false;
    WindowOpenAllowHandler *openAllowHandler = nullptr; // Not owned.
};

namespace DeleteTools {
// deleteLater on every value of the container; the container is kept.
template<typename Container>
void deleteAllLater(const Container &container)
{
    for (auto *object : container) {
        if (object)
            object->deleteLater();
    }
}
} // namespace DeleteTools
