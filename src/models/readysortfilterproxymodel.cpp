#include "models/readysortfilterproxymodel.h"

ReadySortFilterProxyModel::ReadySortFilterProxyModel(QObject *parent)
    : SortFilterProxyModel(parent)
    , ReadyCoreQObject<ReadyProxyObject>(ReadyProxyObject::SourceOwnership::NotOwned)
{
}

ReadySortFilterProxyModel::~ReadySortFilterProxyModel() = default;

void ReadySortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    SortFilterProxyModel::setSourceModel(model);
    setSourceObject(dynamic_cast<ReadyObject *>(model));
}
