#pragma once

#include <QFlags>
#include <QPointer>
#include <QWidget>

class QScreen;
class QWindow;

// A widget that is always a top-level window. It follows its native window
// and that window's screen, keeps the active-state flags from which it
// derives whether it is active (activated, not blocked by a modal window, not
// covered), brings itself to the front, can stay on top and can ask for the
// user's attention. GUI thread.
class AbstractWindow : public QWidget
{
    Q_OBJECT
public:
    enum ActiveStateFlag : quint32 {
        Activated = 1,
        Overlapped = 2,
        Blocked = 4,
    };

    explicit AbstractWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~AbstractWindow() override;

    // Exactly Activated: activated, not blocked, not overlapped.
    bool isActive() const;
    quint32 activeStateFlags() const { return flags; }
    // Restores a minimised window, then shows, raises and activates it; while
    // the application is hidden only shows the application and raises it.
    void activate();
    void setStayOnTop(bool on);
    QScreen *windowScreen() const;
    // Alerts the user (until activated) unless the window is already active.
    void alertWindow();

    bool event(QEvent *event) override;

signals:
    void activeChanged(bool active);
    void windowHandleChanged(QWindow *handle);
    void windowScreenChanged(QScreen *screen);

protected:
    // After each change of one flag. The default shows the inactive-window
    // overlay while Blocked and lets Overlapped follow it.
    virtual void activeStateFlagChanged(ActiveStateFlag flag, bool on);
    void setActiveStateFlag(ActiveStateFlag flag, bool on);

private:
    void setHandle(QWindow *handle);
    void setScreen(QScreen *screen);

    quint32 flags = 0;
    bool reportedActive = false;
    QWindow *handle = nullptr;               // Not owned.
    QScreen *screen = nullptr;               // Not owned.
    QPointer<QWidget> overlay;               // Child; the inactive-window overlay.
    QMetaObject::Connection handleDestroyed;
    QMetaObject::Connection handleScreen;
    QMetaObject::Connection screenDestroyed;
};
