#pragma once

#include "models/modeldropobject.h"
#include "ui/itemviews/dropwidget.h"
#include "ui/itemviews/itemdelegate.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/listview.h"

#include <QBasicTimer>

class ItemView;
class ItemViewDropOverlap;

// Draws the rows of an item view through the row item it owns.
class ItemViewDelegate : public StyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemViewDelegate(QObject *parent = nullptr);
    ~ItemViewDelegate() override;

    ItemViewItemInterface *item() const { return m_item; }
    // Deletes the item held before.
    void setItem(ItemViewItemInterface *item);

    virtual QPixmap renderDragPixmap(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    ItemViewItemInterface *m_item = nullptr; // Owned.
};

class ItemViewPrivate : public ListViewPrivate, public ModelDropObjectAdapter
{
public:
    explicit ItemViewPrivate(int visibleColumn)
        : ListViewPrivate(Qt::Vertical, visibleColumn)
    {
    }

    // The row item; the delegate owns it.
    virtual ItemViewItemInterface *createItem() = 0;
    QAbstractItemModel *model() const override;

    ItemView *view() const;
    ItemViewDelegate *delegate() const;
    void setItemStateIndex(ItemViewItemInterface::State state, const QModelIndex &index);
    void updateItem(const QModelIndex &index, bool force);
    void updateItem(const QRect &rect, const QModelIndex &index, bool force);
    void updateItemOutsideViewport(const QModelIndex &index);
    void updateSelectedItemOutsideViewport();
    void stopHoverResetTimer();
    void viewportReleaseMouse();
    QPoint dragOffset(const QRect &rect, const QSize &size) const;
    QPixmap renderDragPixmap(const QRect &rect, const QModelIndex &index);
    bool shouldAutoScroll(const QPoint &position) const;
    void dragLeave();

    // The row under the mouse (stock Qt keeps its own out of reach).
    void setHoverIndex(const QModelIndex &index);

    QPersistentModelIndex hoverIndex;
    bool grabMouse = false;
    bool hoverHold = false;
    QBasicTimer hoverResetTimer;
};

// The list behind nearly every list of the application: a vertical list
// whose rows are drawn by one row item by state, with a hover kept while a
// popup opened from a row is shown, rows dragged as pictures and drops taken
// on a row or on the view. Subclasses give the item and, to take drops,
// the drop target decisions. GUI thread.
class ItemView : public DropWidget<ListView>
{
    Q_OBJECT
public:
    enum DropTargetType {
        NoTarget = 0,
        ItemTarget = 1,
        ViewTarget = 2,
    };

    struct DropTarget
    {
        DropTarget() = default;
        DropTarget(DropTargetType type, Qt::DropAction action)
            : type(type)
            , action(action)
        {
        }
        DropTarget(DropTargetType type, const QModelIndex &index, Qt::DropAction action)
            : type(type)
            , index(index)
            , action(action)
        {
        }
        bool empty() const { return type == NoTarget || (type == ItemTarget && !index.isValid()); }

        DropTargetType type = NoTarget;
        QModelIndex index;
        Qt::DropAction action = Qt::IgnoreAction;
    };

    ~ItemView() override;

    bool isGrabMouseEnabled() const;
    void setGrabMouseEnabled(bool enabled);
    // Refreshes one row, forcing a repaint.
    void updateItem(const QModelIndex &index);

    ItemViewDelegate *itemDelegate() const;
    // The row under the mouse; invalid when none.
    QModelIndex hoverIndex() const;
    DropTarget currentDropTarget() const { return m_dropTarget; }

protected:
    ItemView(ItemViewPrivate *d, QWidget *parent);
    ItemViewPrivate *itemViewPrivate() const { return static_cast<ItemViewPrivate *>(d_ptr.get()); }

    bool canDrop(QDropEvent *event) const override;
    bool drop(QDropEvent *event) override;
    void dropStateChanged(DropState state) override;
    QWidget *createDropOverlap() override;
    virtual void updateDropOverlap(ItemViewDropOverlap *overlap) const;
    virtual DropTarget dropTarget(QDropEvent *event) const;
    virtual bool canDropOn(const DropTarget &target, const QMimeData *data) const;
    virtual bool dropOn(const DropTarget &target, const QMimeData *data);

    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void visualDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles) override;

public slots:
    void reset() override;
    void doItemsLayout() override;

protected slots:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void verticalScrollbarValueChanged(int value) override;

private:
    friend class ItemViewPrivate;
    void setup();

    // Worked out by canDrop, which the drag events call.
    mutable DropTarget m_dropTarget;
};
