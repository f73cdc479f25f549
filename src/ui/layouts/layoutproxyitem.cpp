#include "ui/layouts/layoutproxyitem.h"

LayoutProxyItem::LayoutProxyItem(QLayoutItem *source)
    : QLayoutItem(source ? source->alignment() : Qt::Alignment())
    , sourceItem(source)
{
}

LayoutProxyItem::~LayoutProxyItem() = default;

QSize LayoutProxyItem::sizeHint() const
{
    return sourceItem ? sourceItem->sizeHint() : QSize();
}

QSize LayoutProxyItem::minimumSize() const
{
    return sourceItem ? sourceItem->minimumSize() : QSize();
}

QSize LayoutProxyItem::maximumSize() const
{
    return sourceItem ? sourceItem->maximumSize() : QSize();
}

Qt::Orientations LayoutProxyItem::expandingDirections() const
{
    return sourceItem ? sourceItem->expandingDirections() : Qt::Orientations();
}

void LayoutProxyItem::setGeometry(const QRect &rect)
{
    if (sourceItem)
        sourceItem->setGeometry(rect);
}

QRect LayoutProxyItem::geometry() const
{
    return sourceItem ? sourceItem->geometry() : QRect();
}

bool LayoutProxyItem::isEmpty() const
{
    return !sourceItem || sourceItem->isEmpty();
}

bool LayoutProxyItem::hasHeightForWidth() const
{
    return sourceItem && sourceItem->hasHeightForWidth();
}

int LayoutProxyItem::heightForWidth(int width) const
{
    return sourceItem ? sourceItem->heightForWidth(width) : -1;
}

int LayoutProxyItem::minimumHeightForWidth(int width) const
{
    return sourceItem ? sourceItem->minimumHeightForWidth(width) : -1;
}

void LayoutProxyItem::invalidate()
{
    if (sourceItem)
        sourceItem->invalidate();
}

QWidget *LayoutProxyItem::widget()
{
    return sourceItem ? sourceItem->widget() : nullptr;
}

QLayout *LayoutProxyItem::layout()
{
    return sourceItem ? sourceItem->layout() : nullptr;
}

QSizePolicy::ControlTypes LayoutProxyItem::controlTypes() const
{
    return sourceItem ? sourceItem->controlTypes() : QSizePolicy::DefaultType;
}

void CommonProxyItem::setVisualOffset(const QPoint &value)
{
    if (value == offset)
        return;
    offset = value;
    if (slot.isValid())
        LayoutProxyItem::setGeometry(slot.translated(offset));
}

void CommonProxyItem::setGeometry(const QRect &rect)
{
    slot = rect;
    LayoutProxyItem::setGeometry(rect.translated(offset));
}

QRect CommonProxyItem::geometry() const
{
    return LayoutProxyItem::geometry().translated(-offset);
}
