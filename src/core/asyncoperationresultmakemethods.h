#pragma once

#include "core/asyncoperationresult.h"
#include "core/precondition.h"

#include <QVariant>

#include <type_traits>
#include <utility>

// Factories of asynchronous results; broken preconditions stop the program.
template<typename Result, typename T = typename Result::ValueType, typename E = typename Result::ErrorType>
struct AsyncOperationResultMakeMethods
{
    // A result with the state and the value, no error. The state must be in
    // progress or Completed.
    template<typename V>
    static Result fromValue(AsyncOperationState state, V &&value)
    {
        VESTO_PRECONDITION(state == AsyncOperationState::Completed || isOperationInProgress(state), "fromValue");
        return Result(state, std::nullopt, T(std::forward<V>(value)));
    }

    template<typename V>
    static Result completed(V &&value)
    {
        return fromValue(AsyncOperationState::Completed, std::forward<V>(value));
    }

    struct FromValueConstructor
    {
        template<typename... Args>
        static Result emplace(AsyncOperationState state, Args &&...args)
        {
            return fromValue(state, T(std::forward<Args>(args)...));
        }
    };

    // A Failed result carrying the error (not one of the original factories,
    // but the common case of a producer that reports a failure).
    static Result failed(const E &error) { return Result(AsyncOperationState::Failed, error); }
    static Result canceled() { return Result(AsyncOperationState::Canceled); }

    // Carries a failure, a cancellation or an in-progress state of one stage
    // to the next, without value. The other result must not be Completed.
    template<typename Other>
    static Result fromResultError(const Other &result)
    {
        VESTO_PRECONDITION(!result.isCompleted(), "fromResultError");
        return Result(result.state(), ErrorConversion::convert<E>(result.error()));
    }

    // Completed with the value, or Failed with the error.
    template<typename E2>
    static Result fromSyncResult(const SyncOperationResult<T, E2> &result)
    {
        return Result(result);
    }
};

// The form without value.
template<typename Result, typename E>
struct AsyncOperationResultMakeMethods<Result, void, E>
{
    static Result fromState(AsyncOperationState state)
    {
        VESTO_PRECONDITION(state == AsyncOperationState::Completed || isOperationInProgress(state), "fromState");
        return Result(state);
    }
    static Result completed() { return Result(AsyncOperationState::Completed); }
    static Result failed(const E &error) { return Result(AsyncOperationState::Failed, error); }
    static Result canceled() { return Result(AsyncOperationState::Canceled); }

    template<typename Other>
    static Result fromResultError(const Other &result)
    {
        VESTO_PRECONDITION(!result.isCompleted(), "fromResultError");
        return Result(result.state(), ErrorConversion::convert<E>(result.error()));
    }

    template<typename E2>
    static Result fromSyncResult(const SyncOperationResult<void, E2> &result)
    {
        return Result(result);
    }
};

// Makes a result of type Result from a state and a value held elsewhere.
template<typename Result, typename T = typename Result::ValueType>
struct AsyncOperationResultFromValue
{
    // The value of a synchronous result (which must hold one) with the state.
    template<typename E2>
    Result operator()(AsyncOperationState state, const SyncOperationResult<T, E2> &result) const
    {
        VESTO_PRECONDITION(result.hasValue(), "AsyncOperationResultFromValue");
        return AsyncOperationResultMakeMethods<Result>::fromValue(state, result.value());
    }

    // The other result's state with its value converted. The state must be
    // in progress or Completed, and the other result must carry a value.
    template<typename Other, typename Convert>
    Result operator()(const Other &result, Convert &&convert) const
    {
        VESTO_PRECONDITION(result.hasValue(), "AsyncOperationResultFromValue");
        return AsyncOperationResultMakeMethods<Result>::fromValue(result.state(), convert(*result.value()));
    }
};

// A typed result as a result over QVariant with an Error.
template<typename T, typename E>
AsyncOperationResult<QVariant, Error> toVariantResult(const AsyncOperationResult<T, E> &result)
{
    using VariantResult = AsyncOperationResult<QVariant, Error>;
    const bool valueState = result.isCompleted() || result.isInProgress();
    if (!result.hasValue() || !valueState)
        return VariantResult(result.state(), ErrorConversion::convert<Error>(result.error()));
    return AsyncOperationResultFromValue<VariantResult>()(result,
                                                          [](const T &value) { return QVariant::fromValue(value); });
}
