#pragma once

#include "core/basiccounttracker.h"

#include <QPointer>

class StackedWidget;

// The number of widgets in a stacked widget, following its push, pop,
// insert and remove signals. Never owns the stack. GUI thread.
class StackedWidgetCountTracker : public BasicCountTracker
{
    Q_OBJECT
public:
    explicit StackedWidgetCountTracker(StackedWidget *stack, QObject *parent = nullptr);

private:
    void update();
    QPointer<StackedWidget> stack;
};
