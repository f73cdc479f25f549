#pragma once

#include "connection/web/webrequest.h"
#include "connection/web/webrequestresult.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class WebRequestManagerPrivate;
class WebRequestProcess;
class WebRequestReply;

// Runs web requests as processes in a queue, at most limit() of them at a
// time; the next one starts when one finishes. Concrete managers supply the
// work of a process (the global manager puts it on the network, the proxy
// manager adds the web token and runs it on another manager). GUI thread:
// every handler and result function runs there.
class WebRequestManager : public QObject
{
    Q_OBJECT

public:
    using ResultFunction = std::function<void(const QString &key, const WebRequestResult &result)>;

    ~WebRequestManager() override;

    // Starts or queues the request; null when the URL is refused (invalid or
    // a local file) or the process does not start.
    WebRequestReply *run(const WebRequest &request);
    // As above; the function is called once with the reply's key and the
    // final result. Returns the key, or an empty text when nothing started
    // (the function is then never called).
    QString run(const WebRequest &request, ResultFunction function);
    // Runs a finished reply of this manager again.
    bool run(WebRequestReply *reply);

    bool running(const QString &key) const;
    WebRequestReply *runningReply(const QString &key) const;

    void cancel(const QString &key);
    void cancelAll();
    virtual void reset();

    quint64 limit() const;
    void setLimit(quint64 limit);

    // The process-wide manager that puts requests on the network.
    static WebRequestManager *global();

    // True while the manager is being destroyed: it takes no new requests.
    bool isClosing() const;

protected:
    WebRequestManager(WebRequestManagerPrivate *d, QObject *parent);

    // Refuses new requests from now on and cancels every queued one. Called
    // first by the destructors.
    void close();

    WebRequestManagerPrivate *d_func() const { return d.get(); }

private:
    friend class WebRequestProcess;
    friend class WebRequestManagerPrivate;

    std::unique_ptr<WebRequestManagerPrivate> d;
};
