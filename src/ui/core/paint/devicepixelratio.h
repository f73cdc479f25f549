#pragma once

class QGraphicsItem;
class QScreen;
class QWidget;
class QWindow;

// The device pixel ratio of a screen, window, widget or graphics item,
// falling back to the application's ratio.
class DevicePixelRatio
{
public:
    DevicePixelRatio() = default;
    explicit DevicePixelRatio(double value)
        : value(value)
    {
    }
    operator double() const { return value; }

    static double getValue(const QScreen *screen = nullptr);
    static double getValue(const QWindow *window);
    static double getValue(const QWidget *widget);
    static double getValue(const QGraphicsItem *item);

    double value = 1.0;
};
