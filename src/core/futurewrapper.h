#pragma once

#include "core/asyncoperationresult.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

// Hands the result of thread-pool work (a QFuture of an asynchronous result)
// to a callback in the thread of the wrapper, never inside bind(). A
// cancelled future is delivered as a Canceled result without value or
// error. Binding anew first delivers a result of the previous binding that
// has not been delivered yet (waiting for it if it still runs), so that no
// bound result is lost.
template<typename T, typename E>
class FutureWrapper : public QObject
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Callback = std::function<void(const Result &)>;

    explicit FutureWrapper(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    ~FutureWrapper() override { dropDelivery(); }

    void bind(const QFuture<Result> &future, Callback callback)
    {
        if (!callback) {
            qWarning("%s: can't bind to null receiver", "bind");
            return;
        }
        if (m_future && !m_delivered) {
            m_future->waitForFinished();
            finished();
        }
        dropDelivery();
        m_future = future;
        m_callback = std::move(callback);
        m_delivered = false;
        m_guard = std::make_shared<QObject>();
        if (future.isFinished()) {
            QMetaObject::invokeMethod(
                m_guard.get(), [this] { finished(); }, Qt::QueuedConnection);
            return;
        }
        m_watcher = new QFutureWatcher<Result>(this);
        QObject::connect(m_watcher, &QFutureWatcherBase::finished, this, [this] { finished(); });
        m_watcher->setFuture(future);
    }

    // Delivers the bound future's result to the callback, once per binding.
    void finished()
    {
        if (!m_future || m_delivered)
            return;
        m_delivered = true;
        m_guard.reset();
        Result result(AsyncOperationState::Canceled);
        if (!m_future->isCanceled() && m_future->resultCount() > 0)
            result = m_future->result();
        const Callback callback = m_callback; // the callback may bind anew
        callback(result);
    }

    bool isBound() const { return m_future.has_value(); }

private:
    void dropDelivery()
    {
        m_guard.reset(); // a queued delivery of the old binding is dropped with it
        if (m_watcher) {
            m_watcher->disconnect(this);
            m_watcher->deleteLater();
            m_watcher = nullptr;
        }
    }

    std::optional<QFuture<Result>> m_future;
    Callback m_callback;
    bool m_delivered = true;
    std::shared_ptr<QObject> m_guard;
    QPointer<QFutureWatcher<Result>> m_watcher;
};
