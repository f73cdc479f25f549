#include "ui/layouts/stackedlayout.h"

#include "ui/layouts/layoutfacilities.h"
#include "ui/widgets/widgetwrapper.h"

#include <QPointer>
#include <QWidget>

namespace {
constexpr int MaximumLayoutSize = 524287;
}

class StackedLayoutPrivate
{
public:
    QList<QLayoutItem *> sizeAdjustItems() const
    {
        QList<QLayoutItem *> result;
        switch (policy) {
        case StackedLayout::AdjustToCurrentWidget:
            if (current >= 0 && current < items.size())
                result << items.at(current);
            break;
        case StackedLayout::AdjustToVisibleWidgets:
            for (QLayoutItem *item : items) {
                QWidget *widget = item->widget();
                if (widget && !widget->isHidden())
                    result << item;
            }
            break;
        case StackedLayout::AdjustToAllWidgets:
            result = items;
            break;
        }
        return result;
    }

    QSize margins() const
    {
        const QMargins m = q->contentsMargins();
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    }

    void ensureSizes() const
    {
        if (sizesValid)
            return;
        const QList<QLayoutItem *> counted = sizeAdjustItems();
        const QSize m = margins();
        sizeHints.clear();
        heightForWidthFlag = false;
        if (counted.isEmpty()) {
            sizeHints.insert(Qt::MinimumSize, m);
            sizeHints.insert(Qt::PreferredSize, m);
            sizeHints.insert(Qt::MaximumSize, QSize(MaximumLayoutSize, MaximumLayoutSize));
        } else {
            QSize minimum(0, 0);
            QSize preferred(0, 0);
            QSize maximum(0, 0);
            for (QLayoutItem *item : counted) {
                QWidget *widget = item->widget();
                const QHash<Qt::SizeHint, QSize> hints = WidgetInfo(widget).effectiveSizeHints(item->alignment());
                minimum = minimum.expandedTo(hints.value(Qt::MinimumSize, QSize(-1, -1)));
                preferred = preferred.expandedTo(hints.value(Qt::PreferredSize, QSize(-1, -1)));
                maximum = maximum.expandedTo(hints.value(Qt::MaximumSize, QSize(-1, -1)));
                if (!heightForWidthFlag && widget)
                    heightForWidthFlag = widget->hasHeightForWidth();
            }
            sizeHints.insert(Qt::MinimumSize, minimum + m);
            sizeHints.insert(Qt::PreferredSize, preferred + m);
            sizeHints.insert(Qt::MaximumSize, maximum + m);
        }
        sizesValid = true;
    }

    void showCurrent()
    {
        for (int i = 0; i < items.size(); ++i) {
            QWidget *widget = items.at(i)->widget();
            if (!widget)
                continue;
            if (mode == QStackedLayout::StackOne)
                widget->setVisible(i == current);
        }
        if (current >= 0 && current < items.size()) {
            if (QWidget *widget = items.at(current)->widget()) {
                widget->raise();
                if (mode == QStackedLayout::StackAll)
                    widget->show();
            }
        }
    }

    StackedLayout::SizeAdjustPolicy policy = StackedLayout::AdjustToCurrentWidget;
    StackedLayout *q = nullptr;
    mutable bool sizesValid = false;
    bool geometryApplied = false;
    mutable QHash<Qt::SizeHint, QSize> sizeHints;
    mutable bool heightForWidthFlag = false;
    mutable int cachedWidth = -1;
    mutable int cachedHeight = -1;
    QList<QLayoutItem *> items;
    int current = -1;
    QStackedLayout::StackingMode mode = QStackedLayout::StackOne;
    QLayoutItemFactory *factory = nullptr;
};

StackedLayout::StackedLayout(QWidget *parent)
    : QLayout(parent)
    , d(std::make_unique<StackedLayoutPrivate>())
{
    d->q = this;
}

StackedLayout::~StackedLayout()
{
    qDeleteAll(d->items);
}

StackedLayout::SizeAdjustPolicy StackedLayout::sizeAdjustPolicy() const
{
    return d->policy;
}

void StackedLayout::setSizeAdjustPolicy(SizeAdjustPolicy policy)
{
    if (policy == d->policy)
        return;
    d->policy = policy;
    invalidate();
}

QStackedLayout::StackingMode StackedLayout::stackingMode() const
{
    return d->mode;
}

void StackedLayout::setStackingMode(QStackedLayout::StackingMode mode)
{
    if (mode == d->mode)
        return;
    d->mode = mode;
    if (mode == QStackedLayout::StackAll) {
        for (QLayoutItem *item : qAsConst(d->items)) {
            if (QWidget *widget = item->widget())
                widget->show();
        }
    }
    d->showCurrent();
    invalidate();
}

