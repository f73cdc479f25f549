#include "models/tree/treemodel.h"

#include "core/indexranges.h"
#include "models/tree/listtools.h"
#include "models/tree/treemodel_p.h"

#include <cstdlib>

// TreeModelIndex

TreeModelIndex TreeModelIndex::superitem() const
{
    if (!m_item || !m_item->superitem() || !m_item->superitem()->superitem())
        return {};
    return TreeModelIndex(m_item->superitem());
}

TreeModelIndex TreeModelIndex::subitem(int i) const
{
    if (!m_item || i < 0 || i >= m_item->subitems().size())
        return {};
    return TreeModelIndex(m_item->subitems().at(i));
}

QVariant TreeModelIndex::data(int column, int role) const
{
    return m_item ? m_item->data(column, role) : QVariant();
}

int TreeModelIndex::compare(const TreeModelIndex &a, const TreeModelIndex &b,
                            const Comparison &compare)
{
    if (a.superitem() == b.superitem())
        return compare(a, b);
    const int depthA = a.isEmpty() ? 0 : a.data(4, 0).toInt();
    const int depthB = b.isEmpty() ? 0 : b.data(4, 0).toInt();
    const int difference = depthA - depthB;
    TreeModelIndex x = a;
    TreeModelIndex y = b;
    if (difference != 0) {
        TreeModelIndex &deeper = difference > 0 ? x : y;
        for (int i = 0; i < std::abs(difference); ++i)
            deeper = deeper.superitem();
        if (x == y)
            return difference; // an ancestor sorts before its descendants
    }
    while (x.superitem() != y.superitem()) {
        x = x.superitem();
        y = y.superitem();
    }
    return compare(x, y);
}

// TreeModelPrivate

TreeModelPrivate::~TreeModelPrivate()
{
    rows.clear();
    // Deleting the root deletes the whole tree without notifications.
    if (root)
        root->setObserver(nullptr);
    root.reset();
}

void TreeModelPrivate::initialize(TreeModel *model)
{
    q = model;
    root.reset(new TreeModelItem(QPersistentModelIndex(), nullptr));
    root->setObserver(this);
}

int TreeModelPrivate::rowOf(const TreeModelItem *item) const
{
    return rows.indexOf(const_cast<TreeModelItem *>(item));
}

int TreeModelPrivate::subitemGlobalIndex(const TreeModelItem *item, int n) const
{
    int base = 0;
    if (item != root.get()) {
        const int row = rowOf(item);
        if (row == -1)
            return -1;
        base = row + 1;
    }
    if (n < 1)
        return base;
    const QList<TreeModelItem *> &subitems = item->subitems();
    const int count = std::min(n, int(subitems.size()));
    for (int i = 0; i < count; ++i)
        base += subitems.at(i)->treeSize();
    return base;
}

void TreeModelPrivate::flatten(const QList<TreeModelItem *> &items, QList<TreeModelItem *> &out)
{
    for (TreeModelItem *item : items) {
        out.append(item);
        flatten(item->subitems(), out);
    }
}

void TreeModelPrivate::treeItemDataChanged(TreeModelItem *item, const IndexRange &columns,
                                           const QVector<int> &roles)
{
    const int row = rowOf(item);
    if (row == -1)
        return;
    q->beginChangeData(
        ModelDataChange(QModelIndex(), GridRect(row, columns.first, row, columns.last), roles));
    q->endChangeData();
}

void TreeModelPrivate::treeItemInserted(TreeModelItem *superitem, int index, TreeModelItem *item)
{
    treeItemsInserted(superitem, index, {item});
}

void TreeModelPrivate::treeItemsInserted(TreeModelItem *superitem, int index,
                                         const QList<TreeModelItem *> &items)
{
    if (!superitem || items.isEmpty())
        return;
    const int row = subitemGlobalIndex(superitem, index);
    if (row == -1)
        return;
    QList<TreeModelItem *> flat;
    flatten(items, flat);
    q->beginInsertRows(QModelIndex(), row, row + flat.size() - 1);
    ListTools::insertList(rows, row, flat);
    q->endInsertRows();
}

void TreeModelPrivate::treeItemRemoved(TreeModelItem *superitem, TreeModelItem *item)
{
    treeItemsRemoved(superitem, {item});
}

void TreeModelPrivate::treeItemsRemoved(TreeModelItem *superitem, const QList<TreeModelItem *> &items)
{
    if (!superitem || items.isEmpty())
        return;
    int start = 0;
    if (superitem != root.get()) {
        const int row = rowOf(superitem);
        if (row == -1)
            return;
        start = row + 1;
    }
    IndexRanges ranges;
    int position = start;
    for (TreeModelItem *item : items) {
        int found = rows.indexOf(item, position);
        if (found == -1) {
            found = rows.mid(start, std::max(position - start, 0)).indexOf(item);
            if (found != -1)
                found += start;
        }
        if (found == -1)
            continue;
        const int size = item->treeSize();
        ranges.append(IndexRange(found, found + size - 1));
        position = found + size;
    }
    ranges.optimize();
    for (int i = ranges.size() - 1; i >= 0; --i) {
        const IndexRange &range = ranges.at(i);
        q->beginRemoveRows(QModelIndex(), range.first, range.last);
        rows.erase(rows.begin() + range.first, rows.begin() + range.last + 1);
        q->endRemoveRows();
    }
}

