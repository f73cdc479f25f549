#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"

#include "core/basicerror.h"
#include "core/shorturl.h"

#include <QObject>

#include <memory>

class CstaWrapper;
class KivConnectionCSTAHandlerPrivate;

// The protocol side of the connection handler: opens and closes the link of
// a facade and fills the network-error member of the callback table. Lives
// on the GUI thread; its signals errorOccurred and connected are emitted on
// protocol threads (receivers get them queued), disconnected on the GUI
// thread inside disconnectFromServer().
class KivConnectionCSTAHandler : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    KivConnectionCSTAHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivConnectionCSTAHandler() override;

    void connectCallbacks(_CSTACallbacks &callbacks) override;

    // An asynchronous TLS connect to "host:port"; the facade replaces its
    // connector, and the answer of an earlier connect is dropped.
    void connectToServer(const StrongShortUrl &url);
    // Blocks until the facade's connector has stopped, then emits
    // disconnected().
    void disconnectFromServer();

signals:
    void errorOccurred(const BasicError &error);
    void connected();
    void disconnected();

private:
    std::unique_ptr<KivConnectionCSTAHandlerPrivate> d;
};
