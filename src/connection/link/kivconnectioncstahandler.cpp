#include "connection/link/kivconnectioncstahandler.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/link/kivconnectiontypes.h"

#include "csta/api/cstawrapper.h"
#include "csta/connector/callbacktable.h"

#include <atomic>
#include <memory>

class KivConnectionCSTAHandlerPrivate
{
public:
    CstaWrapper *wrapper = nullptr; // not owned
    KivConnectionCSTAHandler *owner = nullptr;
    // Counts connects: the answer of a connect that a later one replaced is
    // dropped, so it cannot pass for the new link.
    std::shared_ptr<std::atomic<quint64>> connectGeneration = std::make_shared<std::atomic<quint64>>(0);
    CallbackGuard guard;
};

KivConnectionCSTAHandler::KivConnectionCSTAHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new KivConnectionCSTAHandlerPrivate)
{
    registerKivConnectionTypes();
    d->wrapper = wrapper;
    d->owner = this;
}

KivConnectionCSTAHandler::~KivConnectionCSTAHandler()
{
    // No protocol callback runs into this object from now on.
    d->guard.close();
}

void KivConnectionCSTAHandler::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Connector thread (or the thread that met the link failure).
    callbacks.onNetworkError = d->guard.guarded([this](const _NetworkErrParams &params) {
        emit errorOccurred(BasicError(QString::fromStdString(params.text)));
    });
}

void KivConnectionCSTAHandler::connectToServer(const StrongShortUrl &url)
{
    const QByteArray address = QStringLiteral("%1:%2").arg(url.host).arg(url.port).toLatin1();
    const quint64 generation = ++*d->connectGeneration;
    // Connector thread.
    AsyncResponseCallback callback = d->guard.guarded([this, generation,
                                                       current = d->connectGeneration](_AsyncResponseParams &params) {
        if (generation != current->load())
            return;
        if (params.result == 0)
            emit connected();
        else
            emit errorOccurred(BasicError(QObject::tr("Connection to the phone system is not available")));
    });
    d->wrapper->CstaAsyncConnect(address.constData(), true, callback, false);
}

void KivConnectionCSTAHandler::disconnectFromServer()
{
    d->wrapper->CstaDisconnect();
    emit disconnected();
}
