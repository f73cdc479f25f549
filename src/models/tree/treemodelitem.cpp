#include "models/tree/treemodelitem.h"

#include "core/indexranges.h"
#include "models/tree/listtools.h"

#include <QAbstractItemModel>

#include <algorithm>

TreeModelItemObserver::~TreeModelItemObserver() = default;

TreeModelItem::TreeModelItem(const QPersistentModelIndex &sourceIndex, TreeModelItem *superitem)
{
    d.sourceIndex = sourceIndex;
    if (superitem)
        superitem->addSubitem(this);
}

TreeModelItem::~TreeModelItem()
{
    removeFromSuperitem();
    while (!d.subitems.isEmpty()) {
        TreeModelItem *item = d.subitems.takeLast();
        item->d.superitem = nullptr;
        delete item;
    }
}

QVariant TreeModelItem::data(int column, int role) const
{
    // One look at the persistent index, then plain index accessors.
    const QModelIndex &index = d.sourceIndex;
    const QAbstractItemModel *model = index.model();
    if (!model)
        return {};
    if (column == index.column())
        return model->data(index, role);
    return model->data(model->sibling(index.row(), column, index), role);
}

void TreeModelItem::dataChanged(const IndexRange &columns, const QVector<int> &roles)
{
    if (d.observer)
        d.observer->treeItemDataChanged(this, columns, roles);
}

const QPersistentModelIndex &TreeModelItem::sourceIndex() const
{
    return d.sourceIndex;
}

TreeModelItem *TreeModelItem::superitem() const
{
    return d.superitem;
}

const QList<TreeModelItem *> &TreeModelItem::subitems() const
{
    return d.subitems;
}

TreeModelItemObserver *TreeModelItem::observer() const
{
    return d.observer;
}

int TreeModelItem::treeSize() const
{
    int size = 1;
    for (const TreeModelItem *item : d.subitems)
        size += item->treeSize();
    return size;
}

int TreeModelItem::treeDepth() const
{
    int depth = 0;
    for (const TreeModelItem *item = d.superitem; item; item = item->d.superitem)
        ++depth;
    return depth;
}

void TreeModelItem::insertSubitem(int index, TreeModelItem *item)
{
    if (!item || item->d.superitem == this)
        return;
    index = std::clamp(index, 0, int(d.subitems.size()));
    d.subitems.insert(index, item);
    item->d.superitem = this;
    item->setObserver(d.observer);
    if (d.observer)
        d.observer->treeItemInserted(this, index, item);
}

void TreeModelItem::addSubitem(TreeModelItem *item)
{
    insertSubitem(d.subitems.size(), item);
}

void TreeModelItem::insertSubitems(int index, const QList<TreeModelItem *> &items)
{
    QList<TreeModelItem *> selection;
    selection.reserve(items.size());
    for (TreeModelItem *item : items)
        if (item && item->d.superitem != this)
            selection.append(item);
    if (selection.isEmpty())
        return;
    ListTools::insertList(d.subitems, index, selection);
    for (TreeModelItem *item : qAsConst(selection)) {
        item->d.superitem = this;
        item->setObserver(d.observer);
    }
    if (d.observer)
        d.observer->treeItemsInserted(this, index, selection);
}

void TreeModelItem::addSubitems(const QList<TreeModelItem *> &items)
{
    insertSubitems(d.subitems.size(), items);
}

QList<TreeModelItem *> TreeModelItem::removeSubitems()
{
    if (d.subitems.isEmpty())
        return {};
    QList<TreeModelItem *> taken;
    taken.swap(d.subitems);
    for (TreeModelItem *item : qAsConst(taken)) {
        item->d.superitem = nullptr;
        item->setObserver(nullptr);
    }
    if (d.observer)
        d.observer->treeItemsRemoved(this, taken);
    return taken;
}

void TreeModelItem::removeFromSuperitem()
{
    TreeModelItem *former = d.superitem;
    if (!former)
        return;
    former->d.subitems.removeOne(this);
    d.superitem = nullptr;
    setObserver(nullptr);
    if (former->d.observer)
        former->d.observer->treeItemRemoved(former, this);
}

void TreeModelItem::setObserver(TreeModelItemObserver *observer)
{
    if (d.observer == observer)
        return;
    d.observer = observer;
    for (TreeModelItem *item : qAsConst(d.subitems))
        item->setObserver(observer);
}

QVariant TreeModelMappedItem::data(int column, int role) const
{
    const int sourceColumn = mapTo(column);
    if (sourceColumn == -1)
        return {};
    return TreeModelItem::data(sourceColumn, role);
}

void TreeModelMappedItem::dataChanged(const IndexRange &sourceColumns, const QVector<int> &roles)
{
    QList<int> columns;
    for (int sourceColumn = sourceColumns.first; sourceColumn <= sourceColumns.last; ++sourceColumn) {
        const int column = mapFrom(sourceColumn);
        if (column != -1)
            columns.append(column);
    }
    if (columns.isEmpty())
        return;
    const IndexRanges ranges = IndexRanges::fromUnsortedIndexes(columns);
    for (const IndexRange &range : ranges)
        TreeModelItem::dataChanged(range, roles);
}

QVariant TreeModelCommonItem::data(int column, int role) const
{
    if (column == 3)
        return int(subitems().size());
    if (column == 4)
        return treeDepth();
    return TreeModelMappedItem::data(column, role);
}
