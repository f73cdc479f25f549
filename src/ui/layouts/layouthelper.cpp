#include "ui/layouts/layouthelper.h"

#include <QApplication>
#include <QWidget>

QLayoutItem *LayoutHelper::itemAt(int index) const
{
    return empty() ? nullptr : layoutPointer->itemAt(index);
}

int LayoutHelper::indexOf(QLayoutItem *item) const
{
    return empty() ? -1 : layoutPointer->indexOf(item);
}

int LayoutHelper::indexOf(QWidget *widget) const
{
    return empty() ? -1 : layoutPointer->indexOf(widget);
}

void LayoutHelper::removeWidget(QWidget *widget)
{
    if (!empty())
        layoutPointer->removeWidget(widget);
}

QLayoutItem *LayoutHelper::takeItem(int index)
{
    return empty() ? nullptr : layoutPointer->takeAt(index);
}

bool LayoutHelper::moveItem(int from, int to)
{
    if (empty())
        return false;
    const int count = layoutPointer ? layoutPointer->count() : 0;
    if (from < 0 || from >= count)
        return false;
    to = qMax(0, qMin(count - 1, to));
    if (to == from)
        return false;
    QLayoutItem *item = takeItem(from);
    if (!item)
        return false;
    insertItem(to, item);
    return true;
}

bool LayoutHelper::swapItem(int first, int second)
{
    if (first == second || empty() || !layoutPointer)
        return false;
    const int count = layoutPointer->count();
    if (first < 0 || second < 0 || first >= count || second >= count)
        return false;
    if (!moveItem(first, second))
        return false;
    if (qAbs(first - second) == 1)
        return true;
    return moveItem(first < second ? second - 1 : second + 1, first);
}

LayoutProxyHelper::~LayoutProxyHelper()
{
    if (ownsSource)
        delete source;
}

QLayout *LayoutProxyHelper::layout() const
{
    return empty() ? nullptr : source->layout();
}

void LayoutProxyHelper::setLayout(QLayout *layout)
{
    if (!empty())
        source->setLayout(layout);
}

QLayoutItem *LayoutProxyHelper::itemAt(int index) const
{
    return empty() ? nullptr : source->itemAt(index);
}

int LayoutProxyHelper::indexOf(QLayoutItem *item) const
{
    return empty() ? -1 : source->indexOf(item);
}

int LayoutProxyHelper::indexOf(QWidget *widget) const
{
    return empty() ? -1 : source->indexOf(widget);
}

void LayoutProxyHelper::insertWidget(int index, QWidget *widget)
{
    if (!empty())
        source->insertWidget(index, widget);
}

void LayoutProxyHelper::removeWidget(QWidget *widget)
{
    if (!empty())
        source->removeWidget(widget);
}

void LayoutProxyHelper::insertItem(int index, QLayoutItem *item)
{
    if (!empty())
        source->insertItem(index, item);
}

bool LayoutProxyHelper::moveItem(int from, int to)
{
    return !empty() && source->moveItem(from, to);
}

bool LayoutProxyHelper::swapItem(int first, int second)
{
    return !empty() && source->swapItem(first, second);
}

QLayoutItem *LayoutProxyHelper::takeItem(int index)
{
    return empty() ? nullptr : source->takeItem(index);
}

void LayoutProxyHelper::setSourceHelper(LayoutHelperInterface *helper)
{
    if (helper == source)
        return;
    if (ownsSource)
        delete source;
    source = helper;
}

const QSize LayoutInfo::maximumSize(524287, 524287);

Qt::LayoutDirection LayoutInfo::direction() const
{
    const QWidget *parent = layout ? layout->parentWidget() : nullptr;
    return parent ? parent->layoutDirection() : QApplication::layoutDirection();
}

int LayoutInfo::lastIndexOf(QWidget *widget) const
{
    if (!widget || !layout)
        return -1;
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item && item->widget() == widget)
            return i;
    }
    return -1;
}

QLayoutItem *LayoutInfo::lastItemFor(QWidget *widget) const
{
    const int index = lastIndexOf(widget);
    return index < 0 ? nullptr : layout->itemAt(index);
}

LayoutItemInfo::Type LayoutItemInfo::type() const
{
    if (item->widget())
        return WidgetType;
    if (item->layout())
        return LayoutType;
    if (item->spacerItem())
        return SpacerType;
    return NoType;
}

bool LayoutItemInfo::isVisibleWidget() const
{
    QWidget *widget = item->widget();
    return widget && !widget->isHidden();
}

QSize LayoutItemInfo::sizeHint(Qt::SizeHint which) const
{
    switch (which) {
    case Qt::MinimumSize:
        return item->minimumSize();
    case Qt::PreferredSize:
        return item->sizeHint();
    case Qt::MaximumSize:
        return item->maximumSize();
    default:
        return QSize(0, 0);
    }
}

void LayoutItemIndex::synchronize()
{
    if (!layout || !predicate)
        return;
    if (predicate(layoutItem()))
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item && predicate(item)) {
            index = i;
            return;
        }
    }
    index = -1;
}

WidgetItem::WidgetItem(QWidget *widget, ItemFlags flags, Qt::Alignment alignment)
    : QWidgetItemV2(widget)
    , flags(flags)
{
    setAlignment(alignment);
}

WidgetItem::~WidgetItem()
{
    if (flags.testFlag(DeleteWidget))
        delete widget();
}

void WidgetItem::setGeometry(const QRect &rect)
{
    if (!flags.testFlag(ContentsGeometry) || !widget()) {
        QWidgetItemV2::setGeometry(rect);
        return;
    }
    QWidgetItemV2::setGeometry(rect.marginsAdded(widget()->contentsMargins()));
}

QRect WidgetItem::geometry() const
{
    const QRect rect = QWidgetItemV2::geometry();
    if (!flags.testFlag(ContentsGeometry) || !wid)
        return rect;
    return rect.marginsRemoved(wid->contentsMargins());
}

int WidgetItem::minimumHeightForWidth(int width) const
{
    if (!flags.testFlag(LayoutMinimumHeightForWidth))
        return QWidgetItemV2::minimumHeightForWidth(width);
    if (isEmpty())
        return -1;
    const QMargins m = wid->contentsMargins();
    int h = m.top() + m.bottom();
    if (QLayout *layout = wid->layout())
        h += qMax(0, layout->minimumHeightForWidth(width - m.left() - m.right()));
    h = qMin(h, wid->maximumHeight());
    return qMax(h, wid->minimumHeight());
}
