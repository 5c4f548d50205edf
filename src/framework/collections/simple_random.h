#pragma once

#include <cstdint>

#include "engine/base/value.h"
#include "framework/norvane.h"

namespace Norvane {

/// A generator whose sequence can be stored and replayed through its seed.
class IRandom {
public:
    virtual ~IRandom() = default;
    /// Never negative.
    virtual int Next() = 0;
    virtual Value GetSeed() const = 0;
    virtual void SetSeed(const Value& value) = 0;
};

/// A linear congruential generator with few states: the same sequence for a seed on every device.
class SimpleRandom final : public IRandom {
public:
    static constexpr std::int64_t Multiplier = 9301;
    static constexpr std::int64_t Step = 49297;
    static constexpr std::int64_t Modulus = 233280;
    static constexpr std::int64_t RandomMaxValue = Modulus - 1;
    static constexpr int IntMaxMinusOne = 2147483646;

    /// Seeded from the clock.
    SimpleRandom();
    explicit SimpleRandom(int seed) { SetSeed(seed); }

    int Next() override;
    Value GetSeed() const override { return seed; }
    /// Takes the magnitude of a 32-bit integer; any other value is an error.
    void SetSeed(const Value& value) override;

private:
    int seed = 0;
};

/// A draw from [min, max); `min` when the range is empty.
int DrawFrom(IRandom& random, int min, int max);

}  // namespace Norvane
