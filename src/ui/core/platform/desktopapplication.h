#pragma once

#include "core/themetype.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QSystemTrayIcon;

// The application-wide window facts and actions the windows need: whether
// the whole application is hidden, hiding and showing it, bringing it to the
// front and the badge label. On Linux these are Qt's own calls: hiding the
// application hides its top-level windows (and remembers which, so showing
// shows those again); the badge label becomes the tool tip of the tray icon
// when a system tray exists. The appearance is always light. GUI thread.
class DesktopApplication : public QObject
{
    Q_OBJECT
public:
    // The process-wide instance, created on first use; null without an
    // application object.
    static DesktopApplication *shared();

    bool isHidden() const;
    // Shows the windows hidden by hide(); emits visibleChanged(true).
    void show();
    // Hides every visible top-level window; emits visibleChanged(false).
    void hide();
    // Brings the active window (or the first visible top-level window) to
    // the front; the flag has no meaning under X11 window managers.
    void activateIgnoringOtherApps(bool ignoringOtherApps);

    QString badgeLabel() const;
    // An empty text clears the badge.
    void setBadgeLabel(const QString &label);
    // The tray icon that carries the badge; not owned.
    void setTrayIcon(QSystemTrayIcon *icon);
    QSystemTrayIcon *trayIcon() const;
    // Whether a tray icon can bring a hidden window back.
    bool canRestoreHiddenWindows() const;

    ThemeType themeType() const;

signals:
    void visibleChanged(bool visible);
    void themeTypeChanged(ThemeType type);
    void badgeLabelChanged(const QString &label);

private:
    explicit DesktopApplication(QObject *parent);
    void applyBadge();

    bool hidden = false;
    QString badge;
    QString trayToolTip; // The tray's own tool tip before a badge was added.
    QPointer<QSystemTrayIcon> tray;
    QList<QPointer<QWidget>> hiddenWindows;
};
