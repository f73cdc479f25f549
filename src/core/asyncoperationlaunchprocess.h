#pragma once

#include "core/asyncoperationlaunchreply.h"
#include "core/readyqobject.h"

#include <QPointer>

// One launched piece of work. Its ready state means "finished": it turns
// true once, after the final result has been given to the reply, and the
// owner (the launcher, or a deferred parent) deletes the process as soon as
// it signals that; nothing touches a process after it finished itself.
template<typename T, typename E>
class AsyncOperationLaunchProcess : public ReadyQObject
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Reply = AsyncOperationLaunchReply<T, E>;

    AsyncOperationLaunchProcess(AsyncOperationLaunch launch, QObject *launcher)
        : m_reply(launch, Result(), launcher, this)
    {
    }

    Reply reply() const { return m_reply; }
    bool isFinished() const { return isReady(); }

    // Reports Canceled to the reply.
    virtual void cancel() { m_reply.setResult(Result(AsyncOperationState::Canceled)); }
    // Blocks until the work is done and the process has finished.
    virtual void synchronize() = 0;

protected:
    // Gives the final result to the reply, then finishes, unless the process
    // finished meanwhile (or was destroyed by a callback).
    void setFinalResult(const Result &result)
    {
        if (isFinished())
            return;
        QPointer<QObject> alive(this);
        m_reply.setResult(result);
        if (!alive || isFinished())
            return;
        setReady(true); // the owner may delete this process now
    }

    void setFinished()
    {
        if (!isFinished())
            setReady(true);
    }

    Reply m_reply;
};
