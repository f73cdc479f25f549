#include "ui/core/paint/devicepixelratio.h"

#include "ui/core/handlers/windowtools.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

double applicationRatio()
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

} // namespace

double DevicePixelRatio::getValue(const QScreen *screen)
{
    return screen ? screen->devicePixelRatio() : applicationRatio();
}

double DevicePixelRatio::getValue(const QWindow *window)
{
    return window ? window->devicePixelRatio() : applicationRatio();
}

double DevicePixelRatio::getValue(const QWidget *widget)
{
    return getValue(WindowTools::widgetWindow(widget));
}

double DevicePixelRatio::getValue(const QGraphicsItem *item)
{
    const QGraphicsScene *scene = item ? item->scene() : nullptr;
    const QWidget *view = scene && !scene->views().isEmpty() ? scene->views().constFirst() : nullptr;
    return getValue(view);
}
