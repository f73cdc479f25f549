#include "data/calls/callmodeldragdropobject.h"

#include "app/base/api/apiinfohandler.h"
#include "core/mimetype.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"
#include "data/dnd/partymimedata.h"
#include "app/base/user/currentuserinfo.h"
#include "models/search/phonenumbertools.h"

#include <QMimeData>

namespace {

// The conference number of a conference call's party number.
QString conferenceNumber(const QString &number)
{
    if (number.startsWith(QLatin1String(CallAliases::ConferenceAlias))
        || number.startsWith(QLatin1String(CallAliases::ConferenceShortAlias)))
        return number;
    return QStringLiteral("%1.%2").arg(QLatin1String(CallAliases::ConferenceAlias), number);
}

} // namespace

CallModelDragDropObject::CallModelDragDropObject(const CallModel *model)
    : m_model(model)
{
}

QMimeData *CallModelDragDropObject::mimeData(const QModelIndexList &indexes) const
{
    QModelIndexList valid;
    for (const QModelIndex &index : indexes) {
        if (index.isValid())
            valid.append(index);
    }
    return createMimeData(callMimeType(), valid);
}

QStringList CallModelDragDropObject::mimeTypes() const
{
    return {MimeType::VestoCall.name(), MimeType::VestoParty.name()};
}

CallMimeData CallModelDragDropObject::dataFromIndex(const QModelIndex &index) const
{
    const CallModelItemData item(index);
    CallMimeData call;
    if (!item.isValid())
        return call;
    call.id = item.id();
    call.specialType = item.specialType();
    call.number = call.specialType == SpecialCallType::Conference ? conferenceNumber(item.partyNumber())
                                                                  : item.partyNumber();
    call.conferenceId = item.conferenceId();
    call.groupId = item.conferenceGroupId();
    call.availableActions = item.availableActions();
    call.partyId = item.party();
    return call;
}

CallMimeData CallModelDragDropObject::draggedCall(const QMimeData *data) const
{
    const QList<CallMimeData> calls = getCallMimeDataList(data);
    if (calls.isEmpty() || calls.first().id.isEmpty() || !m_model)
        return {};
    const int row = m_model->getRow(calls.first().id);
    return row < 0 ? CallMimeData() : dataFromIndex(m_model->index(row, 0));
}

bool CallModelDragDropObject::canDropMimeData(const QMimeData *data, Qt::DropAction action,
                                              const QModelIndex &index) const
{
    if (!ModelDropObject::canDropMimeData(data, action, index))
        return false;
    if (!data->hasFormat(callMimeType()))
        return canDropParty(data, index);
    const CallMimeData dragged = draggedCall(data);
    const CallMimeData target = dataFromIndex(index);
    if (dragged.isEmpty() || target.isEmpty())
        return false;
    if (dragged.id == target.id)
        return false; // a call dropped on itself
    if (!ApiFeatureTest::isEnabled(ApiFeature(16)))
        return true;
    if (target.specialType == SpecialCallType::Conference)
        return dragged.availableActions.contains(CallAction::JoinConference);
    return target.availableActions.contains(CallAction::Transfer);
}

bool CallModelDragDropObject::canDropParty(const QMimeData *data, const QModelIndex &index) const
{
    if (!data->hasFormat(partyMimeType()))
        return false;
    const PartyMimeData party = getPartyMimeDataList(data).value(0);
    if (party.number.isEmpty())
        return false;
    if (party.id == PartyId(CurrentUserInfo::id(), PartyType::User))
        return false;
    const CallMimeData target = dataFromIndex(index);
    if (target.isEmpty())
        return false;
    const bool transferable = ApiFeatureTest::isEnabled(ApiFeature(16))
                                  ? target.availableActions.contains(CallAction::Transfer)
                                  : isCallCommandsAvailableForSpecialType(target.specialType);
    if (!transferable || party.number == target.number)
        return false;
    return PhoneNumberTools::isPhoneNumber(party.number);
}

bool CallModelDragDropObject::dropMimeData(const QMimeData *data, Qt::DropAction action,
                                           const QModelIndex &index)
{
    if (!canDropMimeData(data, action, index))
        return false;
    const CallMimeData target = dataFromIndex(index);
    CallBridge *bridge = CallBridge::instance();
    if (!data->hasFormat(callMimeType())) {
        // A party: the call is sent to the party's number.
        bridge->blindTransfer(target.id, getPartyMimeDataList(data).value(0).number);
        return true;
    }
    const CallMimeData dragged = draggedCall(data);
    if (dragged.specialType == SpecialCallType::Conference)
        bridge->blindTransfer(target.id, dragged.number);
    else if (target.specialType == SpecialCallType::Conference && !target.conferenceId.isEmpty())
        bridge->joinToConference(target.conferenceId, target.groupId, {dragged.id});
    else if (target.specialType == SpecialCallType::Conference)
        bridge->blindTransfer(dragged.id, target.number);
    else
        bridge->attendedTransfer(dragged.id, target.id);
    return true;
}
