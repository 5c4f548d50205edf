/*
 * Implements the grid vector's text form, lengths, movement, ordering, directions and line walk.
 * Operations that give a grid vector divide by the whole part of a float length, while those that
 * give floats use the accurate unit vector. Products and differences that could exceed 32 bits are
 * formed in 64 bits first.
 */
#include "framework/collections/vector2i.h"

#include <array>
#include <compare>

#include "engine/base/value.h"

namespace Norvane {
namespace {

// In the order of `Direction`.
constexpr std::array unitSteps = {Vector2i::up,   Vector2i::upRight,  Vector2i::right, Vector2i::downRight,
                                  Vector2i::down, Vector2i::downLeft, Vector2i::left,  Vector2i::upLeft};

}  // namespace

Vector2i::Vector2i(std::span<const int> arr) {
    if (arr.size() < 2) throw Error::IndexOutOfRange();
    Set(arr[0], arr[1]);
}

std::string Vector2i::ToString() const { return Format("{{{0},{1}}}", x, y); }

Vector2i Vector2i::FromString(std::string_view str) {
    // Cutting at commas and braces and dropping empty pieces turns "{3,-4}" into "3" and "-4".
    // Pieces after the second are ignored.
    const auto pieces = Split(str, ",{}", EmptyPieces::Drop);
    if (pieces.size() < 2) return zero;
    const auto x = Culture::Invariant().ParseInt(pieces[0]);
    const auto y = Culture::Invariant().ParseInt(pieces[1]);
    return x && y ? Vector2i(*x, *y) : zero;
}

int& Vector2i::operator[](int index) {
    if (index != 0 && index != 1) throw Error::IndexOutOfRange("Invalid Vector2Int index!");
    return index == 0 ? x : y;
}

void Vector2i::Normalize() {
    // The test keeps a zero vector from being divided by 0. A squared length that wrapped to a
    // negative number gives NaN, which fails the test too and ends as zero.
    const float length = magnitude();
    *this = length >= 1 ? *this / length : zero;
}

float Vector2i::Angle(Vector2i from, Vector2i to) {
    // Rounding can push the dot product slightly beyond 1, where `acos` would give NaN, hence the
    // clamp.
    return std::acos(Clamp(glm::dot(from.normalized(), to.normalized()), -1, 1)) * MathUtils::degreesPerRadian;
}

Vec2 Vector2i::ClampMagnitude(Vector2i vector, int maxLength) {
    // Compares squares, which needs no root; 64 bits are needed because a limit of 50000 already
    // squares to 2500000000.
    const bool fits = std::int64_t{maxLength} * maxLength >= vector.SqrMagnitude();
    return fits ? vector.ToVector2() : vector.normalized() * static_cast<float>(maxLength);
}

int Vector2i::Dot(Vector2i lhs, Vector2i rhs) {
    const Vector2i products = Scale(lhs, rhs);
    return static_cast<int>(std::int64_t{products.x} + products.y);
}

Vector2i Vector2i::MoveTowards(Vector2i current, Vector2i target, int maxDistanceDelta) {
    const float distance = Distance(target, current);
    // From (0, 0) to (10, 0) with a delta of 3, the unit step is (1, 0) and the result (3, 0). The
    // test for 1 matters when the delta is negative: equal points would otherwise divide by a
    // distance of 0.
    const bool isFar = distance >= 1 && distance > static_cast<float>(maxDistanceDelta);
    return isFar ? current + (target - current) / distance * maxDistanceDelta : target;
}

void Vector2i::FindExtremes(Vector2i& min, Vector2i& max) const {
    // Start the box with `min` at `maxValue` and `max` at `minValue`, and the first point becomes
    // both corners.
    min = Min(min, *this);
    max = Max(max, *this);
}

int Vector2i::Compare(Vector2i a, Vector2i b) {
    // With y first in the pair, (5, 1) comes before (0, 2).
    const auto order = std::pair(a.y, a.x) <=> std::pair(b.y, b.x);
    return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

void Vector2i::Order(Vector2i& a, Vector2i& b) {
    if (Compare(a, b) > 0) std::swap(a, b);
}

bool Vector2i::Equals(const Value& other) const { return other.TryAs<Vector2i>() == *this; }

Vector2i Vector2i::DirectionToVector(Direction value) {
    // A negative enumerator turns into a huge unsigned index, so one comparison covers both ends.
    const auto index = static_cast<std::size_t>(value);
    return index < unitSteps.size() ? unitSteps[index] : down;
}

Vector2i::Direction Vector2i::VectorToDirection(Vector2i vectorDirection) {
    // Only exact unit steps match: (2, 0) gives down, not right.
    const auto* step = std::ranges::find(unitSteps, vectorDirection);
    return step == unitSteps.end() ? Direction::down : static_cast<Direction>(step - unitSteps.begin());
}

void Vector2i::BresenhamLine(Vector2i to, const std::function<void(Vector2i)>& onPoint) const {
    Vector2i point = *this;
    // Taken in 64 bits, as two ints can lie further apart than an int can hold.
    const std::array distance = {std::abs(std::int64_t{to.x} - x), std::abs(std::int64_t{to.y} - y)};
    const Vector2i step(x < to.x ? 1 : -1, y < to.y ? 1 : -1);
    // The longer axis moves on each pass; the other moves when the error reaches 0. From (0, 0) to
    // (4, 2) the error starts at 2 * 2 - 4 = 0, and the points are (1, 1), (2, 1), (3, 2) and (4,
    // 2).
    const int major = distance[0] > distance[1] ? 0 : 1;
    const int minor = 1 - major;

    for (std::int64_t error = 2 * distance[minor] - distance[major]; point[major] != to[major];
         error += 2 * distance[minor]) {
        point[major] += step[major];
        if (error >= 0) {
            point[minor] += step[minor];
            error -= 2 * distance[major];
        }
        // Tested inside the loop, so a line that ends where it starts needs no callback.
        if (!onPoint) throw Error::NullReference("The callback is missing.");
        onPoint(point);
    }
}

}  // namespace Norvane
