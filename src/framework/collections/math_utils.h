#pragma once

#include <bit>
#include <functional>
#include <ranges>
#include <span>

#include "engine/base/geometry.h"
#include "framework/collections/eases.h"
#include "framework/norvane.h"

namespace Norvane {

/// A box along the axes.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Vec3 Size() const { return extents * 2.0f; }
};

}  // namespace Norvane

namespace Norvane::MathUtils {

/// Far below any rounding error: it tells only whether dividing is safe.
inline constexpr float Epsilon = 0x1p-139f;
inline constexpr float NegativeEpsilon = -Epsilon;
inline constexpr float Sqrt2 = 1.4142135f;
inline constexpr float degreesPerRadian = 57.29578f;

template <int N>
using Vec = glm::vec<N, float>;

/// Applies a function to the matching components of vectors.
template <class F, int N, class... Rest>
Vec<N> PerComponent(F function, Vec<N> first, Rest... rest) {
    for (int i = 0; i < N; ++i) first[i] = function(first[i], rest[i]...);
    return first;
}

/// Of no numbers: not-a-number, or 0 for integers.
float Min(std::span<const float> input);
float Max(std::span<const float> input);
int Min(std::span<const int> input);
int Max(std::span<const int> input);

/// The corners of the box around the points, of which there must be one.
template <int N>
void MinMax(Vec<N>& min, Vec<N>& max, std::type_identity_t<std::span<const Vec<N>>> points) {
    if (points.empty()) throw Error::IndexOutOfRange();
    min = max = points.front();
    for (const Vec<N>& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
}
Vec2 Min(std::span<const Vec2> points);
Vec2 Max(std::span<const Vec2> points);
Vec3 Min(std::span<const Vec3> points);
Vec3 Max(std::span<const Vec3> points);

/// The cube root.
inline float Sqrt3(float a) { return std::copysign(std::pow(std::abs(a), 1.0f / 3), a); }

/// To the nearest multiple of `b`, halves to the even one. A step of 0 gives 0, except for a `Vec3` with one step.
float RoundTo(float a, float b);
Vec2 RoundTo(Vec2 a, float b);
Vec3 RoundTo(Vec3 a, float b);
template <int N>
Vec<N> RoundTo(Vec<N> a, Vec<N> b) {
    return PerComponent([](float value, float step) { return RoundTo(value, step); }, a, b);
}

template <int N>
Vec<N> Round(Vec<N> a) {
    return PerComponent([](float value) { return std::nearbyint(value); }, a);
}
template <int N>
Vec<N> Ceil(Vec<N> a) {
    return glm::ceil(a);
}
template <int N>
Vec<N> Floor(Vec<N> a) {
    return glm::floor(a);
}
template <int N>
Vec<N> Abs(Vec<N> a) {
    return glm::abs(a);
}

/// A component that is divided by 0 becomes 0.
template <int N>
Vec<N> Divide(Vec<N> a, Vec<N> b) {
    return PerComponent([](float top, float bottom) { return std::abs(bottom) > Epsilon ? top / bottom : 0; }, a, b);
}

/// Also for very short vectors; zero stays zero.
template <int N>
Vec<N> AccurateNormalized(Vec<N> a) {
    return Divide(a, Vec<N>(glm::length(a)));
}

using Engine::Clamp;
template <int N>
Vec<N> Clamp(Vec<N> input, std::type_identity_t<Vec<N>> min, std::type_identity_t<Vec<N>> max) {
    return PerComponent(Engine::Clamp<float>, input, min, max);
}

/// Degrees, counter-clockwise from the named direction.
inline float GetAngle(Vec2 a) { return std::atan2(a.y, a.x) * degreesPerRadian; }
inline float GetAngleFromRight(Vec2 a) { return GetAngle(a); }
inline float GetAngleFromLeft(Vec2 a) { return GetAngle(a) + 180; }
inline float GetAngleFromUp(Vec2 a) { return GetAngle(a) - 90; }
inline float GetAngleFromBottom(Vec2 a) { return GetAngle(a) + 90; }

/// A random point of the unit circle.
Vec2 RandomNormal2();
/// The x and y of (1, 1, 1) under a random rotation.
Vec2 RandomNormal3();

/// The size with the proportions of `source` that just lies inside `target`, and the one that just covers it.
Vec2 ScaleToFit(Vec2 source, Vec2 target);
Vec2 ScaleToFill(Vec2 source, Vec2 target);

/// The next power of two or, with `closest`, the nearest. Above 2^30 it throws the out-of-range error.
int GetPowerOfTwo(int input, bool closest);
/// Round away from zero and towards zero. Dividing by 0 throws the invalid-argument error; overflow wraps around.
int DivideCeil(int a, int b);
int DivideFloor(int a, int b);

/// -1, 0 or 1. Not-a-number is equal to everything.
inline int FairCompare(float a, float b, float epsilon = Epsilon) { return a - b < -epsilon ? -1 : a - b > epsilon; }
inline bool FairEqual(float a, float b, float epsilon = Epsilon) { return FairCompare(a, b, epsilon) == 0; }
/// Throws for a negative tolerance.
void FairCompareDebug(float epsilon);
inline bool IsZeroOrEpsilon(float value) { return std::abs(value) <= std::numeric_limits<float>::denorm_min(); }

/// The mean, found by halves so that it neither overflows nor drops small samples. `end` is included.
double AccurateAvarge(std::span<const double> samples);
double AccurateAvarge(std::span<const double> samples, int begin, int end);

inline Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return b * t + a * (1 - t); }
inline Vec3 InterpolateWithClamp(Vec3 a, Vec3 b, float t) { return Interpolate(a, b, Clamp01(t)); }

/// The foot of a point on a line. `normal` is the line's direction and must have length 1.
Vec3 CastOnRay(Vec3 origin, Vec3 normal, Vec3 pointToCast);
Vec3 CastOnLine(Vec3 linePointA, Vec3 linePointB, Vec3 pointToCast);
/// The nearest point of the segment, with a w of 0.
Vec4 CastOnSegment(Vec3 a, Vec3 b, Vec3 pointToCast);
/// The smallest box along the axes around the transformed box.
Bounds TransformBounds(const Mat4& matrix, const Bounds& bounds);

template <class T>
void Swap(T& a, T& b) {
    std::ranges::swap(a, b);
}
/// Afterwards `a` is not above `b`.
template <class T>
void Order(T& a, T& b) {
    if (b < a) Swap(a, b);
}

/// Rotate the bits of an integer of any width, right and left. A negative count turns the other way.
template <std::integral T>
constexpr T ROR(T value, int bits) {
    return static_cast<T>(std::rotr(static_cast<std::make_unsigned_t<T>>(value), bits % int{8 * sizeof(T)}));
}
template <std::integral T>
constexpr T ROL(T value, int bits) {
    return ROR(value, -(bits % int{8 * sizeof(T)}));
}

}  // namespace Norvane::MathUtils

namespace Norvane::MathAlgorithms {

using Action2D = std::function<void(int x, int y, bool& stop)>;

/// Walks square rings outward from a centre, until `stop` is set. Each corner is visited with both of its sides.
void Maze(int centerX, int centerY, int minRadius, int maxRadius, const Action2D& action);
void Maze(int centerX, int centerY, const Action2D& action);

float SegmentDistance(Vec3 a, Vec3 b, Vec3 p);

}  // namespace Norvane::MathAlgorithms
