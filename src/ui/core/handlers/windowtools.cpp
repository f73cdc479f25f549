#include "ui/core/handlers/windowtools.h"

#include "ui/core/handlers/screensaver.h"

#include "core/geometrytools.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowTools {

QWindow *windowHandle(const QWidget *widget)
{
    return widget ? widget->windowHandle() : nullptr;
}

QScreen *windowScreen(const QWindow *window)
{
    return window ? window->screen() : nullptr;
}

QWindow *widgetWindow(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    return windowHandle(widget->isWindow() ? widget : widget->window());
}

QScreen *availableScreen(QScreen *screen)
{
    if (screen)
        return screen;
    ScreenSaver *saver = ScreenSaver::shared();
    return saver ? saver->screen() : nullptr;
}

QRect availableGeometry(QScreen *screen)
{
    QScreen *s = availableScreen(screen);
    return s ? s->availableGeometry() : QRect();
}

QRect availableGeometry(const QWidget *widget, const QSize &size, Qt::Alignment alignment, QScreen *screen)
{
    const QRect available = availableGeometry(screen);
    const Direction direction = widget && widget->isRightToLeft() ? Direction::RightToLeft : Direction::LeftToRight;
    const QRect rect = GeometryTools::alignedRect(direction, alignment, size, available,
                                                  GeometryTools::AlignCenterHint::RoundUp);
    return rect.intersected(available);
}

namespace {

struct Anchor
{
    int left, right, top, bottom;
};

Anchor adjustedAnchor(const QRect &anchor, DisplayLocation location, const QPoint &offset)
{
    const int dx = location.testFlag(DisplayLocation::Right) ? -offset.x() : offset.x();
    const int dy = location.testFlag(DisplayLocation::Bottom) ? -offset.y() : offset.y();
    return {anchor.left() + dx, anchor.right() - dx, anchor.top() + dy, anchor.bottom() - dy};
}

QPoint positionFor(const Anchor &a, const QSize &size, DisplayLocation location)
{
    int x = a.left;
    if (location.testFlag(DisplayLocation::Center))
        x = a.left + (a.right - a.left + 1 - size.width()) / 2;
    else if (location.testFlag(DisplayLocation::Right))
        x = a.right - size.width() - 1;
    const int y = location.testFlag(DisplayLocation::Bottom) ? a.bottom + 1 : a.top - size.height();
    return QPoint(x, y);
}

QPoint placed(const QRect &anchor, const QSize &size, DisplayLocation location, const QPoint &offset,
              const QRect &available)
{
    const Anchor a = adjustedAnchor(anchor, location, offset);
    const DisplayLocation fitted = fittedLocation(anchor, size, location, offset, available);
    return positionFor(a, size, fitted);
}

} // namespace

DisplayLocation fittedLocation(const QRect &anchor, const QSize &size, DisplayLocation location,
                               const QPoint &offset, const QRect &available)
{
    const Anchor a = adjustedAnchor(anchor, location, offset);
    const QPoint p = positionFor(a, size, location);
    int horizontal = location.value & (DisplayLocation::Left | DisplayLocation::Right | DisplayLocation::Center);
    int vertical = location.value & (DisplayLocation::Top | DisplayLocation::Bottom);
    if (!location.testFlag(DisplayLocation::Left) && p.x() < available.left())
        horizontal = DisplayLocation::Left;
    else if (!location.testFlag(DisplayLocation::Right) && p.x() + size.width() - 1 > available.right())
        horizontal = DisplayLocation::Right;
    if ((location.testFlag(DisplayLocation::Bottom) && p.y() + size.height() - 1 > available.bottom())
        || (location.testFlag(DisplayLocation::Top) && p.y() < available.top()))
        vertical = vertical == DisplayLocation::Top ? DisplayLocation::Bottom : DisplayLocation::Top;
    return DisplayLocation::fromValue(horizontal | vertical);
}

QPoint availablePosition(const QRect &anchor, const QSize &size, DisplayLocation location, const QPoint &offset)
{
    QScreen *screen = QGuiApplication::screenAt(anchor.topLeft());
    return placed(anchor, size, location, offset, availableGeometry(screen));
}

QPoint availablePosition(const QWidget *anchor, const QSize &size, DisplayLocation location, const QPoint &offset)
{
    if (!anchor)
        return QPoint();
    const QRect rect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QScreen *screen = windowScreen(widgetWindow(anchor));
    if (!screen)
        screen = QGuiApplication::screenAt(rect.topLeft());
    return placed(rect, size, location, offset, availableGeometry(screen));
}

int savedGeometryScreen(const QByteArray &geometry)
{
    if (geometry.size() < 4)
        return -2;
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    qint32 screen = -1;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> magic >> major >> minor >> frame >> normal >> screen >> maximized >> fullScreen;
    if (magic != 0x1D9D0CB || major > 3)
        return -2;
    // Later versions added the screen width (2) and the geometry (3); every
    // field of the version must be there.
    qint32 screenWidth = 0;
    QRect geometryRect;
    if (major > 1)
        stream >> screenWidth;
    if (major > 2)
        stream >> geometryRect;
    if (stream.status() != QDataStream::Ok)
        return -2;
    return screen;
}

bool restoreGeometry(QWidget *widget, const QByteArray &geometry, RestoreFlags flags)
{
    if (!widget || geometry.isEmpty() || !widget->isWindow())
        return false;
    // Data cut short or written by something else is ignored as a whole
    // instead of being half applied.
    const int savedScreen = savedGeometryScreen(geometry);
    if (savedScreen == -2)
        return false;
    if (flags.testFlag(RestoreFlag::SameScreenOnly)) {
        ScreenSaver *saver = ScreenSaver::shared();
        const int current = saver ? QGuiApplication::screens().indexOf(saver->screen()) : -1;
        if (savedScreen != current)
            return false;
    }
    return widget->restoreGeometry(geometry);
}

bool restoreGeometry(QWidget *widget, const QByteArray &geometry, const QSize &defaultSize, RestoreFlags flags)
{
    if (!widget)
        return false;
    if (restoreGeometry(widget, geometry, flags))
        return true;
    if (widget->isWindow()) {
        widget->setWindowState(widget->windowState()
                               & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        widget->setGeometry(availableGeometry(widget, defaultSize, Qt::AlignCenter, nullptr));
    }
    return false;
}

} // namespace WindowTools
