#pragma once

#include "ui/itemviews/itemviewitemwidget.h"

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyleOptionViewItem>

class QPainter;

// How an item view draws, measures, refreshes and drags its rows. A row has
// the normal state; the hovered row also the hover state and the selected
// row also the selected state; the highest state decides the look.
class ItemViewItemInterface
{
public:
    enum State {
        NormalState = 0,
        HoverState = 1,
        SelectedState = 2,
    };

    virtual ~ItemViewItemInterface() = default;

    // The row is shown by a live widget rather than painted.
    virtual bool indirectRendering(const QModelIndex &index) const = 0;
    virtual void render(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual void renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const = 0;
    virtual void update(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual QString toolTip(const QPoint &position, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const = 0;
    // This item draws that row now.
    virtual bool currentItemIndex(const QModelIndex &index) const = 0;
    virtual bool supportsState(State state) const = 0;
    virtual QModelIndex stateIndex(State state) const = 0;
    virtual void setStateIndex(State state, const QModelIndex &index) = 0;
};

// Makes the sub-item of one state; null when the row kind has no special
// look for it.
class ItemViewItemFactory
{
public:
    virtual ~ItemViewItemFactory() = default;
    virtual ItemViewItemInterface *createItem(ItemViewItemInterface::State state) const = 0;
};

// Draws with the available style of a widget.
class ItemViewStyle
{
public:
    explicit ItemViewStyle(const QWidget *widget)
        : widget(widget)
    {
    }

    void drawItemBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    void drawItemPixmap(QPainter *painter, const QStyleOptionViewItem &option, const QPixmap &pixmap) const;
    void drawItemPixmap(QPainter *painter, const QStyleOptionViewItem &option) const;

    const QWidget *widget; // Not owned.
};

// An item of one state holding one state index.
class ItemViewItem : public ItemViewItemInterface
{
public:
    explicit ItemViewItem(State state);

    void update(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool currentItemIndex(const QModelIndex &index) const override;
    bool supportsState(State state) const override;
    QModelIndex stateIndex(State state) const override;
    void setStateIndex(State state, const QModelIndex &index) override;

    virtual void updateItem(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual void updateItemData(const QModelIndex &index) const = 0;

    State state() const { return m_state; }

private:
    const State m_state;
    QPersistentModelIndex m_stateIndex;
    // Whether the index was valid when it was set: a removed row turns the
    // persistent index invalid, and setting invalid then is still a change.
    bool m_stateIndexValid = false;
};

// An item drawing through a row widget, which it owns and deletes later.
class ItemViewWidgetItem : public ItemViewItem
{
public:
    ItemViewWidgetItem(State state, ItemViewItemWidget *widget);
    ~ItemViewWidgetItem() override;

    ItemViewItemWidget *widget() const { return m_widget; }
    void updateWidgetLayout() const;

    void render(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateItem(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateItemData(const QModelIndex &index) const override;

    virtual bool hasHeightForWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual int heightForWidth(int width, const QModelIndex &index) const;
    virtual void drawItemBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void drawItemContent(QPainter *painter, const QStyleOptionViewItem &option) const = 0;
    virtual void drawItemKeyboardFocus(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void updateDragItem(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual void dragItemPixmap(QPixmap *pixmap, const QSize &size, const QRect &rect, const QPoint &offset) const;
    virtual void drawItemDragPixmap(QPainter *painter, const QSize &size, const QRect &rect,
                                    const QPoint &offset) const;

private:
    QPointer<ItemViewItemWidget> m_widget;
};

// One hidden widget filled from each row and painted into its rectangle.
class ItemViewComplexWidgetItem : public ItemViewWidgetItem
{
public:
    using ItemViewWidgetItem::ItemViewWidgetItem;

    bool indirectRendering(const QModelIndex &index) const override;
    bool currentItemIndex(const QModelIndex &index) const override;
    void updateItem(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawItemContent(QPainter *painter, const QStyleOptionViewItem &option) const override;
    QString toolTip(const QPoint &position, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const override;
};

// A live widget placed over its one row; it takes the mouse input there.
class ItemViewUniqueWidgetItem : public ItemViewWidgetItem
{
public:
    using ItemViewWidgetItem::ItemViewWidgetItem;

    bool indirectRendering(const QModelIndex &index) const override;
    void update(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateItem(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateItemData(const QModelIndex &index) const override;
    int heightForWidth(int width, const QModelIndex &index) const override;
    void drawItemContent(QPainter *painter, const QStyleOptionViewItem &option) const override;
    QString toolTip(const QPoint &position, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const override;
};

// Forwards every question to the sub-item that draws the row.
class ItemViewCompoundItem : public ItemViewItemInterface
{
public:
    bool indirectRendering(const QModelIndex &index) const override;
    void render(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void update(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString toolTip(const QPoint &position, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const override;
    bool currentItemIndex(const QModelIndex &index) const override;

    virtual ItemViewItemInterface *itemAt(const QModelIndex &index) const = 0;
};

class ItemViewCommonItemPrivate;

// One sub-item per state in a list of descending priority; a row is drawn
// by its highest state. A lower state whose row a higher one shows saves
// the index and gets it back when the higher state leaves.
class ItemViewCommonItem : public ItemViewCompoundItem
{
public:
    ItemViewCommonItem();
    ~ItemViewCommonItem() override;

    // Ignored for a null item or one not supporting the state; owned after.
    void insertItem(State state, ItemViewItemInterface *item);
    // Hands the item back to the caller.
    void removeItem(ItemViewItemInterface *item);

    // The sub-items from the highest priority down.
    QList<ItemViewItemInterface *> items() const;

    void renderDragPixmap(QPixmap *pixmap, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    bool supportsState(State state) const override;
    QModelIndex stateIndex(State state) const override;
    void setStateIndex(State state, const QModelIndex &index) override;
    ItemViewItemInterface *itemAt(const QModelIndex &index) const override;

    virtual bool statePriorityGreaterThan(State a, State b) const;

private:
    std::unique_ptr<ItemViewCommonItemPrivate> d;
};

// The hover look wins over the selected one.
class ItemViewHoverCommonItem : public ItemViewCommonItem
{
public:
    bool statePriorityGreaterThan(State a, State b) const override;
};

// Sub-items for row kinds that a subclass tells apart in itemAt; each state
// is held by the sub-item of its row.
class ItemViewCommonItemV2 : public ItemViewCompoundItem
{
public:
    ItemViewCommonItemV2() = default;
    ~ItemViewCommonItemV2() override;

    void addItem(ItemViewItemInterface *item);
    void removeItem(ItemViewItemInterface *item);
    QList<ItemViewItemInterface *> items() const { return m_items; }

    bool supportsState(State state) const override;
    QModelIndex stateIndex(State state) const override;
    void setStateIndex(State state, const QModelIndex &index) override;

private:
    QList<ItemViewItemInterface *> m_items; // Owned.
    QHash<int, ItemViewItemInterface *> m_holders;
};
