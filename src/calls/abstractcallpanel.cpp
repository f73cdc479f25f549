#include "calls/abstractcallpanel.h"
#include "calls/abstractcallpanel_p.h"

#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "models/modelitemidentity.h"

AbstractCallPanelPrivate::~AbstractCallPanelPrivate() = default;

void AbstractCallPanelPrivate::initialize()
{
    Q_Q(AbstractCallPanel);
    identity = new ModelItemIdentity(q);
    identity->setColumn(CallModel::IdColumn);
    identity->setRole(Qt::DisplayRole);
    // A call not yet in the model is found once it comes.
    identity->setIdentificationPolicy(ModelItemIdentity::DynamicIdentification);
    identity->setModel(ModelGlobalAccess::model(ModelType::Call));
    QObject::connect(identity, &ModelItemIdentity::indexChanged, q,
                     [q](const QModelIndex &index) { q->itemIndexChanged(index); });
    QObject::connect(identity, &ModelItemIdentity::indexDataChanged, q,
                     [q](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                             q->itemDataChanged(column == topLeft.column() ? topLeft
                                                                           : topLeft.siblingAtColumn(column));
                     });
}

AbstractCallPanel::AbstractCallPanel(AbstractCallPanelPrivate *d, QWidget *parent)
    : QFrame(parent)
    , d_ptr(d)
{
    d->q_ptr = this;
    d->initialize();
}

AbstractCallPanel::~AbstractCallPanel()
{
    delete d_ptr;
}

QVariant AbstractCallPanel::data() const
{
    Q_D(const AbstractCallPanel);
    return QVariant(d->identity->identifier().toString());
}

void AbstractCallPanel::setData(const QVariant &data)
{
    Q_D(AbstractCallPanel);
    d->identity->setIdentifier(data);
}

void AbstractCallPanel::reset()
{
    Q_D(AbstractCallPanel);
    d->identity->setIdentifier(QVariant());
}

void AbstractCallPanel::setDataManager(DataManager *manager)
{
    Q_D(AbstractCallPanel);
    if (!manager)
        return;
    // A panel made before the hub registered the call model finds its call
    // now.
    if (!d->identity->model())
        d->identity->setModel(ModelGlobalAccess::model(ModelType::Call));
    d->callBridge = qobject_cast<CallBridge *>(manager->bridgeMap().value(BridgeType::Call));
    d->deviceBridge = qobject_cast<DeviceBridge *>(manager->bridgeMap().value(BridgeType::Device));
    DeviceBridge *bridge = d->deviceBridge;
    if (!bridge)
        return;
    connect(bridge, &DeviceBridge::softPhoneActiveChanged, this, &AbstractCallPanel::softPhoneActiveChanged);
    connect(bridge, &DeviceBridge::muteChanged, this, [this](const QString &id, bool muted) {
        if (id == itemText(CallModel::IdColumn))
            muteChanged(muted);
    });
    connect(bridge, &DeviceBridge::deviceChanged, this, [this](const Device &device) {
        softPhoneActiveChanged(device.type == DeviceType::Softphone && !device.id.isEmpty());
    });
    if (itemIndex().isValid())
        muteChanged(bridge->isMuted(itemText(CallModel::IdColumn)));
    softPhoneActiveChanged(bridge->isSoftPhoneActive());
}

QModelIndex AbstractCallPanel::itemIndex() const
{
    Q_D(const AbstractCallPanel);
    return d->identity->index();
}

void AbstractCallPanel::setIndex(const QModelIndex &index)
{
    setData(index.siblingAtColumn(CallModel::IdColumn).data(Qt::DisplayRole).toString());
}

CallBridge *AbstractCallPanel::callBridge() const
{
    Q_D(const AbstractCallPanel);
    return d->callBridge;
}

DeviceBridge *AbstractCallPanel::deviceBridge() const
{
    Q_D(const AbstractCallPanel);
    return d->deviceBridge;
}

QString AbstractCallPanel::itemText(int column) const
{
    const QModelIndex index = itemIndex();
    return index.isValid() ? index.siblingAtColumn(column).data(Qt::DisplayRole).toString() : QString();
}

