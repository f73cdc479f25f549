#pragma once

#include "core/asyncoperationlaunch.h"
#include "core/asyncoperationlaunchconnection.h"
#include "core/asyncoperationresult.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <memory>
#include <vector>

template<typename T, typename E>
class AsyncOperationLauncher;
template<typename T, typename E>
class AsyncOperationLaunchProcess;

// What the caller of a launch gets: the launch, the result so far, and the
// callbacks to serve with the final result. A shared handle; it may be null
// (nothing was launched). Lives in the launcher's thread.
template<typename T, typename E>
class AsyncOperationLaunchReply
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Connection = AsyncOperationLaunchConnection<T, E>;
    using Launcher = AsyncOperationLauncher<T, E>;
    using Process = AsyncOperationLaunchProcess<T, E>;

    // The null reply.
    AsyncOperationLaunchReply() = default;

    AsyncOperationLaunchReply(AsyncOperationLaunch launch, const Result &result, QObject *launcher, QObject *process)
        : d(std::make_shared<Private>())
    {
        d->launch = launch;
        d->result = result;
        d->launcher = launcher;
        d->process = process;
    }

    bool isNull() const { return !d; }
    AsyncOperationLaunch launch() const { return d ? d->launch : AsyncOperationLaunch::Synchronous; }
    Result result() const { return d ? d->result : Result(); }
    AsyncOperationState state() const { return d ? d->result.state() : AsyncOperationState::None; }
    // The launcher, while it exists.
    Launcher *launcher() const { return d ? static_cast<Launcher *>(d->launcher.data()) : nullptr; }
    // The process, while it exists; null for work that ran synchronously.
    Process *process() const { return d ? static_cast<Process *>(d->process.data()) : nullptr; }

    // Stores a new result; a final one serves every connection once, in
    // order. An equal result changes nothing.
    void setResult(const Result &result) const
    {
        const std::shared_ptr<Private> state = d; // a callback may drop this reply
        if (!state || state->result == result)
            return;
        state->result = result;
        if (!result.isFinished())
            return;
        const std::vector<Connection> connections = std::move(state->connections);
        state->connections.clear();
        for (const Connection &connection : connections)
            connection.serve(result);
    }

    // Registers a callback for the final result. Returns a null connection
    // (and never calls back) for an empty callback, a null reply or a reply
    // that is not in progress: the caller reads result() instead.
    Connection connect(typename Connection::Callback callback) const
    {
        if (!callback) {
            qWarning("%s: cannot connect to null pointer", "connect");
            return Connection();
        }
        if (!d || !isOperationInProgress(d->result.state()))
            return Connection();
        Connection connection(std::move(callback));
        d->connections.push_back(connection);
        return connection;
    }

    bool operator==(const AsyncOperationLaunchReply &other) const { return d == other.d; }

private:
    struct Private
    {
        AsyncOperationLaunch launch = AsyncOperationLaunch::Synchronous;
        Result result;
        QPointer<QObject> launcher;
        QPointer<QObject> process;
        std::vector<Connection> connections;
    };
    std::shared_ptr<Private> d;
};
