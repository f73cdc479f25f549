#include "ui/windows/overlapstack.h"

#include "ui/layouts/stackedlayout.h"

#include <QWidget>

OverlapStack::OverlapStack(StackedLayout *layout)
    : layout(layout)
{
}

OverlapStack::Result OverlapStack::bringToFront(QWidget *overlap)
{
    if (!overlap || (!overlaps.isEmpty() && overlaps.last() == overlap))
        return Unchanged;
    if (overlaps.contains(overlap)) {
        overlaps.removeOne(overlap);
        overlaps.append(overlap);
        layout->setCurrentWidget(overlap);
        return Reordered;
    }
    overlaps.append(overlap);
    layout->insertWidget(layout->count(), overlap);
    layout->setCurrentWidget(overlap);
    overlap->show();
    return Added;
}

OverlapStack::Result OverlapStack::bringToBack(QWidget *overlap)
{
    const int position = overlaps.indexOf(overlap);
    if (position < 0)
        return Unchanged;
    if (position == overlaps.size() - 1 && overlaps.size() > 1)
        layout->setCurrentWidget(overlaps.at(position - 1));
    overlaps.removeAt(position);
    layout->removeWidget(overlap);
    overlap->hide();
    return Removed;
}
