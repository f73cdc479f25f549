#pragma once

#include "core/appquitlistener.h"
#include "core/asyncoperationlaunchasyncprocess.h"
#include "core/asyncoperationlaunchdelayprocess.h"
#include "core/asyncoperationlaunchreply.h"
#include "core/precondition.h"

#include <QObject>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>

// Runs work that produces an AsyncOperationResult at once, later in this
// thread (after a delay, or at the next turn of the event loop) or in the
// global thread pool. The launcher owns every process still running and
// finishes all of them when destroyed, so work handed to it is never lost.
// Once the application is about to quit, all new work runs synchronously at
// once. Lives in one thread (the GUI thread).
template<typename T, typename E>
class AsyncOperationLauncher : public QObject
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Reply = AsyncOperationLaunchReply<T, E>;
    using Process = AsyncOperationLaunchProcess<T, E>;
    using Work = std::function<Result()>;

    explicit AsyncOperationLauncher(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    ~AsyncOperationLauncher() override
    {
        while (!m_processes.empty()) {
            Process *process = m_processes.front();
            process->synchronize(); // finishing removes and deletes it
            if (!m_processes.empty() && m_processes.front() == process) {
                m_processes.pop_front();
                QObject::disconnect(process, nullptr, this, nullptr);
                delete process;
            }
        }
    }

    // delay > 0, or a synchronous launch with delay 0: deferred (0 means the
    // next turn of the event loop). Otherwise at once: synchronously (the
    // reply already holds the final result) or in the thread pool.
    template<typename W>
    Reply launch(AsyncOperationLaunch launch, std::chrono::milliseconds delay, W &&work)
    {
        Process *process = nullptr;
        Reply reply;
        const bool quitting = AppQuitListener::shared()->isAboutToQuit();
        if (!quitting && (delay.count() > 0 || (launch == AsyncOperationLaunch::Synchronous && delay.count() == 0))) {
            auto *delayed = new AsyncOperationLaunchDelayProcess<T, E>(launch, this, Work(std::forward<W>(work)));
            process = delayed;
            reply = delayed->reply();
            delayed->start(delay);
        } else {
            const AsyncOperationLaunch effective = quitting ? AsyncOperationLaunch::Synchronous : launch;
            if (effective == AsyncOperationLaunch::Asynchronous) {
                process = new AsyncOperationLaunchAsyncProcess<T, E>(this, Work(std::forward<W>(work)));
                reply = process->reply();
            } else if (effective == AsyncOperationLaunch::Synchronous) {
                reply = Reply(AsyncOperationLaunch::Synchronous, work(), this, nullptr);
            }
        }
        if (process)
            adopt(process);
        return reply;
    }

    // Used by deferred processes when they launch: the process made here
    // (for the thread pool) belongs to the caller.
    Reply launchNewProcess(AsyncOperationLaunch launch, const Work &work)
    {
        const AsyncOperationLaunch effective =
            AppQuitListener::shared()->isAboutToQuit() ? AsyncOperationLaunch::Synchronous : launch;
        if (effective == AsyncOperationLaunch::Asynchronous)
            return (new AsyncOperationLaunchAsyncProcess<T, E>(this, work))->reply();
        if (effective == AsyncOperationLaunch::Synchronous) {
            VESTO_PRECONDITION(bool(work), "launchNewProcess");
            return Reply(AsyncOperationLaunch::Synchronous, work(), this, nullptr);
        }
        return Reply();
    }

    std::size_t processCount() const { return m_processes.size(); }

private:
    void adopt(Process *process)
    {
        if (process->isFinished()) {
            delete process;
            return;
        }
        QObject::connect(process, &ReadyQObject::readyDidChange, this, [this, process] {
            m_processes.remove(process);
            delete process;
        });
        m_processes.push_back(process);
    }

    std::list<Process *> m_processes;
};
