#include "ui/windows/connectionbridge.h"

namespace {
ConnectionBridge *liveInstance = nullptr;
}

ConnectionBridge::ConnectionBridge(QObject *listener, QObject *parent)
    : QObject(parent)
{
    liveInstance = this;
    if (listener)
        connect(listener, SIGNAL(connectionLostChanged(bool)), this, SLOT(onConnectionLostChanged(bool)));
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

void ConnectionBridge::onConnectionLostChanged(bool lost)
{
    setConnection(!lost);
}
