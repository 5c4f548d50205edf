#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>

namespace Engine {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float radiansPerDegree = pi / 180;

/// Truncates towards zero; what does not fit becomes the nearest limit, and not-a-number becomes 0.
template <std::integral I = int, std::floating_point F>
constexpr I SaturateTo(F value) {
    using Limits = std::numeric_limits<I>;
    // Only not-a-number differs from itself, and std::isnan is not constexpr.
    if (value != value) return 0;  // NOLINT(misc-redundant-expression)
    if (value <= static_cast<F>(Limits::min())) return Limits::min();
    if (value >= static_cast<F>(Limits::max())) return Limits::max();
    return static_cast<I>(value);
}

/// Halves go to the even neighbour.
inline int RoundToInt(double value) { return SaturateTo(std::nearbyint(value)); }
inline int FloorToInt(double value) { return SaturateTo(std::floor(value)); }
inline int CeilToInt(double value) { return SaturateTo(std::ceil(value)); }

/// Unlike `std::clamp` it is defined for crossed limits: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min) return min;
    return value > max ? max : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

template <class T>
constexpr T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const std::type_identity_t<T>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

inline float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + (target > current ? maxStep : -maxStep);
}

/// Equal but for rounding.
inline bool Approximately(float a, float b) {
    return std::abs(b - a) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

}  // namespace Engine
