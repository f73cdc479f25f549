#include "data/users/usermodeldataobject.h"

UserModelDataObject::UserModelDataObject(UserModel *model, QObject *parent)
    : ItemModelDataObject<UserModel, QString>(model, parent)
{
}

QModelIndex UserPartyModelDataObject::index(const QVariant &key) const
{
    if (key.canConvert<PartyId>() && key.userType() == qMetaTypeId<PartyId>())
        return UserModelDataObject::index(QVariant(key.value<PartyId>().id));
    return UserModelDataObject::index(key);
}

QVariant UserPartyModelDataObject::indexKey(const QModelIndex &index) const
{
    return QVariant::fromValue(userPartyId(index));
}

PartyId userPartyId(const QModelIndex &index)
{
    if (!index.isValid())
        return PartyId();
    const QAbstractItemModel *model = index.model();
    const QString id = model->index(index.row(), UserModel::IdColumn, index.parent()).data().toString();
    const PartyType type =
        model->index(index.row(), UserModel::PartyTypeColumn, index.parent()).data().value<PartyType>();
    return PartyId(id, type);
}
