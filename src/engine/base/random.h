#pragma once

#include <cstdint>

/// The shared pseudo-random generator. Every run seeds it anew, unless a test or a scenario does.
namespace Engine::Random {

void Seed(std::uint32_t seed);
/// From [min, max); `min` when the two are equal, and from (max, min] when they are crossed.
int Range(int min, int max);
/// From [min, max].
float Range(float min, float max);

}  // namespace Engine::Random
