#include "data/calls/bridges/calldisconnectmanager.h"

#include "app/base/api/apiinfohandler.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"

#include <QPointer>
#include <QTimer>

#include <list>

namespace {

// With this API feature the PBX reports the actions each call offers;
// without it every action is taken as offered.
constexpr ApiFeature PerCallActionsFeature = ApiFeature(16);

bool isOffered(const CallInfo &call, CallAction action)
{
    return !ApiFeatureTest::isEnabled(PerCallActionsFeature) || call.availableActions.contains(action);
}

} // namespace

class CallDisconnectManagerPrivate
{
public:
    struct DisconnectItem
    {
        QString id;
        std::unique_ptr<QTimer> timer;
    };

    explicit CallDisconnectManagerPrivate(CallDisconnectManager *q)
        : q(q)
    {
    }

    bool isPending(const QString &id) const
    {
        for (const DisconnectItem &item : items)
            if (item.id == id)
                return true;
        return false;
    }

    void drop(const QString &id)
    {
        items.remove_if([&id](const DisconnectItem &item) { return item.id == id; });
    }

    void end(const QString &id);
    void disconnect(const QString &id);
    void expire(const QString &id);
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);

    std::list<DisconnectItem> items;
    QPointer<CallModel> model;
    QPointer<CallBridge> bridge;
    CallDisconnectManager *q;
};

void CallDisconnectManagerPrivate::end(const QString &id)
{
    if (!bridge)
        return;
    const CallInfo *call = model ? model->getItem(id) : nullptr;
    if (!call) {
        disconnect(id);
        return;
    }
    if (CallDisconnectManager::isTransferToVmAllowed(*call))
        bridge->sendToVM(id);
    else if (CallDisconnectManager::isDisconnectAllowed(*call))
        bridge->disconnectCall(id); // Reaches disconnect() as well.
    else
        disconnect(id);
}

void CallDisconnectManagerPrivate::disconnect(const QString &id)
{
    if (isPending(id) || !model || !model->getItem(id))
        return;
    auto *timer = new QTimer(q);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, q, [this, id] { expire(id); });
    items.push_back(DisconnectItem{id, std::unique_ptr<QTimer>(timer)});
    timer->start(CallDisconnectManager::RemovalDelayMs);
}

void CallDisconnectManagerPrivate::expire(const QString &id)
{
    // The timer that fired is destroyed later: this runs inside its signal.
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->id == id) {
            it->timer.release()->deleteLater();
            items.erase(it);
            break;
        }
    }
    if (model)
        model->removeItem(id);
}

void CallDisconnectManagerPrivate::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last && !items.empty(); ++row)
        drop(model->index(row, CallModel::IdColumn, parent).data(Qt::DisplayRole).toString());
}

CallDisconnectManager::CallDisconnectManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<CallDisconnectManagerPrivate>(this))
{
}

CallDisconnectManager::~CallDisconnectManager()
{
    d->items.clear();
}

void CallDisconnectManager::setModel(QAbstractItemModel *model)
{
    if (d->model || !model)
        return;
    d->model = qobject_cast<CallModel *>(model);
    if (!d->model)
        return;
    connect(d->model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                d->rowsAboutToBeRemoved(parent, first, last);
            });
}

void CallDisconnectManager::setBridge(QObject *bridge)
{
    if (d->bridge || !bridge)
        return;
    d->bridge = qobject_cast<CallBridge *>(bridge);
    if (!d->bridge)
        return;
    connect(d->bridge, &CallBridge::endRequested, this, [this](const QString &id) { d->end(id); });
    connect(d->bridge, &CallBridge::disconnectRequested, this,
            [this](const QString &id) { d->disconnect(id); });
}

bool CallDisconnectManager::isTransferToVmAllowed(const CallInfo &call)
{
    return call.direction == CallDirection::Incoming && call.state == CallState::Ringing
        && isOffered(call, CallAction::SendToVoiceMail);
}

bool CallDisconnectManager::isDisconnectAllowed(const CallInfo &call)
{
    return isOffered(call, CallAction::EndCall);
}
