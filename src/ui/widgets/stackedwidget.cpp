#include "ui/widgets/stackedwidget.h"

#include "ui/core/handlers/qwidgetfocuschain.h"
#include "ui/core/handlers/widgetvisiblehandler.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/layouts/movablelayoutitem.h"
#include "ui/layouts/stackedlayout.h"

#include "core/basiccounttracker.h"

#include <QPointer>

#include <functional>

namespace {

enum class StackAnimationType {
    Push = 0,
    Pop = 1,
};

} // namespace

QPoint StackedLayoutItem::edgeOffset(std::optional<Qt::Edge> edge, const QSize &size)
{
    if (!edge)
        return QPoint();
    switch (*edge) {
    case Qt::TopEdge:
        return QPoint(0, -size.height());
    case Qt::LeftEdge:
        return QPoint(-size.width(), 0);
    case Qt::RightEdge:
        return QPoint(size.width(), 0);
    case Qt::BottomEdge:
        return QPoint(0, size.height());
    }
    return QPoint();
}

void StackedLayoutItem::setVisualEdgeOffset(std::optional<Qt::Edge> value)
{
    if (value == edge)
        return;
    edge = value;
    setVisualOffset(edgeOffset(edge, geometry().size()));
}

void StackedLayoutItem::setGeometry(const QRect &rect)
{
    if (edge)
        setVisualOffset(edgeOffset(edge, rect.size()));
    CommonProxyItem::setGeometry(rect);
}

class StackedWidgetPrivate : public QLayoutItemFactory
{
public:
    QLayoutItem *createWidgetItem(const QLayout *, QWidget *widget) const override
    {
        return new StackedLayoutItem(new MovableLayoutItem(new QWidgetItemV2(widget)));
    }
    QSpacerItem *createSpacerItem(const QLayout *, int, int, QSizePolicy::Policy, QSizePolicy::Policy) const override
    {
        return nullptr;
    }

    StackedLayoutItem *itemOf(QWidget *widget) const
    {
        for (int i = layout->count() - 1; i >= 0; --i) {
            QLayoutItem *item = layout->itemAt(i);
            if (item->widget() == widget)
                return dynamic_cast<StackedLayoutItem *>(item);
        }
        return nullptr;
    }
    MovableLayoutItem *movableOf(StackedLayoutItem *item) const
    {
        return item ? static_cast<MovableLayoutItem *>(item->source()) : nullptr;
    }

    void startAnimation(QWidget *widget, StackAnimationType type, std::function<void()> done)
    {
        StackedLayoutItem *item = itemOf(widget);
        if (!item) {
            done();
            return;
        }
        if (!animation) {
            animation = new MovableLayoutItemAnimation(q);
            animation->setDuration(std::chrono::milliseconds(500));
        }
        MovableLayoutItem *movable = movableOf(item);
        if (!item->widget() || item->widget()->isHidden() || !q->isVisible()) {
            movable->setMoving(false);
            done();
            return;
        }
        if (movable->isMoving() && movable->isAnimated()) {
            keepMovingWidget = widget;
            movable->stopAnimation();
            keepMovingWidget = nullptr;
        } else if (!movable->isMoving()) {
            movable->setMoving(true);
        }
        if (type == StackAnimationType::Pop) {
            if (item->visualEdge() != Qt::RightEdge)
                item->setVisualEdgeOffset(Qt::RightEdge);
        } else {
            if (item->visualEdge())
                item->setVisualEdgeOffset(std::nullopt);
            if (movable->origin() == movable->sourceOrigin()) {
                const QRect geometry = movable->geometry();
                movable->sourceMove(QPoint(geometry.right() + 1, geometry.top()));
            }
        }
        const auto finished = [this, widget, done](MovableLayoutItem *m) {
            if (widget != keepMovingWidget)
                m->setMoving(false);
            done();
        };
        if (!animation->animate(movable, finished)) {
            movable->setMoving(false);
            done();
        }
    }

    void stopAnimation()
    {
        if (animation)
            animation->stopAll();
    }

    // A widget destroyed while in the stack is dropped from every list, so no
    // later step touches it.
    void follow(QWidget *widget)
    {
        QObject::connect(widget, &QObject::destroyed, &lifetime, [this, widget] {
            widgets.removeAll(widget);
            pushing.removeAll(widget);
            for (QList<QWidget *> &group : popping)
                group.removeAll(widget);
            if (keepMovingWidget == widget)
                keepMovingWidget = nullptr;
        });
    }

    void beginPushWidget(QWidget *widget)
    {
        follow(widget);
        pushing.append(widget);
        layout->insertWidget(-1, widget);
        layout->setCurrentWidget(widget);
        QWidgetFocusChain::setOrderAfter(widget, nullptr);
        widget->raise();
        widget->show();
        widgets.append(widget);
        emit q->widgetPushingStarted(widget);
    }

