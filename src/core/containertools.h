#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

// Building containers from ranges, with a filter and a transformation.
// Container is a class template (QList, QVector, std::vector ...), whose
// element type follows from the values or the transformation.

namespace ContainerToolsDetail {

template<typename C, typename = void>
struct HasReserve : std::false_type
{
};
template<typename C>
struct HasReserve<C, std::void_t<decltype(std::declval<C &>().reserve(0))>> : std::true_type
{
};

template<typename C>
void reserve(C &container, std::size_t n)
{
    if constexpr (HasReserve<C>::value)
        container.reserve(static_cast<decltype(container.size())>(n));
}

template<typename C, typename V>
void append(C &container, V &&value)
{
    container.push_back(std::forward<V>(value));
}

struct Identity
{
    template<typename T>
    T &&operator()(T &&value) const
    {
        return std::forward<T>(value);
    }
};

} // namespace ContainerToolsDetail

// For each element from begin to end, in order, when predicate(element)
// holds, writes transform(element) to out; returns out after the last write.
template<typename InputIt, typename OutputIt, typename Predicate, typename Transform>
OutputIt transform_if(InputIt begin, InputIt end, OutputIt out, Predicate predicate, Transform transform)
{
    for (; begin != end; ++begin) {
        if (predicate(*begin)) {
            *out = transform(*begin);
            ++out;
        }
    }
    return out;
}

// n copies of value, with room for n reserved first.
template<template<typename...> class Container, typename Count, typename T,
         typename = std::enable_if_t<std::is_integral_v<Count>>>
Container<std::decay_t<const T &>> make_container(Count n, const T &value)
{
    Container<std::decay_t<const T &>> result;
    if (n <= 0)
        return result;
    ContainerToolsDetail::reserve(result, std::size_t(n));
    for (Count i = 0; i < n; ++i)
        ContainerToolsDetail::append(result, value);
    return result;
}

// The elements of begin..end passed through transform, in order.
template<template<typename...> class Container, typename InputIt, typename Transform>
auto make_container(InputIt begin, InputIt end, Transform transform)
{
    using Value = std::decay_t<decltype(transform(*begin))>;
    Container<Value> result;
    ContainerToolsDetail::reserve(result, std::size_t(std::distance(begin, end)));
    for (; begin != end; ++begin)
        ContainerToolsDetail::append(result, transform(*begin));
    return result;
}

// The elements of source (any container or range) passed through transform,
// in order.
template<template<typename...> class Container, typename Source, typename Transform,
         typename = std::enable_if_t<!std::is_integral_v<std::decay_t<Source>>>>
auto make_container(const Source &source, Transform transform)
{
    return make_container<Container>(std::cbegin(source), std::cend(source), std::move(transform));
}

// The elements of source, in order.
template<template<typename...> class Container, typename Source>
auto make_container(const Source &source)
{
    return make_container<Container>(std::cbegin(source), std::cend(source), ContainerToolsDetail::Identity());
}

// Room for (end - begin) elements, then transform_if.
template<template<typename...> class Container, typename InputIt, typename Predicate, typename Transform>
auto make_container_if(InputIt begin, InputIt end, Predicate predicate, Transform transform)
{
    using Value = std::decay_t<decltype(transform(*begin))>;
    Container<Value> result;
    ContainerToolsDetail::reserve(result, std::size_t(std::distance(begin, end)));
    transform_if(begin, end, std::back_inserter(result), std::move(predicate), std::move(transform));
    return result;
}

// The elements for which predicate holds, in order.
template<template<typename...> class Container, typename InputIt, typename Predicate>
auto make_container_if(InputIt begin, InputIt end, Predicate predicate)
{
    return make_container_if<Container>(begin, end, std::move(predicate), ContainerToolsDetail::Identity());
}
