#pragma once

#include <QPointer>
#include <QRect>

class QAbstractAnimation;
class QWidget;

// Makes the animation that brings a widget to a rectangle, or null.
class GeometryAnimationFactory
{
public:
    virtual ~GeometryAnimationFactory() = default;
    virtual QAbstractAnimation *create(QWidget *widget, const QRect &geometry) = 0;
};

// Moves or resizes a widget to a new geometry, animated by its factory or
// at once when there is none. At most one animation runs at a time.
class GeometryAnimation
{
public:
    // Takes ownership of the factory (may be null).
    explicit GeometryAnimation(GeometryAnimationFactory *factory = nullptr);
    virtual ~GeometryAnimation();

    // False for a null or hidden widget.
    bool animate(QWidget *widget, const QRect &geometry);
    void stop();

    GeometryAnimation(const GeometryAnimation &) = delete;
    GeometryAnimation &operator=(const GeometryAnimation &) = delete;

private:
    GeometryAnimationFactory *factory;
    QPointer<QAbstractAnimation> last;
};
