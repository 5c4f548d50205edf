#pragma once

#include <memory>
#include <vector>

#include "framework/animation/property_tweens.h"
#include "framework/collections/bezier.h"

// Moves along curved paths in the x-y plane. Unlike the straight moves they place the target on the path's start
// when they begin, and write at every step. Turning to the path is a rotation about z only.
namespace Norvane {

/// Along one Bezier curve through its control points, cubic with two and quadratic with one; the curve is not
/// clamped, so an ease past the end carries the target on along the same polynomial.
template <int controls>
class BezierLocalMove final : public PropertyTween {
public:
    static std::shared_ptr<BezierLocalMove> Get(Vec3 begin, Vec3 controlPoint1, Vec3 controlPoint2, Vec3 end,
                                                float duration, bool rotateToPath = false)
        requires(controls == 2);
    static std::shared_ptr<BezierLocalMove> Get(Vec3 begin, Vec3 controlPoint1, Vec3 end, float duration,
                                                bool rotateToPath = false)
        requires(controls == 1);

    /// Faces the first control leg, or the chord when the leg has no length.
    void AdjustRotation(SceneObject& object) const;

    Vec3 a, c1, c2, b;
    Vec3 prevPosition;
    bool rotateToPath = false;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
    void Clean() override;
    Vec3 PointAt(float t) const;
    static std::shared_ptr<BezierLocalMove> Make(Vec3 begin, Vec3 controlPoint1, Vec3 controlPoint2, Vec3 end,
                                                 float duration, bool rotateToPath);
};
using BezierLocalMoveCubic = BezierLocalMove<2>;
using BezierLocalMoveQuadratic = BezierLocalMove<1>;

/// Along a spline, walked by distance; the spline is the caller's, so a change to it during the run changes the
/// path. The turn follows the curve's direction, plus an offset in degrees.
template <class Segment, Space space>
class BezierSplineMove final : public PropertyTween {
public:
    using Spline = BezierSpline<Segment>;
    static std::shared_ptr<BezierSplineMove> Get(std::shared_ptr<const Spline> spline, float duration,
                                                 bool rotateToPath = false, float rotateOffset = 0);

    void AdjustRotation(SceneObject& object) const;
    /// The turn just after the start, without touching the target.
    Quat GetStartingRotation() const;

    std::shared_ptr<const Spline> spline;
    bool rotateToPath = false;
    float rotateOffset = 0;  // degrees

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
    void Clean() override;
};
using BezierSplineLocalMoveCubic = BezierSplineMove<BezierDataCubic, Space::Local>;
using BezierSplineLocalMoveQuadratic = BezierSplineMove<BezierDataQuadratic, Space::Local>;
using BezierSplineMoveCubic = BezierSplineMove<BezierDataCubic, Space::World>;

/// Pulls the target towards a local point, aiming afresh at every step from wherever it is, so that it still
/// arrives on time when something else moves it on the way.
class MoveLocalMagnetic final : public PropertyTween {
public:
    static std::shared_ptr<MoveLocalMagnetic> Get(Vec3 position, float duration, bool strict = false,
                                                  bool refreshWidgets = false);

    Vec3 targetPosition;
    bool refreshWidgets = false;
    float accumulatedDistance = 0;
    /// Lands exactly on the point at the end.
    bool strict = false;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
    void Clean() override;
};

/// Through local points in order, each leg taking the same share of the time whatever its length. The points are
/// the caller's and are read afresh at every step.
class MoveLocalThroughPoints final : public PropertyTween {
public:
    static std::shared_ptr<MoveLocalThroughPoints> Get(std::shared_ptr<const std::vector<Vec3>> positions,
                                                       float duration);

    std::shared_ptr<const std::vector<Vec3>> positions;
    float amount = 0;  // legs, fixed when made

private:
    void Capture(SceneObject& /*object*/) override {}
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
    void Clean() override;
};

}  // namespace Norvane
