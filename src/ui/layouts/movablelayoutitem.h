#pragma once

#include "ui/layouts/layoutproxyitem.h"

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QObject>

#include <QHash>

#include <chrono>
#include <functional>
#include <optional>

class MovableLayoutItem;
class MovableLayoutItemAnimation;

class MovableLayoutItemTracker
{
public:
    virtual ~MovableLayoutItemTracker() = default;
    virtual void layoutItemMovingStateChanged(MovableLayoutItem *item, bool moving) = 0;
    virtual void layoutItemAboutToBeDeleted(MovableLayoutItem *item) = 0;
};

// A proxy item whose widget, while moving, stays where it is when the layout
// places the item: the layout's place is only recorded as the origin, and
// the widget is moved there explicitly or by an animation. GUI thread.
class MovableLayoutItem : public LayoutProxyItem
{
public:
    explicit MovableLayoutItem(QLayoutItem *source);
    ~MovableLayoutItem() override;

    bool isMoving() const { return moving; }
    void setMoving(bool moving);
    QPoint origin() const;
    QPoint sourceOrigin() const;
    QRect geometry() const override;
    void setGeometry(const QRect &rect) override;
    void sourceMove(const QPoint &position);
    void synchronizeOrigin();
    void stopAnimation();
    void pauseAnimation();
    bool isAnimated() const;
    MovableLayoutItemTracker *tracker() const { return trackerObject; }
    void setTracker(MovableLayoutItemTracker *tracker) { trackerObject = tracker; }
    MovableLayoutItemAnimation *animation() const { return animationObject; }

private:
    friend class MovableLayoutItemAnimation;
    bool moving = false;
    QPoint originPoint;
    MovableLayoutItemAnimation *animationObject = nullptr; // Not owned.
    MovableLayoutItemTracker *trackerObject = nullptr;     // Not owned.
};

// Animates moving items from where their widgets are to their origins, one
// animation per item. GUI thread.
class MovableLayoutItemAnimation : public QObject
{
    Q_OBJECT
public:
    using Finished = std::function<void(MovableLayoutItem *)>;

    explicit MovableLayoutItemAnimation(QObject *parent = nullptr);
    ~MovableLayoutItemAnimation() override;

    std::chrono::milliseconds duration() const { return durationValue; }
    void setDuration(std::chrono::milliseconds duration) { durationValue = duration; }
    QEasingCurve easingCurve() const { return easing; }
    void setEasingCurve(const QEasingCurve &curve) { easing = curve; }

    bool animate(MovableLayoutItem *item, std::chrono::milliseconds duration, const QEasingCurve &easing,
                 Finished finished);
    bool animate(MovableLayoutItem *item, Finished finished);
    void restart(MovableLayoutItem *item);
    void pause(MovableLayoutItem *item);
    void stop(MovableLayoutItem *item);
    std::optional<QAbstractAnimation::State> state(const MovableLayoutItem *item) const;
    bool empty() const { return animations.isEmpty(); }
    void stopAll();

private:
    struct Running
    {
        class QVariantAnimation *animation;
        Finished finished;
    };
    void start(MovableLayoutItem *item, std::chrono::milliseconds duration, const QEasingCurve &easing,
               Finished finished);
    // Clean-up of an ended or stopped animation, then its completion.
    void finish(MovableLayoutItem *item);

    std::chrono::milliseconds durationValue{180};
    QEasingCurve easing = QEasingCurve::OutQuad;
    QHash<MovableLayoutItem *, Running> animations;
};
