#pragma once

#include "connection/link/kivconnectiontypes.h"

#include "core/basicerror.h"
#include "core/shorturl.h"

#include <QObject>

#include <memory>

class CSTACallbacksConnector;
class CstaWrapper;
class KivConnectionHandlerPrivate;

// Opens and closes the one protocol link of a facade and reports its state:
// down, coming up, up, going down. Knows nothing of logins. GUI thread; all
// its signals are emitted there. A disconnect of an open link is reported
// (disconnected) before disconnectFromServer() returns.
class KivConnectionHandler : public QObject
{
    Q_OBJECT

public:
    KivConnectionHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivConnectionHandler() override;

    // Ignored while a link exists or comes up, except one whose disconnect is
    // pending: that one is kept for the same address and replaced for
    // another. An empty host is refused with a warning.
    void connectToServer(const StrongShortUrl &url);
    // While the link comes up, only marks a pending disconnect.
    void disconnectFromServer();

    KivConnectionStatus status() const;
    bool isConnected() const; // Connected or Disconnecting
    const StrongShortUrl &url() const;
    CSTACallbacksConnector *callbacksConnector() const;

signals:
    void statusChanged(KivConnectionStatus status);
    void connected();
    void disconnected(KivDisconnectReason reason);
    void errorOcurred(const BasicError &error);

private:
    friend class KivConnectionHandlerPrivate;
    std::unique_ptr<KivConnectionHandlerPrivate> d;
};
