#pragma once

#include "core/indexrange.h"

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QVariant>
#include <QVector>

#include <memory>

class TreeModelItem;

// Told of every change of an attached tree; the tree model turns these into
// row changes.
class TreeModelItemObserver
{
public:
    virtual ~TreeModelItemObserver();
    virtual void treeItemDataChanged(TreeModelItem *item, const IndexRange &columns,
                                     const QVector<int> &roles) = 0;
    virtual void treeItemInserted(TreeModelItem *superitem, int index, TreeModelItem *item) = 0;
    virtual void treeItemsInserted(TreeModelItem *superitem, int index,
                                   const QList<TreeModelItem *> &items) = 0;
    virtual void treeItemRemoved(TreeModelItem *superitem, TreeModelItem *item) = 0;
    virtual void treeItemsRemoved(TreeModelItem *superitem, const QList<TreeModelItem *> &items) = 0;
};

// The state of a tree item, kept inside the item: the tree is walked often
// and its items are many.
struct TreeModelItemPrivate
{
    QPersistentModelIndex sourceIndex;
    TreeModelItem *superitem = nullptr; // Not owned.
    QList<TreeModelItem *> subitems; // Owned.
    TreeModelItemObserver *observer = nullptr; // Not owned.
};

// A node of a tree model: it stands for one source row and owns its
// subitems. GUI thread.
class TreeModelItem
{
public:
    // Appended to the super item's subitems (with notification) when given.
    TreeModelItem(const QPersistentModelIndex &sourceIndex, TreeModelItem *superitem);
    // Leaves its super item with notification, then deletes its subitems
    // silently, the last first.
    virtual ~TreeModelItem();
    TreeModelItem(const TreeModelItem &) = delete;
    TreeModelItem &operator=(const TreeModelItem &) = delete;

    virtual QVariant data(int column, int role) const;
    virtual void dataChanged(const IndexRange &columns, const QVector<int> &roles);

    const QPersistentModelIndex &sourceIndex() const;
    TreeModelItem *superitem() const;
    const QList<TreeModelItem *> &subitems() const;
    TreeModelItemObserver *observer() const;
    int treeSize() const;
    int treeDepth() const;

    void insertSubitem(int index, TreeModelItem *item);
    void addSubitem(TreeModelItem *item);
    void insertSubitems(int index, const QList<TreeModelItem *> &items);
    void addSubitems(const QList<TreeModelItem *> &items);
    // The caller owns and deletes the returned items.
    QList<TreeModelItem *> removeSubitems();
    // The caller owns the item afterwards.
    void removeFromSuperitem();
    void setObserver(TreeModelItemObserver *observer);

private:
    TreeModelItemPrivate d;
};

// An item whose tree columns map to columns of its source model.
class TreeModelMappedItem : public TreeModelItem
{
public:
    using TreeModelItem::TreeModelItem;

    // Reads the source column that column maps to; invalid without mapping.
    QVariant data(int column, int role) const override;
    // Receives source columns, reports the tree columns they map to.
    void dataChanged(const IndexRange &sourceColumns, const QVector<int> &roles) override;

    virtual int mapFrom(int sourceColumn) const = 0;
    virtual int mapTo(int column) const = 0;
};

// Answers the reserved columns: 3 the number of subitems, 4 the depth.
class TreeModelCommonItem : public TreeModelMappedItem
{
public:
    using TreeModelMappedItem::TreeModelMappedItem;

    QVariant data(int column, int role) const override;
};

// Gives one item kind its own column mapping (tree column to source column),
// filled once at start-up by the unit that defines the concrete model.
template<typename Base, unsigned Kind>
class TreeModelMappedItemExtension : public Base
{
public:
    using Base::Base;

    static QHash<int, int> columnMapping;

    int mapTo(int column) const override { return columnMapping.value(column, -1); }
    int mapFrom(int sourceColumn) const override
    {
        for (auto it = columnMapping.cbegin(); it != columnMapping.cend(); ++it)
            if (it.value() == sourceColumn)
                return it.key();
        return -1;
    }
};

template<typename Base, unsigned Kind>
QHash<int, int> TreeModelMappedItemExtension<Base, Kind>::columnMapping;