QLayoutItemFactory *StackedLayout::itemFactory() const
{
    return d->factory;
}

void StackedLayout::setItemFactory(QLayoutItemFactory *factory)
{
    d->factory = factory;
    LayoutFacilities::setItemFactory(this, factory);
}

int StackedLayout::addWidget(QWidget *widget)
{
    return insertWidget(-1, widget);
}

int StackedLayout::insertWidget(int index, QWidget *widget, Qt::Alignment alignment)
{
    if (!widget)
        return -1;
    addChildWidget(widget);
    QLayoutItem *item = d->factory ? d->factory->createWidgetItem(this, widget) : nullptr;
    if (!item)
        item = new QWidgetItemV2(widget);
    if (alignment)
        item->setAlignment(alignment);
    if (index < 0 || index > d->items.size())
        index = d->items.size();
    d->items.insert(index, item);
    if (d->current >= index && d->current >= 0 && d->items.size() > 1)
        ++d->current;
    if (d->current < 0) {
        d->current = index;
        d->showCurrent();
        emit currentChanged(index);
    } else if (d->mode == QStackedLayout::StackOne) {
        widget->hide();
    }
    invalidate();
    return index;
}

int StackedLayout::currentIndex() const
{
    return d->current;
}

void StackedLayout::setCurrentIndex(int index)
{
    if (index < 0 || index >= d->items.size() || index == d->current)
        return;
    d->current = index;
    d->showCurrent();
    invalidate();
    emit currentChanged(index);
}

QWidget *StackedLayout::currentWidget() const
{
    return widget(d->current);
}

void StackedLayout::setCurrentWidget(QWidget *widget)
{
    for (int i = 0; i < d->items.size(); ++i) {
        if (d->items.at(i)->widget() == widget) {
            setCurrentIndex(i);
            return;
        }
    }
}

QWidget *StackedLayout::widget(int index) const
{
    return index >= 0 && index < d->items.size() ? d->items.at(index)->widget() : nullptr;
}

void StackedLayout::addItem(QLayoutItem *item)
{
    d->items.append(item);
    if (d->current < 0)
        d->current = d->items.size() - 1;
    invalidate();
}

int StackedLayout::count() const
{
    return d->items.size();
}

QLayoutItem *StackedLayout::itemAt(int index) const
{
    return d->items.value(index);
}

QLayoutItem *StackedLayout::takeAt(int index)
{
    if (index < 0 || index >= d->items.size())
        return nullptr;
    QLayoutItem *item = d->items.takeAt(index);
    const bool wasCurrent = index == d->current;
    if (index < d->current)
        --d->current;
    else if (wasCurrent) {
        d->current = d->items.isEmpty() ? -1 : qMin(index, d->items.size() - 1);
        d->showCurrent();
        emit currentChanged(d->current);
    }
    invalidate();
    return item;
}

void StackedLayout::invalidate()
{
    if (d->sizesValid) {
        d->sizesValid = false;
        d->sizeHints.clear();
        d->heightForWidthFlag = false;
        d->cachedWidth = -1;
        d->geometryApplied = false;
    }
    QLayout::invalidate();
}

QSize StackedLayout::minimumSize() const
{
    d->ensureSizes();
    return d->sizeHints.value(Qt::MinimumSize, QSize(0, 0));
}

QSize StackedLayout::maximumSize() const
{
    d->ensureSizes();
    return d->sizeHints.value(Qt::MaximumSize, QSize(0, 0));
}

QSize StackedLayout::sizeHint() const
{
    d->ensureSizes();
    return d->sizeHints.value(Qt::PreferredSize, QSize(0, 0));
}

bool StackedLayout::hasHeightForWidth() const
{
    d->ensureSizes();
    return d->heightForWidthFlag;
}

int StackedLayout::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return -1;
    if (width == d->cachedWidth)
        return d->cachedHeight;
    d->cachedWidth = width;
    const QSize m = d->margins();
    int h = 0;
    for (QLayoutItem *item : d->sizeAdjustItems())
        h = qMax(h, item->heightForWidth(width - m.width()));
    d->cachedHeight = qMax(h + m.height(), minimumSize().height());
    return d->cachedHeight;
}

void StackedLayout::setGeometry(const QRect &rect)
{
    if (d->geometryApplied && rect == geometry())
        return;
    QLayout::setGeometry(rect);
    d->ensureSizes();
    d->geometryApplied = true;
    if (d->items.isEmpty())
        return;
    const QRect content = rect.marginsRemoved(contentsMargins());
    if (d->mode == QStackedLayout::StackAll) {
        for (QLayoutItem *item : d->sizeAdjustItems())
            item->setGeometry(content);
    } else if (QLayoutItem *item = d->items.value(d->current)) {
        item->setGeometry(content);
    }
}
