#pragma once

#include "data/users/usermodel.h"
#include "models/dataobjects/modeldataobject.h"
#include "models/party/partyid.h"

// A user's row read by its id, for views that show users by reference.
// GUI thread.
class UserModelDataObject : public ItemModelDataObject<UserModel, QString>
{
    Q_OBJECT

public:
    explicit UserModelDataObject(UserModel *model, QObject *parent = nullptr);
};

// The same keyed by party id: a PartyId key finds the row of its id, and a
// row's key is its PartyId (User or LocalUser by the source).
class UserPartyModelDataObject : public UserModelDataObject
{
    Q_OBJECT

public:
    using UserModelDataObject::UserModelDataObject;

    QModelIndex index(const QVariant &key) const override;
    QVariant indexKey(const QModelIndex &index) const override;
};

// The party id of a user model row; empty for an invalid index.
PartyId userPartyId(const QModelIndex &index);
