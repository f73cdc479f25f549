#pragma once

#include "core/asyncoperationlaunchprocess.h"
#include "core/error.h"

#include <QPointer>

#include <functional>

template<typename T, typename E>
class AsyncOperationLauncher;

// Work that starts later. Once launched, a thread-pool run becomes this
// process's child, whose final result is passed up to this reply.
// Destroying a process that never launched runs its work synchronously, so
// that work handed over is never silently lost.
template<typename T, typename E>
class AsyncOperationLaunchDeferredProcess : public AsyncOperationLaunchProcess<T, E>
{
    using Base = AsyncOperationLaunchProcess<T, E>;

public:
    using Result = AsyncOperationResult<T, E>;
    using Reply = AsyncOperationLaunchReply<T, E>;
    using Work = std::function<Result()>;

    AsyncOperationLaunchDeferredProcess(AsyncOperationLaunch launch, QObject *launcher, Work work)
        : Base(launch, launcher)
        , m_function(std::move(work))
    {
        this->m_reply.setResult(Result(AsyncOperationState::Waiting));
    }

    ~AsyncOperationLaunchDeferredProcess() override
    {
        // Finishing here must not reach the owner's deletion handler.
        this->blockSignals(true);
        if (m_child) {
            Base *child = m_child;
            m_child = nullptr;
            QObject::disconnect(child, nullptr, this, nullptr);
            child->synchronize();
            delete child;
        } else if (!this->isFinished()) {
            AsyncOperationLaunchDeferredProcess::launch(AsyncOperationLaunch::Synchronous);
        }
    }

    void cancel() override
    {
        if (m_child)
            m_child->cancel();
        else
            this->setFinalResult(Result(AsyncOperationState::Canceled));
    }

    void synchronize() override
    {
        if (m_child)
            m_child->synchronize();
        else
            launch(AsyncOperationLaunch::Synchronous);
    }

    virtual void launch(AsyncOperationLaunch launch)
    {
        if (this->isFinished() || m_child)
            return;
        auto *launcher = this->m_reply.launcher();
        if (!launcher) {
            this->setFinalResult(Result(AsyncOperationState::Failed, ErrorConversion::convert<E>(Error())));
            return;
        }
        const Reply reply = launcher->launchNewProcess(launch, m_function);
        if (reply.isNull()) {
            this->setFinalResult(Result(AsyncOperationState::Failed, ErrorConversion::convert<E>(Error())));
            return;
        }
        Base *child = reply.process();
        if (child && !child->isFinished()) {
            const Reply mine = this->m_reply;
            const auto connection = reply.connect([mine](const Result &result) { mine.setResult(result); });
            if (!connection.isConnected()) {
                // The child finished in between.
                child->synchronize();
                const Result result = reply.result();
                delete child;
                this->setFinalResult(result);
                return;
            }
            m_child = child;
            this->m_reply.setResult(Result(AsyncOperationState::Running));
            QObject::connect(child, &ReadyQObject::readyDidChange, this, [this] {
                Base *finished = m_child;
                m_child = nullptr;
                delete finished;
                this->setFinished(); // the result was passed up already
            });
            return;
        }
        delete child; // a thread-pool run that finished at once belongs to us
        this->setFinalResult(reply.result());
    }

protected:
    Work m_function;
    QPointer<Base> m_child;
};
