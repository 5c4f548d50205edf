/*
 * Names the eight grid directions and converts between them and steps or vectors, without any
 * state. The validity checks and the step table lean on the enum's numbers, so the order of its
 * members matters.
 */
#pragma once

#include <array>

#include "framework/collections/vector2i.h"

namespace Norvane {

/// The eight ways on a grid, clockwise from the top.
enum class Direction {
    None = -1,
    Up,
    UpRight,
    Right,
    DownRight,
    Down,
    DownLeft,
    Left,
    UpLeft,
    // Comes to 8, as the count starts at Up = 0; a new direction belongs before it and needs a
    // step in ToVector2i.
    ValidValuesCount,
    IndexMin = Up,
    IndexMax = UpLeft,
    IndexUndefined = None,
};

}  // namespace Norvane

namespace Norvane::DirectionExtensions {

inline constexpr int directionMinInt = static_cast<int>(Direction::IndexMin);
inline constexpr int directionMaxInt = static_cast<int>(Direction::IndexMax);

constexpr bool IsValidDirection(int value) { return value >= directionMinInt && value <= directionMaxInt; }
constexpr bool IsValid(Direction direction) { return IsValidDirection(static_cast<int>(direction)); }

/// One step; zero for what is no direction.
constexpr Vector2i ToVector2i(Direction direction) {
    // Indexed by the enum's value, with y pointing up: DownRight is 3 and gives {1, -1}.
    constexpr std::array<Vector2i, 8> steps = {{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
    return IsValid(direction) ? steps[static_cast<std::size_t>(direction)] : Vector2i();
}
inline Vec2 ToVector2(Direction direction) { return ToVector2i(direction).ToVector2(); }

/// By the signs alone.
constexpr Direction ToDirection(double x, double y) {
    using enum Direction;
    const auto byX = [x](Direction left, Direction middle, Direction right) {
        return x > 0 ? right : x < 0 ? left : middle;
    };
    // (0.1, -5) and (3, -3) are both DownRight; (0, 0) is None.
    if (y > 0) return byX(UpLeft, Up, UpRight);
    return y < 0 ? byX(DownLeft, Down, DownRight) : byX(Left, None, Right);
}
constexpr Direction ToDirection(Vector2i vector) { return ToDirection(vector.x, vector.y); }
inline Direction ToDirection(Vec2 vector) { return ToDirection(vector.x, vector.y); }

}  // namespace Norvane::DirectionExtensions
