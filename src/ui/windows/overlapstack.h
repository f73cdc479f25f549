#pragma once

#include <QList>

class QWidget;
class StackedLayout;

// The overlaps in front of a front layer, oldest first, kept in step with
// the layer's stacked layout: the newest is the current widget. The layer
// itself tells the overlaps and emits its signals. GUI thread.
class OverlapStack
{
public:
    enum Result {
        Unchanged,
        Reordered, // Moved from below to the top.
        Added,
        Removed,
    };

    explicit OverlapStack(StackedLayout *layout);

    Result bringToFront(QWidget *overlap);
    Result bringToBack(QWidget *overlap);
    bool isEmpty() const { return overlaps.isEmpty(); }
    QWidget *oldest() const { return overlaps.isEmpty() ? nullptr : overlaps.first(); }
    const QList<QWidget *> &list() const { return overlaps; }

private:
    StackedLayout *layout; // Not owned.
    QList<QWidget *> overlaps;
};
