#include "models/modelrowmapper.h"

#include <QAbstractItemModel>

#include <algorithm>

ModelRowMapperPrivate::~ModelRowMapperPrivate() = default;

void ModelRowMapperPrivate::resetMapping()
{
    mapping.clear();
    if (!source || !target)
        return;
    const int targetCount = target->rowCount();
    for (int row = 0; row < targetCount; ++row)
        mapTargetRow(q->searchKey(target, row), row);
    const int sourceCount = source->rowCount();
    if (sourceCount > 0)
        sourceRowsInserted(QModelIndex(), 0, sourceCount - 1);
}

QPersistentModelIndex ModelRowMapperPrivate::mapTargetRow(unsigned int key, int targetRow)
{
    MappingItem &item = mapping[key];
    item.targetIndexes.append(QPersistentModelIndex(target->index(targetRow, 0)));
    return item.sourceIndex;
}

void ModelRowMapperPrivate::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || mapping.isEmpty() || first > last || !source)
        return;
    for (int row = first; row <= last; ++row) {
        const auto it = mapping.find(q->searchKey(source, row));
        if (it != mapping.end() && !it->sourceIndex.isValid())
            it->sourceIndex = QPersistentModelIndex(source->index(row, 0));
    }
}

void ModelRowMapperPrivate::targetRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || !target)
        return;
    QList<unsigned int> missing;
    for (int row = first; row <= last; ++row) {
        const unsigned int key = q->searchKey(target, row);
        if (!mapTargetRow(key, row).isValid())
            missing.append(key);
    }
    if (missing.isEmpty())
        return;
    CycleHelper scan;
    for (unsigned int key : qAsConst(missing)) {
        const QModelIndex found = findSource(key, scan);
        if (found.isValid())
            mapping[key].sourceIndex = QPersistentModelIndex(found);
    }
}

void ModelRowMapperPrivate::targetRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || first > last || !target)
        return;
    for (int row = first; row <= last; ++row)
        pendingKeys.append(q->searchKey(target, row));
}

void ModelRowMapperPrivate::cleanupTargetRows()
{
    for (unsigned int key : qAsConst(pendingKeys)) {
        const auto it = mapping.find(key);
        if (it == mapping.end())
            continue;
        QVector<QPersistentModelIndex> &indexes = it->targetIndexes;
        indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                     [](const QPersistentModelIndex &index) { return !index.isValid(); }),
                      indexes.end());
        if (indexes.isEmpty())
            mapping.erase(it);
    }
    pendingKeys.clear();
}

QModelIndex ModelRowMapperPrivate::findSource(unsigned int key, CycleHelper &scan) const
{
    if (!source)
        return {};
    const int count = source->rowCount();
    if (count < 1)
        return {};
    const auto known = scan.keyRows.constFind(key);
    if (known != scan.keyRows.constEnd())
        return source->index(*known, 0);
    if (scan.lastRow + 1 >= count)
        return {};
    for (int row = scan.lastRow + 1; row < count; ++row) {
        const unsigned int rowKey = q->searchKey(source, row);
        scan.setNext(rowKey, row);
        if (rowKey == key)
            return source->index(row, 0);
    }
    return {};
}

ModelRowMapper::ModelRowMapper(QObject *parent)
    : ModelRowMapper(new ModelRowMapperPrivate, parent)
{
}

ModelRowMapper::ModelRowMapper(ModelRowMapperPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
    d->q = this;
}

ModelRowMapper::~ModelRowMapper() = default;

QAbstractItemModel *ModelRowMapper::sourceModel() const
{
    return d->source;
}

void ModelRowMapper::setSourceModel(QAbstractItemModel *model)
{
    if (model == d->source.data() && (model || !d->source))
        return;
    if (d->source) {
        disconnect(d->source, nullptr, this, nullptr);
        d->mapping.clear();
    }
    d->source = model;
    if (!model)
        return;
    ModelRowMapperPrivate *p = d.get();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [p](const QModelIndex &parent, int first, int last) { p->sourceRowsInserted(parent, first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, [p] { p->resetMapping(); });
    d->resetMapping();
}

QAbstractItemModel *ModelRowMapper::targetModel() const
{
    return d->target;
}

void ModelRowMapper::setTargetModel(QAbstractItemModel *model)
{
    if (model == d->target.data() && (model || !d->target))
        return;
    if (d->target) {
        disconnect(d->target, nullptr, this, nullptr);
        d->mapping.clear();
    }
    d->target = model;
    if (!model)
        return;
    ModelRowMapperPrivate *p = d.get();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [p](const QModelIndex &parent, int first, int last) { p->targetRowsInserted(parent, first, last); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [p](const QModelIndex &parent, int first, int last) {
                p->targetRowsAboutToBeRemoved(parent, first, last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [p] { p->cleanupTargetRows(); });
    connect(model, &QAbstractItemModel::modelReset, this, [p] { p->resetMapping(); });
    d->resetMapping();
}

unsigned int ModelRowMapper::searchKey(QAbstractItemModel *model, int row) const
{
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    return qHash(model->index(row, 0).data(Qt::DisplayRole).toString(), 0);
}

int ModelRowMapper::sourceRow(int targetRow) const
{
    if (!d->target || targetRow < 0 || targetRow >= d->target->rowCount())
        return -1;
    const auto it = d->mapping.constFind(searchKey(d->target, targetRow));
    if (it == d->mapping.constEnd() || !it->sourceIndex.isValid())
        return -1;
    return it->sourceIndex.row();
}

QList<int> ModelRowMapper::targetRows(int sourceRow) const
{
    return targetRows(sourceRow, sourceRow);
}

QList<int> ModelRowMapper::targetRows(int first, int last) const
{
    QHash<unsigned int, ModelRowMapperPrivate::MappingItem> items;
    for (int row = first; row <= last; ++row) {
        const unsigned int key = searchKey(d->source, row);
        if (!items.contains(key))
            items.insert(key, d->mapping.value(key));
    }
    QList<int> rows;
    for (const ModelRowMapperPrivate::MappingItem &item : qAsConst(items))
        for (const QPersistentModelIndex &index : item.targetIndexes)
            if (index.isValid())
                rows.append(index.row());
    return rows;
}
