#pragma once

#include <string>
#include <vector>

#include "framework/collections/math_utils.h"

// Bezier curves, which run from their start at t = 0 to their end at t = 1, and splines made of them.
namespace Norvane {

/// One quadratic segment.
struct BezierDataQuadratic {
    Vec3 start;
    Vec3 controlPoint1;
    Vec3 end;
    float length = 0;  // until `FastUpdateBezierLength` sets it

    Vec3 LastControlPoint() const { return controlPoint1; }
};

/// One cubic segment.
struct BezierDataCubic {
    Vec3 start;
    Vec3 controlPoint1;
    Vec3 controlPoint2;
    Vec3 end;
    float length = 0;

    Vec3 LastControlPoint() const { return controlPoint2; }
    std::string ToString() const;
};

namespace MathUtils {

Vec3 BezierQuadratic(Vec3 a, Vec3 c1, Vec3 b, float t);
Vec3 BezierCubic(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float t);
Vec3 BezierQuadraticDerivative1(Vec3 a, Vec3 c1, Vec3 b, float t);
Vec3 BezierCubicDerivative1(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float t);

inline Vec3 BezierQuadraticWithClamp(Vec3 a, Vec3 c1, Vec3 b, float t) { return BezierQuadratic(a, c1, b, Clamp01(t)); }
inline Vec3 BezierCubicWithClamp(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float t) {
    return BezierCubic(a, c1, c2, b, Clamp01(t));
}
inline Vec3 BezierQuadraticDerivative1WithClamp(Vec3 a, Vec3 c1, Vec3 b, float t) {
    return BezierQuadraticDerivative1(a, c1, b, Clamp01(t));
}
inline Vec3 BezierCubicDerivative1WithClamp(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float t) {
    return BezierCubicDerivative1(a, c1, c2, b, Clamp01(t));
}

Vec3 BezierValue(const BezierDataQuadratic& segment, float t);
Vec3 BezierValue(const BezierDataCubic& segment, float t);
Vec3 BezierDerivative1(const BezierDataQuadratic& segment, float t);
Vec3 BezierDerivative1(const BezierDataCubic& segment, float t);

/// The length along `segments` chords; 0 unless that count is above 0. The quadratic range ignores `c2`.
float FastBezierQuadraticLength(Vec3 a, Vec3 c1, Vec3 b, float segments);
float FastBezierCubicLength(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float segments);
float FastBezierQuadraticRangeLength(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float tBegin, float tEnd, float segments);
float FastBezierCubicRangeLength(Vec3 a, Vec3 c1, Vec3 c2, Vec3 b, float tBegin, float tEnd, float segments);
void FastUpdateBezierLength(BezierDataQuadratic& segment, float segments);
void FastUpdateBezierLength(BezierDataCubic& segment, float segments);

}  // namespace MathUtils

/// Segments one after another, walked by distance. Of an empty spline every point and derivative is zero.
template <class Segment>
struct BezierSpline {
    std::vector<Segment> spline;
    float length = 0;  // until `FastUpdateBezierSplineLength` sets it

    Vec3 Start() const { return spline.empty() ? Vec3() : spline.front().start; }
    Vec3 End() const { return spline.empty() ? Vec3() : spline.back().end; }
    Vec3 StartDerivative1() const { return spline.empty() ? Vec3() : MathUtils::BezierDerivative1(spline.front(), 0); }
    Vec3 EndDerivative1() const { return spline.empty() ? Vec3() : MathUtils::BezierDerivative1(spline.back(), 1); }

    /// The segment at a fraction of the length, and the parameter within it; null when the stored lengths lack it.
    std::pair<const Segment*, float> Locate(float t) const {
        const float position = Clamp01(t) * length;
        float passed = 0;
        for (const Segment& segment : spline) {
            if (segment.length <= std::numeric_limits<float>::denorm_min()) continue;
            if (position <= passed + segment.length) return {&segment, (position - passed) / segment.length};
            passed += segment.length;
        }
        return {nullptr, 0};
    }
};

using BezierSplineQuadratic = BezierSpline<BezierDataQuadratic>;
using BezierSplineCubic = BezierSpline<BezierDataCubic>;

namespace MathUtils {

template <class Segment>
void FastUpdateBezierSplineLength(BezierSpline<Segment>& spline, float segments) {
    spline.length = 0;
    for (Segment& segment : spline.spline) {
        FastUpdateBezierLength(segment, segments);
        spline.length += segment.length;
    }
}

/// `t` is a fraction of the length. Where the stored lengths do not reach, the nearer end stands in.
template <class Segment>
void GetBezierSplineValueAndDerivative(const BezierSpline<Segment>& spline, float t, Vec3& value, Vec3& derivative1) {
    if (const auto [segment, local] = spline.Locate(t); segment) {
        value = BezierValue(*segment, local);
        derivative1 = BezierDerivative1(*segment, local);
    } else {
        value = t < 0.5f ? spline.Start() : spline.End();
        derivative1 = t < 0.5f ? spline.StartDerivative1() : spline.EndDerivative1();
    }
}

template <class Segment>
Vec3 BezierSplineValue(const BezierSpline<Segment>& spline, float t) {
    Vec3 value;
    Vec3 derivative;
    GetBezierSplineValueAndDerivative(spline, t, value, derivative);
    return value;
}

/// Where the stored lengths do not reach, the control leg of the nearer end stands in.
template <class Segment>
Vec3 BezierSplineDerivative1(const BezierSpline<Segment>& spline, float t) {
    if (spline.spline.empty()) return {};
    if (const auto [segment, local] = spline.Locate(t); segment) return BezierDerivative1(*segment, local);
    return t < 0.5f ? spline.spline.front().controlPoint1 - spline.Start()
                    : spline.End() - spline.spline.back().LastControlPoint();
}

}  // namespace MathUtils
}  // namespace Norvane
