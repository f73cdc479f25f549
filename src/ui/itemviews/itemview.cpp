#include "ui/itemviews/itemview.h"

#include "ui/core/handlers/internaldragmanager.h"
#include "ui/itemviews/itemviewdropoverlap.h"
#include "ui/widgets/transparentwidget.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <chrono>

// ItemViewDelegate

ItemViewDelegate::ItemViewDelegate(QObject *parent)
    : StyledItemDelegate(parent)
{
}

ItemViewDelegate::~ItemViewDelegate()
{
    delete m_item;
}

void ItemViewDelegate::setItem(ItemViewItemInterface *item)
{
    if (item == m_item)
        return;
    delete m_item;
    m_item = item;
}

namespace {

// Lists keep their item spacing free below each row.
int rowSpacing(const QStyleOptionViewItem &option)
{
    const auto *list = qobject_cast<const ListView *>(option.widget);
    return list ? list->spacing() : 0;
}

} // namespace

void ItemViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int spacing = rowSpacing(option);
    if (spacing <= 0) {
        m_item->render(painter, option, index);
        return;
    }
    QStyleOptionViewItem inner(option);
    inner.rect.setHeight(qMax(0, inner.rect.height() - spacing));
    m_item->render(painter, inner, index);
}

QSize ItemViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_item)
        return QStyledItemDelegate::sizeHint(option, index);
    QSize size = m_item->sizeHint(option, index);
    if (size.height() >= 0)
        size.rheight() += rowSpacing(option);
    return size;
}

bool ItemViewDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (m_item && event->type() == QEvent::ToolTip) {
        const QString text = m_item->toolTip(event->pos(), option, index);
        if (!text.isEmpty())
            ToolTipTools::showToolTip(event->globalPos(), text, view, QRect(), std::chrono::milliseconds(0));
        else if (QToolTip::isVisible())
            ToolTipTools::hideToolTip();
        return true;
    }
    return QAbstractItemDelegate::helpEvent(event, view, option, index);
}

QPixmap ItemViewDelegate::renderDragPixmap(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QPixmap pixmap;
    if (m_item)
        m_item->renderDragPixmap(&pixmap, option, index);
    return pixmap;
}

// ItemViewPrivate

QAbstractItemModel *ItemViewPrivate::model() const
{
    return q ? q->model() : nullptr;
}

ItemView *ItemViewPrivate::view() const
{
    return static_cast<ItemView *>(q);
}

ItemViewDelegate *ItemViewPrivate::delegate() const
{
    return qobject_cast<ItemViewDelegate *>(q->itemDelegate());
}

void ItemViewPrivate::setItemStateIndex(ItemViewItemInterface::State state, const QModelIndex &index)
{
    ItemViewDelegate *d = delegate();
    if (d && d->item())
        d->item()->setStateIndex(state, index);
}

void ItemViewPrivate::updateItem(const QModelIndex &index, bool force)
{
    updateItem(q->visualRect(index), index, force);
}

void ItemViewPrivate::updateItem(const QRect &rect, const QModelIndex &index, bool force)
{
    if (!rect.isValid())
        return;
    ItemViewDelegate *d = delegate();
    ItemViewItemInterface *item = d ? d->item() : nullptr;
    if (item && item->indirectRendering(index)) {
        QStyleOptionViewItem option = view()->viewOptions();
        option.rect = rect;
        item->update(option, index);
        return;
    }
    if (force && rect.intersects(q->viewport()->rect()))
        q->viewport()->update(rect);
}

void ItemViewPrivate::updateItemOutsideViewport(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QRect rect = q->visualRect(index);
    const bool overlaps = rect.top() < q->viewport()->height() - 1 && rect.bottom() > 0;
    if (!overlaps)
        updateItem(rect, index, false);
}

void ItemViewPrivate::updateSelectedItemOutsideViewport()
{
    if (q->isVisible() && q->selectionMode() == QAbstractItemView::SingleSelection)
        updateItemOutsideViewport(view()->selectedIndex());
}

