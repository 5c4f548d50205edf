#pragma once

#include "engine/base/geometry.h"
#include "framework/norvane.h"

namespace Norvane::Vector2Extensions {

inline constexpr float DegToRad = radiansPerDegree;

/// Counter-clockwise.
Vec2 RotateRadians(Vec2 vector, float radians);
inline Vec2 Rotate(Vec2 vector, float degrees) { return RotateRadians(vector, degrees * DegToRad); }
/// In radians, clockwise from straight up: from 0 to just below a full turn.
float FullAngleFromYAxis(Vec2 vector);

}  // namespace Norvane::Vector2Extensions

namespace Norvane::Vector3Extensions {

/// The degrees about z that turn something upright towards the vector: from 0 down to just above -360.
float Angle2(Vec3 vector);
inline Vec3 Translate(Vec3 vector, Vec3 offset) { return vector + offset; }

}  // namespace Norvane::Vector3Extensions
