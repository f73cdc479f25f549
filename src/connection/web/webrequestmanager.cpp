#include "connection/web/webrequestmanager.h"

#include "connection/web/webrequestmanagerprivate.h"
#include "connection/web/webrequestprocess.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/websecretmask.h"

#include <QPointer>
#include <QUuid>

#include <algorithm>

// ---- WebRequestManagerPrivate ----

WebRequestManagerPrivate::WebRequestManagerPrivate()
{
    registerWebRequestTypes();
}

WebRequestManagerPrivate::~WebRequestManagerPrivate() = default;

QString WebRequestManagerPrivate::makeKey()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

bool WebRequestManagerPrivate::runProcess(WebRequestProcess *process)
{
    const int at = position(process);
    if (at < 0)
        return false;
    if (static_cast<quint64>(at) < limit)
        return process->run();
    process->wait();
    return true;
}

void WebRequestManagerPrivate::runProcesses(const Range &range)
{
    // By key: running one process may end and remove another.
    QStringList keys;
    for (WebRequestProcess *process : getProcesses(range))
        keys.append(process->key());
    for (const QString &key : qAsConst(keys)) {
        if (WebRequestProcess *process = this->process(key))
            process->run();
    }
}

void WebRequestManagerPrivate::runNextProcess()
{
    if (limit == 0 || static_cast<quint64>(m_queue.size()) < limit)
        return;
    WebRequestProcess *next = m_queue[static_cast<std::size_t>(limit - 1)].process.get();
    WebRequestReply *reply = next->reply();
    if (!reply || reply->state() == AsyncOperationState::Running)
        return;
    // A process waiting out its delay keeps waiting.
    if (const auto *delayed = dynamic_cast<const WebRequestDelayedProcess *>(next); delayed && delayed->hasDelayedRun())
        return;
    next->run();
}

WebRequestReply *WebRequestManagerPrivate::run(const WebRequest &request)
{
    if (closing)
        return nullptr;
    const QUrl &url = request.url();
    if (!url.isValid() || url.isLocalFile()) {
        qWarning("WebRequestManagerPrivate::run: invalid url - %s", qPrintable(WebSecretMask::maskedUrl(url)));
        return nullptr;
    }
    auto *reply = new WebRequestReply(makeKey(), request, q);
    WebRequestProcess *process = createProcess(reply);
    if (!process) {
        delete reply;
        return nullptr;
    }
    const QPointer<WebRequestReply> guard(reply);
    if (!enqueue(process))
        return nullptr;
    if (!runProcess(process))
        return nullptr;
    return guard.data();
}

bool WebRequestManagerPrivate::run(WebRequestReply *reply)
{
    if (closing || !reply || reply->manager() != q)
        return false;
    if (process(reply->key()))
        return true;
    WebRequestProcess *process = createProcess(reply);
    if (!process || !enqueue(process))
        return false;
    return runProcess(process);
}

bool WebRequestManagerPrivate::enqueue(WebRequestProcess *process)
{
    std::shared_ptr<WebRequestProcess> owned(process);
    WebRequestReply *reply = process->reply();
    if (!reply)
        return false;
    const QString key = reply->key();
    if (!m_queue.push_back(Entry{key, owned}).second)
        return false;
    QObject::connect(reply, &WebRequestReply::finished, q, [this, key] {
        if (removeProcess(key))
            runNextProcess();
    });
    // A reply deleted while its process is queued (its owner deleted it, or
    // it was run again after its deferred deletion was scheduled) would
    // hold its place for ever.
    QObject::connect(reply, &QObject::destroyed, q, [this, key] {
        if (removeProcess(key))
            runNextProcess();
    });
    return true;
}

bool WebRequestManagerPrivate::removeProcess(const QString &key)
{
    auto &byKey = m_queue.get<ByKey>();
    const auto it = byKey.find(key);
    if (it == byKey.end())
        return false;
    if (WebRequestReply *reply = it->process->reply())
        QObject::disconnect(reply, nullptr, q, nullptr);
    // Keeps the process alive until the entry is gone from both indexes.
    const std::shared_ptr<WebRequestProcess> process = it->process;
    byKey.erase(it);
    return true;
}

