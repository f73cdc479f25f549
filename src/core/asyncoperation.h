#pragma once

#include "core/asyncoperationresult.h"

#include <functional>
#include <memory>

// A requester's side of an asynchronous operation: a shared handle on the
// last result, a receiver called with each result and a canceller. Copies
// share the state. Not synchronised: use it on one thread.
template<typename T, typename E>
class AsyncOperation
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Receiver = std::function<void(const Result &)>;
    using Canceller = std::function<void()>;

    // A standalone operation whose result is fixed; a default result (state
    // 0) is the empty operation of a producer that cannot start the work.
    explicit AsyncOperation(const Result &result = Result())
        : d(std::make_shared<Private>())
    {
        d->result = result;
    }

    AsyncOperation(const Result &result, Receiver receiver, Canceller canceller)
        : d(std::make_shared<Private>())
    {
        d->result = result;
        d->receiver = std::move(receiver);
        d->canceller = std::move(canceller);
    }

    const Result &result() const { return d->result; }
    AsyncOperationState state() const { return d->result.state(); }
    bool isFinished() const { return d->result.isFinished(); }
    bool isCompleted() const { return d->result.isCompleted(); }
    // The value of the result (empty when it has none); not for T = void.
    template<typename U = T>
    const std::optional<U> &value() const
    {
        return d->result.value();
    }

    // Stores the result, then calls the receiver with it.
    void setResult(const Result &result) const
    {
        const std::shared_ptr<Private> state = d; // the receiver may drop this operation
        state->result = result;
        if (state->receiver) {
            const Receiver receiver = state->receiver; // the receiver may replace itself
            receiver(state->result);
        }
    }

    // Replaces the receiver without calling it.
    void setReceiver(Receiver receiver) const { d->receiver = std::move(receiver); }

    // Calls the canceller when one is set.
    void cancel() const
    {
        if (d->canceller) {
            const Canceller canceller = d->canceller;
            canceller();
        }
    }

    bool sharesStateWith(const AsyncOperation &other) const { return d == other.d; }

private:
    struct Private
    {
        Result result;
        Receiver receiver;
        Canceller canceller;
    };
    std::shared_ptr<Private> d;
};
