#include "connection/failover/kivfailovercstalistener.h"

#include "connection/callbacks/callbackguard.h"

#include "csta/events/cstacallbacks.h"
#include "csta/events/failoverevents.h"

class KivFailoverCSTAListener::Private
{
public:
    CallbackGuard guard;
};

KivFailoverCSTAListener::KivFailoverCSTAListener(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    registerKivFailoverTypes();
}

KivFailoverCSTAListener::~KivFailoverCSTAListener()
{
    d->guard.close();
}

void KivFailoverCSTAListener::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Worker thread.
    callbacks.onPairedNodeChanged = d->guard.guarded(
        [this](const CSTAPairedNode &node) { emit failoverChanged(KivFailoverCSTAConversion::fromCSTAType(node)); });
}
