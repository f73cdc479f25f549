#include "models/flat/modelsizecache.h"

#include <QAbstractItemModel>

ModelSizeInfo::~ModelSizeInfo() = default;

ModelCoreSizeCache::ModelCoreSizeCache(QObject *parent)
    : QObject(parent)
{
}

ModelCoreSizeCache::~ModelCoreSizeCache() = default;

void ModelCoreSizeCache::setModel(const QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        using M = QAbstractItemModel;
        m_connections << connect(model, &QObject::destroyed, this, [this] {
            m_model = nullptr;
            invalidateSizes();
        });
        const auto rows = [this](const QModelIndex &parent) { invalidateRowCount(parent); };
        const auto columns = [this](const QModelIndex &parent) { invalidateColumnCount(parent); };
        m_connections << connect(model, &M::rowsInserted, this, rows);
        m_connections << connect(model, &M::rowsRemoved, this, rows);
        m_connections << connect(model, &M::columnsInserted, this, columns);
        m_connections << connect(model, &M::columnsRemoved, this, columns);
        m_connections << connect(model, &M::rowsMoved, this,
                                 [this](const QModelIndex &from, int, int, const QModelIndex &to) {
                                     if (from == to)
                                         return;
                                     invalidateRowCount(from);
                                     invalidateRowCount(to);
                                 });
        m_connections << connect(model, &M::columnsMoved, this,
                                 [this](const QModelIndex &from, int, int, const QModelIndex &to) {
                                     if (from == to)
                                         return;
                                     invalidateColumnCount(from);
                                     invalidateColumnCount(to);
                                 });
        m_connections << connect(model, &M::layoutChanged, this,
                                 [this](const QList<QPersistentModelIndex> &parents,
                                        QAbstractItemModel::LayoutChangeHint hint) {
                                     if (parents.isEmpty()) {
                                         if (hint == QAbstractItemModel::NoLayoutChangeHint)
                                             invalidateSizes();
                                         else if (hint == QAbstractItemModel::VerticalSortHint)
                                             invalidateRowCount();
                                         else if (hint == QAbstractItemModel::HorizontalSortHint)
                                             invalidateColumnCount();
                                         return;
                                     }
                                     for (const QPersistentModelIndex &parent : parents) {
                                         if (hint == QAbstractItemModel::VerticalSortHint)
                                             invalidateRowCount(parent);
                                         else if (hint == QAbstractItemModel::HorizontalSortHint)
                                             invalidateColumnCount(parent);
                                         else
                                             invalidateSize(parent);
                                     }
                                 });
        m_connections << connect(model, &M::modelReset, this, [this] { invalidateSizes(); });
    }
    invalidateSizes();
}

ModelSizeCache::ModelSizeCache(QObject *parent)
    : ModelCoreSizeCache(parent)
{
}

ModelSizeCache::~ModelSizeCache() = default;

ModelSizeCache::Info *ModelSizeCache::getSizeInfo(const QModelIndex &parent) const
{
    const auto it = m_infos.constFind(parent);
    return it == m_infos.constEnd() ? nullptr : it->get();
}

ModelSizeCache::Info *ModelSizeCache::getOrCreateSizeInfo(const QModelIndex &parent) const
{
    if (Info *info = getSizeInfo(parent))
        return info;
    if (!model())
        return nullptr;
    std::shared_ptr<Info> info(createSizeInfo(parent));
    m_infos.insert(parent, info);
    return info.get();
}

ModelSizeCache::Info *ModelSizeCache::createSizeInfo(const QModelIndex &parent) const
{
    return new Info(model(), parent);
}

int ModelSizeCache::rowCount(const QModelIndex &parent) const
{
    const Info *info = getOrCreateSizeInfo(parent);
    return info ? info->rowCount() : 0;
}

int ModelSizeCache::columnCount(const QModelIndex &parent) const
{
    const Info *info = getOrCreateSizeInfo(parent);
    return info ? info->columnCount() : 0;
}

void ModelSizeCache::invalidateRowCount(const QModelIndex &parent)
{
    if (Info *info = getSizeInfo(parent))
        info->invalidateRowCount();
}

void ModelSizeCache::invalidateRowCount()
{
    for (const auto &info : qAsConst(m_infos))
        info->invalidateRowCount();
}

void ModelSizeCache::invalidateColumnCount(const QModelIndex &parent)
{
    if (Info *info = getSizeInfo(parent))
        info->invalidateColumnCount();
}

void ModelSizeCache::invalidateColumnCount()
{
    for (const auto &info : qAsConst(m_infos))
        info->invalidateColumnCount();
}

void ModelSizeCache::invalidateSize(const QModelIndex &parent)
{
    m_infos.remove(parent);
}

void ModelSizeCache::invalidateSizes()
{
    m_infos.clear();
}