void ItemViewPrivate::setHoverIndex(const QModelIndex &index)
{
    if (hoverIndex == index)
        return;
    const QModelIndex previous = hoverIndex;
    hoverIndex = index;
    if (previous.isValid())
        q->viewport()->update(view()->rowVisualRect(previous.row()));
    if (index.isValid())
        q->viewport()->update(view()->rowVisualRect(index.row()));
}

void ItemViewPrivate::stopHoverResetTimer()
{
    hoverResetTimer.stop();
}

void ItemViewPrivate::viewportReleaseMouse()
{
    if (QWidget::mouseGrabber() == q->viewport())
        q->viewport()->releaseMouse();
}

QPoint ItemViewPrivate::dragOffset(const QRect &rect, const QSize &size) const
{
    if (!rect.isValid() || size.width() < 1 || size.height() < 1)
        return QPoint(0, 0);
    const QPoint cursor = q->mapFromGlobal(QCursor::pos());
    const int x = qMax(0, qMin(rect.width(), cursor.x() - rect.left()));
    const int y = qMax(0, qMin(rect.height(), cursor.y() - rect.top()));
    return QPoint(x * size.width() / rect.width(), y * size.height() / rect.height());
}

QPixmap ItemViewPrivate::renderDragPixmap(const QRect &rect, const QModelIndex &index)
{
    ItemViewDelegate *d = delegate();
    if (!rect.isValid() || !index.isValid() || !d)
        return QPixmap();
    QStyleOptionViewItem option = view()->viewOptions();
    option.rect = QRect(QPoint(0, 0), rect.size());
    option.state |= QStyle::State_Selected;
    return d->renderDragPixmap(option, index);
}

bool ItemViewPrivate::shouldAutoScroll(const QPoint &position) const
{
    if (!q->hasAutoScroll())
        return false;
    const QRect area = q->viewport()->inputMethodQuery(Qt::ImInputItemClipRectangle).toRect();
    const int margin = q->autoScrollMargin();
    return position.y() - area.top() < margin || area.bottom() - position.y() < margin;
}

void ItemViewPrivate::dragLeave()
{
    view()->m_dropTarget = ItemView::DropTarget();
    view()->stopAutoScroll();
    view()->setState(QAbstractItemView::NoState);
}

// ItemView

ItemView::ItemView(ItemViewPrivate *d, QWidget *parent)
    : DropWidget<ListView>(d, parent)
{
    setup();
}

void ItemView::setup()
{
    setAcceptDrops(false);
    setDropIndicatorShown(false);
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setAttribute(Qt::WA_MouseTracking);
    viewport()->setAttribute(Qt::WA_Hover);
    auto *delegate = new ItemViewDelegate(this);
    delegate->setItem(itemViewPrivate()->createItem());
    setItemDelegate(delegate);
    if (delegate->item())
        setDefaultRowHeight(delegate->item()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height());
}

ItemView::~ItemView()
{
    itemViewPrivate()->stopHoverResetTimer();
}

bool ItemView::isGrabMouseEnabled() const
{
    return itemViewPrivate()->grabMouse;
}

void ItemView::setGrabMouseEnabled(bool enabled)
{
    itemViewPrivate()->grabMouse = enabled;
    if (!enabled)
        itemViewPrivate()->viewportReleaseMouse();
}

void ItemView::updateItem(const QModelIndex &index)
{
    itemViewPrivate()->updateItem(index, true);
}

QModelIndex ItemView::hoverIndex() const
{
    return itemViewPrivate()->hoverIndex;
}

ItemViewDelegate *ItemView::itemDelegate() const
{
    return itemViewPrivate()->delegate();
}

void ItemView::paintEvent(QPaintEvent *event)
{
    itemViewPrivate()->setItemStateIndex(ItemViewItemInterface::HoverState, hoverIndex());
    ListView::paintEvent(event);
}

void ItemView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    itemViewPrivate()->setItemStateIndex(ItemViewItemInterface::SelectedState, getSelectedIndex(selected));
    QTableView::selectionChanged(selected, deselected);
    QTimer::singleShot(0, this, [this] { itemViewPrivate()->updateSelectedItemOutsideViewport(); });
}

