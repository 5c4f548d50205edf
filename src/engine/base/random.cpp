/*
 * Draws numbers from one Mersenne Twister in run-local state, which starts from
 * `std::random_device` until `Seed` replaces that state.
 */
#include "engine/base/random.h"

#include <random>

#include "engine/base/run_local.h"

namespace Engine::Random {
namespace {

struct Generator {
    std::mt19937 bits{std::random_device()()};
};

}  // namespace

void Seed(std::uint32_t seed) { RunLocal<Generator>().bits.seed(seed); }

int Range(int min, int max) {
    if (min == max) return min;
    // Both bounds of the distribution are inclusive: (2, 5) draws 2 to 4, and (5, 2) draws 3 to 5.
    auto range = min < max ? std::uniform_int_distribution(min, max - 1) : std::uniform_int_distribution(max + 1, min);
    return range(RunLocal<Generator>().bits);
}

float Range(float min, float max) {
    return min + (max - min) * std::uniform_real_distribution(0.0f, 1.0f)(RunLocal<Generator>().bits);
}

}  // namespace Engine::Random
