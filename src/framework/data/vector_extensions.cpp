#include "framework/data/vector_extensions.h"

namespace Norvane {

Vec2 Vector2Extensions::RotateRadians(Vec2 vector, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

float Vector2Extensions::FullAngleFromYAxis(Vec2 vector) {
    constexpr float shortestWithDirection = 1e-5f;
    if (!(glm::length(vector) > shortestWithDirection)) return 0;
    const float angle = std::atan2(vector.x, vector.y);
    return angle < 0 ? std::min(angle + 2 * pi, std::nextafter(2 * pi, 0.0f)) : angle;
}

float Vector3Extensions::Angle2(Vec3 vector) {
    constexpr float shortestWithDirection = 1e-15f;
    const float length = glm::length(vector);
    const float fromUp =
        length < shortestWithDirection ? 0 : std::acos(Clamp(vector.y / length, -1, 1)) / radiansPerDegree;
    return vector.x < 0 ? fromUp - 360 : -fromUp;
}

}  // namespace Norvane
