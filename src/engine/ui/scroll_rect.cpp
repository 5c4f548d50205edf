/*
 * Moves `content` by its anchored position in answer to drags, the wheel and its own momentum. The
 * handlers place the content during a drag or store wheel travel, and LateUpdate does the rest: it
 * measures the drag's speed, or else works off the wheel travel and lets the content coast or
 * spring back. Range gives the allowed positions, on which clamping, stretching and the normalized
 * position rest. `velocity` and `wheelTravel` carry motion from frame to frame, so whatever places
 * the content anew has to reset them.
 */
#include "engine/ui/scroll_rect.h"

#include <glm/common.hpp>

#include "engine/base/time.h"

namespace Engine {
namespace {

constexpr float restingSpeed = 5;         // units a second
constexpr float restingDistance = 0.1f;   // units
constexpr float dragSmoothingRate = 20;   // a second
constexpr float wheelSmoothingRate = 16;  // a second
constexpr float rubberStiffness = 0.55f;

/// How far content gives when it is pulled this far beyond its end: ever less, and never a whole view.
float RubberStretch(float pull, float viewLength) {
    if (viewLength <= 0) return 0;
    // In a view of 100, a pull of 100 gives 35.5 and a pull of 1000 gives 84.6.
    return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * rubberStiffness / viewLength + 1)), pull);
}

/// One exact step of a critically damped spring towards an offset of 0.
void Spring(float& offset, float& speed, float settleSeconds, float seconds) {
    // The lower bound keeps a settling time of 0 from dividing by zero.
    const float stiffness = 2 / std::max(settleSeconds, 0.001f);
    const float drift = (speed + stiffness * offset) * seconds;
    const float decay = std::exp(-stiffness * seconds);
    // The closed solution holds for any frame length. With a settling time of 0.1, an offset of 50
    // at rest falls to about 36.8 after 0.05 seconds.
    offset = (offset + drift) * decay;
    speed = (speed - stiffness * drift) * decay;
    // Both must be small, or content passing quickly through 0 would be stopped there.
    if (std::abs(offset) < restingDistance && std::abs(speed) < restingSpeed) offset = speed = 0;
}

}  // namespace

// Measured in the parent's space, which stays put while the content itself moves.
Vec2 ScrollRect::InContentSpace(Vec2 point) const { return content->Parent()->InverseTransformPoint({point, 0}); }

Rect ScrollRect::Range() const {
    const auto view = View();
    const auto corner = [&](Vec2 local) {
        return view == content->Parent() ? local : InContentSpace(view->TransformPoint({local, 0}));
    };
    const Rect window = Rect::FromCorners(corner(view->GetRect().Min()), corner(view->GetRect().Max()));
    // Content that is smaller than the window counts as grown to it around its pivot.
    const Vec2 size = glm::max(content->Size() * Vec2(content->LocalScale()), window.Size());
    const Rect& parent = content->Parent()->GetRect();
    const Vec2 anchor =
        parent.Min() + parent.Size() * glm::mix(content->AnchorMin(), content->AnchorMax(), content->Pivot());
    // At the highest position the content's lower left corner meets the window's; at the lowest,
    // their upper right corners meet. Content 300 long in a window of 100, with pivot and anchor
    // at 0, may lie from -200 to 0.
    const Vec2 highest = window.Min() + size * content->Pivot() - anchor;
    return Rect::FromCorners(highest - (size - window.Size()), highest);
}

Vec2 ScrollRect::ClampedPosition(Vec2 anchoredPosition) const {
    const Rect range = Range();
    for (const int axis : {0, 1}) {
        // An axis that does not scroll keeps the position it was given.
        if (Scrolls(axis)) anchoredPosition[axis] = Clamp(anchoredPosition[axis], range.Min()[axis], range.Max()[axis]);
    }
    return anchoredPosition;
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return {};
    const Rect range = Range();
    // Counted down from the highest position, so 0 shows the left or lower end and 1 the right or
    // upper one. In a range from -200 to 0, position -50 gives 0.25.
    const Vec2 travelled = range.Max() - content->AnchoredPosition();
    Vec2 normalized;
    for (const int axis : {0, 1}) {
        const float length = range.Size()[axis];
        // Without any length to scroll there is nothing to divide by, so the result is 1 or 0 by
        // whether the content sits noticeably below its place.
        normalized[axis] = length > 0 ? travelled[axis] / length : (travelled[axis] > restingDistance ? 1.0f : 0.0f);
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    const Rect range = Range();
    Vec2 position = content->AnchoredPosition();
    position[axis] = range.Max()[axis] - value * range.Size()[axis];
    content->SetAnchoredPosition(position);
    // Leftover motion would carry the content away from the place just set.
    velocity[axis] = wheelTravel[axis] = 0;
}

void ScrollRect::StopMovement() { velocity = wheelTravel = {}; }

void ScrollRect::MoveContent(Vec2 position) {
    const Vec2 current = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : current.x, vertical ? position.y : current.y});
}

