/*
 * Checks the engine's basic helpers for text, numbers, dates, clocks, curves, logging, random
 * numbers and settings, mostly by comparing single results with values worked out by hand. The
 * clock, the random seed and the settings are reached through static calls, so what a test sets
 * there is not confined to an object of its own.
 */
#include <thread>

#include "engine/base/curve.h"
#include "engine/base/geometry.h"
#include "engine/base/random.h"
#include "engine/base/setting.h"
#include "engine/base/time.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

TEST(Text, CountsUtf16UnitsAndSurvivesMalformedInput) {
    // The ñ takes one unit and the emoji a surrogate pair, which makes 3.
    EXPECT_EQ(Utf16Length("ñ😀"), 3);
    EXPECT_EQ(ToUtf8(ToUtf16("ñ😀")), "ñ😀");
    // The byte FF never occurs in UTF-8, so it becomes the replacement character and the rest of
    // the text is kept.
    EXPECT_EQ(ToUtf16("a\xFF"), u"a\uFFFD");
    EXPECT_EQ(Trim("\u00A0 año\n"), "año");
    EXPECT_EQ(ToUpper("año"), "AÑO");
}

TEST(Text, APatternThatCannotBeFilledIsAFormatError) {
    EXPECT_EQ(Format("{1} of {0}", 3, "two"), "two of 3");
    EXPECT_EQ(Format("{0:02}%", 7), "07%");
    // Two arguments have the indexes 0 and 1, so {2} is out of range. The others lack a closing
    // brace or use a name.
    for (const char* bad : {"{2}", "{0", "{name}"}) EXPECT_ERROR(Format(bad, 1, 2), Format) << bad;
}

TEST(Culture, ReadsNumbersByItsOwnSeparators) {
    const Culture spanish = Culture::Named("es-ES");
    // In Spanish the point groups digits and the comma starts the fraction: -1234.5 times 10 is
    // -12345. The invariant culture takes the comma as grouping, so "1,5" reads as 15.
    EXPECT_EQ(spanish.ParseDouble(" -1.234,5e1 "), -12345);
    EXPECT_EQ(Culture::Invariant().ParseDouble("1,5"), 15);
    EXPECT_EQ(Culture::Invariant().ParseDouble("1e999"), INFINITY);
    EXPECT_EQ(spanish.ParseInt("+12"), 12);
    for (const char* bad : {"", "-", "1e", "1x", "--1"}) EXPECT_EQ(spanish.ParseDouble(bad), std::nullopt) << bad;
    // The last value is one more than the largest 32-bit integer. ParseInt rejects it, whereas
    // ParseDouble turns an overflow into infinity.
    for (const char* bad : {"", "1,0", "2147483648"}) EXPECT_EQ(spanish.ParseInt(bad), std::nullopt) << bad;
}

TEST(DateTime, SpansYearOneTo9999AndStopsThere) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::Max().ToString("yyyy-MM-dd'T'HH:mm:ss.fff"), "9999-12-31T23:59:59.999");
    // A sum past the last date stops at Max instead of overflowing.
    EXPECT_EQ(DateTime::Max() + TimeSpan::FromDays(1e30), DateTime::Max());
    EXPECT_EQ(DateTime(2026, 3, 1).ToString("MMMM dd, yyyy", Culture::Named("es-ES")), "marzo 01, 2026");
    EXPECT_ERROR(DateTime(2023, 2, 29), ArgumentOutOfRange);
}

TEST(DateTime, ParsesIsoAndMonthFirstDates) {
    const DateTime evening(2026, 3, 4, 17, 30);
    for (const char* text : {"2026-03-04T17:30:00", "2026-03-04 17:30", "3/4/2026 5:30 PM", "03/04/2026 17:30:00"}) {
        EXPECT_EQ(DateTime::Parse(text), evening) << text;
    }
    // An offset is applied and the result is given in local time: 19:30 at +02:00 is 17:30 UTC,
    // hence the conversion of evening.
    EXPECT_EQ(DateTime::Parse("2026-03-04T19:30:00+02:00"), evening.ToLocalTime());
    for (const char* bad : {"", "13/01/2026", "2026-03-04T25:00", "soon"}) EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    // The minus covers the whole span of one day, 2 hours, 3 minutes and 4.5 seconds, and the
    // fraction is written with seven digits.
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04.5")->ToString(), "-1.02:03:04.5000000");
}

