#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "framework/collections/math_utils.h"

namespace Engine {
class Value;
}

namespace Norvane {

/// A grid position or step; y grows upward. Its arithmetic wraps around, and dividing by 0 throws the
/// invalid-argument error.
struct Vector2i {
    enum class Direction { up, up_right, right, down_right, down, down_left, left, up_left };

    static const Vector2i zero, one, right, left, up, down, upRight, upLeft, downRight, downLeft, minValue, maxValue;

    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y) : x(x), y(y) {}
    /// From the first two numbers.
    explicit Vector2i(std::span<const int> arr);
    /// Truncates towards zero.
    Vector2i(Vec3 vector) : x(SaturateTo(vector.x)), y(SaturateTo(vector.y)) {}
    operator Vec3() const { return {ToVector2(), 0}; }

    static Vector2i FromVector2(Vec2 a) { return Vec3(a, 0); }
    static Vector2i FromVector2Rounded(Vec2 a) { return {RoundToInt(a.x), RoundToInt(a.y)}; }
    Vec2 ToVector2() const { return {x, y}; }
    /// "{3,-4}". A text that cannot be read gives zero.
    std::string ToString() const;
    static Vector2i FromString(std::string_view str);

    void Set(int newX, int newY) { *this = {newX, newY}; }
    int& operator[](int index);
    int operator[](int index) const { return Vector2i(*this)[index]; }

    float magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
    int sqrMagnitude() const { return SqrMagnitude(); }
    int SqrMagnitude() const { return Dot(*this, *this); }
    static int SqrMagnitude(Vector2i a) { return a.SqrMagnitude(); }
    Vec2 normalized() const { return MathUtils::AccurateNormalized(ToVector2()); }
    /// Divides by the whole part of the length, so (3, 4) becomes (0, 0).
    void Normalize();
    static float Distance(Vector2i a, Vector2i b) { return (a - b).magnitude(); }
    /// In degrees; 90 when either is zero.
    static float Angle(Vector2i from, Vector2i to);
    static Vec2 ClampMagnitude(Vector2i vector, int maxLength);
    static int Dot(Vector2i lhs, Vector2i rhs);

    friend Vector2i operator+(Vector2i a, Vector2i b) { return Wrap(std::int64_t{a.x} + b.x, std::int64_t{a.y} + b.y); }
    friend Vector2i operator-(Vector2i a, Vector2i b) { return a + b * -1; }
    friend Vector2i operator-(Vector2i a) { return a * -1; }
    friend Vector2i operator*(Vector2i a, int d) { return Scale(a, {d, d}); }
    friend Vector2i operator*(int d, Vector2i a) { return a * d; }
    friend Vector2i operator/(Vector2i a, int d) {
        return {MathUtils::DivideFloor(a.x, d), MathUtils::DivideFloor(a.y, d)};
    }
    friend Vector2i operator/(Vector2i a, float d) { return a / SaturateTo(d); }
    bool operator==(const Vector2i&) const = default;

    static Vector2i Scale(Vector2i a, Vector2i b) { return Wrap(std::int64_t{a.x} * b.x, std::int64_t{a.y} * b.y); }
    void Scale(Vector2i scale) { *this = Scale(*this, scale); }
    static Vector2i Min(Vector2i lhs, Vector2i rhs) { return {std::min(lhs.x, rhs.x), std::min(lhs.y, rhs.y)}; }
    static Vector2i Max(Vector2i lhs, Vector2i rhs) { return {std::max(lhs.x, rhs.x), std::max(lhs.y, rhs.y)}; }
    static Vector2i Lerp(Vector2i from, Vector2i to, int t) { return t <= 0 ? from : to; }
    /// Along the truncated unit step, so a slanted way can lose a component.
    static Vector2i MoveTowards(Vector2i current, Vector2i target, int maxDistanceDelta);
    /// Widens a box to hold this point.
    void FindExtremes(Vector2i& min, Vector2i& max) const;

    /// -1, 0 or 1: by y, then by x.
    static int Compare(Vector2i a, Vector2i b);
    static void Order(Vector2i& a, Vector2i& b);
    bool Equals(const Value& other) const;
    int GetHashCode() const { return x ^ MathUtils::ROL(y, 16); }

    /// In both, whatever is none of the eight directions is down.
    static Vector2i DirectionToVector(Direction value);
    static Direction VectorToDirection(Vector2i vectorDirection);

    /// Reports the grid points of the line from here, without this one and with the last.
    void BresenhamLine(Vector2i to, const std::function<void(Vector2i)>& onPoint) const;

private:
    static Vector2i Wrap(std::int64_t x, std::int64_t y) { return {static_cast<int>(x), static_cast<int>(y)}; }
};

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::right{1, 0};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};
inline constexpr Vector2i Vector2i::upRight{1, 1};
inline constexpr Vector2i Vector2i::upLeft{-1, 1};
inline constexpr Vector2i Vector2i::downRight{1, -1};
inline constexpr Vector2i Vector2i::downLeft{-1, -1};
inline constexpr Vector2i Vector2i::minValue{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
inline constexpr Vector2i Vector2i::maxValue{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

}  // namespace Norvane
