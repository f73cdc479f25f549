#include "ui/widgets/geometryanimation.h"

#include <QAbstractAnimation>
#include <QWidget>

GeometryAnimation::GeometryAnimation(GeometryAnimationFactory *factory)
    : factory(factory)
{
}

GeometryAnimation::~GeometryAnimation()
{
    stop();
    delete factory;
}

bool GeometryAnimation::animate(QWidget *widget, const QRect &geometry)
{
    stop();
    if (!widget || widget->isHidden())
        return false;
    if (factory) {
        QAbstractAnimation *animation = factory->create(widget, geometry);
        last = animation;
        if (animation) {
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            return true;
        }
    }
    widget->setGeometry(geometry);
    return true;
}

void GeometryAnimation::stop()
{
    if (last && last->state() == QAbstractAnimation::Running)
        last->stop();
}
