/*
 * Evaluates quadratic and cubic Bezier curves and their first derivatives, and estimates arc
 * length by adding up straight chords. The segment overloads unpack their points into the plain
 * formulas, and every length function ends in one shared template that samples the curve through
 * those overloads. Chords cut across bends, so the estimate tends to fall short of the true length
 * and improves with more of them. Only the update functions store a result, in the segment they
 * are given.
 */
#include "framework/collections/bezier.h"

#include "engine/base/text.h"

namespace Norvane {
namespace {

// Beyond this a float parameter cannot tell the chords apart.
constexpr int maxChords = 1 << 24;

template <class Segment>
float ChordLength(const Segment& segment, float begin, float end, float segments) {
    // Written as a negation so that a NaN count also gives 0.
    if (!(segments > 0)) return 0;
    begin = Clamp01(begin);
    end = Clamp01(end);
    MathUtils::Order(begin, end);
    // A range wholly outside 0 to 1 ends here: 1.2 to 1.5 clamps to 1 and 1, which leaves nothing
    // to measure.
    if (!(begin < end)) return 0;

    // Chords of 1/segments of the range each; with a fractional count the last one is the shorter rest.
    const int chords = std::min(CeilToInt(segments), maxChords);
    // For the whole curve and 2.5 segments the step is 0.4, and the three chords end at 0.4, 0.8
    // and 1.
    const double step = (double{end} - begin) / segments;
    double total = 0;
    Vec3 previous = MathUtils::BezierValue(segment, begin);
    for (int chord = 1; chord <= chords; ++chord) {
        // The last chord takes the end itself, since a multiple of the step could overshoot it or
        // miss it by rounding.
        const float t = chord == chords ? end : static_cast<float>(begin + step * chord);
        const Vec3 point = MathUtils::BezierValue(segment, t);
        total += glm::distance(point, std::exchange(previous, point));
    }
    return static_cast<float>(total);
}

std::string PointText(Vec3 point) { return Format("({0:.2f}, {1:.2f}, {2:.2f})", point.x, point.y, point.z); }

}  // namespace

std::string BezierDataCubic::ToString() const {
    return Format("{{{0}->{1}}}, c1={2}, c2={3}", PointText(start), PointText(end), PointText(controlPoint1),
                  PointText(controlPoint2));
}

namespace MathUtils {

// The weights sum to 1, at t = 0.5 as 0.25, 0.5 and 0.25. Nothing clamps t here, so values outside
// 0 to 1 extrapolate.
Vec3 BezierQuadratic(Vec3 a, Vec3 c1, Vec3 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + c1 * (2 * u * t) + b * (t * t);
}

Vec3 BezierCubic(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
}

Vec3 BezierQuadraticDerivative1(Vec3 a, Vec3 c1, Vec3 b, float t) { return Interpolate(c1 - a, b - c1, t) * 2.0f; }

// The derivative of a cubic is a quadratic curve over its three control legs, times the degree 3;
// at t = 0 it is 3 * (c1 - a).
Vec3 BezierCubicDerivative1(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float t) {
    return BezierQuadratic(c1 - a, c2 - c1, b - c2, t) * 3.0f;
}

Vec3 BezierValue(const BezierDataQuadratic& segment, float t) {
    return BezierQuadratic(segment.start, segment.controlPoint1, segment.end, t);
}

Vec3 BezierValue(const BezierDataCubic& segment, float t) {
    return BezierCubic(segment.start, segment.controlPoint1, segment.controlPoint2, segment.end, t);
}

Vec3 BezierDerivative1(const BezierDataQuadratic& segment, float t) {
    return BezierQuadraticDerivative1(segment.start, segment.controlPoint1, segment.end, t);
}

Vec3 BezierDerivative1(const BezierDataCubic& segment, float t) {
    return BezierCubicDerivative1(segment.start, segment.controlPoint1, segment.controlPoint2, segment.end, t);
}

float FastBezierQuadraticLength(Vec3 a, Vec3 c1, Vec3 b, float segments) {
    return ChordLength(BezierDataQuadratic{a, c1, b}, 0, 1, segments);
}

float FastBezierCubicLength(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float segments) {
    return ChordLength(BezierDataCubic{a, c1, c2, b}, 0, 1, segments);
}

float FastBezierQuadraticRangeLength(Vec3 a, Vec3 c1, Vec3 /*c2*/, Vec3 b, float tBegin, float tEnd, float segments) {
    return ChordLength(BezierDataQuadratic{a, c1, b}, tBegin, tEnd, segments);
}

float FastBezierCubicRangeLength(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float tBegin, float tEnd, float segments) {
    return ChordLength(BezierDataCubic{a, c1, c2, b}, tBegin, tEnd, segments);
}

// The stored length does not follow later edits of the points, so call this again after moving
// one; spline lookup by distance relies on it.
void FastUpdateBezierLength(BezierDataQuadratic& segment, float segments) {
    segment.length = ChordLength(segment, 0, 1, segments);
}

void FastUpdateBezierLength(BezierDataCubic& segment, float segments) {
    segment.length = ChordLength(segment, 0, 1, segments);
}

}  // namespace MathUtils
}  // namespace Norvane