void TreeModelPrivate::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QVector<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    const IndexRange columns(topLeft.column(), bottomRight.column());
    const QList<TreeModelItem *> &items = root->subitems();
    for (int row = topLeft.row(); row <= bottomRight.row() && row < items.size(); ++row)
        items.at(row)->dataChanged(columns, roles);
}

void TreeModelPrivate::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    insertItems(first, last, false);
}

void TreeModelPrivate::sourceRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int i = first; i <= last && first < root->subitems().size(); ++i) {
        TreeModelItem *item = root->subitems().at(first);
        item->removeFromSuperitem();
        delete item;
    }
}

void TreeModelPrivate::sourceAboutToBeReset()
{
    q->beginResetModel();
    deleteItems(true);
}

void TreeModelPrivate::sourceReset()
{
    createItems(true);
    q->endResetModel();
}

void TreeModelPrivate::insertItems(int first, int last, bool silent)
{
    if (!sourceModel)
        return;
    QList<TreeModelItem *> items;
    items.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        if (TreeModelItem *item = q->createRootItem(sourceModel->index(row, 0, QModelIndex())))
            items.append(item);
    if (silent)
        root->setObserver(nullptr);
    root->insertSubitems(first, items);
    if (silent) {
        QList<TreeModelItem *> flat;
        flatten(items, flat);
        ListTools::insertList(rows, subitemGlobalIndex(root.get(), first), flat);
        root->setObserver(this);
    }
}

void TreeModelPrivate::createItems(bool silent)
{
    if (!sourceModel)
        return;
    insertItems(0, sourceModel->rowCount() - 1, silent);
}

void TreeModelPrivate::deleteItems(bool silent)
{
    if (root->subitems().isEmpty())
        return;
    if (silent)
        root->setObserver(nullptr);
    const QList<TreeModelItem *> taken = root->removeSubitems();
    qDeleteAll(taken);
    if (silent) {
        rows.clear();
        root->setObserver(this);
    }
}

TreeModelPrivate::DataCache *TreeModelPrivate::dataCache(int column, int role) const
{
    // A few pairs at most: the name and number columns of a search and the
    // identity of its rows.
    constexpr std::size_t MaxCaches = 6;
    for (DataCache &cache : dataCaches)
        if (cache.column == column && cache.role == role)
            return &cache;
    if (dataCaches.size() >= MaxCaches)
        return nullptr;
    dataCaches.push_back(DataCache{column, role, {}, {}});
    return &dataCaches.back();
}

void TreeModelPrivate::dataCacheChanged(int first, int last, int firstColumn, int lastColumn)
{
    for (DataCache &cache : dataCaches) {
        if (cache.column < firstColumn || cache.column > lastColumn || cache.known.isEmpty())
            continue;
        first = std::max(first, 0);
        last = std::min(last, int(cache.known.size()) - 1);
        for (int row = first; row <= last; ++row) {
            cache.known[row] = false;
            cache.values[row] = QVariant();
        }
    }
}

void TreeModelPrivate::dataCacheRowsInserted(int first, int last)
{
    for (DataCache &cache : dataCaches) {
        if (cache.known.isEmpty())
            continue;
        if (first < 0 || first > cache.known.size() || last < first) {
            cache.known.clear();
            cache.values.clear();
            continue;
        }
        cache.known.insert(first, last - first + 1, false);
        cache.values.insert(first, last - first + 1, QVariant());
    }
}

void TreeModelPrivate::dataCacheRowsRemoved(int first, int last)
{
    for (DataCache &cache : dataCaches) {
        if (cache.known.isEmpty())
            continue;
        if (first < 0 || last >= cache.known.size() || last < first) {
            cache.known.clear();
            cache.values.clear();
            continue;
        }
        cache.known.remove(first, last - first + 1);
        cache.values.remove(first, last - first + 1);
    }
}

void TreeModelPrivate::clearDataCaches()
{
    dataCaches.clear();
}

// TreeModel

TreeModel::TreeModel(QObject *parent)
    : TreeModel(new TreeModelPrivate, parent)
{
}

TreeModel::TreeModel(TreeModelPrivate *d, QObject *parent)
    : ItemModel(parent)
    , d(d)
{
    d->initialize(this);
    // Connected before anyone else can connect: the kept values follow each
    // change before proxies re-filter the rows concerned.
    TreeModelPrivate *p = this->d.get();
    connect(this, &QAbstractItemModel::dataChanged, this,
            [p](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (!topLeft.isValid() || !bottomRight.isValid()) {
                    p->clearDataCaches();
                    return;
                }
                p->dataCacheChanged(topLeft.row(), bottomRight.row(), topLeft.column(),
                                    bottomRight.column());
            });
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [p](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    p->dataCacheRowsInserted(first, last);
            });
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            [p](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    p->dataCacheRowsRemoved(first, last);
            });
    const auto clear = [p] { p->clearDataCaches(); };
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, clear);
    connect(this, &QAbstractItemModel::modelReset, this, clear);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, clear);
    connect(this, &QAbstractItemModel::layoutChanged, this, clear);
    connect(this, &QAbstractItemModel::rowsMoved, this, clear);
    connect(this, &QAbstractItemModel::columnsInserted, this, clear);
    connect(this, &QAbstractItemModel::columnsRemoved, this, clear);
    connect(this, &QAbstractItemModel::columnsMoved, this, clear);
}

