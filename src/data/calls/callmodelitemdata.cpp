#include "data/calls/callmodelitemdata.h"

#include "app/base/api/apiinfohandler.h"
#include "core/durationtools.h"
#include "data/calls/callmodel.h"

#include <QDateTime>

QString CallModelItemData::id() const
{
    return data(CallModel::IdColumn).toString();
}

CallState CallModelItemData::state() const
{
    return data(CallModel::StateColumn).value<CallState>();
}

bool CallModelItemData::isOnHold() const
{
    return state() == CallState::OnHold
        || data(CallModel::StateFlagsColumn).value<CallStateFlags>().testFlag(CallStateFlag::OtherOnHold);
}

bool CallModelItemData::isActionAvailable(CallAction action) const
{
    if (!ApiFeatureTest::isEnabled(ApiFeature(16)))
        return true;
    return availableActions().contains(action);
}

CommonVideoProvider *CallModelItemData::videoProvider(int column) const
{
    const QVariant value = data(column, CallModel::VideoProviderRole);
    bool ok = false;
    const qulonglong address = value.toULongLong(&ok);
    return ok ? reinterpret_cast<CommonVideoProvider *>(quintptr(address)) : nullptr;
}

qint64 CallModelItemData::time() const
{
    if (!isValid())
        return 0;
    const CallState now = state();
    if (now == CallState::Started || now == CallState::Waiting || now == CallState::Ringing)
        return 0;
    return data(CallModel::TimeColumn).toLongLong();
}

QString CallModelItemData::timeString() const
{
    const qint64 start = time();
    if (start < 1)
        return QString();
    const qint64 seconds = QDateTime::currentSecsSinceEpoch() - start;
    return dynamicDurationToString(Duration(seconds * 1000), DurationUnit::Minute);
}

QString CallModelItemData::partyFullName() const
{
    return ::partyFullName(data(CallModel::PartyNameColumn).toString(), partyNumber(),
                           data(CallModel::GroupNameColumn).toString(), party().type);
}

QString CallModelItemData::partyNameOrNumber() const
{
    const QString name = data(CallModel::PartyNameColumn, CallModel::RawRole).toString();
    return name.isEmpty() ? partyNumber() : name;
}

QString CallModelItemData::partyNumber() const
{
    return data(CallModel::PartyNumberColumn).toString();
}

SpecialCallType CallModelItemData::specialType() const
{
    return data(CallModel::SpecialTypeColumn).value<SpecialCallType>();
}

AvailableCallActions CallModelItemData::availableActions() const
{
    return data(CallModel::ActionsColumn).value<AvailableCallActions>();
}

PartyId CallModelItemData::party() const
{
    return data(CallModel::PartyColumn).value<PartyId>();
}

QString CallModelItemData::conferenceId() const
{
    return data(CallModel::ConferenceColumn).toString();
}

QString CallModelItemData::conferenceGroupId() const
{
    const PartyType type = data(CallModel::PartyTypeColumn).value<PartyType>();
    if (type != PartyType::ChatGroup && type != PartyType::ConferenceChatGroup)
        return QString();
    return data(CallModel::PartyIdColumn).toString();
}
