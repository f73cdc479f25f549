#include "ui/windows/connectionbridge.h"

#include "connection/login/kivconnectionlistener.h"

namespace {
ConnectionBridge *liveInstance = nullptr;
}

ConnectionBridge::ConnectionBridge(KivConnectionLostListener *listener, QObject *parent)
    : QObject(parent)
{
    liveInstance = this;
    if (!listener)
        return;
    available = !listener->isConnectionLost();
    connect(listener, &KivConnectionLostListener::connectionLostChanged, this,
            [this](bool lost, KivConnectionLostChangeReason, KivConnectionLostListener::InternalSignal) {
                setConnection(!lost);
            });
}

ConnectionBridge::~ConnectionBridge()
{
    if (liveInstance == this)
        liveInstance = nullptr;
}

ConnectionBridge *ConnectionBridge::instance()
{
    return liveInstance;
}

void ConnectionBridge::setConnection(bool value)
{
    if (available == value)
        return;
    available = value;
    emit connectionChanged(available);
}
