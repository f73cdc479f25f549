#pragma once

#include "core/syncoperationresult.h"

#include "core/precondition.h"

// Factories of synchronous results; broken preconditions stop the program.
template<typename Result, typename T = typename Result::ValueType, typename E = typename Result::ErrorType>
struct SyncOperationResultMakeMethods
{
    template<typename V>
    static Result fromValue(V &&value)
    {
        return Result(T(std::forward<V>(value)));
    }

    static Result fromError(const E &error) { return Result(error); }

    // The value of another synchronous result, which must hold one.
    template<typename Other>
    static Result fromResultValue(const Other &result)
    {
        VESTO_PRECONDITION(result.hasValue(), "fromResultValue");
        return Result(T(result.value()));
    }
};

template<typename Result, typename E>
struct SyncOperationResultMakeMethods<Result, void, E>
{
    static Result fromValue() { return Result(); }
    static Result fromError(const E &error) { return Result(error); }
    template<typename Other>
    static Result fromResultValue(const Other &result)
    {
        VESTO_PRECONDITION(result.hasValue(), "fromResultValue");
        return Result();
    }
};
