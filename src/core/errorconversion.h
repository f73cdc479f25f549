#pragma once

#include <optional>
#include <type_traits>
#include <utility>

// Converts one error type into another, as results of one stage of work are
// passed to the next. An error type with an optional text converts through
// its constructor, which gives an empty text when there is none.
namespace ErrorConversion {

template<typename T, typename = void>
struct HasText : std::false_type
{
};
template<typename T>
struct HasText<T, std::void_t<decltype(std::declval<const T &>().text())>> : std::true_type
{
};

template<typename To, typename From>
To convert(const From &from)
{
    if constexpr (std::is_same_v<To, From>)
        return from;
    else if constexpr (std::is_constructible_v<To, const From &>)
        return To(from);
    else {
        static_assert(HasText<From>::value, "no conversion between these error types");
        return To(from.text()); // a text-only error gains the default code
    }
}

template<typename To, typename From>
std::optional<To> convert(const std::optional<From> &from)
{
    if (!from)
        return std::nullopt;
    return convert<To>(*from);
}

} // namespace ErrorConversion
