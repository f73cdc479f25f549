#pragma once

#include "data/dnd/partymimedata.h"
#include "models/modeldragdropobject.h"

// The drag and drop of a party list: rows are dragged as party data, and a
// call dropped on a party row is transferred blind to that party's number.
// The dropped call is looked up again in the call model by its id and
// judged on the model's values, never the payload's; a call the model no
// longer holds is refused, as are calls that cannot be commanded, a party
// whose number is not a phone number or is the call's own, and the
// logged-in user's own row. Owned by the model that uses it. GUI thread.
class PartyModelDragDropObject : public ModelCommonDragDropObject<PartyMimeData>
{
public:
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // A party list accepts calls, not parties.
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action,
                         const QModelIndex &index) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action,
                      const QModelIndex &index) override;

    // The drag value of a row.
    virtual PartyMimeData dataFromIndex(const QModelIndex &index) const = 0;

protected:
    PartyMimeData dragRecord(const QModelIndex &index) const override { return dataFromIndex(index); }
};
