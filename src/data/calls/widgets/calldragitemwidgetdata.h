#pragma once

#include "ui/itemviews/itemviewitemwidget.h"

// Fills the picture of a dragged call (a SessionDragWidget) from a row of
// the call model. GUI thread.
class CallDragItemWidgetData : public ItemViewItemWidgetData
{
public:
    void update(const QModelIndex &index) const override;
};
