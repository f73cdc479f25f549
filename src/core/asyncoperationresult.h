#pragma once

#include "core/asyncoperationstate.h"
#include "core/basicerror.h"
#include "core/error.h"
#include "core/errorconversion.h"
#include "core/syncoperationresult.h"

#include <QMetaType>

#include <optional>
#include <utility>

// The state and the optional error of an asynchronous result.
template<typename T, typename E>
class AsyncOperationResultBase
{
public:
    using ValueType = T;
    using ErrorType = E;

    AsyncOperationResultBase() = default;
    explicit AsyncOperationResultBase(AsyncOperationState state, std::optional<E> error = std::nullopt)
        : m_state(state)
        , m_error(std::move(error))
    {
    }

    AsyncOperationState state() const { return m_state; }
    const std::optional<E> &error() const { return m_error; }
    bool hasError() const { return m_error.has_value(); }

    bool isCompleted() const { return m_state == AsyncOperationState::Completed; }
    bool isFinished() const { return isOperationFinished(m_state); }
    bool isInProgress() const { return isOperationInProgress(m_state); }

    friend bool operator==(const AsyncOperationResultBase &a, const AsyncOperationResultBase &b)
    {
        return a.m_state == b.m_state && a.m_error == b.m_error;
    }

protected:
    AsyncOperationState m_state = AsyncOperationState::None;
    std::optional<E> m_error;
};

// The result of an asynchronous operation, delivered as a value to callbacks.
// Completed carries the value (when T is not void), Failed the error,
// Canceled made by a handle neither; an in-progress result may carry an
// intermediate value. Build results with AsyncOperationResultMakeMethods.
template<typename T, typename E>
class AsyncOperationResult : public AsyncOperationResultBase<T, E>
{
    using Base = AsyncOperationResultBase<T, E>;

public:
    AsyncOperationResult() = default;
    explicit AsyncOperationResult(AsyncOperationState state, std::optional<E> error = std::nullopt,
                                  std::optional<T> value = std::nullopt)
        : Base(state, std::move(error))
        , m_value(std::move(value))
    {
    }

    // Completed with the value, or Failed with the error (converted to E).
    template<typename E2>
    AsyncOperationResult(const SyncOperationResult<T, E2> &result)
    {
        if (result.hasValue()) {
            this->m_state = AsyncOperationState::Completed;
            m_value = result.value();
        } else {
            this->m_state = AsyncOperationState::Failed;
            this->m_error = ErrorConversion::convert<E>(result.error());
        }
    }

    const std::optional<T> &value() const { return m_value; }
    bool hasValue() const { return m_value.has_value(); }
    // The value, or a default value when there is none.
    T valueOr(T fallback = T()) const { return m_value ? *m_value : std::move(fallback); }

    friend bool operator==(const AsyncOperationResult &a, const AsyncOperationResult &b)
    {
        return static_cast<const Base &>(a) == static_cast<const Base &>(b) && a.m_value == b.m_value;
    }
    friend bool operator!=(const AsyncOperationResult &a, const AsyncOperationResult &b) { return !(a == b); }

private:
    std::optional<T> m_value;
};

template<typename E>
class AsyncOperationResult<void, E> : public AsyncOperationResultBase<void, E>
{
    using Base = AsyncOperationResultBase<void, E>;

public:
    AsyncOperationResult() = default;
    explicit AsyncOperationResult(AsyncOperationState state, std::optional<E> error = std::nullopt)
        : Base(state, std::move(error))
    {
    }

    template<typename E2>
    AsyncOperationResult(const SyncOperationResult<void, E2> &result)
        : Base(result.hasValue() ? AsyncOperationState::Completed : AsyncOperationState::Failed)
    {
        if (result.hasError())
            this->m_error = ErrorConversion::convert<E>(result.error());
    }

    friend bool operator==(const AsyncOperationResult &a, const AsyncOperationResult &b)
    {
        return static_cast<const Base &>(a) == static_cast<const Base &>(b);
    }
    friend bool operator!=(const AsyncOperationResult &a, const AsyncOperationResult &b) { return !(a == b); }
};

using SimpleAsyncOperationResult = AsyncOperationResult<void, BasicError>;

Q_DECLARE_METATYPE(SimpleAsyncOperationResult)
