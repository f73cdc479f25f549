#include "ui/itemviews/itemviewitem.h"

#include "core/deletelater.h"
#include "ui/core/handlers/event.h"
#include "ui/core/images/icontools.h"
#include "ui/core/paint/border.h"
#include "ui/core/paint/painttools.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/widgets/widgetwrapper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QStyle>

void ItemViewStyle::drawItemBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    WidgetStyle(widget).availableStyle()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
}

void ItemViewStyle::drawItemPixmap(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QPixmap &pixmap) const
{
    WidgetStyle(widget).availableStyle()->drawItemPixmap(painter, option.rect, option.decorationAlignment, pixmap);
}

void ItemViewStyle::drawItemPixmap(QPainter *painter, const QStyleOptionViewItem &option) const
{
    const double ratio = widget && widget->window() ? widget->window()->devicePixelRatioF() : 1.0;
    const QSize size(qRound(option.decorationSize.width() * ratio), qRound(option.decorationSize.height() * ratio));
    QPixmap pixmap = option.icon.pixmap(size, QIcon::Normal, QIcon::Off);
    pixmap.setDevicePixelRatio(ratio);
    drawItemPixmap(painter, option, pixmap);
}

// ItemViewItem

ItemViewItem::ItemViewItem(State state)
    : m_state(state)
{
}

void ItemViewItem::update(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (currentItemIndex(index))
        updateItem(option, index);
}

bool ItemViewItem::currentItemIndex(const QModelIndex &index) const
{
    return m_stateIndex.isValid() && m_stateIndex == index;
}

bool ItemViewItem::supportsState(State state) const
{
    return state == m_state;
}

QModelIndex ItemViewItem::stateIndex(State state) const
{
    return supportsState(state) ? QModelIndex(m_stateIndex) : QModelIndex();
}

void ItemViewItem::setStateIndex(State state, const QModelIndex &index)
{
    if (!supportsState(state))
        return;
    if (m_stateIndex == index && m_stateIndexValid == index.isValid())
        return;
    m_stateIndex = index;
    m_stateIndexValid = index.isValid();
    updateItemData(index);
}

void ItemViewItem::updateItem(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    updateItemData(index);
}

// ItemViewWidgetItem

ItemViewWidgetItem::ItemViewWidgetItem(State state, ItemViewItemWidget *widget)
    : ItemViewItem(state)
    , m_widget(widget)
{
    if (!widget)
        return;
    if (QLayout *layout = widget->QWidget::layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    widget->hide();
}

ItemViewWidgetItem::~ItemViewWidgetItem()
{
    if (m_widget)
        DeleteLater()(m_widget.data());
}

void ItemViewWidgetItem::updateWidgetLayout() const
{
    if (m_widget && m_widget->QWidget::layout())
        m_widget->QWidget::layout()->activate();
}

void ItemViewWidgetItem::render(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!currentItemIndex(index))
        return;
    updateItem(option, index);
    drawItemBackground(painter, option);
    drawItemContent(painter, option);
    const QWidget *view = option.widget;
    if ((option.state & QStyle::State_HasFocus) && view && view->hasFocus()
        && view->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        drawItemKeyboardFocus(painter, option);
}

void ItemViewWidgetItem::updateItem(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_widget)
        m_widget->setEnabled(option.state & QStyle::State_Enabled);
    updateItemData(index);
}

void ItemViewWidgetItem::updateItemData(const QModelIndex &index) const
{
    if (!m_widget || !m_widget->data())
        return;
    m_widget->data()->update(index);
    updateWidgetLayout();
}

void ItemViewWidgetItem::drawItemBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    ItemViewStyle(option.widget).drawItemBackground(painter, option);
}

void ItemViewWidgetItem::drawItemKeyboardFocus(QPainter *painter, const QStyleOptionViewItem &option) const
{
    PaintTools::drawKeyboardFocusBorder(painter, QRectF(option.rect), KeyboardFocusBorders::GrayBorder);
}

QSize ItemViewWidgetItem::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!currentItemIndex(index) || !m_widget)
        return QSize(-1, -1);
    const int width = option.rect.width();
    if (width > 0 && hasHeightForWidth(option, index)) {
        const int height = heightForWidth(width, index);
        if (height > 0)
            return QSize(width, height);
    }
    return m_widget->sizeHint();
}

