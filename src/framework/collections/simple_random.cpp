/*
 * Steps a small stored state and stretches it over the non-negative int range, from which draws
 * are folded into a caller's range.
 */
#include "framework/collections/simple_random.h"

#include <cstdlib>
#include <limits>

namespace Norvane {

SimpleRandom::SimpleRandom() : SimpleRandom(static_cast<int>(DateTime::UtcNow().Ticks())) {}

int SimpleRandom::Next() {
    // From seed 0 the state becomes 49297 and the result 453810678; the 64-bit product keeps the
    // scaling from overflowing.
    const std::int64_t next = (seed * Multiplier + Step) % Modulus;
    seed = static_cast<int>(next);
    return static_cast<int>(next * IntMaxMinusOne / RandomMaxValue);
}

void SimpleRandom::SetSeed(const Value& value) {
    if (value.IsAbsent()) throw Error::NullReference("The seed is missing.");
    const int number = value.As<int>();
    // The smallest int has no positive counterpart, so it becomes 0.
    seed = number == std::numeric_limits<int>::min() ? 0 : std::abs(number);
}

int DrawFrom(IRandom& random, int min, int max) {
    // An empty range returns without drawing, so the seed does not advance.
    const std::int64_t width = std::int64_t{max} - min;
    return width == 0 ? min : static_cast<int>(min + random.Next() % width);
}

}  // namespace Norvane
