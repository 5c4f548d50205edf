#include "framework/data/vector_extensions.h"

namespace Norvane {

Vec2 Vector2Extensions::RotateRadians(Vec2 vector, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

float Vector2Extensions::FullAngleFromYAxis(Vec2 vector) {
    constexpr float shortestWithDirection = 1e-5f;
    constexpr float zero = 0x1p-139f;  // a component this small after normalising points along the other axis
    const Vec2 unit = glm::length(vector) > shortestWithDirection ? glm::normalize(vector) : Vec2();
    const auto sign = [](float component) { return std::abs(component) <= zero ? 0 : component > 0 ? 1 : -1; };
    const int x = sign(unit.x);
    const int y = sign(unit.y);
    // Half the chord to the nearer pole is the sine of half the angle from it.
    const float fromUp = 2 * std::asin(glm::distance(unit, Vec2(0, 1)) / 2);
    const float fromDown = 2 * std::asin(glm::distance(unit, Vec2(0, -1)) / 2);
    if (x == 0) return y < 0 ? pi : 0;
    if (y == 0) return x > 0 ? pi / 2 : 3 * pi / 2;
    if (y > 0) return x > 0 ? fromUp : 2 * pi - fromUp;
    return x > 0 ? pi - fromDown : pi + fromDown;
}

float Vector3Extensions::Angle2(Vec3 vector) {
    constexpr float shortestWithDirection = 1e-15f;
    const float length = glm::length(vector);
    const float fromUp =
        length < shortestWithDirection ? 0 : std::acos(Clamp(vector.y / length, -1, 1)) / radiansPerDegree;
    return vector.x < 0 ? fromUp - 360 : -fromUp;
}

}  // namespace Norvane
