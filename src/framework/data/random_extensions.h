#pragma once

#include "framework/collections/simple_random.h"

/// Scales the draws of a generator to a range.
namespace Norvane::IRandomExtensions {

inline constexpr float IntToNormalizedFloat = 0x1p-31f;
inline constexpr double IntToNormalizedDouble = 1.0 / 2147483646;
inline constexpr int BitsInInt = 32;

/// From 0 to 1, both included.
inline float NextFloat(IRandom& random) { return static_cast<float>(random.Next()) * IntToNormalizedFloat; }
inline double NextDouble(IRandom& random) { return random.Next() * IntToNormalizedDouble; }

/// Only the integer form leaves `max` out.
inline int Range(IRandom& random, int min, int max) { return DrawFrom(random, min, max); }
inline float Range(IRandom& random, float min, float max) { return (max - min) * NextFloat(random) + min; }
inline double Range(IRandom& random, double min, double max) { return (max - min) * NextDouble(random) + min; }

}  // namespace Norvane::IRandomExtensions
