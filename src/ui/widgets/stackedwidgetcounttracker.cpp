#include "ui/widgets/stackedwidgetcounttracker.h"

#include "ui/widgets/stackedwidget.h"

StackedWidgetCountTracker::StackedWidgetCountTracker(StackedWidget *stack, QObject *parent)
    : BasicCountTracker(parent)
    , stack(stack)
{
    if (!stack)
        return;
    for (auto signal : {&StackedWidget::widgetPushingStarted, &StackedWidget::widgetPushed,
                        &StackedWidget::widgetPoppingStarted, &StackedWidget::widgetPopped,
                        &StackedWidget::widgetAboutToBeInserted, &StackedWidget::widgetInserted,
                        &StackedWidget::widgetAboutToBeRemoved, &StackedWidget::widgetRemoved})
        connect(stack, signal, this, &StackedWidgetCountTracker::update);
    connect(stack, &QObject::destroyed, this, [this] { setCount(0); });
    update();
}

void StackedWidgetCountTracker::update()
{
    setCount(stack ? std::size_t(stack->count()) : 0);
}
