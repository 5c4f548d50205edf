#include "engine/base/geometry.h"

namespace Engine {
namespace {

float ToPositiveDegrees(float radians) {
    constexpr float noise = 1e-4f;  // degrees; keeps "just below 0" from reading as 360
    const float degrees = radians / radiansPerDegree;
    return degrees < -noise ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * radiansPerDegree;
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = Clamp(-m[2][1], -1, 1);
    const bool locked = std::abs(sinX) > 0.999999f;  // y and z then turn about the same axis
    const float y = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
    const float z = locked ? 0 : std::atan2(m[0][1], m[1][1]);
    return {ToPositiveDegrees(std::asin(sinX)), ToPositiveDegrees(y), ToPositiveDegrees(z)};
}

}  // namespace Engine
