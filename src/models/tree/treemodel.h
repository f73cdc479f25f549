#pragma once

#include "models/itemmodel.h"
#include "models/tree/treemodelitem.h"

#include <functional>
#include <memory>

class TreeModelPrivate;

// One item of a tree model, held as a value; empty for no item.
class TreeModelIndex
{
public:
    TreeModelIndex() = default;
    explicit TreeModelIndex(TreeModelItem *item)
        : m_item(item)
    {
    }

    bool isEmpty() const { return !m_item; }
    TreeModelItem *item() const { return m_item; }

    // The super item, unless it is the invisible root.
    TreeModelIndex superitem() const;
    TreeModelIndex subitem(int i) const;
    QVariant data(int column, int role) const;

    friend bool operator==(const TreeModelIndex &a, const TreeModelIndex &b)
    {
        return a.m_item == b.m_item;
    }
    friend bool operator!=(const TreeModelIndex &a, const TreeModelIndex &b) { return !(a == b); }

    using Comparison = std::function<int(const TreeModelIndex &, const TreeModelIndex &)>;
    // Orders two items so that an ancestor comes before its descendants and
    // items of different branches compare as their sibling ancestors do.
    static int compare(const TreeModelIndex &a, const TreeModelIndex &b, const Comparison &compare);

private:
    TreeModelItem *m_item = nullptr; // Not owned.
};

// A tree of items shown as a flat table in pre-order: an item, then all its
// descendants, then its next sibling. Every index has the root as parent;
// the shape travels in reserved columns (3 subitem count, 4 depth, 5 group
// flag, 6 and 7 the super item's columns 0 and 1). Top-level items stand
// one-to-one for the rows of the source model. GUI thread.
class TreeModel : public ItemModel
{
    Q_OBJECT

public:
    explicit TreeModel(QObject *parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The same as data(index(row, column), role), kept per row for a few
    // column and role pairs, for filters that read one column of every row
    // again for each search. A kept value is dropped when its row's data are
    // announced as changed or rows come and go; rows whose source row is gone
    // and the reserved columns are read afresh.
    QVariant cachedData(int row, int column, int role) const;

    virtual QModelIndex superIndex(const QModelIndex &index) const;
    TreeModelIndex treeIndex(const QModelIndex &index) const;

    QAbstractItemModel *sourceModel() const;
    virtual void setSourceModel(QAbstractItemModel *model);

protected:
    // Takes ownership of d.
    TreeModel(TreeModelPrivate *d, QObject *parent);

    // A new unattached top-level item for the source row of sourceIndex.
    virtual TreeModelItem *createRootItem(const QModelIndex &sourceIndex) = 0;

    TreeModelPrivate *d_ptr() const { return d.get(); }

private:
    // The index is a cell of this model (a cheaper form of isValidIndex).
    bool hasRow(const QModelIndex &index) const;

    friend class TreeModelPrivate;
    std::unique_ptr<TreeModelPrivate> d;
};