bool ItemViewWidgetItem::hasHeightForWidth(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!(option.features & QStyleOptionViewItem::WrapText) || !m_widget)
        return false;
    return m_widget->sizePolicy().hasHeightForWidth() || m_widget->hasHeightForWidth();
}

int ItemViewWidgetItem::heightForWidth(int width, const QModelIndex &index) const
{
    updateItemData(index);
    return m_widget ? m_widget->heightForWidth(width) : -1;
}

void ItemViewWidgetItem::updateDragItem(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    updateItem(option, index);
}

void ItemViewWidgetItem::renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!currentItemIndex(index) || !m_widget)
        return;
    updateDragItem(option, index);
    const QSize size = m_widget->size();
    dragItemPixmap(pixmap, size, QRect(QPoint(0, 0), size), QPoint(0, 0));
}

void ItemViewWidgetItem::dragItemPixmap(QPixmap *pixmap, const QSize &size, const QRect &rect,
                                        const QPoint &offset) const
{
    const double ratio = m_widget ? m_widget->devicePixelRatioF() : 1.0;
    *pixmap = QPixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    pixmap->setDevicePixelRatio(ratio);
    pixmap->fill(Qt::transparent);
    QPainter painter(pixmap);
    painter.setOpacity(0.7);
    drawItemDragPixmap(&painter, size, rect, offset);
}

void ItemViewWidgetItem::drawItemDragPixmap(QPainter *painter, const QSize &size, const QRect &rect,
                                            const QPoint &offset) const
{
    painter->fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (m_widget)
        m_widget->render(painter, offset, QRegion(rect), QWidget::DrawChildren);
}

// ItemViewComplexWidgetItem

bool ItemViewComplexWidgetItem::indirectRendering(const QModelIndex &) const
{
    return false;
}

bool ItemViewComplexWidgetItem::currentItemIndex(const QModelIndex &) const
{
    return true;
}

void ItemViewComplexWidgetItem::updateItem(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (widget())
        widget()->resize(option.rect.size());
    ItemViewWidgetItem::updateItem(option, index);
}

void ItemViewComplexWidgetItem::drawItemContent(QPainter *painter, const QStyleOptionViewItem &option) const
{
    if (widget())
        PaintTools::drawWidget(painter, option.rect, widget());
}

QString ItemViewComplexWidgetItem::toolTip(const QPoint &position, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    updateItem(option, index);
    if (!widget())
        return QString();
    QWidget *child = widget()->childAt(position - option.rect.topLeft());
    if (!child)
        return QString();
    // Asks a dynamic tool tip widget to work its tool tip out now.
    Event request(Event::ToolTipRequest);
    QApplication::sendEvent(child, &request);
    return child->toolTip();
}

// ItemViewUniqueWidgetItem

bool ItemViewUniqueWidgetItem::indirectRendering(const QModelIndex &index) const
{
    return currentItemIndex(index);
}

void ItemViewUniqueWidgetItem::update(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!currentItemIndex(index))
        return;
    updateItem(option, index);
    updateItemData(index);
}

void ItemViewUniqueWidgetItem::updateItem(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (widget())
        widget()->setGeometry(option.rect);
}

void ItemViewUniqueWidgetItem::updateItemData(const QModelIndex &index) const
{
    ItemViewItemWidget *row = widget();
    if (!row)
        return;
    if (index.isValid()) {
        ItemViewWidgetItem::updateItemData(index);
        return;
    }
    // The state left the row: the live widget hides, handing a focus it
    // holds back to the view.
    const bool focused = row->hasFocus()
                         || (row->isVisible() && row->isEnabled() && row->focusWidget()
                             && row->focusWidget()->hasFocus());
    if (focused) {
        QWidget *target = const_cast<QAbstractItemView *>(row->view());
        if (!target)
            target = row->parentWidget();
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    }
    row->hide();
}

int ItemViewUniqueWidgetItem::heightForWidth(int width, const QModelIndex &) const
{
    updateWidgetLayout();
    return widget() ? widget()->heightForWidth(width) : -1;
}

void ItemViewUniqueWidgetItem::drawItemContent(QPainter *, const QStyleOptionViewItem &) const
{
    if (widget() && widget()->isHidden())
        widget()->show();
}

QString ItemViewUniqueWidgetItem::toolTip(const QPoint &, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QString();
}

// ItemViewCompoundItem

