#include "data/users/usermodeldragdropobject.h"

#include "data/users/usermodel.h"

PartyMimeData UserModelDragDropObject::dataFromIndex(const QModelIndex &index) const
{
    return xoGetUserPartyMimeData(index);
}

PartyMimeData xoGetUserPartyMimeData(const QModelIndex &index)
{
    PartyMimeData party;
    if (!index.isValid())
        return party;
    const auto cell = [&index](int column) { return index.sibling(index.row(), column); };
    party.id = PartyId(cell(UserModel::IdColumn).data().toString(),
                       cell(UserModel::PartyTypeColumn).data().value<PartyType>());
    party.number = cell(UserModel::PhoneNumberColumn).data().toString();
    party.name = cell(UserModel::NameColumn).data().toString();
    return party;
}
