#pragma once

#include "core/basicerror.h"
#include "core/errorconversion.h"

#include <optional>
#include <utility>
#include <variant>

// The result of a synchronous operation: a value of T (alternative 0) or an
// error of E (alternative 1). A default-made result holds a default value,
// that is success. Reading the alternative that is not held is a programming
// error (std::bad_variant_access).
template<typename T, typename E>
class SyncOperationResult
{
public:
    using ValueType = T;
    using ErrorType = E;

    SyncOperationResult()
        : m_data(std::in_place_index<0>)
    {
    }
    SyncOperationResult(const T &value) // implicit, so a function can return its value
        : m_data(std::in_place_index<0>, value)
    {
    }
    SyncOperationResult(T &&value)
        : m_data(std::in_place_index<0>, std::move(value))
    {
    }
    SyncOperationResult(const E &error)
        : m_data(std::in_place_index<1>, error)
    {
    }

    // Takes over a result with another error type: the value unchanged, the
    // error converted to E.
    struct VariantConstructor
    {
        template<typename E2>
        static SyncOperationResult get(const SyncOperationResult<T, E2> &other)
        {
            if (other.hasValue())
                return SyncOperationResult(other.value());
            return SyncOperationResult(ErrorConversion::convert<E>(other.error()));
        }
    };

    template<typename E2, typename = std::enable_if_t<!std::is_same_v<E, E2>>>
    SyncOperationResult(const SyncOperationResult<T, E2> &other)
        : SyncOperationResult(VariantConstructor::get(other))
    {
    }

    bool hasValue() const { return m_data.index() == 0; }
    bool hasError() const { return m_data.index() == 1; }

    const T &value() const { return std::get<0>(m_data); }
    T &value() { return std::get<0>(m_data); }
    T takeValue() { return std::move(std::get<0>(m_data)); }
    const E &error() const { return std::get<1>(m_data); }

    // The held error, or the fallback when a value is held.
    E errorOr(E fallback) const { return hasError() ? error() : std::move(fallback); }

    friend bool operator==(const SyncOperationResult &a, const SyncOperationResult &b) { return a.m_data == b.m_data; }
    friend bool operator!=(const SyncOperationResult &a, const SyncOperationResult &b) { return !(a == b); }

private:
    std::variant<T, E> m_data;
};

// The form without value: success, or an error.
template<typename E>
class SyncOperationResult<void, E>
{
public:
    using ValueType = void;
    using ErrorType = E;

    SyncOperationResult() = default;
    SyncOperationResult(const E &error)
        : m_error(error)
    {
    }

    struct VariantConstructor
    {
        template<typename E2>
        static SyncOperationResult get(const SyncOperationResult<void, E2> &other)
        {
            if (other.hasValue())
                return SyncOperationResult();
            return SyncOperationResult(ErrorConversion::convert<E>(other.error()));
        }
    };

    template<typename E2, typename = std::enable_if_t<!std::is_same_v<E, E2>>>
    SyncOperationResult(const SyncOperationResult<void, E2> &other)
        : SyncOperationResult(VariantConstructor::get(other))
    {
    }

    bool hasValue() const { return !m_error.has_value(); }
    bool hasError() const { return m_error.has_value(); }
    const E &error() const { return m_error.value(); }
    E errorOr(E fallback) const { return m_error ? *m_error : std::move(fallback); }

    friend bool operator==(const SyncOperationResult &a, const SyncOperationResult &b) { return a.m_error == b.m_error; }
    friend bool operator!=(const SyncOperationResult &a, const SyncOperationResult &b) { return !(a == b); }

private:
    std::optional<E> m_error;
};

using SimpleSyncOperationResult = SyncOperationResult<void, BasicError>;

Q_DECLARE_METATYPE(SimpleSyncOperationResult)
