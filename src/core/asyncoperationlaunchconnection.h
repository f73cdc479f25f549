#pragma once

#include "core/asyncoperationresult.h"

#include <functional>
#include <memory>

// One callback registered on a launch reply; served once, with the final
// result. A null connection (no state) stands for a callback that was not
// registered. Dropping the handle does not cancel the delivery.
template<typename T, typename E>
class AsyncOperationLaunchConnection
{
public:
    using Result = AsyncOperationResult<T, E>;
    using Callback = std::function<void(const Result &)>;

    AsyncOperationLaunchConnection() = default;
    explicit AsyncOperationLaunchConnection(Callback callback)
        : d(std::make_shared<Private>())
    {
        d->callback = std::move(callback);
    }

    bool isNull() const { return !d; }
    bool isConnected() const { return d && d->connected; }

    // Drops the callback before the result arrives.
    void disconnect() const
    {
        if (!d)
            return;
        d->connected = false;
        d->callback = nullptr;
    }

    // Calls the callback once (when still connected), then releases it.
    void serve(const Result &result) const
    {
        if (!d || !d->connected)
            return;
        const Callback callback = std::move(d->callback);
        d->callback = nullptr;
        if (callback)
            callback(result);
        d->connected = false;
    }

private:
    struct Private
    {
        bool connected = true;
        Callback callback;
    };
    std::shared_ptr<Private> d;
};
