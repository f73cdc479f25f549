#include "ui/layouts/layoutproxyitem.h"

#include <QWidget>

#include <cmath>

LayoutProxyItem::LayoutProxyItem(QLayoutItem *source)
    : sourceItem(source)
{
    if (source) {
        const Qt::Alignment alignment = source->alignment();
        source->setAlignment(alignment);
        QLayoutItem::setAlignment(alignment);
    }
}

LayoutProxyItem::~LayoutProxyItem()
{
    if (ownsSource)
        delete sourceItem;
}

void LayoutProxyItem::setSourceItem(QLayoutItem *source)
{
    if (source == sourceItem)
        return;
    if (ownsSource)
        delete sourceItem;
    sourceItem = source;
    if (source)
        setAlignment(source->alignment());
}

QLayoutItem *LayoutProxyItem::takeSourceItem()
{
    QLayoutItem *source = sourceItem;
    sourceItem = nullptr;
    return source;
}

void LayoutProxyItem::setAlignment(Qt::Alignment alignment)
{
    if (sourceItem)
        sourceItem->setAlignment(alignment);
    QLayoutItem::setAlignment(alignment);
}

QSpacerItem *LayoutProxyItem::spacerItem()
{
    return sourceItem ? sourceItem->spacerItem() : nullptr;
}

QSize LayoutProxyItem::sizeHint() const
{
    return sourceItem ? sourceItem->sizeHint() : QSize(0, 0);
}

QSize LayoutProxyItem::minimumSize() const
{
    return sourceItem ? sourceItem->minimumSize() : QSize(0, 0);
}

QSize LayoutProxyItem::maximumSize() const
{
    return sourceItem ? sourceItem->maximumSize() : QSize(0, 0);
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
    return sourceItem ? sourceItem->controlTypes() : QLayoutItem::controlTypes();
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

SpacerProxyItem::SpacerProxyItem(QLayoutItem *source)
    : LayoutProxyItem(source)
{
    ownsSource = false;
}

SpacerProxyItem::SpacerProxyItem(QWidget *widget)
    : LayoutProxyItem(new QWidgetItemV2(widget))
{
}

namespace {

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

bool ZoomLayoutItem::unscaled() const
{
    return qFuzzyCompare(zoomFactor, 1.0);
}

QSize ZoomLayoutItem::scaled(const QSize &size) const
{
    return QSize(roundHalfUp(size.width() * zoomFactor), roundHalfUp(size.height() * zoomFactor));
}

QSize ZoomLayoutItem::sizeHint() const
{
    return unscaled() ? LayoutProxyItem::sizeHint() : scaled(LayoutProxyItem::sizeHint());
}

QSize ZoomLayoutItem::minimumSize() const
{
    return unscaled() ? LayoutProxyItem::minimumSize() : scaled(LayoutProxyItem::minimumSize());
}

QSize ZoomLayoutItem::maximumSize() const
{
    return unscaled() ? LayoutProxyItem::maximumSize() : scaled(LayoutProxyItem::maximumSize());
}

int ZoomLayoutItem::heightForWidth(int width) const
{
    if (unscaled())
        return LayoutProxyItem::heightForWidth(width);
    return roundHalfUp(LayoutProxyItem::heightForWidth(roundHalfUp(width / zoomFactor)) * zoomFactor);
}

int ZoomLayoutItem::minimumHeightForWidth(int width) const
{
    if (unscaled())
        return LayoutProxyItem::minimumHeightForWidth(width);
    return roundHalfUp(LayoutProxyItem::minimumHeightForWidth(roundHalfUp(width / zoomFactor)) * zoomFactor);
}