    void endPushWidget(QWidget *widget)
    {
        if (!pushing.removeOne(widget))
            return;
        const int index = widgets.lastIndexOf(widget);
        if (index > 0 && widget != keepMovingWidget)
            widgets.at(index - 1)->hide();
        emit q->widgetPushed(widget);
    }

    void forceEndPushWidgets()
    {
        stopAnimation();
        while (!pushing.isEmpty())
            endPushWidget(pushing.first());
    }

    void beginPopWidgets(int keep)
    {
        QList<QWidget *> group;
        for (int i = widgets.size() - 1; i >= keep; --i)
            group << widgets.at(i);
        popping.append(group);
        widgets.resize(keep);
        if (!widgets.isEmpty())
            widgets.last()->show();
        for (QWidget *widget : qAsConst(group))
            emit q->widgetPoppingStarted(widget);
    }

    void endPopWidgets()
    {
        if (popping.isEmpty())
            return;
        const QList<QWidget *> group = popping.takeFirst();
        for (QWidget *widget : group) {
            StackedLayoutItem *item = itemOf(widget);
            if (!item)
                continue;
            if (layout->currentWidget() == widget && !widgets.isEmpty())
                layout->setCurrentWidget(widgets.last());
            const int index = layout->indexOf(widget);
            delete layout->takeAt(index);
            widget->hide();
        }
        for (QWidget *widget : group)
            emit q->widgetPopped(widget);
    }

    void forceEndPopWidgets()
    {
        stopAnimation();
        while (!popping.isEmpty())
            endPopWidgets();
    }

    bool isPopping(QWidget *widget) const
    {
        for (const QList<QWidget *> &group : popping) {
            if (group.contains(widget))
                return true;
        }
        return false;
    }

    // The context of connections that reach into this object: destroyed with
    // it, before the stacked widget deletes its children.
    QObject lifetime;
    bool allowReverseAnimation = true;
    WidgetCountableAutoHideHandler *autoHideHandler = nullptr;
    BasicCountTracker *counter = nullptr;
    MovableLayoutItemAnimation *animation = nullptr;
    QWidget *keepMovingWidget = nullptr;
    QVector<QWidget *> widgets;
    QList<QWidget *> pushing;
    QList<QList<QWidget *>> popping;
    StackedLayout *layout = nullptr;
    StackedWidget *q = nullptr;
};

StackedWidget::StackedWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<StackedWidgetPrivate>())
{
    d->q = this;
    setAttribute(Qt::WA_StyledBackground);
    d->layout = new StackedLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setStackingMode(QStackedLayout::StackAll);
    d->layout->setSizeAdjustPolicy(StackedLayout::AdjustToVisibleWidgets);
    d->layout->setItemFactory(d.get());
}

StackedWidget::~StackedWidget()
{
    d->stopAnimation();
}

int StackedWidget::count() const
{
    return d->widgets.size();
}

QWidget *StackedWidget::widget(int index) const
{
    return d->widgets.value(index);
}

QWidget *StackedWidget::topWidget() const
{
    return d->widgets.isEmpty() ? nullptr : d->widgets.last();
}

QList<QWidget *> StackedWidget::widgets() const
{
    return d->widgets.toList();
}

bool StackedWidget::contains(QWidget *widget) const
{
    return d->widgets.contains(widget);
}

int StackedWidget::indexOf(QWidget *widget) const
{
    return d->widgets.indexOf(widget);
}

bool StackedWidget::autoHide() const
{
    return d->autoHideHandler && d->autoHideHandler->isEnabled();
}

void StackedWidget::setAutoHide(bool autoHide)
{
    if (autoHide && !d->autoHideHandler) {
        // Counts the layout's items: a push counts from its start, a pop
        // until its end, so the stack stays shown while its last page slides
        // out.
        d->counter = new BasicCountTracker(this);
        const auto recount = [this] { d->counter->setCount(std::size_t(d->layout->count())); };
        connect(this, &StackedWidget::widgetPushingStarted, d->counter, recount);
        connect(this, &StackedWidget::widgetPopped, d->counter, recount);
        connect(this, &StackedWidget::widgetInserted, d->counter, recount);
        connect(this, &StackedWidget::widgetRemoved, d->counter, recount);
        recount();
        d->autoHideHandler = new WidgetCountableAutoHideHandler(d->counter, this);
        d->autoHideHandler->setTarget(this);
    }
    if (d->autoHideHandler)
        d->autoHideHandler->setEnabled(autoHide);
}

bool StackedWidget::allowReverseAnimation() const
{
    return d->allowReverseAnimation;
}

