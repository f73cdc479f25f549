#include "data/dnd/partymodeldragdropobject.h"

#include "app/base/user/currentuserinfo.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmimedata.h"
#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"
#include "models/search/phonenumbertools.h"

#include <QMimeData>

namespace {

// The dropped call as the call model holds it now; empty when it holds none.
CallMimeData droppedCall(const QMimeData *data)
{
    const QList<CallMimeData> calls = getCallMimeDataList(data);
    CallModel *model = CallModel::instance();
    if (calls.isEmpty() || calls.first().id.isEmpty() || !model)
        return {};
    const QModelIndex row = model->getIndex(calls.first().id);
    const CallModelItemData item(row);
    if (!item.isValid())
        return {};
    CallMimeData call;
    call.id = item.id();
    call.number = item.partyNumber();
    call.specialType = item.specialType();
    call.availableActions = item.availableActions();
    return call;
}

} // namespace

QMimeData *PartyModelDragDropObject::mimeData(const QModelIndexList &indexes) const
{
    QModelIndexList valid;
    for (const QModelIndex &index : indexes) {
        if (index.isValid())
            valid.append(index);
    }
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(partyMimeType(), encode(valid));
    return data;
}

QStringList PartyModelDragDropObject::mimeTypes() const
{
    return {callMimeType()};
}

bool PartyModelDragDropObject::canDropMimeData(const QMimeData *data, Qt::DropAction action,
                                               const QModelIndex &index) const
{
    if (!ModelDropObject::canDropMimeData(data, action, index))
        return false;
    const CallMimeData call = droppedCall(data);
    if (call.isEmpty())
        return false;
    if (!isCallCommandsAvailableForSpecialType(call.specialType))
        return false;
    const PartyMimeData party = dataFromIndex(index);
    if (party.number == call.number)
        return false;
    if (!PhoneNumberTools::isPhoneNumber(party.number))
        return false;
    return party.id != PartyId(CurrentUserInfo::id(), PartyType::User);
}

bool PartyModelDragDropObject::dropMimeData(const QMimeData *data, Qt::DropAction action,
                                            const QModelIndex &index)
{
    if (!canDropMimeData(data, action, index))
        return false;
    CallBridge::instance()->blindTransfer(droppedCall(data).id, dataFromIndex(index).number);
    return true;
}
