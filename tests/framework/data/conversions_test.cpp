/*
 * Checks the conversions that turn a loosely typed Value into a number, flag, text or enum without
 * throwing, along with random texts and XOR masking. A conversion has three outcomes: the
 * converted value, the nearest limit when the number is too large or small, or the caller's
 * default when nothing can be read. The container getters go through the same conversions after
 * looking up a key or index.
 */
#include <cmath>
#include <limits>

#include "engine/base/random.h"
#include "framework/data/data_utils.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

// The values are single bits, so names can be combined: Music and Voice together are 1 | 4 = 5,
// which has no name of its own.
enum class Sound { Music = 1, Effects = 2, Voice = 4 };
ENGINE_ENUM_NAMES(Sound, Music, Effects, Voice)

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

TEST(SafeConversions, NumbersRoundClampAndFallBack) {
    const Culture& culture = Culture::Invariant();
    // Halves go to the even neighbour, so "2.5" gives 2 and "3.5" gives 4. What lies beyond an int
    // stops at its limit and does not use the default. NaN depends on its form: as text it ends at
    // the upper limit, as a number at the lower one.
    const std::vector<std::tuple<Value, int, int>> toInt = {
        {Value("42"), 0, 42},
        {Value(" 42 "), 0, 42},
        {Value("2.5"), 0, 2},
        {Value("3.5"), 0, 4},
        {Value("1e3"), 0, 1000},
        {Value("abc"), 7, 7},
        {Value(""), 7, 7},
        {Value(), 7, 7},
        {Value(true), 7, 1},
        {Value("3000000000"), 0, intMax},
        {Value("-3000000000"), 0, intMin},
        {Value(std::int64_t{5'000'000'000}), 0, intMax},
        {Value("NaN"), 0, intMax},
        {Value(nan), 0, intMin},
        {Value(std::numeric_limits<double>::infinity()), 0, intMax},
    };
    for (const auto& [value, defaultValue, expected] : toInt)
        EXPECT_EQ(DataUtils::SafeToInt(value, defaultValue, culture), expected) << value.ToString();

    EXPECT_EQ(DataUtils::SafeToByte(Value(300)), 255);
    EXPECT_EQ(DataUtils::SafeToByte(Value(-5)), 0);
    EXPECT_EQ(DataUtils::SafeToUnsignedLong(Value(-1)), 0u);
    // The edges of 64 bits: 2^63 is beyond a signed and 2^64 beyond an unsigned one.
    EXPECT_EQ(DataUtils::SafeToLong(Value(0x1p63), 0, culture), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DataUtils::SafeToLong(Value("9223372036854775807"), 0, culture),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DataUtils::SafeToUnsignedLong(Value(0x1p64), 0, culture), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(DataUtils::SafeToUnsignedLong(Value("18446744073709551615"), 0, culture),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(DataUtils::SafeToLong(Value(nan), 3, culture), std::numeric_limits<std::int64_t>::min());

    // Text and number differ here as well: "1e40" stops at the largest float, while a double of
    // 1e300 becomes infinity.
    EXPECT_EQ(DataUtils::SafeToFloat(Value("1e40"), 0, culture), std::numeric_limits<float>::max());
    EXPECT_EQ(DataUtils::SafeToFloat(Value(1e300), 0, culture), std::numeric_limits<float>::infinity());
    EXPECT_EQ(DataUtils::SafeToDouble(Value("0.25"), 0, culture), 0.25);
}

TEST(SafeConversions, FlagsTextsAndContainers) {
    EXPECT_TRUE(DataUtils::SafeToBoolean(Value("TRUE"), false));
    // Text is a flag only when it spells one, in any case, so "1" falls back to the default. The
    // number 1 on the next line does count as true.
    EXPECT_FALSE(DataUtils::SafeToBoolean(Value("1"), false));
    EXPECT_TRUE(DataUtils::SafeToBoolean(Value(1), false));
    EXPECT_FALSE(DataUtils::SafeToBoolean(Value(0.0), true));
    EXPECT_EQ(DataUtils::SafeToString(Value(true)), "True");
    EXPECT_EQ(DataUtils::SafeToString(Value(), "none"), "none");

    // A number in text is taken as it is, even when no enumerator has that value. Names match in
    // any case, and a list of them is joined bit by bit. Only a text that is neither gives the
    // default.
    EXPECT_EQ(DataUtils::SafeToEnum<Sound>(Value("42")), Sound{42});
    EXPECT_EQ(DataUtils::SafeToEnum<Sound>(Value("music, voice")), Sound{5});
    EXPECT_EQ(DataUtils::SafeToEnum<Sound>(Value("drums"), Sound::Effects), Sound::Effects);

    const auto map = MakeMap({{"volume", "0.5"}});
    const auto list = MakeList({1, 2});
    EXPECT_EQ(DataUtils::SafeGetFloat(map, Value("volume")), 0.5f);
    EXPECT_EQ(DataUtils::SafeGetInt(map, Value("missing"), 9), 9);
    // An index below zero, one equal to the size and a list that is null all give the default, so
    // callers need no bounds check.
    EXPECT_EQ(DataUtils::SafeGetInt(list, -1, 9), 9);
    EXPECT_EQ(DataUtils::SafeGetInt(list, 2, 9), 9);
    EXPECT_EQ(DataUtils::SafeGetInt(list, 1, 9), 2);
    EXPECT_EQ(DataUtils::SafeGetInt(std::shared_ptr<ValueList>(), 0, 9), 9);
}

TEST(SafeConversions, RandomTextsAndMasks) {
    Random::Seed(3);
    // With only the first of the three switches on, the text is drawn from digits alone.
    const std::string digits = DataUtils::GenerateRandomAlphaNumericString(8, true, false, false);
    EXPECT_EQ(digits.size(), 8u);
    EXPECT_TRUE(std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) << digits;
    EXPECT_ERROR(DataUtils::GenerateRandomString("abc", 0), ArgumentOutOfRange);

    // Masking works in place and undoes itself, since x ^ k ^ k == x. The key is shorter than the
    // data, so bytes past its end are covered too.
    Bytes data = {1, 2, 3, 4, 5};
    const Bytes original = data;
    const Bytes key = {0x5A, 0xA5};
    DataUtils::XorData(data, key);
    EXPECT_NE(data, original);
    DataUtils::XorData(data, key);
    EXPECT_EQ(data, original);
}

}  // namespace