WebRequestProcess *WebRequestManagerPrivate::process(const QString &key) const
{
    const auto &byKey = m_queue.get<ByKey>();
    const auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->process.get();
}

int WebRequestManagerPrivate::position(const WebRequestProcess *process) const
{
    if (!process)
        return -1;
    const auto &byKey = m_queue.get<ByKey>();
    const auto it = byKey.find(process->key());
    if (it == byKey.end() || it->process.get() != process)
        return -1;
    return static_cast<int>(m_queue.project<0>(it) - m_queue.begin());
}

int WebRequestManagerPrivate::queueSize() const
{
    return static_cast<int>(m_queue.size());
}

QList<WebRequestProcess *> WebRequestManagerPrivate::getProcesses(const Range &range) const
{
    QList<WebRequestProcess *> processes;
    const int first = std::max(range.first, 0);
    const int last = std::min(range.first + range.count, queueSize());
    for (int at = first; at < last; ++at)
        processes.append(m_queue[static_cast<std::size_t>(at)].process.get());
    return processes;
}

void WebRequestManagerPrivate::cancelAll()
{
    Queue moved;
    moved.swap(m_queue);
    for (const Entry &entry : moved) {
        WebRequestProcess *process = entry.process.get();
        WebRequestReply *reply = process->reply();
        if (!reply)
            continue;
        QObject::disconnect(reply, nullptr, q, nullptr);
        process->setResult(WebRequestResults::canceled());
        // A manager that waits for running work to stop would leave the
        // reply unfinished; the process ends here, so it ends Canceled now.
        if (reply && !reply->result().isFinished()) {
            const WebRequestProcess::Callback callback = process->callback();
            reply->setResult(WebRequestResults::canceled());
            if (callback)
                callback(entry.key, WebRequestResults::canceled());
        }
    }
}

void WebRequestManagerPrivate::setLimit(quint64 newLimit)
{
    if (newLimit == limit)
        return;
    const quint64 old = limit;
    limit = newLimit;
    const quint64 admitted = std::min<quint64>(newLimit, static_cast<quint64>(m_queue.size()));
    if (admitted > old)
        runProcesses(Range{static_cast<qint32>(old), static_cast<qint32>(admitted - old)});
}

// ---- WebRequestManager ----

WebRequestManager::WebRequestManager(WebRequestManagerPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
    d->q = this;
}

WebRequestManager::~WebRequestManager()
{
    close();
}

void WebRequestManager::close()
{
    d->closing = true;
    d->cancelAll();
}

bool WebRequestManager::isClosing() const
{
    return d->closing;
}

WebRequestReply *WebRequestManager::run(const WebRequest &request)
{
    return d->run(request);
}

QString WebRequestManager::run(const WebRequest &request, ResultFunction function)
{
    WebRequestReply *reply = d->run(request);
    if (!reply)
        return QString();
    if (WebRequestProcess *process = d->process(reply->key()))
        process->setCallback(std::move(function));
    return reply->key();
}

bool WebRequestManager::run(WebRequestReply *reply)
{
    return d->run(reply);
}

bool WebRequestManager::running(const QString &key) const
{
    return d->process(key) != nullptr;
}

WebRequestReply *WebRequestManager::runningReply(const QString &key) const
{
    WebRequestProcess *process = d->process(key);
    return process ? process->reply() : nullptr;
}

void WebRequestManager::cancel(const QString &key)
{
    if (WebRequestProcess *process = d->process(key))
        process->setResult(WebRequestResults::canceled());
}

void WebRequestManager::cancelAll()
{
    d->cancelAll();
}

void WebRequestManager::reset()
{
    cancelAll();
}

quint64 WebRequestManager::limit() const
{
    return d->limit;
}

void WebRequestManager::setLimit(quint64 limit)
{
    d->setLimit(limit);
}