// Comes with the press, so a touch halts coasting content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEvent& /*event*/) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    if (!IsActiveAndEnabled() || !content) return;
    dragging = true;
    // Starts from where the finger is now, not from the press, so the content does not jump by the
    // drag threshold.
    pointerStart = InContentSpace(event.position);
    contentStart = previousPosition = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEvent& event) {
    if (!dragging || !content) return;
    // Worked out from the start of the drag rather than from the last position, so that the
    // stretch below is not applied on top of itself.
    const Vec2 wanted = contentStart + InContentSpace(event.position) - pointerStart;
    Vec2 position = movementType == MovementType::Unrestricted ? wanted : ClampedPosition(wanted);
    if (movementType == MovementType::Elastic) {
        for (const int axis : {0, 1})
            position[axis] += RubberStretch(wanted[axis] - position[axis], View()->Size()[axis]);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEvent& /*event*/) { dragging = false; }

void ScrollRect::OnScroll(PointerEvent& event) {
    const int axis = std::abs(event.scrollDelta.x) > std::abs(event.scrollDelta.y) ? 0 : 1;
    if (!content || !Scrolls(axis)) {
        // The search starts at the parent, as this object would find itself again.
        PointerEvents::Bubble(Owner()->Parent(), &IScrollHandler::OnScroll, event);
        return;
    }
    velocity[axis] = 0;
    // Notches add up here and are worked off by FollowWheel. With a positive sensitivity, a
    // positive notch lowers the position and so raises the normalized one.
    wheelTravel[axis] -= event.scrollDelta[axis] * scrollSensitivity;
}

void ScrollRect::LateUpdate() {
    const float seconds = Time::UnscaledDeltaTime();
    if (!content || seconds <= 0) return;
    if (!dragging) {
        if (wheelTravel != Vec2()) FollowWheel(seconds);
        Coast(seconds);
    } else if (inertia) {
        const Vec2 speed = (content->AnchoredPosition() - previousPosition) / seconds;
        // Eases towards the drag's speed, by 0.4 of the difference in a frame of 0.02 seconds, so
        // one uneven frame does not decide the throw on release.
        velocity = Lerp(velocity, speed, seconds * dragSmoothingRate);
    }
    // The position is recorded even without a listener, and changes made since the last call are
    // reported together.
    if (std::exchange(previousPosition, content->AnchoredPosition()) != content->AnchoredPosition() && onValueChanged) {
        onValueChanged(NormalizedPosition());
    }
}

void ScrollRect::FollowWheel(float seconds) {
    // Taking a share each time would never finish, so the last unit goes in one step. Before that,
    // travel of 100 in 0.025 seconds moves 40 and leaves 60.
    const bool isLastStep = glm::length(wheelTravel) < 1;
    const Vec2 step = isLastStep ? wheelTravel : wheelTravel * Clamp01(seconds * wheelSmoothingRate);
    const Vec2 wanted = content->AnchoredPosition() + step;
    const Vec2 reached = movementType == MovementType::Unrestricted ? wanted : ClampedPosition(wanted);
    // At an end the remaining travel is dropped; kept, it would go on pushing against the end.
    wheelTravel = reached == wanted ? wheelTravel - step : Vec2();
    MoveContent(reached);
}

void ScrollRect::Coast(float seconds) {
    Vec2 position = content->AnchoredPosition();
    const Vec2 inRange = ClampedPosition(position);
    for (const int axis : {0, 1}) {
        float overshoot = position[axis] - inRange[axis];
        // Beyond an end the spring takes over the velocity, so friction is skipped for this axis.
        if (movementType == MovementType::Elastic && overshoot != 0) {
            Spring(overshoot, velocity[axis], elasticity, seconds);
            position[axis] = inRange[axis] + overshoot;
            continue;
        }
        // The power makes the slowdown independent of the frame rate: a rate of 0.25 leaves half
        // the speed after half a second.
        velocity[axis] *= inertia && Scrolls(axis) ? std::pow(decelerationRate, seconds) : 0;
        if (std::abs(velocity[axis]) < restingSpeed) velocity[axis] = 0;
        position[axis] += velocity[axis] * seconds;
    }
    if (movementType == MovementType::Clamped) {
        const Vec2 wanted = std::exchange(position, ClampedPosition(position));
        // Stops only the axis that was cut back, so the other coasts on.
        velocity *= Vec2(glm::equal(wanted, position));
    }
    MoveContent(position);
}

void ScrollRect::OnDisable() {
    // Later drag events are then ignored until a new drag begins.
    dragging = false;
    StopMovement();
}

}  // namespace Engine