void AbstractCallPanel::itemIndexChanged(const QModelIndex &index)
{
    if (!index.isValid() || !index.model()) {
        emit closeRequested();
        return;
    }
    const int last = index.model()->columnCount(index.parent()) - 1;
    for (int column = 0; column <= last; ++column)
        itemDataChanged(column == index.column() ? index : index.siblingAtColumn(column));
}

void AbstractCallPanel::itemDataChanged(const QModelIndex &)
{
}

void AbstractCallPanel::actionTriggered(CallActionTypeWrapper<CallActionSet::Basic>::Value action, bool checked)
{
    using A = BasicCallAction;
    switch (action) {
    case A::Answer: answerCall(); break;
    case A::AnswerByRetrieve: answerCallByRetrieve(); break;
    case A::AnswerVideo: answerCallWithVideo(); break;
    case A::EndCall: endCall(); break;
    case A::Hold: {
        // The PBX offers hold and retrieve as actions of their own: when it
        // offers only one of them, that one is asked for, whatever the
        // button showed; otherwise the button's state decides.
        bool held = checked;
        const QModelIndex index = itemIndex();
        if (index.isValid()) {
            const CallModelItemData item(index);
            const bool canHold = item.isActionAvailable(CallAction::Hold);
            const bool canRetrieve = item.isActionAvailable(CallAction::Retrieve);
            if (canHold != canRetrieve)
                held = canRetrieve;
        }
        if (held)
            retrieveCall();
        else
            holdCall();
        break;
    }
    case A::Park: parkCall(); break;
    case A::Recording: checked ? startRecord() : stopRecord(); break;
    case A::AutoRecording: checked ? pauseAutoRecord() : continueAutoRecord(); break;
    case A::MuteParticipant: changeMuteParticipant(checked); break;
    case A::Mute: changeMute(!checked); break;
    case A::Video: checked ? stopVideo() : startVideo(); break;
    case A::Transfer:
    case A::CAD:
    case A::AddCall:
    case A::AddParticipants:
    case A::Participants:
    case A::Keypad: operationTriggered(action, checked); break;
    default: break;
    }
}

void AbstractCallPanel::startVideo()
{
    if (CallBridge *bridge = callBridge())
        bridge->startVideo(itemText(CallModel::GlobalIdColumn));
}

void AbstractCallPanel::stopVideo()
{
    if (CallBridge *bridge = callBridge())
        bridge->stopVideo(itemText(CallModel::GlobalIdColumn));
}

#define VESTO_CALL_REQUEST(function, request)                                                      \
    void AbstractCallPanel::function()                                                             \
    {                                                                                              \
        Q_D(AbstractCallPanel);                                                                    \
        if (CallBridge *bridge = callBridge())                                                     \
            bridge->request(d->identity->identifier().toString());                                 \
    }

VESTO_CALL_REQUEST(answerCall, answer)
VESTO_CALL_REQUEST(answerCallByRetrieve, answerByRetrieve)
VESTO_CALL_REQUEST(answerCallWithVideo, answerWithVideo)
VESTO_CALL_REQUEST(holdCall, hold)
VESTO_CALL_REQUEST(retrieveCall, retrieve)
VESTO_CALL_REQUEST(endCall, end)
VESTO_CALL_REQUEST(parkCall, park)
#undef VESTO_CALL_REQUEST

#define VESTO_RECORDING_REQUEST(function, request)                                                 \
    void AbstractCallPanel::function()                                                             \
    {                                                                                              \
        if (CallBridge *bridge = callBridge())                                                     \
            bridge->request(itemText(CallModel::IdColumn), itemText(CallModel::GroupIdColumn));     \
    }

VESTO_RECORDING_REQUEST(startRecord, startRecording)
VESTO_RECORDING_REQUEST(stopRecord, stopRecording)
VESTO_RECORDING_REQUEST(pauseAutoRecord, pauseAutoRecording)
VESTO_RECORDING_REQUEST(continueAutoRecord, continueAutoRecording)
#undef VESTO_RECORDING_REQUEST

void AbstractCallPanel::changeMuteParticipant(bool muted)
{
    if (CallBridge *bridge = callBridge())
        bridge->changeMuteInConference(itemText(CallModel::ConferenceColumn), muted);
}

void AbstractCallPanel::changeMute(bool mute)
{
    Q_D(AbstractCallPanel);
    if (DeviceBridge *bridge = deviceBridge())
        bridge->changeMute(d->identity->identifier().toString(), mute);
}
