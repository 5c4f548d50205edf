/*
 * Checks the numeric helpers against worked values: easing curves, integer and vector mathematics,
 * a seeded random generator, Bezier lengths and splines, and an integer vector. The cases
 * concentrate on what plain arithmetic leaves open, such as ties, zero divisors, NaN, empty input
 * and results outside the int range. Integer overflow is mostly expected to wrap or saturate,
 * while a zero divisor throws. Float results are compared with a tolerance unless the value comes
 * out exactly.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "framework/collections/bezier.h"
#include "framework/collections/simple_random.h"
#include "framework/collections/vector2i.h"
#include "support/world_test.h"

namespace Norvane {
namespace {

using namespace MathUtils;
using testing::ElementsAre;

// The one int whose negation does not fit in an int, so it catches code that negates or divides by
// -1 without care.
constexpr int smallest = std::numeric_limits<int>::min();

TEST(MathUtils, EasesPassThroughTheirKnownPoints) {
    const std::pair<float (*)(float), float> atOneQuarter[] = {
        {EaseIn, 0.0625f},           {EaseOut, 0.4375f},         {EaseInOut, 0.125f},
        {EaseBackIn, -0.0641366f},   {EaseBackOut, 0.8174097f},  {EaseBackInOut, -0.0438488f},
        {EaseElasticOut, 1.140625f}, {EaseElasticIn, 0.078125f}, {EaseElasticInOut, 0.0625f}};
    // The back and elastic curves leave the range 0..1 on the way, as -0.064 and 1.14 show, but
    // they must still start at 0 and end at 1.
    for (const auto& [ease, expected] : atOneQuarter) {
        EXPECT_NEAR(ease(0), 0, 1e-6);
        EXPECT_NEAR(ease(0.25f), expected, 1e-6);
        EXPECT_NEAR(ease(1), 1, 1e-6);
    }
    // At 0.75 the second half is itself half done. With base 100 the curve gives (10-1)/99 = 9/99,
    // mirrored to 90/99, and that is scaled into the upper half: about 0.9545.
    EXPECT_NEAR(EaseExponentialInOut(0.75f, 100), 0.5f + 0.5f * 90 / 99, 1e-6);
}

TEST(MathUtils, IntegerOperations) {
    // Despite its name, DivideCeil rounds away from zero: -7/2 gives -4, where a mathematical
    // ceiling would give -3. Exact quotients such as 6/2 are left as they are.
    const int quotients[][3] = {{7, 2, 4}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 4}, {6, 2, 3}, {smallest, -1, smallest}};
    for (const auto& [a, b, quotient] : quotients) EXPECT_EQ(DivideCeil(a, b), quotient) << a << "/" << b;
    EXPECT_ERROR(DivideFloor(1, 0), InvalidArgument);

    EXPECT_EQ(GetPowerOfTwo(5, false), 8);
    // With true the nearest power is chosen: 5 is closer to 4 than to 8. The tie at 6 goes up to
    // 8.
    EXPECT_EQ(GetPowerOfTwo(5, true), 4);
    EXPECT_EQ(GetPowerOfTwo(6, true), 8);
    // The next power up would be 2^31, which an int cannot hold.
    EXPECT_ERROR(GetPowerOfTwo((1 << 30) + 1, false), ArgumentOutOfRange);

    // The count is taken modulo the width of the type: 9 on eight bits is a rotation by 1. A
    // negative count turns the other way, so -1 moves the bit left to 2.
    EXPECT_EQ(ROR(std::uint8_t{1}, 9), 0x80);
    EXPECT_EQ(ROR(std::uint8_t{1}, -1), 2);
    for (const int bits : {0, 5, 32, smallest}) EXPECT_EQ(ROL(ROR(-12345, bits), bits), -12345);
}

TEST(MathUtils, RoundingFittingAndGeometry) {
    EXPECT_EQ(RoundTo(2.5f, 1), 2);
    // 7 goes to the nearest multiple of 5, and a step of 0 gives 0 rather than a division by zero.
    EXPECT_EQ(RoundTo(Vec2(7, 7), Vec2(5, 0)), Vec2(5, 0));
    EXPECT_EQ(Clamp(Vec2(-1, 9), {0, 0}, {5, 5}), Vec2(0, 5));
    EXPECT_TRUE(std::isnan(Min(std::span<const float>())));
    // The maximum is taken per component, so the result (3,5) need not be one of the inputs.
    EXPECT_EQ(Max(std::vector<Vec2>{{1, 5}, {3, 2}}), Vec2(3, 5));
    EXPECT_DOUBLE_EQ(AccurateAvarge(std::vector{1.0, 2.0, 3.0}), 2);
    EXPECT_ERROR(AccurateAvarge({}), IndexOutOfRange);
    // The candidate scales are 6/2 = 3 and 6/4 = 1.5. Fitting takes the smaller, which gives
    // (3,6); filling below takes the larger of 1.5 and 3, which gives (12,6).
    EXPECT_EQ(ScaleToFit({2, 4}, {6, 6}), Vec2(3, 6));
    EXPECT_EQ(ScaleToFill({4, 2}, {6, 6}), Vec2(12, 6));
    // The point projects to x = 5, beyond the end of the segment, and is held at that end. The
    // distance below is then measured from (2,0,0): 3 across and 4 up make 5.
    EXPECT_EQ(CastOnSegment({0, 0, 0}, {2, 0, 0}, {5, 1, 0}), Vec4(2, 0, 0, 0));
    EXPECT_EQ(MathAlgorithms::SegmentDistance({0, 0, 0}, {2, 0, 0}, {5, 4, 0}), 5);
    // A box with extents of 1 turned by 45 degrees reaches cos 45 + sin 45 = 1.414 along x.
    EXPECT_NEAR(TransformBounds(glm::rotate(Mat4(), pi / 4, {0, 0, 1}), {Vec3(), Vec3(1)}).extents.x, Sqrt2, 1e-6);
}

TEST(MathUtils, TheRingWalkGoesRoundAndStops) {
    std::vector<int> visited;
    MathAlgorithms::Maze(5, 5, 0, 1, [&](int x, int y, bool&) { visited.push_back(x * 10 + y); });
    // After the centre, the ring is walked side by side, and every side includes both of its
    // corners. The corners 64, 66, 46 and 44 are therefore visited twice, making 12 calls for 8
    // cells; a callback that counts must allow for this.
    EXPECT_THAT(visited, ElementsAre(55, 44, 54, 64, 64, 65, 66, 66, 56, 46, 46, 45, 44));
    int calls = 0;
    MathAlgorithms::Maze(0, 0, [&](int, int, bool& stop) { stop = ++calls == 3; });
    EXPECT_EQ(calls, 3);
}

TEST(SimpleRandom, ASeedFixesTheSequence) {
    for (const int seed : {0, smallest}) {
        SimpleRandom random(seed);
        for (const int expected : {453810678, 1523479003, 1174189217}) EXPECT_EQ(random.Next(), expected);
    }
    // The sign of the seed is dropped, and the seed reported is the magnitude.
    EXPECT_EQ(SimpleRandom(-5).GetSeed(), Value(5));
    EXPECT_ERROR(SimpleRandom(1).SetSeed("1"), InvalidCast);
}

TEST(Bezier, LengthsEndExactlyAndAlwaysReturn) {
    const Vec3 a(0, 0, 0), c(1, 0, 0), b(2, 0, 0);
    for (const float chords : {1, 10, 12, 19, 100}) EXPECT_NEAR(FastBezierQuadraticLength(a, c, b, chords), 2, 1e-5);
    // A count that is zero, negative or NaN must give 0 and return, not loop without end.
    for (const float chords : {0.0f, -3.0f, NAN}) EXPECT_EQ(FastBezierCubicLength(a, c, c, b, chords), 0);
    // The range 2 to 0.25 is accepted although it is reversed and passes the end: it counts as
    // 0.25..1, which is 0.75 of the length 2.
    EXPECT_NEAR(FastBezierQuadraticRangeLength(a, c, {}, b, 2, 0.25f, 10), 1.5, 1e-5);
    EXPECT_NEAR(FastBezierCubicRangeLength(a, c, c, b, 0.5f, 0.5000001f, 10), 0, 1e-5);
    // A fractional count keeps chords of 1/segments and ends with a shorter one: t = 0.4, 0.8, 1.
    EXPECT_NEAR(FastBezierQuadraticLength(a, {1, 2, 0}, b, 2.5f), 2.865985f, 1e-5);
    EXPECT_EQ(BezierQuadratic(a, {1, 2, 0}, b, 0.5f), Vec3(1, 1, 0));
    EXPECT_EQ(BezierCubicDerivative1(a, c, c, b, 0.5f), Vec3(1.5f, 0, 0));
}

TEST(Bezier, SplinesAreWalkedByDistance) {
    // With the control point halfway, a piece is run through at constant speed, so half its length
    // lies at t = 0.5. Equal ends make a piece of length 0.
    const auto line = [](float from, float to) {
        return BezierDataQuadratic{{from, 0, 0}, {(from + to) / 2, 0, 0}, {to, 0, 0}};
    };
    BezierSplineQuadratic spline{{line(0, 1), line(5, 5), line(10, 13)}};
    EXPECT_EQ(BezierSplineValue(spline, 0.6f).x, 13) << "unmeasured, it has only its ends";
    EXPECT_EQ(BezierSplineDerivative1(spline, 0.6f).x, 1.5f);

    // Distances work once the lengths are measured: 1, 0 and 3, in total 4. Then 0.625 means
    // distance 2.5, which is 1.5 into the last piece, so x = 11.5. The piece of length 0 must not
    // disturb this.
    FastUpdateBezierSplineLength(spline, 4);
    EXPECT_EQ(BezierSplineValue(spline, 0.25f).x, 1);
    EXPECT_EQ(BezierSplineValue(spline, 0.625f).x, 11.5f);
    EXPECT_EQ(BezierSplineDerivative1(spline, 0.6f).x, 3);
    EXPECT_EQ(BezierSplineValue(BezierSplineCubic(), 0.5f), Vec3());
}

TEST(Vector2i, ArithmeticTruncatesAndWraps) {
    // The divisor is cut to 2 before dividing, so 7/2 gives 3; dividing by 2.9 itself would give
    // 2. For the same reason 0.5 becomes 0 and is refused.
    EXPECT_EQ(Vector2i(7, -7) / 2.9f, Vector2i(3, -3));
    EXPECT_ERROR(Vector2i::one / 0.5f, InvalidArgument);
    EXPECT_EQ(Vector2i::maxValue + Vector2i::one, Vector2i::minValue);
    EXPECT_EQ(Vector2i::minValue / -1, Vector2i::minValue);
    // NaN becomes 0, and a value too large for an int stops at the largest one.
    EXPECT_EQ(Vector2i(Vec3(NAN, 1e30f, 0)), Vector2i(0, Vector2i::maxValue.y));
    EXPECT_EQ(Vector2i::MoveTowards({0, 0}, {10, 3}, 2), Vector2i(2, 0));
    // The y component decides first: 1 is below 2, although 5 is above 0.
    EXPECT_EQ(Vector2i::Compare({5, 1}, {0, 2}), -1);
    EXPECT_NEAR(Vector2i::Angle(Vector2i::zero, Vector2i::up), 90, 1e-4);
    EXPECT_TRUE(Vector2i::up.Equals(Value::From(Vector2i(0, 1))));
    Vector2i vector(2, 2);
    vector.Normalize();
    EXPECT_EQ(vector, Vector2i::one);
    EXPECT_ERROR(vector[2], IndexOutOfRange);
}

TEST(Vector2i, TextsDirectionsAndLines) {
    EXPECT_EQ(Vector2i::FromString(Vector2i(3, -4).ToString()), Vector2i(3, -4));
    // Text that cannot be read gives the zero vector as a whole. In the last case the valid 1 is
    // dropped too, because the second number does not fit in an int.
    for (const char* text : {"{7}", "{a,1}", "", "1,99999999999"})
        EXPECT_EQ(Vector2i::FromString(text), Vector2i::zero);
    EXPECT_EQ(Vector2i::VectorToDirection({1, -1}), Vector2i::Direction::down_right);
    // Vectors other than the known unit steps, and direction values outside the enumeration, fall
    // back to down.
    EXPECT_EQ(Vector2i::VectorToDirection({2, 0}), Vector2i::Direction::down);
    EXPECT_EQ(Vector2i::DirectionToVector(Vector2i::Direction{9}), Vector2i::down);

    const auto lineTo = [](Vector2i end) {
        std::string points;
        Vector2i::zero.BresenhamLine(end, [&](Vector2i point) { points += point.ToString(); });
        return points;
    };
    // The line leaves out its starting point and includes its end, so a line to the same point
    // calls nothing.
    EXPECT_EQ(lineTo({4, 2}), "{1,1}{2,1}{3,2}{4,2}");
    EXPECT_EQ(lineTo({-1, -3}), "{0,-1}{-1,-2}{-1,-3}");
    EXPECT_EQ(lineTo({0, 0}), "");
}

}  // namespace
}  // namespace Norvane
