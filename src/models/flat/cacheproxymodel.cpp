#include "models/flat/cacheproxymodel.h"

#include "models/sortfilterproxymodel.h"

CacheProxyModel::~CacheProxyModel() = default;

SortFilterProxyModel *CacheProxyModel::sortFilterModel() const
{
    return qobject_cast<SortFilterProxyModel *>(ProxyModel::sourceModel());
}

QAbstractItemModel *CacheProxyModel::sourceModel() const
{
    SortFilterProxyModel *inner = sortFilterModel();
    return inner ? inner->sourceModel() : nullptr;
}

void CacheProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (SortFilterProxyModel *inner = sortFilterModel())
        inner->setSourceModel(model);
}

QString CacheProxyModel::id() const
{
    SortFilterProxyModel *inner = sortFilterModel();
    return inner ? inner->filterPattern() : QString();
}

void CacheProxyModel::setID(const QString &id)
{
    if (SortFilterProxyModel *inner = sortFilterModel())
        inner->setFilterFixedString(id);
}