void ItemView::doItemsLayout()
{
    QTableView::doItemsLayout();
    itemViewPrivate()->hoverIndex = QModelIndex();
    itemViewPrivate()->setItemStateIndex(ItemViewItemInterface::HoverState, QModelIndex());
    itemViewPrivate()->updateSelectedItemOutsideViewport();
}

void ItemView::reset()
{
    itemViewPrivate()->setItemStateIndex(ItemViewItemInterface::SelectedState, QModelIndex());
    QAbstractItemView::reset();
}

void ItemView::visualDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                 const QVector<int> &roles)
{
    ItemViewPrivate *d = itemViewPrivate();
    const auto inRange = [&](const QModelIndex &index) {
        return index.isValid() && index.row() >= topLeft.row() && index.row() <= bottomRight.row();
    };
    const QModelIndex hovered = hoverIndex();
    if (inRange(hovered))
        d->updateItem(visualRect(hovered), hovered, false);
    const QModelIndex selected = selectedIndex();
    if (inRange(selected))
        d->updateItem(visualRect(selected), selected, false);
    ListView::visualDataChanged(topLeft, bottomRight, roles);
}

void ItemView::focusOutEvent(QFocusEvent *event)
{
    ItemViewPrivate *d = itemViewPrivate();
    if (event->reason() == Qt::PopupFocusReason) {
        d->stopHoverResetTimer();
        d->hoverHold = isVisible() && hoverIndex().isValid();
    }
    QAbstractItemView::focusOutEvent(event);
}

void ItemView::focusInEvent(QFocusEvent *event)
{
    ItemViewPrivate *d = itemViewPrivate();
    if (event->reason() == Qt::PopupFocusReason && d->hoverHold)
        d->hoverResetTimer.start(120, this);
    TableView::focusInEvent(event);
}

void ItemView::timerEvent(QTimerEvent *event)
{
    ItemViewPrivate *d = itemViewPrivate();
    if (event->timerId() != d->hoverResetTimer.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    d->hoverHold = false;
    d->stopHoverResetTimer();
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport(), &leave);
    }
}

bool ItemView::viewportEvent(QEvent *event)
{
    ItemViewPrivate *d = itemViewPrivate();
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::HoverLeave:
        if (d->hoverHold)
            return true;
        d->setHoverIndex(QModelIndex());
        break;
    case QEvent::Enter:
        d->hoverHold = false;
        d->stopHoverResetTimer();
        break;
    case QEvent::HoverEnter:
        d->hoverHold = false;
        d->stopHoverResetTimer();
        d->setHoverIndex(indexAt(static_cast<QHoverEvent *>(event)->pos()));
        break;
    case QEvent::MouseMove:
        d->setHoverIndex(indexAt(static_cast<QMouseEvent *>(event)->pos()));
        break;
    case QEvent::Hide:
        d->hoverHold = false;
        break;
    case QEvent::MouseButtonPress:
        if (d->grabMouse && hoverIndex().isValid())
            viewport()->grabMouse();
        break;
    case QEvent::MouseButtonRelease:
        if (d->grabMouse)
            d->viewportReleaseMouse();
        break;
    case QEvent::LayoutRequest:
        return true;
    case QEvent::HoverMove:
        if (!viewport()->testAttribute(Qt::WA_UnderMouse))
            return true;
        d->setHoverIndex(indexAt(static_cast<QHoverEvent *>(event)->pos()));
        break;
    default:
        break;
    }
    return TableView::viewportEvent(event);
}

