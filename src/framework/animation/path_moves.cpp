/*
 * Moves an object along a path over time: a single Bezier curve, a spline, a pull towards a point,
 * or straight lines through a list of points. Each factory fills an action with its path, Capture
 * prepares the start where one is needed, and Write places the object for the fraction t. The
 * curve, spline and point list derive the position from t alone, so any t can be written in any
 * order. The pull instead works from where the object is now and from the distance it has already
 * added, so its result depends on the steps before. Curve and spline can also turn the object
 * along the path.
 */
#include "framework/animation/path_moves.h"

#include <cmath>
#include <limits>

#include "engine/scene/scene_object.h"
#include "framework/animation/action_pool.h"
#include "framework/collections/math_utils.h"
#include "framework/data/vector_extensions.h"

namespace Norvane {
namespace {

constexpr float smallest = std::numeric_limits<float>::denorm_min();
constexpr float justPastStart = 0.001f;  // of a path's length, where its starting heading is read

// Compares the squared length, so a vector shorter than about 4e-23 counts as none. Such a vector
// has no heading to read an angle from.
bool HasLength(Vec3 direction) { return glm::dot(direction, direction) > smallest; }

// Replaces the whole rotation when it is set, so a tilt about x or y does not survive a move that
// turns the object.
Quat AboutZ(float degrees) { return FromEuler(Vec3(0, 0, degrees)); }

void Place(Space space, SceneObject& object, Vec3 position) {
    if (space == Space::World) return object.SetPosition(position);
    object.SetLocalPosition(position);
}

}  // namespace

template <int controls>
std::shared_ptr<BezierLocalMove<controls>> BezierLocalMove<controls>::Make(Vec3 begin, Vec3 controlPoint1,
                                                                           Vec3 controlPoint2, Vec3 end, float duration,
                                                                           bool rotateToPath) {
    auto action = Lasting<BezierLocalMove>(duration);
    action->a = begin;
    action->c1 = controlPoint1;
    action->c2 = controlPoint2;
    action->b = end;
    action->rotateToPath = rotateToPath;
    return action;
}

template <int controls>
std::shared_ptr<BezierLocalMove<controls>> BezierLocalMove<controls>::Get(Vec3 begin, Vec3 controlPoint1,
                                                                          Vec3 controlPoint2, Vec3 end, float duration,
                                                                          bool rotateToPath)
    requires(controls == 2)
{
    return Make(begin, controlPoint1, controlPoint2, end, duration, rotateToPath);
}

template <int controls>
std::shared_ptr<BezierLocalMove<controls>> BezierLocalMove<controls>::Get(Vec3 begin, Vec3 controlPoint1, Vec3 end,
                                                                          float duration, bool rotateToPath)
    requires(controls == 1)
{
    // The second control point is a filler here; PointAt does not read it when there is one
    // control.
    return Make(begin, controlPoint1, {}, end, duration, rotateToPath);
}

template <int controls>
Vec3 BezierLocalMove<controls>::PointAt(float t) const {
    if constexpr (controls == 2) {
        return MathUtils::BezierCubic(a, c1, c2, b, t);
    } else {
        return MathUtils::BezierQuadratic(a, c1, b, t);
    }
}

// A Bezier curve leaves its start towards the first control point, so that gives the heading
// before anything has moved. If that point lies on the start, the line to the end is used: start
// and control at (0, 0) and end at (5, 0) face along x. If the end lies there too, the rotation
// stays as it was.
template <int controls>
void BezierLocalMove<controls>::AdjustRotation(SceneObject& object) const {
    Vec3 direction = c1 - a;
    if (!HasLength(direction)) direction = b - a;
    if (!HasLength(direction)) return;
    object.SetLocalRotation(AboutZ(Vector3Extensions::Angle2(direction)));
}

template <int controls>
void BezierLocalMove<controls>::Capture(SceneObject& object) {
    object.SetLocalPosition(a);
    if (!rotateToPath) return;
    // The first Write measures its travel from here; without this it would use the position left
    // by an earlier run.
    prevPosition = a;
    AdjustRotation(object);
}

template <int controls>
void BezierLocalMove<controls>::Write(SceneObject& object, float t) {
    const Vec3 point = PointAt(t);
    if (rotateToPath) {
        // A step that does not move keeps the facing it had.
        if (const Vec3 travelled = point - prevPosition; HasLength(travelled)) {
            // The heading comes from the last two positions, not from the curve's derivative. If
            // an ease runs past the end and comes back, the object therefore turns round on the
            // way back.
            object.SetLocalRotation(AboutZ(Vector3Extensions::Angle2(travelled)));
            prevPosition = point;
        }
    }
    object.SetLocalPosition(point);
}

template <int controls>
void BezierLocalMove<controls>::OnTargetMissing() {
    ReportMissingTarget(controls == 2 ? "BezierLocalMoveCubic" : "BezierLocalMoveQuadratic");
}

template <int controls>
void BezierLocalMove<controls>::Clean() {
    PropertyTween::Clean();
    a = c1 = c2 = b = prevPosition = Vec3();
    rotateToPath = false;
}

// The template bodies are in this source file, so these are the forms that other files can link
// to. Another one needs its own line here.
template class BezierLocalMove<1>;
template class BezierLocalMove<2>;

template <class Segment, Space space>
std::shared_ptr<BezierSplineMove<Segment, space>> BezierSplineMove<Segment, space>::Get(
    std::shared_ptr<const Spline> spline, float duration, bool rotateToPath, float rotateOffset) {
    // The action is made all the same. Capture and Write return early without a spline, so it
    // takes its time and leaves the object where it is.
    if (!spline) ReportMisuse("A path move needs a spline.");
    auto action = Lasting<BezierSplineMove>(duration);
    action->spline = std::move(spline);
    action->rotateToPath = rotateToPath;
    // The quadratic move has no offset.
    action->rotateOffset = std::is_same_v<Segment, BezierDataCubic> ? rotateOffset : 0;
    return action;
}

// Takes the heading from the derivative at the very start and adds the offset in degrees.
template <class Segment, Space space>
void BezierSplineMove<Segment, space>::AdjustRotation(SceneObject& object) const {
    if (!spline) return;
    const Vec3 direction = MathUtils::BezierSplineDerivative1(*spline, 0);
    object.SetLocalRotation(AboutZ(MathUtils::GetAngleFromUp(Vec2(direction)) + rotateOffset));
}

// Does not touch the object, so it can be asked before the move starts. A Bezier derivative is
// zero at the start when the first control point lies on it, which is why the heading is read
// slightly later.
template <class Segment, Space space>
Quat BezierSplineMove<Segment, space>::GetStartingRotation() const {
    if (!spline) return AboutZ(rotateOffset);
    Vec3 point, direction;
    MathUtils::GetBezierSplineValueAndDerivative(*spline, justPastStart, point, direction);
    return AboutZ(MathUtils::GetAngleFromUp(Vec2(direction)) + rotateOffset);
}

template <class Segment, Space space>
void BezierSplineMove<Segment, space>::Capture(SceneObject& object) {
    if (!spline) return;
    Place(space, object, spline->Start());
    if (rotateToPath) AdjustRotation(object);
}

template <class Segment, Space space>
void BezierSplineMove<Segment, space>::Write(SceneObject& object, float t) {
    if (!spline) return;
    Vec3 point;
    // The derivative is asked for just when the object has to turn. It always points forward along
    // the path, so unlike in BezierLocalMove a fraction that runs back does not turn the object
    // round.
    if (rotateToPath) {
        Vec3 direction;
        MathUtils::GetBezierSplineValueAndDerivative(*spline, t, point, direction);
        // Relative to the parent, also for the move in world space.
        object.SetLocalRotation(AboutZ(MathUtils::GetAngleFromUp(Vec2(direction)) + rotateOffset));
    } else {
        point = MathUtils::BezierSplineValue(*spline, t);
    }
    Place(space, object, point);
}

template <class Segment, Space space>
void BezierSplineMove<Segment, space>::OnTargetMissing() {
    if constexpr (space == Space::World) {
        ReportMissingTarget("BezierSplineMoveCubic");
    } else if constexpr (std::is_same_v<Segment, BezierDataCubic>) {
        ReportMissingTarget("BezierSplineLocalMoveCubic");
    } else {
        ReportMissingTarget("BezierSplineLocalMoveQuadratic");
    }
}

template <class Segment, Space space>
void BezierSplineMove<Segment, space>::Clean() {
    PropertyTween::Clean();
    // Lets go of the shared spline, which the pooled action would otherwise keep alive. The offset
    // may stay, as Get writes it on every use.
    spline = nullptr;
    rotateToPath = false;
}

// World space is built for the cubic spline alone, which is why OnTargetMissing has one name for
// it. A quadratic one would need its own line here and its own name there.
template class BezierSplineMove<BezierDataCubic, Space::Local>;
template class BezierSplineMove<BezierDataQuadratic, Space::Local>;
template class BezierSplineMove<BezierDataCubic, Space::World>;

std::shared_ptr<MoveLocalMagnetic> MoveLocalMagnetic::Get(Vec3 position, float duration, bool strict,
                                                          bool refreshWidgets) {
    auto action = Lasting<MoveLocalMagnetic>(duration);
    action->targetPosition = position;
    action->strict = strict;
    action->refreshWidgets = refreshWidgets;
    return action;
}

// No starting position is kept, because each step begins from where the object is at that moment.
void MoveLocalMagnetic::Capture(SceneObject& /*object*/) { accumulatedDistance = 0; }

// Shifts made by others are absorbed. With the target 10 away, t = 0.25 moves 2.5. If the object
// is then pushed back to 0, the total is 10 + 2.5, so t = 0.5 moves 6.25 - 2.5 = 3.75, and t = 1
// covers the remaining 6.25 and arrives.
void MoveLocalMagnetic::Write(SceneObject& object, float t) {
    // Puts the object exactly on the target, free of the rounding that the summed steps leave. It
    // needs a last fraction of exactly 1.
    if (t == 1 && strict) {
        MoveIn(Space::Local, object, targetPosition);
    } else {
        constexpr float arrived = 0.00001f;
        const Vec3 current = object.LocalPosition();
        const Vec3 delta = targetPosition - current;
        const float distance = glm::length(delta);
        // Dividing by a distance of 0 would give NaN, so an object that is close enough gets no
        // direction and stays put.
        const Vec3 direction = distance > arrived ? delta / distance : Vec3();
        // The path is what was travelled plus what remains; the done share of it stays t.
        const float total = distance + accumulatedDistance;
        // When an ease lets the fraction fall back, the difference turns negative; the limit of 0
        // makes the object wait instead of moving away from the target.
        const float step = total == 0 ? 0 : std::max(t * total - accumulatedDistance, 0.0f);
        MoveIn(Space::Local, object, current + direction * step);
        // Counts the steps made here and not the shifts by others, which show up in the remaining
        // distance.
        accumulatedDistance += step;
    }
    if (refreshWidgets) MarkAsChangedRecursive(target);
}

void MoveLocalMagnetic::OnTargetMissing() { ReportMissingTarget("MoveLocalMagnetic"); }

void MoveLocalMagnetic::Clean() {
    PropertyTween::Clean();
    targetPosition = Vec3();
    accumulatedDistance = 0;
    strict = refreshWidgets = false;
}

std::shared_ptr<MoveLocalThroughPoints> MoveLocalThroughPoints::Get(std::shared_ptr<const std::vector<Vec3>> positions,
                                                                    float duration) {
    auto action = Lasting<MoveLocalThroughPoints>(duration);
    // The number of stretches between points, so 4 points give 3. It must be read before the next
    // line moves the list away.
    action->amount = positions ? static_cast<float>(positions->size()) - 1 : 0;
    action->positions = std::move(positions);
    return action;
}

// Each stretch takes the same time, however long it is. With 4 points, t = 0.5 gives s = 1.5,
// halfway between the points at index 1 and 2. Exactly on a point, both ends are that same point.
void MoveLocalThroughPoints::Write(SceneObject& object, float t) {
    if (!positions || positions->empty()) return;
    const auto& points = *positions;
    const auto last = static_cast<float>(points.size() - 1);
    const float s = amount * t;
    // An ease may hand in a fraction outside 0 to 1, and converting a negative float to an
    // unsigned index is undefined, so the clamp comes first. With 4 points, t = 1.1 gives s = 3.3
    // and both indices become 3, so the object rests on the last point.
    const auto index = [&](float at) { return static_cast<std::size_t>(std::clamp(at, 0.0f, last)); };
    const Vec3 from = points[index(std::floor(s))];
    const Vec3 to = points[index(std::ceil(s))];
    const float fraction = std::clamp(s - std::floor(s), 0.0f, 1.0f);
    MoveIn(Space::Local, object, from + (to - from) * fraction);
}

void MoveLocalThroughPoints::OnTargetMissing() { ReportMissingTarget("MoveLocalTroughPoints"); }

void MoveLocalThroughPoints::Clean() {
    PropertyTween::Clean();
    // Releases the shared list, so that a pooled action does not keep it alive.
    positions = nullptr;
    amount = 0;
}

}  // namespace Norvane
