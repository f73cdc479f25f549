#include "models/flat/flatproxymodel.h"

FlatProxyModel::FlatProxyModel(QObject *parent)
    : CoreFlatProxyModel<ProxyModel>(parent)
{
}

FlatProxyModel::~FlatProxyModel() = default;

QModelIndex FlatProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    const QAbstractItemModel *source = storedSource();
    // Only the source's top level has rows here: a nested source index has
    // no place in a flat proxy.
    if (!sourceIndex.isValid() || sourceIndex.model() != source || sourceIndex.parent().isValid()
        || !source->hasIndex(sourceIndex.row(), sourceIndex.column()))
        return {};
    return index(sourceIndex.row(), sourceIndex.column());
}

QModelIndex FlatProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this
        || !hasIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.parent()))
        return {};
    return storedSource()->index(proxyIndex.row(), proxyIndex.column());
}
