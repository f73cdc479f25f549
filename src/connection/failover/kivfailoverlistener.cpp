#include "connection/failover/kivfailoverlistener.h"

#include "connection/failover/kivfailovercstalistener.h"
#include "connection/login/kivabstractloginmanager.h"
#include "connection/login/kivconnectionlistener.h"

class KivFailoverListener::Private
{
public:
    KivFailover failover;
    KivFailoverCSTAListener *cstaListener = nullptr; // child of the owner
};

KivFailoverListener::KivFailoverListener(KivAbstractLoginManager *manager, QObject *parent)
    : ReadyQObject(parent)
    , d(new Private)
{
    d->cstaListener = new KivFailoverCSTAListener(this);
    connect(d->cstaListener, &KivFailoverCSTAListener::failoverChanged, this, [this](const KivFailover &failover) {
        if (!isReady() || failover == d->failover)
            return;
        d->failover = failover;
        emit failoverChanged(failover);
    });
    if (!manager)
        return;
    connect(manager, &KivAbstractLoginManager::loggedIn, this, [this](const LoginResult &result) {
        if (result.isLoggedIn())
            set(result.info().pairedNode, true);
    });
    connect(manager, &KivAbstractLoginManager::loggedOut, this, [this](LogoutReason reason) {
        if (reason != LogoutReason::ConnectionLost)
            set(KivFailover(), false);
    });
    connect(manager, &QObject::destroyed, this, [this] { set(KivFailover(), false); });
    if (KivConnectionLostListener *lost = manager->connectionLostListener())
        connect(lost, &KivConnectionLostListener::connectionInvalidated, this, [this] { set(KivFailover(), false); });
}

KivFailoverListener::~KivFailoverListener() = default;

KivFailover KivFailoverListener::failover() const
{
    return d->failover;
}

CSTACallbacksConnector *KivFailoverListener::callbacksConnector() const
{
    return d->cstaListener;
}

void KivFailoverListener::set(const KivFailover &failover, bool ready)
{
    if (!ready && isReady())
        setReady(false);
    if (failover != d->failover) {
        d->failover = failover;
        emit failoverChanged(failover);
    }
    if (ready && !isReady())
        setReady(true);
}
