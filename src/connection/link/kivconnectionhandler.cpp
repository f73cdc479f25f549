#include "connection/link/kivconnectionhandler.h"

#include "connection/link/kivconnectioncstahandler.h"

#include <QDebug>

#include <optional>

class KivConnectionHandlerPrivate
{
public:
    void initialize(CstaWrapper *wrapper);
    void setStatus(KivConnectionStatus value);
    void connected();
    void disconnected(KivDisconnectReason reason);
    void errorOccurred(const BasicError &error);

    StrongShortUrl url;
    bool pendingDisconnect = false;
    std::optional<KivDisconnectReason> pendingDisconnectReason;
    KivConnectionStatus status = KivConnectionStatus::Unconnected;
    KivConnectionCSTAHandler *cstaHandler = nullptr; // child of the owner
    KivConnectionHandler *owner = nullptr;
};

void KivConnectionHandlerPrivate::initialize(CstaWrapper *wrapper)
{
    cstaHandler = new KivConnectionCSTAHandler(wrapper, owner);
    QObject::connect(cstaHandler, &KivConnectionCSTAHandler::errorOccurred, owner,
                     [this](const BasicError &error) { errorOccurred(error); });
    QObject::connect(cstaHandler, &KivConnectionCSTAHandler::connected, owner, [this] { connected(); });
    QObject::connect(cstaHandler, &KivConnectionCSTAHandler::disconnected, owner, [this] {
        const KivDisconnectReason reason = pendingDisconnectReason.value_or(KivDisconnectReason::Normal);
        pendingDisconnectReason.reset();
        disconnected(reason);
    });
}

void KivConnectionHandlerPrivate::setStatus(KivConnectionStatus value)
{
    if (status == value)
        return;
    status = value;
    emit owner->statusChanged(value);
}

void KivConnectionHandlerPrivate::connected()
{
    qDebug("KivConnectionHandlerPrivate::connected: url(%s)", qUtf8Printable(url.toString()));
    if (status != KivConnectionStatus::Connecting)
        return;
    setStatus(KivConnectionStatus::Connected);
    emit owner->connected();
    if (pendingDisconnect) {
        pendingDisconnect = false;
        owner->disconnectFromServer();
    }
}

void KivConnectionHandlerPrivate::disconnected(KivDisconnectReason reason)
{
    qDebug("KivConnectionHandlerPrivate::disconnected: url(%s) reason(%s)", qUtf8Printable(url.toString()),
           qUtf8Printable(toString(reason)));
    if (!owner->isConnected())
        return;
    setStatus(KivConnectionStatus::Unconnected);
    emit owner->disconnected(reason);
}

void KivConnectionHandlerPrivate::errorOccurred(const BasicError &error)
{
    qDebug("KivConnectionHandlerPrivate::errorOccurred: url(%s) error(%s)", qUtf8Printable(url.toString()),
           qUtf8Printable(error.text()));
    switch (status) {
    case KivConnectionStatus::Connecting:
        setStatus(KivConnectionStatus::Unconnected);
        break;
    case KivConnectionStatus::Connected:
        pendingDisconnectReason = KivDisconnectReason::NetworkError;
        cstaHandler->disconnectFromServer();
        break;
    case KivConnectionStatus::Disconnecting:
        disconnected(KivDisconnectReason::NetworkError);
        break;
    case KivConnectionStatus::Unconnected:
        break;
    }
    emit owner->errorOcurred(error);
}

KivConnectionHandler::KivConnectionHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new KivConnectionHandlerPrivate)
{
    d->owner = this;
    d->initialize(wrapper);
}

KivConnectionHandler::~KivConnectionHandler() = default;

void KivConnectionHandler::connectToServer(const StrongShortUrl &url)
{
    if (url.host.isEmpty()) {
        qWarning("KivConnectionHandler::connectToServer: url is empty");
        return;
    }
    if (d->status == KivConnectionStatus::Connecting && d->pendingDisconnect) {
        // The link under way was given up: it serves this connect instead,
        // or, for another address, a new link replaces it.
        qDebug("KivConnectionHandler::connectToServer: url(%s) replaces a pending disconnect",
               qUtf8Printable(url.toString()));
        d->pendingDisconnect = false;
        if (url != d->url) {
            d->url = url;
            d->cstaHandler->connectToServer(url);
        }
        return;
    }
    if (d->status != KivConnectionStatus::Unconnected)
        return;
    qDebug("KivConnectionHandler::connectToServer: url(%s)", qUtf8Printable(url.toString()));
    d->url = url;
    d->pendingDisconnect = false;
    d->setStatus(KivConnectionStatus::Connecting);
    d->cstaHandler->connectToServer(url);
}

void KivConnectionHandler::disconnectFromServer()
{
    switch (d->status) {
    case KivConnectionStatus::Connecting:
        if (!d->pendingDisconnect) {
            qDebug("KivConnectionHandler::disconnectFromServer: pending disconnect from url(%s)",
                   qUtf8Printable(d->url.toString()));
            d->pendingDisconnect = true;
        }
        break;
    case KivConnectionStatus::Connected:
        qDebug("KivConnectionHandler::disconnectFromServer: url(%s)", qUtf8Printable(d->url.toString()));
        d->setStatus(KivConnectionStatus::Disconnecting);
        d->cstaHandler->disconnectFromServer();
        break;
    case KivConnectionStatus::Unconnected:
    case KivConnectionStatus::Disconnecting:
        break;
    }
}

KivConnectionStatus KivConnectionHandler::status() const
{
    return d->status;
}

bool KivConnectionHandler::isConnected() const
{
    return d->status == KivConnectionStatus::Connected || d->status == KivConnectionStatus::Disconnecting;
}

const StrongShortUrl &KivConnectionHandler::url() const
{
    return d->url;
}

CSTACallbacksConnector *KivConnectionHandler::callbacksConnector() const
{
    return d->cstaHandler;
}
