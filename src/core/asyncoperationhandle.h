#pragma once

#include "core/asyncoperation.h"

#include <functional>
#include <memory>
#include <vector>

// The producer's side of an asynchronous operation shared by any number of
// requesters: each requester gets an AsyncOperation from operation(); each
// report is passed to every waiting operation in the order the requesters
// came; a finished report releases them. Copies share the state. Not
// synchronised: reports, requests and cancellations come from one thread.
template<typename T, typename E>
class AsyncOperationHandle
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Operation = AsyncOperation<T, E>;
    using Receiver = typename Operation::Receiver;
    using Canceller = std::function<void()>;

    explicit AsyncOperationHandle(const Result &result = Result(AsyncOperationState::Waiting),
                                  std::vector<Operation> operations = {}, Canceller canceller = {})
        : d(std::make_shared<Private>())
    {
        d->result = result;
        d->operations = std::move(operations);
        d->canceller = std::move(canceller);
    }

    const Result &result() const { return d->result; }
    AsyncOperationState state() const { return d->result.state(); }
    bool isFinished() const { return d->result.isFinished(); }
    std::size_t waitingOperationCount() const { return d->operations.size(); }

    // An operation for a new requester. After the end it already holds the
    // final result and its receiver is never called.
    Operation operation(Receiver receiver = {}) const
    {
        if (d->result.isFinished())
            return Operation(d->result, std::move(receiver), {});
        std::weak_ptr<Private> weak = d;
        Operation op(d->result, std::move(receiver), [weak] {
            if (std::shared_ptr<Private> state = weak.lock())
                AsyncOperationHandle(state).cancel();
        });
        d->operations.push_back(op);
        return op;
    }

    // The producer reports progress or the final result.
    void operator()(const Result &result) const
    {
        const std::shared_ptr<Private> state = d; // a receiver may drop this handle
        state->result = result;
        const quint64 report = ++state->reports;
        // A copy, so that a receiver may request or cancel meanwhile.
        const std::vector<Operation> operations = state->operations;
        for (const Operation &op : operations) {
            op.setResult(result);
            if (state->reports != report)
                return; // a receiver reported again (a cancellation): that report went out
        }
        if (result.isFinished())
            state->operations.clear();
    }

    // Reports Canceled to every waiting requester and stops the work; does
    // nothing once the handle has finished.
    void cancel() const
    {
        const std::shared_ptr<Private> state = d;
        if (state->result.isFinished())
            return;
        AsyncOperationHandle{state}(Result(AsyncOperationState::Canceled));
        if (state->canceller) {
            const Canceller canceller = state->canceller;
            canceller();
        }
    }

private:
    struct Private
    {
        Result result;
        std::vector<Operation> operations;
        Canceller canceller;
        quint64 reports = 0;
    };

    explicit AsyncOperationHandle(std::shared_ptr<Private> state)
        : d(std::move(state))
    {
    }

    std::shared_ptr<Private> d;
};
