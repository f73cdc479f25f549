#pragma once

#include "data/calls/callmimedata.h"
#include "models/modeldragdropobject.h"

class CallModel;

// Drags of call rows and drops of calls onto calls (attended transfer, a
// conference join, a blind transfer to a conference). A dropped call is
// looked up again in the call model by its id and acted on with the
// model's values, never the payload's; a call dropped on itself, an empty
// payload or a call the model no longer holds is refused. A party dropped
// on a call that can be transferred has the call sent to the party's
// number. Owned by the call model. GUI thread.
class CallModelDragDropObject : public ModelCommonDragDropObject<CallMimeData>
{
public:
    explicit CallModelDragDropObject(const CallModel *model);

    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action,
                         const QModelIndex &index) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action,
                      const QModelIndex &index) override;

    // The drag value of a row.
    CallMimeData dataFromIndex(const QModelIndex &index) const;

protected:
    CallMimeData dragRecord(const QModelIndex &index) const override { return dataFromIndex(index); }

private:
    bool canDropParty(const QMimeData *data, const QModelIndex &index) const;
    // The dragged call as the model holds it now; empty when it holds none.
    CallMimeData draggedCall(const QMimeData *data) const;

    const CallModel *m_model; // Not owned: the owner.
};
