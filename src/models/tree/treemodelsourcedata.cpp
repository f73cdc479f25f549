#include "models/tree/treemodelsourcedata.h"

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>
#include <QHash>

class TreeModelSourceDataPrivate
{
public:
    // The items attached to each row (the newest first, as the multi-hash
    // keeps them); items whose key was not found share the record of the
    // invalid index. One node per item: member rows are many.
    QMultiHash<QPersistentModelIndex, TreeModelItem *> records;
    QAbstractItemModel *model = nullptr; // Not owned.
    std::unique_ptr<ModelCachedBasicIndexFinder> finder;
};

TreeModelSourceData::TreeModelSourceData(QAbstractItemModel *model, QObject *parent)
    : TreeModelSourceData(new ModelCachedBasicIndexFinder(new ModelGlobalIndexFinder(model)), model,
                          parent)
{
}

TreeModelSourceData::TreeModelSourceData(ModelCachedBasicIndexFinder *finder,
                                         QAbstractItemModel *model, QObject *parent)
    : QObject(parent)
    , d(new TreeModelSourceDataPrivate)
{
    d->finder.reset(finder);
    d->model = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QVector<int> &roles) {
                const IndexRange columns(topLeft.column(), bottomRight.column());
                const int top = topLeft.row();
                const int bottom = bottomRight.row();
                // Parents are not compared: the secondary sources are flat.
                QList<TreeModelItem *> concerned;
                const auto collect = [&concerned](auto first, auto last) {
                    // The multi-hash holds the newest first: attachment order
                    // is the reverse.
                    const int start = concerned.size();
                    for (auto it = first; it != last; ++it)
                        concerned.insert(start, it.value());
                };
                if (bottom - top + 1 < d->records.size()) {
                    for (int row = top; row <= bottom; ++row) {
                        const QModelIndex index = d->model->index(row, 0);
                        if (!index.isValid())
                            continue;
                        const auto range = d->records.equal_range(QPersistentModelIndex(index));
                        collect(range.first, range.second);
                    }
                } else {
                    for (auto it = d->records.cbegin(); it != d->records.cend();) {
                        const QPersistentModelIndex key = it.key();
                        auto next = it;
                        while (next != d->records.cend() && next.key() == key)
                            ++next;
                        if (key.isValid() && key.row() >= top && key.row() <= bottom)
                            collect(it, next);
                        it = next;
                    }
                }
                for (TreeModelItem *item : qAsConst(concerned))
                    item->dataChanged(columns, roles);
            });
}

TreeModelSourceData::~TreeModelSourceData() = default;

QAbstractItemModel *TreeModelSourceData::model() const
{
    return d->model;
}

QPersistentModelIndex TreeModelSourceData::index(const QVariant &key) const
{
    return d->finder->persistentIndex(key, 0, 0);
}

void TreeModelSourceData::attachItem(const QPersistentModelIndex &index, TreeModelItem *item)
{
    // Members usually stand for most rows of the source: room for one per
    // row at once instead of growing step by step while a tree loads.
    if (d->records.capacity() == 0 && d->model)
        d->records.reserve(d->model->rowCount());
    d->records.insert(index, item);
}

void TreeModelSourceData::detachItem(TreeModelItem *item)
{
    // An item made here is recorded under its own source index.
    auto it = d->records.find(item->sourceIndex(), item);
    if (it == d->records.end()) {
        for (it = d->records.begin(); it != d->records.end() && it.value() != item; ++it) {
        }
    }
    if (it != d->records.end())
        d->records.erase(it);
}

int TreeModelSourceData::recordCount() const
{
    return d->records.uniqueKeys().size();
}
