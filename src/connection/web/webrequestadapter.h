#pragma once

#include "connection/web/webrequest.h"
#include "connection/web/webrequestresult.h"

#include <QObject>
#include <QRegularExpression>

#include <functional>
#include <memory>

class WebRequestManager;
class WebRequestReply;
class WebRequestAdapterPrivate;

// How a feature runs its web requests: each under a key of the feature's
// own. At most one request runs per key; callers of the same key with an
// equal request share its reply and each hears the result; a different
// request under a running key cancels the first. GUI thread: the result
// functions run there, after the key's entry is gone (so a function may run
// the same key again).
//
//     m_adapter = new WebRequestAdapter(kivWebRequestManager, this);
//     m_adapter->run(QStringLiteral("users"), request, [this](const WebRequestResult &result) { ... });
class WebRequestAdapter : public QObject
{
    Q_OBJECT

public:
    using ResultFunction = std::function<void(const WebRequestResult &result)>;

    explicit WebRequestAdapter(QObject *parent = nullptr);
    // The manager is not owned.
    WebRequestAdapter(WebRequestManager *manager, QObject *parent = nullptr);
    ~WebRequestAdapter() override;

    WebRequestManager *manager() const;
    // Cancels everything run on the previous manager.
    virtual void setManager(WebRequestManager *manager);

    // Without a result function; null when nothing runs.
    WebRequestReply *run(const QString &key, const WebRequest &request) const;
    // True when a reply (new or shared) runs under the key.
    bool run(const QString &key, const WebRequest &request, ResultFunction function) const;

    bool running(const QString &key) const;
    WebRequestReply *runningReply(const QString &key) const;

    // Every waiting function hears Canceled at once.
    void cancel(const QString &key);
    // The keys the pattern matches anywhere.
    void cancel(const QRegularExpression &pattern);
    void cancelAll();

private:
    std::unique_ptr<WebRequestAdapterPrivate> d;
};
