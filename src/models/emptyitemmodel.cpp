#include "models/emptyitemmodel.h"

EmptyItemModel::EmptyItemModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

Q_GLOBAL_STATIC(EmptyItemModel, sharedEmptyItemModel)

EmptyItemModel *EmptyItemModel::instance()
{
    return sharedEmptyItemModel();
}

QModelIndex EmptyItemModel::index(int, int, const QModelIndex &) const
{
    return {};
}

QModelIndex EmptyItemModel::parent(const QModelIndex &) const
{
    return {};
}

int EmptyItemModel::rowCount(const QModelIndex &) const
{
    return 0;
}

int EmptyItemModel::columnCount(const QModelIndex &) const
{
    return 0;
}

bool EmptyItemModel::hasChildren(const QModelIndex &) const
{
    return false;
}

QVariant EmptyItemModel::data(const QModelIndex &, int) const
{
    return {};
}
