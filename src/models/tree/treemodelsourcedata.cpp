#include "models/tree/treemodelsourcedata.h"

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>
#include <QHash>

class TreeModelSourceDataPrivate
{
public:
    // The items attached to each row, in order of attachment; items whose
    // key was not found share the record of the invalid index.
    QHash<QPersistentModelIndex, QList<TreeModelItem *>> records;
    QHash<TreeModelItem *, QPersistentModelIndex> recordOf;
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
                QList<QList<TreeModelItem *>> concerned;
                if (bottom - top + 1 < d->records.size()) {
                    for (int row = top; row <= bottom; ++row) {
                        const QModelIndex index = d->model->index(row, 0);
                        if (!index.isValid())
                            continue;
                        const auto it = d->records.constFind(QPersistentModelIndex(index));
                        if (it != d->records.constEnd())
                            concerned.append(*it);
                    }
                } else {
                    for (auto it = d->records.cbegin(); it != d->records.cend(); ++it) {
                        const int row = it.key().row();
                        if (it.key().isValid() && row >= top && row <= bottom)
                            concerned.append(it.value());
                    }
                }
                for (const QList<TreeModelItem *> &items : qAsConst(concerned))
                    for (TreeModelItem *item : items)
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
    d->records[index].append(item);
    d->recordOf.insert(item, index);
}

void TreeModelSourceData::detachItem(TreeModelItem *item)
{
    const auto found = d->recordOf.find(item);
    if (found == d->recordOf.end())
        return;
    const auto record = d->records.find(found.value());
    d->recordOf.erase(found);
    if (record == d->records.end())
        return;
    record->removeOne(item);
    if (record->isEmpty())
        d->records.erase(record);
}

int TreeModelSourceData::recordCount() const
{
    return d->records.size();
}