TreeModel::~TreeModel() = default;

int TreeModel::rowCount(const QModelIndex &parent) const
{
    // Flat: cells have no children, or views would descend forever.
    return parent.isValid() ? 0 : d->rows.size();
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= d->rows.size() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

bool TreeModel::hasRow(const QModelIndex &index) const
{
    return index.model() == this && index.row() >= 0 && index.row() < d->rows.size()
        && index.column() >= 0 && index.column() < columnCount();
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!hasRow(index))
        return {};
    const TreeModelItem *item = d->rows.at(index.row());
    const int column = index.column();
    if (column == 6 || column == 7) {
        const TreeModelItem *super = item->superitem();
        if (super && super->superitem())
            return super->data(column - 6, role);
        return {};
    }
    const QVariant value = item->data(column, role);
    if (column == 4)
        return value.toInt() - 1;
    return value;
}

QVariant TreeModel::cachedData(int row, int column, int role) const
{
    if (row < 0 || row >= d->rows.size() || column < 0 || column >= columnCount())
        return {};
    const QModelIndex cell = createIndex(row, column);
    // The reserved columns follow the tree's shape and the super item, which
    // change without a data change of the row itself.
    if (column >= 3 && column <= 7)
        return data(cell, role);
    const TreeModelItem *item = d->rows.at(row);
    // An item whose source row went away reads differently from then on
    // without any announcement of its own.
    if (!item->sourceIndex().isValid())
        return data(cell, role);
    TreeModelPrivate::DataCache *cache = d->dataCache(column, role);
    if (!cache)
        return data(cell, role);
    if (cache->known.size() != d->rows.size()) {
        cache->known.fill(false, d->rows.size());
        cache->values.fill(QVariant(), d->rows.size());
    }
    if (!cache->known.at(row)) {
        cache->values[row] = data(cell, role);
        cache->known[row] = true;
    }
    return cache->values.at(row);
}

QModelIndex TreeModel::superIndex(const QModelIndex &index) const
{
    if (!hasRow(index))
        return {};
    const TreeModelItem *super = d->rows.at(index.row())->superitem();
    if (!super || super == d->root.get())
        return {};
    for (int row = index.row() - 1; row >= 0; --row)
        if (d->rows.at(row) == super)
            return this->index(row, index.column());
    return {};
}

TreeModelIndex TreeModel::treeIndex(const QModelIndex &index) const
{
    if (!hasRow(index))
        return {};
    return TreeModelIndex(d->rows.at(index.row()));
}

QAbstractItemModel *TreeModel::sourceModel() const
{
    return d->sourceModel;
}

void TreeModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == d->sourceModel)
        return;
    beginResetModel();
    if (d->sourceModel) {
        d->deleteItems(true);
        for (const QMetaObject::Connection &connection : qAsConst(d->connections))
            disconnect(connection);
        d->connections.clear();
    }
    d->sourceModel = model;
    if (model) {
        TreeModelPrivate *p = d.get();
        d->connections << connect(model, &QAbstractItemModel::dataChanged, this,
                                  [p](const QModelIndex &tl, const QModelIndex &br,
                                      const QVector<int> &roles) { p->sourceDataChanged(tl, br, roles); });
        d->connections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                  [p](const QModelIndex &parent, int first, int last) {
                                      p->sourceRowsInserted(parent, first, last);
                                  });
        d->connections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                  [p](const QModelIndex &parent, int first, int last) {
                                      p->sourceRowsRemoved(parent, first, last);
                                  });
        d->connections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                  [p] { p->sourceAboutToBeReset(); });
        d->connections << connect(model, &QAbstractItemModel::modelReset, this,
                                  [p] { p->sourceReset(); });
        // A source that goes takes its rows along.
        d->connections << connect(model, &QObject::destroyed, this, [this, p] {
            beginResetModel();
            p->deleteItems(true);
            for (const QMetaObject::Connection &connection : qAsConst(p->connections))
                disconnect(connection);
            p->connections.clear();
            endResetModel();
        });
        // Top-level items stand for the source rows in order: a reordered
        // source is followed by rebuilding the tree inside a reset.
        d->connections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                                  [p] { p->sourceAboutToBeReset(); });
        d->connections << connect(model, &QAbstractItemModel::layoutChanged, this,
                                  [p] { p->sourceReset(); });
        d->connections << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                                  [p] { p->sourceAboutToBeReset(); });
        d->connections << connect(model, &QAbstractItemModel::rowsMoved, this,
                                  [p] { p->sourceReset(); });
    }
    // Creates the items and ends the reset.
    d->sourceReset();
}
