#include "connection/callbacks/kivcallbacksconnector.h"

#include "connection/callbacks/cstacallbacksadapter.h"
#include "connection/callbacks/cstacallbackscompoundconnector.h"
#include "connection/login/kivconnectionlistener.h"

class KivCallbacksConnectorPrivate
{
public:
    explicit KivCallbacksConnectorPrivate(CstaWrapper *wrapper)
        : adapter(std::nullopt, wrapper)
    {
    }

    void rebuild()
    {
        _CSTACallbacks table;
        compound.connectCallbacks(table);
        adapter.setCallbacks(table);
    }

    KivConnectionListener *listener = nullptr; // not owned
    CSTACallbacksAdapter adapter;
    CSTACallbacksCompoundConnector compound;
};

KivCallbacksConnector::KivCallbacksConnector(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new KivCallbacksConnectorPrivate(wrapper))
{
}

KivCallbacksConnector::~KivCallbacksConnector() = default;

void KivCallbacksConnector::installConnector(CSTACallbacksConnector *connector)
{
    d->compound.addConnector(connector);
    d->rebuild();
}

void KivCallbacksConnector::removeConnector(CSTACallbacksConnector *connector)
{
    d->compound.removeConnector(connector);
    d->rebuild();
}

KivConnectionListener *KivCallbacksConnector::connectionListener() const
{
    return d->listener;
}

void KivCallbacksConnector::setConnectionListener(KivConnectionListener *listener)
{
    if (listener == d->listener)
        return;
    if (d->listener)
        disconnect(d->listener, nullptr, this, nullptr);
    d->listener = listener;
    bool enabled = false;
    if (listener) {
        connect(listener, &QObject::destroyed, this, [this] { setConnectionListener(nullptr); });
        connect(listener, &KivConnectionListener::connected, this, [this] { d->adapter.setEnabled(true); });
        connect(listener, &KivConnectionListener::disconnected, this, [this] { d->adapter.setEnabled(false); });
        enabled = listener->isConnected();
    }
    d->adapter.setEnabled(enabled);
}
