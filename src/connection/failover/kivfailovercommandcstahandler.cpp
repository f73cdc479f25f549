#include "connection/failover/kivfailovercommandcstahandler.h"

#include "connection/callbacks/callbackguard.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/failoverevents.h"

class KivFailoverCommandCSTAHandler::Private
{
public:
    CstaWrapper *wrapper = nullptr; // not owned
    CallbackGuard guard;
};

KivFailoverCommandCSTAHandler::KivFailoverCommandCSTAHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    registerKivFailoverTypes();
    d->wrapper = wrapper;
}

KivFailoverCommandCSTAHandler::~KivFailoverCommandCSTAHandler()
{
    d->guard.close();
}

void KivFailoverCommandCSTAHandler::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Worker thread.
    callbacks.onFailoverCommand = d->guard.guarded([this](const FailoverCmd &command) {
        emit commandReceived(KivFailoverCSTAConversion::fromCSTAType(command));
    });
}

void KivFailoverCommandCSTAHandler::acceptCommand(unsigned id)
{
    d->wrapper->CstaFailoverCmdAck(id);
}
