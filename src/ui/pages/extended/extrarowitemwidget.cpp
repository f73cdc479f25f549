#include "ui/pages/extended/extrarowitemwidget.h"

#include "ui/layouts/layoutfacilities.h"

#include <QBoxLayout>

QBoxLayout *ExtraRowItemWidgetPrivate::createLayout()
{
    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight);
    layout->setSpacing(8);
    layout->setContentsMargins(62, 0, 16, 0);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

ExtraRowItemWidget::ExtraRowItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : ExtraRowItemWidget(new ExtraRowItemWidgetPrivate(data), view)
{
}

ExtraRowItemWidget::ExtraRowItemWidget(ExtraRowItemWidgetPrivate *d, const QAbstractItemView *view)
    : ItemViewNamedItemWidget(d, view)
{
}

QSize ExtraRowItemWidget::sizeHint() const
{
    return QSize(ItemViewNamedItemWidget::sizeHint().width(), 30);
}