bool ItemViewCompoundItem::indirectRendering(const QModelIndex &index) const
{
    const ItemViewItemInterface *item = itemAt(index);
    return item && item->indirectRendering(index);
}

void ItemViewCompoundItem::render(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (const ItemViewItemInterface *item = itemAt(index))
        item->render(painter, option, index);
}

void ItemViewCompoundItem::renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    if (const ItemViewItemInterface *item = itemAt(index))
        item->renderDragPixmap(pixmap, option, index);
}

void ItemViewCompoundItem::update(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (const ItemViewItemInterface *item = itemAt(index))
        item->update(option, index);
}

QSize ItemViewCompoundItem::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ItemViewItemInterface *item = itemAt(index);
    return item ? item->sizeHint(option, index) : QSize(-1, -1);
}

QString ItemViewCompoundItem::toolTip(const QPoint &position, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const ItemViewItemInterface *item = itemAt(index);
    return item ? item->toolTip(position, option, index) : QString();
}

bool ItemViewCompoundItem::currentItemIndex(const QModelIndex &index) const
{
    return itemAt(index) != nullptr;
}

// ItemViewCommonItem: entries linked in descending priority.

class ItemViewCommonLinkedItem
{
public:
    ItemViewCommonLinkedItem(ItemViewItemInterface::State state, ItemViewItemInterface *item)
        : state(state)
        , item(item)
    {
    }

    QModelIndex effectiveIndex() const
    {
        return savedIndex.isValid() ? QModelIndex(savedIndex) : item->stateIndex(state);
    }

    bool canHandleIndex(const QModelIndex &index) const
    {
        for (const ItemViewCommonLinkedItem *entry = previous; entry; entry = entry->previous) {
            if (entry->effectiveIndex() == index)
                return false;
        }
        return true;
    }

    void saveItemIndex(const QModelIndex &index)
    {
        savedIndex = index;
        item->setStateIndex(state, QModelIndex());
    }

    void restoreItemIndex()
    {
        const QModelIndex index = savedIndex;
        savedIndex = QModelIndex();
        item->setStateIndex(state, index);
    }

    void setStateIndex(const QModelIndex &index)
    {
        if (index.isValid() && index == effectiveIndex())
            return;
        if (index.isValid() && !canHandleIndex(index)) {
            saveItemIndex(index);
            return;
        }
        savedIndex = QModelIndex();
        item->setStateIndex(state, index);
        indexHandled(index, false);
    }

    void indexHandled(const QModelIndex &index, bool handled)
    {
        if (next)
            next->processHandledIndex(index, handled);
    }

    void processHandledIndex(const QModelIndex &index, bool handled)
    {
        if (savedIndex.isValid()) {
            if (savedIndex == index)
                return;
            if (!handled)
                restoreItemIndex();
            if (!index.isValid())
                return;
            indexHandled(index, true);
            return;
        }
        if (item->stateIndex(state) == index && index.isValid()) {
            saveItemIndex(index);
            return;
        }
        if (item->stateIndex(state) == index)
            return;
        if (handled) {
            if (!index.isValid())
                return;
            indexHandled(index, true);
            return;
        }
        indexHandled(index, false);
    }

    ItemViewItemInterface *itemAt(const QModelIndex &index) const
    {
        for (const ItemViewCommonLinkedItem *entry = this; entry; entry = entry->next) {
            if (entry->item->currentItemIndex(index))
                return entry->item;
        }
        return nullptr;
    }

    void insertNextItem(ItemViewCommonLinkedItem *entry)
    {
        entry->previous = this;
        entry->next = next;
        if (next)
            next->previous = entry;
        next = entry;
    }

    const ItemViewItemInterface::State state;
    QPersistentModelIndex savedIndex;
    ItemViewItemInterface *item; // Owned by the compound item.
    ItemViewCommonLinkedItem *previous = nullptr;
    ItemViewCommonLinkedItem *next = nullptr;
};

class ItemViewCommonItemPrivate
{
public:
    ItemViewCommonLinkedItem *first = nullptr;
    QHash<int, ItemViewCommonLinkedItem *> entries;
};

ItemViewCommonItem::ItemViewCommonItem()
    : d(new ItemViewCommonItemPrivate)
{
}

ItemViewCommonItem::~ItemViewCommonItem()
{
    ItemViewCommonLinkedItem *entry = d->first;
    while (entry) {
        ItemViewCommonLinkedItem *next = entry->next;
        delete entry->item;
        delete entry;
        entry = next;
    }
}