void StackedWidget::setAllowReverseAnimation(bool allow)
{
    d->allowReverseAnimation = allow;
}

bool StackedWidget::isAnimating() const
{
    return d->animation && !d->animation->empty();
}

void StackedWidget::pushWidget(QWidget *widget, bool animated)
{
    if (!widget || d->widgets.contains(widget))
        return;
    if (!animated)
        d->stopAnimation();
    if (!d->popping.isEmpty() && (!d->allowReverseAnimation || d->isPopping(widget)))
        d->forceEndPopWidgets();
    QPointer<QWidget> guard(widget);
    d->beginPushWidget(widget);
    if (!guard) {
        // A slot destroyed the widget: forget it.
        d->pushing.removeAll(nullptr);
        d->widgets.removeAll(nullptr);
        return;
    }
    if (!d->pushing.contains(widget))
        return;
    if (!animated) {
        d->endPushWidget(widget);
        return;
    }
    d->startAnimation(widget, StackAnimationType::Push, [this, guard] {
        if (guard)
            d->endPushWidget(guard);
    });
}

void StackedWidget::popWidget(bool animated)
{
    if (d->widgets.isEmpty())
        return;
    popToIndex(d->widgets.size() - 2, animated);
}

void StackedWidget::popWidget(QWidget *widget, bool animated)
{
    const int index = indexOf(widget);
    if (index < 0)
        return;
    popToIndex(index - 1, animated);
}

void StackedWidget::popToWidget(QWidget *widget, bool animated)
{
    const int index = indexOf(widget);
    if (index < 0)
        return;
    popToIndex(index, animated);
}

void StackedWidget::popToIndex(int index, bool animated)
{
    const int keep = qMax(index + 1, 0);
    if (d->widgets.size() <= keep)
        return;
    if (animated) {
        if (!d->pushing.isEmpty()
            && !(d->allowReverseAnimation && d->pushing.last() == d->widgets.last()))
            d->forceEndPushWidgets();
    } else {
        d->stopAnimation();
        d->forceEndPushWidgets();
    }
    QWidget *top = d->widgets.last();
    for (int i = keep; i < d->widgets.size() - 1; ++i) {
        QWidget *widget = d->widgets.at(i);
        if (d->pushing.contains(widget))
            d->startAnimation(widget, StackAnimationType::Pop, [] {});
    }
    d->beginPopWidgets(keep);
    if (!animated) {
        d->endPopWidgets();
        return;
    }
    d->startAnimation(top, StackAnimationType::Pop, [this] { d->endPopWidgets(); });
}

void StackedWidget::raiseWidget(QWidget *widget, bool animated)
{
    if (!widget || widget == topWidget())
        return;
    const int index = indexOf(widget);
    if (index < 0) {
        pushWidget(widget, animated);
        return;
    }
    const bool blocked = blockSignals(true);
    removeWidgetAt(index, false);
    pushWidget(widget, animated);
    blockSignals(blocked);
}

void StackedWidget::insertWidget(int index, QWidget *widget, bool animated)
{
    if (!widget)
        return;
    if (index >= d->widgets.size()) {
        pushWidget(widget, animated);
        return;
    }
    if (d->widgets.contains(widget))
        return;
    if (d->isPopping(widget))
        d->forceEndPopWidgets();
    emit widgetAboutToBeInserted(widget);
    d->follow(widget);
    const int position = qMax(index, 0);
    d->widgets.insert(position, widget);
    d->layout->insertWidget(position, widget);
    if (position == 0) {
        QWidgetFocusChain::setOrderBefore(widget, nullptr);
        widget->hide();
        widget->lower();
    } else {
        QWidget *below = d->widgets.at(position - 1);
        widget->stackUnder(below);
        QWidgetFocusChain::setOrderBefore(widget, below);
        if (below->isHidden()) {
            widget->hide();
        } else {
            widget->show();
            below->hide();
        }
    }
    emit widgetInserted(widget);
}

void StackedWidget::removeWidget(QWidget *widget, bool animated)
{
    const int index = indexOf(widget);
    if (index >= 0)
        removeWidgetAt(index, animated);
}

void StackedWidget::removeWidgetAt(int index, bool animated)
{
    if (index < 0 || index >= d->widgets.size())
        return;
    if (index == d->widgets.size() - 1) {
        popToIndex(index - 1, animated);
        return;
    }
    QWidget *widget = d->widgets.at(index);
    if (d->pushing.contains(widget))
        d->forceEndPushWidgets();
    emit widgetAboutToBeRemoved(widget);
    d->widgets.remove(index);
    if (index > 0 && !widget->isHidden())
        d->widgets.at(index - 1)->show();
    delete d->layout->takeAt(d->layout->indexOf(widget));
    widget->hide();
    emit widgetRemoved(widget);
}
