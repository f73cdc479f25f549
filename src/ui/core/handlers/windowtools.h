#pragma once

#include "ui/core/handlers/displaylocation.h"

#include <QByteArray>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;
class QWindow;

// Placement of popups, menus and restored windows on the right screen,
// inside its usable area. GUI thread.
namespace WindowTools {

enum class RestoreFlag {
    SameScreenOnly = 1,
};
Q_DECLARE_FLAGS(RestoreFlags, RestoreFlag)

QWindow *windowHandle(const QWidget *widget);
QScreen *windowScreen(const QWindow *window);
// The native window of the widget's top-level window.
QWindow *widgetWindow(const QWidget *widget);
// The given screen, or the application's current screen.
QScreen *availableScreen(QScreen *screen = nullptr);
QRect availableGeometry(QScreen *screen = nullptr);
// A rectangle of size aligned inside the available geometry (mirrored for a
// right-to-left widget, centring rounded to nearest), cut to that geometry.
QRect availableGeometry(const QWidget *widget, const QSize &size, Qt::Alignment alignment,
                        QScreen *screen = nullptr);
// The top-left corner of a popup of size next to anchor (global
// coordinates), flipped to the other side or edge when it does not fit.
QPoint availablePosition(const QRect &anchor, const QSize &size, DisplayLocation location,
                         const QPoint &offset = QPoint());
QPoint availablePosition(const QWidget *anchor, const QSize &size, DisplayLocation location,
                         const QPoint &offset = QPoint());
// The location a popup at that place ends up in after the fit test.
DisplayLocation fittedLocation(const QRect &anchor, const QSize &size, DisplayLocation location,
                               const QPoint &offset, const QRect &available);

// Restores a saved geometry; with SameScreenOnly only when it was saved on
// the current screen. Data that is not a whole saved geometry is ignored.
bool restoreGeometry(QWidget *widget, const QByteArray &geometry, RestoreFlags flags = {});
// The same, falling back to the default size centred on the current screen.
bool restoreGeometry(QWidget *widget, const QByteArray &geometry, const QSize &defaultSize,
                     RestoreFlags flags = {});

// The screen number stored in a saved geometry, or -2 when the data is not a
// whole saved geometry of a known version.
int savedGeometryScreen(const QByteArray &geometry);

} // namespace WindowTools

Q_DECLARE_OPERATORS_FOR_FLAGS(WindowTools::RestoreFlags)