void ItemViewCommonItem::insertItem(State state, ItemViewItemInterface *item)
{
    if (!item || !item->supportsState(state))
        return;
    if (ItemViewCommonLinkedItem *entry = d->entries.value(state)) {
        if (entry->item != item)
            delete entry->item; // The compound owns what it holds.
        entry->item = item;
        return;
    }
    auto *entry = new ItemViewCommonLinkedItem(state, item);
    d->entries.insert(state, entry);
    if (!d->first || statePriorityGreaterThan(state, d->first->state)) {
        entry->next = d->first;
        if (d->first)
            d->first->previous = entry;
        d->first = entry;
        return;
    }
    ItemViewCommonLinkedItem *after = d->first;
    while (after->next && !statePriorityGreaterThan(state, after->next->state))
        after = after->next;
    after->insertNextItem(entry);
}

void ItemViewCommonItem::removeItem(ItemViewItemInterface *item)
{
    for (auto it = d->entries.begin(); it != d->entries.end(); ++it) {
        ItemViewCommonLinkedItem *entry = it.value();
        if (entry->item != item)
            continue;
        d->entries.erase(it);
        if (entry->previous)
            entry->previous->next = entry->next;
        else
            d->first = entry->next;
        if (entry->next)
            entry->next->previous = entry->previous;
        delete entry;
        return;
    }
}

QList<ItemViewItemInterface *> ItemViewCommonItem::items() const
{
    QList<ItemViewItemInterface *> result;
    for (const ItemViewCommonLinkedItem *entry = d->first; entry; entry = entry->next)
        result.append(entry->item);
    return result;
}

void ItemViewCommonItem::renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (const ItemViewCommonLinkedItem *normal = d->entries.value(NormalState)) {
        normal->item->renderDragPixmap(pixmap, option, index);
        return;
    }
    ItemViewCompoundItem::renderDragPixmap(pixmap, option, index);
}

bool ItemViewCommonItem::supportsState(State state) const
{
    return d->entries.contains(state);
}

QModelIndex ItemViewCommonItem::stateIndex(State state) const
{
    const ItemViewCommonLinkedItem *entry = d->entries.value(state);
    if (!entry)
        return QModelIndex();
    if (entry->savedIndex.isValid())
        return entry->savedIndex;
    return entry->item->stateIndex(state);
}

void ItemViewCommonItem::setStateIndex(State state, const QModelIndex &index)
{
    if (ItemViewCommonLinkedItem *entry = d->entries.value(state))
        entry->setStateIndex(index);
}

ItemViewItemInterface *ItemViewCommonItem::itemAt(const QModelIndex &index) const
{
    return d->first ? d->first->itemAt(index) : nullptr;
}

bool ItemViewCommonItem::statePriorityGreaterThan(State a, State b) const
{
    return a > b;
}

bool ItemViewHoverCommonItem::statePriorityGreaterThan(State a, State b) const
{
    if (b == HoverState)
        return false;
    if (a == HoverState)
        return true;
    return a > b;
}

// ItemViewCommonItemV2

ItemViewCommonItemV2::~ItemViewCommonItemV2()
{
    qDeleteAll(m_items);
}

void ItemViewCommonItemV2::addItem(ItemViewItemInterface *item)
{
    if (item && !m_items.contains(item))
        m_items.append(item);
}

void ItemViewCommonItemV2::removeItem(ItemViewItemInterface *item)
{
    m_items.removeAll(item);
    m_holders.clear();
}

bool ItemViewCommonItemV2::supportsState(State state) const
{
    for (const ItemViewItemInterface *item : m_items) {
        if (item->supportsState(state))
            return true;
    }
    return false;
}

QModelIndex ItemViewCommonItemV2::stateIndex(State state) const
{
    const ItemViewItemInterface *holder = m_holders.value(state);
    return holder ? holder->stateIndex(state) : QModelIndex();
}

void ItemViewCommonItemV2::setStateIndex(State state, const QModelIndex &index)
{
    ItemViewItemInterface *target = itemAt(index);
    ItemViewItemInterface *previous = m_holders.value(state);
    if (previous && previous != target)
        previous->setStateIndex(state, QModelIndex());
    m_holders.insert(state, target);
    if (target)
        target->setStateIndex(state, index);
}
