#include "data/calls/callmodel.h"

#include "app/base/api/apiinfohandler.h"
#include "data/calls/callmodeldragdropobject.h"
#include "data/calls/callvideomanager.h"
#include "data/calls/partyvideoavailability.h"
#include "models/itemmodelupdateobject.h"

#include <QPixmap>

#include <chrono>

namespace {

CallModel *g_instance = nullptr;

// API feature: each call carries the actions the PBX allows on it.
constexpr ApiFeature CallActionsFeature = ApiFeature(16);

// Rows 0 to 536870911: every row there may be; the model clips the change
// to its existing rows.
constexpr int AllRows = 536870911;

// Replaces the whole record; the columns come from the record difference.
struct CallRecordChanger
{
    bool changes(const CallInfo &, const CallInfo &) const { return true; }
    void apply(CallInfo &call, const CallInfo &changed) const { call = changed; }
    IndexRanges columns(const CallInfo &call, const CallInfo &changed) const
    {
        return IndexRanges::fromUnsortedIndexes(ItemColumnsDifference<CallInfo>()(call, changed));
    }
};

} // namespace

CallModel::CallModel(CallVideoManager *videoManager, PartyVideoAvailability *videoAvailability,
                     ConferenceCallLookup *conferences, QObject *parent)
    : DragDropModel<CallModelBase>(new CallModelDragDropObject(this), parent)
    , m_videoManager(videoManager)
    , m_videoAvailability(videoAvailability)
    , m_conferences(conferences)
{
    g_instance = this;
    ItemModelUpdateObject *update = createUpdateObject();
    update->setChange(ModelDataChange(QModelIndex(), GridRect(0, TimeColumn, AllRows, TimeColumn)));
    update->setTimeout(std::chrono::milliseconds(1000));
    for (CallVideoSide side : {CallVideoSide::Current, CallVideoSide::Other}) {
        if (CallVideoManager *manager = this->videoManager(side)) {
            connect(manager, &CallVideoManager::statusChanged, this,
                    [this, side](const QString &globalCallId) { videoStatusChanged(globalCallId, side); });
        }
    }
    if (videoAvailability) {
        connect(videoAvailability, &PartyVideoAvailability::availableChanged, this,
                &CallModel::videoAvailableChanged);
    }
}

CallModel::~CallModel()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CallModel *CallModel::instance()
{
    return g_instance;
}

const CallInfo *CallModel::getItemByConferenceId(const QString &conferenceId) const
{
    for (const CallInfo &call : items()) {
        if (call.conferenceId == conferenceId)
            return &call;
    }
    return nullptr;
}

const CallInfo *CallModel::getItem(const QString &callId) const
{
    const auto it = getItemIterator(callId);
    return it == end() ? nullptr : &*it;
}

int CallModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags CallModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = CallModelBase::flags(index);
    if (!index.isValid())
        return base;
    const auto cell = [&](int column) { return this->index(index.row(), column).data(); };
    const CallState state = cell(StateColumn).value<CallState>();
    if (state != CallState::Ringing && state != CallState::Connected && state != CallState::OnHold
        && state != CallState::Retrieved)
        return base;
    const Qt::ItemFlags dragDrop = base | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const SpecialCallType special = cell(SpecialTypeColumn).value<SpecialCallType>();
    if (cell(PartyTypeColumn).value<PartyType>() == PartyType::ConferenceChatGroup) {
        if (!m_conferences)
            return base;
        const int type = m_conferences->conferenceTypeOfCall(cell(IdColumn).toString());
        return type >= 3 && type <= 7 ? dragDrop : base;
    }
    if (special == SpecialCallType::Conference)
        return dragDrop;
    if (!ApiFeatureTest::isEnabled(CallActionsFeature))
        return isCallCommandsAvailableForSpecialType(special) ? dragDrop : base;
    const auto actions = cell(ActionsColumn).value<AvailableCallActions>();
    return actions.contains(CallAction::Transfer) || actions.contains(CallAction::JoinConference)
        ? dragDrop
        : base;
}

