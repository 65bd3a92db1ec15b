#pragma once
// Numbers from outside (answers, stored values, settings, streams) made into
// integers, and counts added, without undefined behaviour. The one rule
// (docs/limits.md): a number beyond the integer's range is clamped to the
// range's nearer end; a real is truncated toward zero; a real that is no
// number (NaN) gives the fallback.

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

namespace platform {

// `value` truncated toward zero and clamped to the range of T; `fallback`
// when it is NaN.
template <typename T = long long>
T clampedInteger(double value, T fallback = 0) {
    static_assert(std::is_integral_v<T>);
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value)) return fallback;
    // 2^bits (2^63 for long long), exact as a double, unlike the maximum.
    constexpr double above = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
    if (value >= above) return Limits::max();
    // The minimum less one (-2^63 for long long rounds to the minimum, which
    // is exact and so may be returned either way).
    if (value <= static_cast<double>(Limits::min()) - 1.0) return Limits::min();
    return static_cast<T>(value);
}

// An integer of another type clamped to the range of T.
template <typename T, std::integral U>
T clampedInteger(U value) {
    static_assert(std::is_integral_v<T>);
    using Limits = std::numeric_limits<T>;
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
    if (std::cmp_less(value, Limits::min())) return Limits::min();
    return static_cast<T>(value);
}

// a + b, clamped to the range of their type where the sum would leave it.
template <typename T>
T addClamped(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return sum;
}

}  // namespace platform
