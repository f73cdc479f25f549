#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Comparison of floating-point values within the type's relative epsilon
// (2^-52 for double). Pure functions.
template<typename T>
struct fuzzy_compare
{
    static constexpr T _compare = std::numeric_limits<T>::epsilon();

    // |a - b| <= max(|a|, |b|) * epsilon.
    static bool equal(T a, T b) { return std::abs(a - b) <= std::max(std::abs(a), std::abs(b)) * _compare; }
    // |a - b| <= max(|a|, |b|, 1) * epsilon: equality that also holds near 0.
    static bool equalOrNull(T a, T b)
    {
        return std::abs(a - b) <= std::max({std::abs(a), std::abs(b), T(1)}) * _compare;
    }
    // a > b beyond the tolerance of max(|a|, 1).
    static bool greater(T a, T b) { return a - b > std::max(std::abs(a), T(1)) * _compare; }
};