void ItemView::startDrag(Qt::DropActions supportedActions)
{
    ItemViewPrivate *d = itemViewPrivate();
    const QModelIndex index = selectedIndex();
    if (!index.isValid() || !(index.flags() & Qt::ItemIsDragEnabled))
        return;
    QMimeData *data = model()->mimeData({index});
    if (!data)
        return;
    const QRect rect = visualRect(index);
    const QPixmap pixmap = rect.isValid() ? d->renderDragPixmap(rect, index) : QPixmap();
    if (pixmap.isNull()) {
        delete data;
        return;
    }
    const double ratio = qMax<double>(1.0, pixmap.devicePixelRatio());
    const QSize logical(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
    DragData drag;
    drag.pixmap = pixmap;
    drag.mimeData = data;
    drag.hotSpot = d->dragOffset(rect, logical);
    drag.supportedActions = supportedActions;
    InternalDragManager::instance()->startDrag(drag, this);
}

bool ItemView::canDrop(QDropEvent *event) const
{
    ItemViewPrivate *d = itemViewPrivate();
    const bool entering = event->type() == QEvent::DragEnter;
    if (entering && !d->AbstractBasicDropObject::canDrop(event->mimeData(), event->dropAction()))
        return false;
    m_dropTarget = dropTarget(event);
    if (!m_dropTarget.empty() && canDropOn(m_dropTarget, event->mimeData())) {
        if (auto *overlap = qobject_cast<ItemViewDropOverlap *>(dropOverlap()))
            updateDropOverlap(overlap);
        event->setDropAction(m_dropTarget.action);
        return true;
    }
    m_dropTarget = DropTarget();
    event->setDropAction(Qt::IgnoreAction);
    return entering;
}

bool ItemView::drop(QDropEvent *event)
{
    return dropOn(dropTarget(event), event->mimeData());
}

void ItemView::dropStateChanged(DropState state)
{
    if (state == DragEntered && m_dropTarget.empty())
        return;
    DropWidget<ListView>::dropStateChanged(state);
}

QWidget *ItemView::createDropOverlap()
{
    auto *overlap = new ItemViewDropOverlap(this);
    updateDropOverlap(overlap);
    return overlap;
}

void ItemView::updateDropOverlap(ItemViewDropOverlap *overlap) const
{
    if (m_dropTarget.type == ItemTarget)
        overlap->setItemRect(rowVisualRect(m_dropTarget.index.row()));
    else
        overlap->setItemRect(QRect());
}

ItemView::DropTarget ItemView::dropTarget(QDropEvent *event) const
{
    const QModelIndex index = indexAt(event->posF().toPoint());
    if (index.isValid())
        return DropTarget(ItemTarget, index, Qt::CopyAction);
    return DropTarget(ViewTarget, Qt::CopyAction);
}

bool ItemView::canDropOn(const DropTarget &target, const QMimeData *data) const
{
    if (target.type != ItemTarget)
        return false;
    return itemViewPrivate()->canDropMimeData(data, target.action, target.index);
}

bool ItemView::dropOn(const DropTarget &target, const QMimeData *data)
{
    if (target.type != ItemTarget)
        return false;
    return itemViewPrivate()->dropMimeData(data, target.action, target.index);
}

void ItemView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!canDrop(event)) {
        event->ignore();
        return;
    }
    event->accept();
    if (dropState() != DragEntered)
        changeDropState(DragEntered);
    if (event->isAccepted())
        setState(QAbstractItemView::DraggingState);
}

void ItemView::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
    if (dropState() != NotDragging) {
        if (canDrop(event)) {
            event->accept();
            changeDropState(DragAccepted);
        } else {
            changeDropState(DragRejected);
        }
    }
    if (itemViewPrivate()->shouldAutoScroll(event->posF().toPoint()))
        startAutoScroll();
}

void ItemView::dragLeaveEvent(QDragLeaveEvent *)
{
    changeDropState(NotDragging);
    itemViewPrivate()->dragLeave();
}

void ItemView::dropEvent(QDropEvent *event)
{
    if ((dropState() == DragEntered || dropState() == DragAccepted) && drop(event))
        event->accept();
    changeDropState(NotDragging);
    itemViewPrivate()->dragLeave();
}

void ItemView::verticalScrollbarValueChanged(int value)
{
    if (state() != QAbstractItemView::DraggingState) {
        TableView::verticalScrollbarValueChanged(value);
        return;
    }
    if (dropState() == DragEntered || dropState() == DragAccepted)
        changeDropState(DragRejected);
}
