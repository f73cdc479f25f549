#include "data/calls/widgets/calldragdata.h"

#include "data/calls/callmodel.h"
#include "data/calls/callmodeldragdropobject.h"

#include <QModelIndex>

CallMimeData xoGetCallMimeData(const QModelIndex &callRow)
{
    return CallModelDragDropObject(qobject_cast<const CallModel *>(callRow.model())).dataFromIndex(callRow);
}
