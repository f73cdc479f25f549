#pragma once

#include "ui/itemviews/itemviewitemwidget.h"

class ExtraRowItemWidgetPrivate : public ItemViewNamedItemWidgetPrivate
{
public:
    using ItemViewNamedItemWidgetPrivate::ItemViewNamedItemWidgetPrivate;
    QBoxLayout *createLayout() override;
};

// A sub-row shown under a main row of a list (a contact's further numbers,
// a participant's choices): indented under the main row's avatar, always
// 30 pixels high. GUI thread.
class ExtraRowItemWidget : public ItemViewNamedItemWidget
{
    Q_OBJECT
public:
    ExtraRowItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);
    QSize sizeHint() const override;

protected:
    ExtraRowItemWidget(ExtraRowItemWidgetPrivate *d, const QAbstractItemView *view);
};
