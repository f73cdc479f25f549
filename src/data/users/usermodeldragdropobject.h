#pragma once

#include "data/dnd/partymodeldragdropobject.h"

// The user list's drag and drop: a user row travels as its party (id and
// type of its source), its phone number and its name; a call dropped on a
// user row is transferred to that user. Owned by the user model. GUI thread.
class UserModelDragDropObject : public PartyModelDragDropObject
{
public:
    PartyMimeData dataFromIndex(const QModelIndex &index) const override;
};

// The party data of a user row (a row of the user model or of a proxy over
// it).
PartyMimeData xoGetUserPartyMimeData(const QModelIndex &index);
