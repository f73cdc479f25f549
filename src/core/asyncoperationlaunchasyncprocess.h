#pragma once

#include "core/asyncoperationlaunchprocess.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <functional>

// Work in the global thread pool. The result comes back through a future
// watcher in the process's thread. Cancelling reports Canceled at once; the
// work itself runs on and its result is ignored.
template<typename T, typename E>
class AsyncOperationLaunchAsyncProcess : public AsyncOperationLaunchProcess<T, E>
{
    using Base = AsyncOperationLaunchProcess<T, E>;

public:
    using Result = AsyncOperationResult<T, E>;
    using Work = std::function<Result()>;

    AsyncOperationLaunchAsyncProcess(QObject *launcher, Work work)
        : Base(AsyncOperationLaunch::Asynchronous, launcher)
    {
        // Runs in a pool thread.
        m_future = QtConcurrent::run(std::move(work));
        if (m_future.isFinished()) {
            finishFromFuture();
            return;
        }
        this->m_reply.setResult(Result(AsyncOperationState::Running));
        auto *watcher = new QFutureWatcher<Result>(this);
        QObject::connect(watcher, &QFutureWatcherBase::finished, this, [this] { finishFromFuture(); });
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
        watcher->setFuture(m_future);
    }

    ~AsyncOperationLaunchAsyncProcess() override
    {
        this->blockSignals(true); // finishing here must not reach the owner
        synchronize();
    }

    void cancel() override
    {
        if (m_future.isRunning() && !m_future.isCanceled()) {
            m_future.cancel();
            Base::cancel();
        }
    }

    void synchronize() override
    {
        m_future.waitForFinished();
        finishFromFuture();
    }

private:
    void finishFromFuture()
    {
        if (this->isFinished())
            return;
        if (m_future.isCanceled() || m_future.resultCount() == 0)
            this->setFinished(); // Canceled was reported by cancel()
        else
            this->setFinalResult(m_future.result());
    }

    QFuture<Result> m_future;
};
