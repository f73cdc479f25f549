#include "connection/kiv/kivmodel.h"

KivModel::KivModel(QObject *parent)
    : ExtendedItemModel(parent)
{
}

int KivModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant KivModel::getItemData(const KivEntry &entry, int column, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return QVariant();
    switch (column) {
    case 0:
        return entry.id;
    case 1:
        return entry.name;
    case 2:
        return entry.address;
    default:
        return QVariant();
    }
}