TEST(Time, ASimulatedClockMovesWithTheFramesAndIgnoresTheScale) {
    const DateTime start(2026, 1, 1);
    Time::Simulate(start);
    Time::SetTimeScale(0.5f);
    Time::Advance(0.25f);
    // Game time is scaled, 0.25 times 0.5, while real time and the date move by the full 0.25.
    EXPECT_EQ(Time::GameTime(), 0.125);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.25);
    EXPECT_EQ((DateTime::Now() - start).TotalSeconds(), 0.25);
}

TEST(Numeric, ConversionSaturates) {
    EXPECT_EQ(SaturateTo(NAN), 0);
    EXPECT_EQ(SaturateTo(2147483648.0f), INT32_MAX);
    EXPECT_EQ(SaturateTo<std::int64_t>(-1e300), INT64_MIN);
    // Fractions are cut towards zero, not rounded down to -2.
    EXPECT_EQ(SaturateTo(-1.9), -1);
}

TEST(Geometry, EulerAnglesAndCurves) {
    // Angles come back between 0 and 360, so -90 returns as 270.
    EXPECT_LT(glm::distance(ToEuler(FromEuler({20, 180, -90})), Vec3(20, 180, 270)), 1e-3f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 0, 3, 10).Evaluate(1.5f), 2.5f);
    // The eased curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

TEST(Log, SubscribersHearEachKindOnTheThreadThatLogs) {
    std::vector<std::pair<int, bool>> heard;
    const std::thread::id main = std::this_thread::get_id();
    {
        const LogSubscription subscription([&](const LogEntry& entry) {
            heard.emplace_back(static_cast<int>(entry.kind), std::this_thread::get_id() == main);
        });
        Log::Error("one {0}", 1);
        // Joined at once, so the warning is heard before the exception and the order below is
        // fixed.
        std::thread([] { Log::Warning("two"); }).join();
        Log::Exception(std::make_exception_ptr(Error::InvalidOperation("three")));
        Log::Info("four");
    }
    Log::Info("after the subscription");
    EXPECT_THAT(heard, testing::ElementsAre(testing::Pair(0, true), testing::Pair(2, false), testing::Pair(4, true),
                                            testing::Pair(3, true)));
}

TEST(Random, ASeedRepeatsTheGameAndRangesKeepTheirEnds) {
    const auto draw = [] {
        std::vector<int> drawn;
        for (int i = 0; i < 50; ++i) drawn.push_back(Random::Range(0, 1000));
        return drawn;
    };
    Random::Seed(7);
    const auto first = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), first);

    std::set<int> seen;
    // The first end is included and the second is not, also when they are crossed: 3 down to 0
    // gives 3, 2 and 1. With 200 draws, missing one of the three is practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(3, 0));
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 3)) << "crossed ends count from above";
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const float value = Random::Range(-1.0f, 1.0f);
        ASSERT_TRUE(value >= -1 && value <= 1) << value;
    }
}

// Declaring the setting makes its key known and gives it the default 2.
const Setting<double> speed("test.speed", 2);

TEST(Setting, OnlyDeclaredKeysOfTheRightTypeAreTaken) {
    EXPECT_EQ(speed.Get(), 2);
    // A whole number is accepted for a setting of type double, but a string is not.
    Settings::Set("test.speed", std::int64_t{3});
    EXPECT_EQ(speed.Get(), 3);
    EXPECT_ERROR(Settings::Set("test.speed", std::string("fast")), InvalidArgument);
    EXPECT_ERROR(Settings::Set("test.sped", 1.0), InvalidArgument);
}

}  // namespace
