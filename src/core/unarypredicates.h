#pragma once

#include <utility>

// Negates the predicate it wraps.
template<typename Predicate>
struct reverse_unary_predicate
{
    Predicate predicate;

    reverse_unary_predicate(Predicate p = Predicate())
        : predicate(std::move(p))
    {
    }

    template<typename T>
    bool operator()(const T &value) const
    {
        return !predicate(value);
    }
};

namespace standard_unary_predicates {
namespace qt {

// Holds for an empty Qt string or container (its isEmpty()).
struct is_empty
{
    template<typename T>
    bool operator()(const T &value) const
    {
        return value.isEmpty();
    }
};

} // namespace qt
} // namespace standard_unary_predicates
