#include "connection/web/webrequestadapter.h"

#include "connection/web/webrequestmanager.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/websecretmask.h"

#include <QHash>
#include <QPointer>

class WebRequestAdapterPrivate
{
public:
    struct Request
    {
        QPointer<WebRequestReply> reply;
        QList<WebRequestAdapter::ResultFunction> callbacks;
    };
    using Requests = QHash<QString, Request>;

    WebRequestReply *run(const QString &key, const WebRequest &request, WebRequestAdapter::ResultFunction function);
    WebRequestReply *getReply(const QString &key, const WebRequest &request) const;
    void finished(const QString &key, const WebRequestResult &result);
    void complete(Requests::iterator entry, const WebRequestResult &result);
    void cancel(Requests::iterator entry);

    WebRequestAdapter *q = nullptr;
    QPointer<WebRequestManager> manager; // not owned
    Requests requests;
};

WebRequestReply *WebRequestAdapterPrivate::run(const QString &key, const WebRequest &request,
                                               WebRequestAdapter::ResultFunction function)
{
    auto entry = requests.find(key);
    if (entry != requests.end()) {
        if (entry->reply && entry->reply->request() == request) {
            if (function)
                entry->callbacks.append(std::move(function));
            return entry->reply.data();
        }
        cancel(entry);
    }
    WebRequestReply *reply = getReply(key, request);
    if (!reply)
        return nullptr;
    Request stored;
    stored.reply = reply;
    if (function)
        stored.callbacks.append(std::move(function));
    requests.insert(key, stored);
    QObject::connect(reply, &WebRequestReply::finished, q,
                     [this, key](const WebRequestResult &result) { finished(key, result); });
    return reply;
}

WebRequestReply *WebRequestAdapterPrivate::getReply(const QString &key, const WebRequest &request) const
{
    if (!manager)
        return nullptr;
    qDebug("%s: key(%s), method(%s), url(%s), query(%s)", "getReply", qPrintable(key),
           qPrintable(toString(request.method())), qPrintable(WebSecretMask::maskedUrl(request.url())),
           qPrintable(toPrintString(request.query())));
    return manager->run(request);
}

void WebRequestAdapterPrivate::finished(const QString &key, const WebRequestResult &result)
{
    const auto entry = requests.find(key);
    if (entry != requests.end())
        complete(entry, result);
}

void WebRequestAdapterPrivate::complete(Requests::iterator entry, const WebRequestResult &result)
{
    qDebug("%s: key(%s), state(%s), size(%i), error(%s)", "complete", qPrintable(entry.key()),
           qPrintable(toString(result.state()).toLower()), result.hasValue() ? result.value()->size() : 0,
           qPrintable(result.error().value_or(Error()).toString()));
    const QList<WebRequestAdapter::ResultFunction> callbacks = entry->callbacks;
    // The entry goes first: a function may run the same key again.
    requests.erase(entry);
    for (const auto &callback : callbacks)
        callback(result);
}

void WebRequestAdapterPrivate::cancel(Requests::iterator entry)
{
    const QPointer<WebRequestReply> reply = entry->reply;
    if (reply)
        QObject::disconnect(reply, &WebRequestReply::finished, q, nullptr);
    complete(entry, WebRequestResults::canceled());
    if (reply)
        reply->cancel();
}

WebRequestAdapter::WebRequestAdapter(QObject *parent)
    : QObject(parent)
    , d(new WebRequestAdapterPrivate)
{
    d->q = this;
}

WebRequestAdapter::WebRequestAdapter(WebRequestManager *manager, QObject *parent)
    : WebRequestAdapter(parent)
{
    setManager(manager);
}

WebRequestAdapter::~WebRequestAdapter()
{
    cancelAll();
}

WebRequestManager *WebRequestAdapter::manager() const
{
    return d->manager.data();
}

void WebRequestAdapter::setManager(WebRequestManager *manager)
{
    if (d->manager == manager)
        return;
    if (d->manager) {
        disconnect(d->manager, &QObject::destroyed, this, nullptr);
        cancelAll();
    }
    d->manager = manager;
    if (manager)
        connect(manager, &QObject::destroyed, this, [this] { setManager(nullptr); });
}

WebRequestReply *WebRequestAdapter::run(const QString &key, const WebRequest &request) const
{
    return d->run(key, request, {});
}

bool WebRequestAdapter::run(const QString &key, const WebRequest &request, ResultFunction function) const
{
    return d->run(key, request, std::move(function)) != nullptr;
}

bool WebRequestAdapter::running(const QString &key) const
{
    return d->requests.contains(key);
}

WebRequestReply *WebRequestAdapter::runningReply(const QString &key) const
{
    const auto entry = d->requests.constFind(key);
    return entry == d->requests.constEnd() ? nullptr : entry->reply.data();
}

void WebRequestAdapter::cancel(const QString &key)
{
    const auto entry = d->requests.find(key);
    if (entry != d->requests.end())
        d->cancel(entry);
}

void WebRequestAdapter::cancel(const QRegularExpression &pattern)
{
    // By key list: cancelled functions may run new requests.
    const QStringList keys = d->requests.keys();
    for (const QString &key : keys) {
        if (pattern.match(key).hasMatch())
            cancel(key);
    }
}

void WebRequestAdapter::cancelAll()
{
    // Functions that hear Canceled may run new requests; those are cancelled
    // in the next round, and a function that restarts without end cannot
    // hold the adapter here for ever.
    for (int round = 0; round < 8 && !d->requests.isEmpty(); ++round) {
        const QStringList keys = d->requests.keys();
        for (const QString &key : keys)
            cancel(key);
    }
}
