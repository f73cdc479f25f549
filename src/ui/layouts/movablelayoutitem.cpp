#include "ui/layouts/movablelayoutitem.h"

#include <QVariantAnimation>

MovableLayoutItem::MovableLayoutItem(QLayoutItem *source)
    : LayoutProxyItem(source)
{
}

MovableLayoutItem::~MovableLayoutItem()
{
    stopAnimation();
    if (trackerObject)
        trackerObject->layoutItemAboutToBeDeleted(this);
}

void MovableLayoutItem::setMoving(bool value)
{
    if (isEmpty() || value == moving)
        return;
    if (value) {
        originPoint = sourceOrigin();
    } else {
        synchronizeOrigin();
        originPoint = QPoint();
    }
    moving = value;
    if (trackerObject)
        trackerObject->layoutItemMovingStateChanged(this, moving);
}

QPoint MovableLayoutItem::origin() const
{
    return moving ? originPoint : sourceOrigin();
}

QPoint MovableLayoutItem::sourceOrigin() const
{
    return source() ? source()->geometry().topLeft() : QPoint();
}

QRect MovableLayoutItem::geometry() const
{
    if (!moving)
        return LayoutProxyItem::geometry();
    return QRect(originPoint, source()->geometry().size());
}

void MovableLayoutItem::setGeometry(const QRect &rect)
{
    if (isEmpty())
        return;
    if (!moving) {
        LayoutProxyItem::setGeometry(rect);
        return;
    }
    const bool changed = rect.topLeft() != originPoint;
    originPoint = rect.topLeft();
    source()->setGeometry(QRect(sourceOrigin(), rect.size()));
    if (changed && animationObject && animationObject->state(this) == QAbstractAnimation::Running)
        animationObject->restart(this);
}

void MovableLayoutItem::sourceMove(const QPoint &position)
{
    if (isEmpty() || !moving)
        return;
    source()->setGeometry(QRect(position, source()->geometry().size()));
}

void MovableLayoutItem::synchronizeOrigin()
{
    if (!moving || sourceOrigin() == originPoint)
        return;
    stopAnimation();
    source()->setGeometry(QRect(originPoint, source()->geometry().size()));
}

void MovableLayoutItem::stopAnimation()
{
    if (animationObject)
        animationObject->stop(this);
}

void MovableLayoutItem::pauseAnimation()
{
    if (animationObject)
        animationObject->pause(this);
}

bool MovableLayoutItem::isAnimated() const
{
    return animationObject && animationObject->state(this) == QAbstractAnimation::Running;
}

MovableLayoutItemAnimation::MovableLayoutItemAnimation(QObject *parent)
    : QObject(parent)
{
}

MovableLayoutItemAnimation::~MovableLayoutItemAnimation()
{
    stopAll();
}

bool MovableLayoutItemAnimation::animate(MovableLayoutItem *item, std::chrono::milliseconds duration,
                                         const QEasingCurve &curve, Finished finished)
{
    if (!item || !item->isMoving() || item->origin() == item->sourceOrigin())
        return false;
    auto it = animations.find(item);
    if (it != animations.end()) {
        it->finished = std::move(finished);
        restart(item);
        return true;
    }
    start(item, duration, curve, std::move(finished));
    return true;
}

bool MovableLayoutItemAnimation::animate(MovableLayoutItem *item, Finished finished)
{
    return animate(item, durationValue, easing, std::move(finished));
}

void MovableLayoutItemAnimation::start(MovableLayoutItem *item, std::chrono::milliseconds duration,
                                       const QEasingCurve &curve, Finished finished)
{
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(curve);
    animation->setStartValue(QPointF(item->sourceOrigin()));
    animation->setEndValue(QPointF(item->origin()));
    item->animationObject = this;
    animations.insert(item, Running{animation, std::move(finished)});
    connect(animation, &QVariantAnimation::valueChanged, this,
            [item](const QVariant &value) { item->sourceMove(value.toPointF().toPoint()); });
    connect(animation, &QAbstractAnimation::finished, this, [this, item] {
        item->sourceMove(item->origin());
        finish(item);
    });
    animation->start();
}

void MovableLayoutItemAnimation::finish(MovableLayoutItem *item)
{
    auto it = animations.find(item);
    if (it == animations.end())
        return;
    Running running = it.value();
    animations.erase(it);
    item->animationObject = nullptr;
    running.animation->disconnect(this);
    running.animation->deleteLater();
    if (running.finished)
        running.finished(item);
}

void MovableLayoutItemAnimation::restart(MovableLayoutItem *item)
{
    auto it = animations.find(item);
    if (it == animations.end())
        return;
    QVariantAnimation *animation = it->animation;
    const bool blocked = animation->blockSignals(true);
    animation->stop();
    animation->blockSignals(blocked);
    animation->setStartValue(QPointF(item->sourceOrigin()));
    animation->setEndValue(QPointF(item->origin()));
    animation->start();
}

void MovableLayoutItemAnimation::pause(MovableLayoutItem *item)
{
    auto it = animations.find(item);
    if (it != animations.end())
        it->animation->pause();
}

void MovableLayoutItemAnimation::stop(MovableLayoutItem *item)
{
    auto it = animations.find(item);
    if (it == animations.end())
        return;
    // Stopping leaves the widget where it is and runs the clean-up and the
    // completion as an ending does.
    QVariantAnimation *animation = it->animation;
    const bool blocked = animation->blockSignals(true);
    animation->stop();
    animation->blockSignals(blocked);
    finish(item);
}

std::optional<QAbstractAnimation::State> MovableLayoutItemAnimation::state(const MovableLayoutItem *item) const
{
    auto it = animations.constFind(const_cast<MovableLayoutItem *>(item));
    if (it == animations.cend())
        return std::nullopt;
    return it->animation->state();
}

void MovableLayoutItemAnimation::stopAll()
{
    const QList<MovableLayoutItem *> items = animations.keys();
    for (MovableLayoutItem *item : items)
        stop(item);
}
