#include "models/tree/treemodelsourcedata.h"

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <tuple>
#include <vector>

class TreeModelSourceDataPrivate
{
public:
    // One record per attached item, in attachment order; a detached item
    // leaves an empty record until the list is compacted. Member items are
    // many: attaching one appends, detaching one clears its place.
    struct Record
    {
        QPersistentModelIndex index;
        TreeModelItem *item = nullptr; // Not owned; null once detached.
        int *slot = nullptr; // The item's note of this record's place, if it keeps one.
    };
    // Where the records of one source cell stand: the cell's row and column
    // (-1 for records whose key was not found) and the record's place.
    struct Place
    {
        int row;
        int column;
        int slot;
        bool operator<(const Place &o) const
        {
            return std::tie(row, column, slot) < std::tie(o.row, o.column, o.slot);
        }
    };

    // The places of the attached records ordered by cell, then attachment;
    // rebuilt when records or the rows of the model have changed.
    const std::vector<Place> &places();
    void detachAt(int slot);
    void compact();

    std::vector<Record> records;
    int detachedCount = 0;
    std::vector<Place> placeIndex;
    bool placesStale = true;
    QAbstractItemModel *model = nullptr; // Not owned.
    std::unique_ptr<ModelCachedBasicIndexFinder> finder;
};

const std::vector<TreeModelSourceDataPrivate::Place> &TreeModelSourceDataPrivate::places()
{
    if (!placesStale)
        return placeIndex;
    placeIndex.clear();
    placeIndex.reserve(records.size() - std::size_t(detachedCount));
    for (std::size_t slot = 0; slot < records.size(); ++slot) {
        const Record &record = records[slot];
        if (!record.item)
            continue;
        if (record.index.isValid())
            placeIndex.push_back({record.index.row(), record.index.column(), int(slot)});
        else
            placeIndex.push_back({-1, -1, int(slot)});
    }
    std::sort(placeIndex.begin(), placeIndex.end());
    placesStale = false;
    return placeIndex;
}

void TreeModelSourceDataPrivate::detachAt(int slot)
{
    Record &record = records[std::size_t(slot)];
    if (record.slot)
        *record.slot = -1;
    record = Record();
    ++detachedCount;
    placesStale = true;
    if (detachedCount == int(records.size())) {
        records.clear();
        detachedCount = 0;
    } else if (detachedCount > 64 && detachedCount > int(records.size()) / 2) {
        compact();
    }
}

void TreeModelSourceDataPrivate::compact()
{
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < records.size(); ++slot) {
        if (!records[slot].item)
            continue;
        if (kept != slot) {
            records[kept] = std::move(records[slot]);
            if (records[kept].slot)
                *records[kept].slot = int(kept);
        }
        ++kept;
    }
    records.resize(kept);
    detachedCount = 0;
    placesStale = true;
}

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
    // The persistent indexes of the records follow moved rows; the order of
    // the places is found again afterwards.
    const auto rowsMoved = [this] { d->placesStale = true; };
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsMoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, rowsMoved);
    connect(model, &QAbstractItemModel::layoutChanged, this, rowsMoved);
    connect(model, &QAbstractItemModel::modelReset, this, rowsMoved);
    connect(model, &QAbstractItemModel::columnsInserted, this, rowsMoved);
    connect(model, &QAbstractItemModel::columnsRemoved, this, rowsMoved);
    connect(model, &QAbstractItemModel::columnsMoved, this, rowsMoved);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QVector<int> &roles) {
                const IndexRange columns(topLeft.column(), bottomRight.column());
                const int top = topLeft.row();
                const int bottom = bottomRight.row();
                if (top < 0 || bottom < top)
                    return;
                // Parents are not compared: the secondary sources are flat.
                // Rows in order, the items of one row in attachment order.
                const std::vector<TreeModelSourceDataPrivate::Place> &places = d->places();
                auto it = std::lower_bound(places.begin(), places.end(),
                                           TreeModelSourceDataPrivate::Place{top, -1, -1});
                QList<TreeModelItem *> concerned;
                for (; it != places.end() && it->row <= bottom; ++it)
                    concerned.append(d->records[std::size_t(it->slot)].item);
                // The items may change the records (a group rebuilding its
                // members): they are told only after all are collected.
                for (TreeModelItem *item : qAsConst(concerned))
                    item->dataChanged(columns, roles);
            });
}

TreeModelSourceData::~TreeModelSourceData()
{
    // The items stay and no longer note where their records were.
    for (const TreeModelSourceDataPrivate::Record &record : d->records)
        if (record.slot)
            *record.slot = -1;
}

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
    recordItem(index, item, nullptr);
}

void TreeModelSourceData::recordItem(const QPersistentModelIndex &index, TreeModelItem *item,
                                     int *slot)
{
    if (!item)
        return;
    if (d->records.empty() && d->model)
        d->records.reserve(std::size_t(d->model->rowCount()));
    if (slot)
        *slot = int(d->records.size());
    d->records.push_back({index, item, slot});
    d->placesStale = true;
}

void TreeModelSourceData::detachItem(TreeModelItem *item)
{
    detachItem(item, -1);
}

void TreeModelSourceData::detachItem(TreeModelItem *item, int slot)
{
    if (!item)
        return;
    if (slot >= 0 && slot < int(d->records.size()) && d->records[std::size_t(slot)].item == item) {
        d->detachAt(slot);
        return;
    }
    // The first record that holds the item.
    for (std::size_t i = 0; i < d->records.size(); ++i) {
        if (d->records[i].item == item) {
            d->detachAt(int(i));
            return;
        }
    }
}

int TreeModelSourceData::recordCount() const
{
    const std::vector<TreeModelSourceDataPrivate::Place> &places = d->places();
    int count = 0;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (i == 0 || places[i].row != places[i - 1].row || places[i].column != places[i - 1].column)
            ++count;
    return count;
}