QVariant CallModel::getItemData(const CallInfo &call, int column, int role) const
{
    if (role == VideoProviderRole || (role == TextRole && (column == CurrentVideoColumn
                                                           || column == OtherVideoColumn))) {
        if (column != CurrentVideoColumn && column != OtherVideoColumn)
            return QVariant();
        const CallVideoSide side = column == CurrentVideoColumn ? CallVideoSide::Current
                                                                : CallVideoSide::Other;
        CallVideoManager *manager = videoManager(side);
        CommonVideoProvider *provider = manager ? manager->provider(call.globalCallId) : nullptr;
        if (role == VideoProviderRole)
            return QVariant::fromValue(qulonglong(quintptr(provider)));
        return provider ? QVariant(provider->pixmap(true)) : QVariant();
    }
    if (role == TextRole) {
        switch (column) {
        case DirectionColumn:
            return StringConverter<CallDirection>::toString(call.direction);
        case StateColumn:
            return StringConverter<CallState>::toString(call.state);
        case StateFlagsColumn:
            return toString(call.stateFlags);
        case RecordingStateColumn:
            return toString(call.recordingState);
        case SpecialTypeColumn:
            return toString(call.specialType);
        case ActionsColumn:
            return toString(call.availableActions);
        case PartyTypeColumn:
            return StringConverter<PartyType>::toString(call.partyType);
        default:
            return QVariant();
        }
    }
    if (role != Qt::DisplayRole && role != RawRole)
        return QVariant();
    const bool display = role == Qt::DisplayRole;
    switch (column) {
    case IdColumn:
        return call.id;
    case GlobalIdColumn:
        return call.globalCallId;
    case DirectionColumn:
        return QVariant::fromValue(call.direction);
    case StateColumn:
        return QVariant::fromValue(call.state);
    case StateFlagsColumn:
        return QVariant::fromValue(call.stateFlags);
    case AudioStateColumn:
        return QVariant::fromValue(call.audioState);
    case RecordingIdColumn:
        return call.recordingId;
    case RecordingStateColumn:
        return QVariant::fromValue(call.recordingState);
    case CurrentVideoColumn:
        return QVariant::fromValue(videoStatus(call, CallVideoSide::Current));
    case OtherVideoColumn:
        return QVariant::fromValue(videoStatus(call, CallVideoSide::Other));
    case SpecialTypeColumn:
        return QVariant::fromValue(call.specialType);
    case ActionsColumn:
        return QVariant::fromValue(call.availableActions);
    case PartyColumn:
        return QVariant::fromValue(PartyId(call.partyId, call.partyType));
    case PartyIdColumn:
        return call.partyId;
    case PartyTypeColumn:
        return QVariant::fromValue(call.partyType);
    case PartyNumberColumn:
        return call.partyNumber;
    case PartyNameColumn:
        return display ? callPartyBaseName(call) : call.partyName;
    case ConferenceColumn:
        return display ? QVariant(call.conferenceId) : QVariant(isConferenceCall(call.flags));
    case ConferenceMuteColumn:
        return call.conferenceMute;
    case TimeColumn:
        return display ? call.connectionTime : call.startTime;
    case GroupIdColumn:
        return call.groupId;
    case GroupNameColumn:
        return call.groupName;
    case CadAccessIdColumn:
        return QVariant::fromValue(call.cad.accessId);
    case CadTemplateColumn:
        return call.cad.templateId;
    case OnMyDeviceColumn:
        return call.onMyDevice;
    default:
        return QVariant();
    }
}

void CallModel::changeItem(const CallInfo &call)
{
    const CallInfo *stored = getItem(call.id);
    if (!stored) {
        CallInfo added = call;
        added.resetTimestampIfNeeded();
        addItem(added);
        return;
    }
    CallInfo merged = *stored;
    merged.merge(call);
    replaceItem(merged);
}

void CallModel::replaceItem(const CallInfo &changed)
{
    changeItemData(changed.id, changed, CallRecordChanger());
}

void CallModel::changeItemState(const QString &id, CallState state, CallStateFlags stateFlags,
                                quint64 callFlags, const AvailableCallActions &actions,
                                const CallActionsVia &via)
{
    const CallInfo *stored = getItem(id);
    if (!stored)
        return;
    CallInfo changed = *stored;
    setCallState(changed, state, stateFlags);
    setCallFlags(changed, callFlags);
    changed.availableActions = actions;
    changed.actionsVia = via;
    replaceItem(changed);
}

void CallModel::changeItemAudioState(const QString &id, CallAudioState audioState)
{
    const CallInfo *stored = getItem(id);
    if (!stored)
        return;
    CallInfo changed = *stored;
    changed.setAudioState(audioState);
    replaceItem(changed);
}

void CallModel::changeItemRecordingState(const QString &id, int recordingId,
                                         CallRecordingState recordingState)
{
    const CallInfo *stored = getItem(id);
    if (!stored)
        return;
    CallInfo changed = *stored;
    changed.recordingId = recordingId;
    changed.recordingState = recordingState;
    replaceItem(changed);
}

void CallModel::changeItemConferenceId(const QString &id, const QString &conferenceId)
{
    const CallInfo *stored = getItem(id);
    if (!stored || stored->conferenceId == conferenceId)
        return;
    CallInfo changed = *stored;
    changed.conferenceId = conferenceId;
    replaceItem(changed);
}

void CallModel::changeItemConferenceMute(const QString &id, bool mute)
{
    const CallInfo *stored = getItem(id);
    if (!stored || stored->conferenceMute == mute)
        return;
    CallInfo changed = *stored;
    changed.conferenceMute = mute;
    replaceItem(changed);
}

void CallModel::videoStatusChanged(const QString &globalCallId, CallVideoSide side)
{
    int row = 0;
    for (const CallInfo &call : items()) {
        if (call.globalCallId == globalCallId) {
            if (!partyCanHaveVideo(call))
                return;
            const QModelIndex cell = index(row, side == CallVideoSide::Current ? CurrentVideoColumn
                                                                                : OtherVideoColumn);
            emit dataChanged(cell, cell);
            return;
        }
        ++row;
    }
}

void CallModel::videoAvailableChanged(const PartyId &party, bool)
{
    int row = 0;
    for (const CallInfo &call : items()) {
        if (call.partyId == party.id && call.partyType == party.type) {
            for (CallVideoSide side : {CallVideoSide::Current, CallVideoSide::Other}) {
                CallVideoManager *manager = videoManager(side);
                if (manager && manager->status(call.globalCallId) != CallVideoStatus::NotAvailable) {
                    const QModelIndex cell = index(row, side == CallVideoSide::Current
                                                            ? CurrentVideoColumn
                                                            : OtherVideoColumn);
                    emit dataChanged(cell, cell);
                }
            }
            return;
        }
        ++row;
    }
}

CallVideoStatus CallModel::videoStatus(const CallInfo &call, CallVideoSide side) const
{
    CallVideoManager *manager = videoManager(side);
    if (!manager || !partyCanHaveVideo(call))
        return CallVideoStatus::NotAvailable;
    return manager->status(call.globalCallId);
}

CallVideoManager *CallModel::videoManager(CallVideoSide side) const
{
    return m_videoManager ? m_videoManager->other(side) : nullptr;
}

bool CallModel::partyCanHaveVideo(const CallInfo &call) const
{
    return m_videoAvailability
        && m_videoAvailability->isAvailable(PartyId(call.partyId, call.partyType));
}
