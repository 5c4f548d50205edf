/*
 * Applies the movement of one or two touches to the target, frame by frame, from the press on the
 * object until fewer than two touches remain after a release.
 */
#include "framework/ui/touch_manipulate_transform.h"

#include <algorithm>

namespace Norvane {

void TouchManipulateTransform::OnPointerUp(PointerEvent& /*event*/) {
    // With two fingers down, lifting one ends the gesture, and the other must press again to go
    // on.
    if (std::ranges::count(Input::Touches(), false, &Touch::IsOver) <= 1) isProcessing = false;
}

void TouchManipulateTransform::Update() {
    const auto touches = Input::Touches();
    if (!isProcessing || touches.size() > 2) return;
    if (std::ranges::count(touches, TouchPhase::Moved, &Touch::phase) == 0) return;
    // A single touch is both front and back, so the mean is its own movement; two fingers moving 4
    // and 0 pixels move the target by 2.
    if (allowMove) MoveBy((touches.front().deltaPosition + touches.back().deltaPosition) / 2.0f);
    if (touches.size() == 2) TurnAndPinch(touches[0], touches[1]);
}

void TouchManipulateTransform::MoveBy(Vec2 pixels) const {
    // In the parent's units, so that the target stays under the finger on a screen of any size.
    const auto parent = Target()->Parent();
    // Subtracting the transformed origin cancels the parent's position, which must not count in a
    // movement.
    const Vec2 units =
        parent ? Vec2(parent->InverseTransformPoint(Vec3(pixels, 0)) - parent->InverseTransformPoint(Vec3(0))) : pixels;
    Target()->SetAnchoredPosition(Target()->AnchoredPosition() + units);
}

void TouchManipulateTransform::TurnAndPinch(const Touch& first, const Touch& second) const {
    const Vec2 now = first.position - second.position;
    const Vec2 before = now - (first.deltaPosition - second.deltaPosition);
    // Fingers in one place have neither a direction nor a ratio.
    constexpr float smallestDistance = 1e-3f;
    if (glm::length(now) < smallestDistance || glm::length(before) < smallestDistance) return;

    if (allowRotation) {
        // The signed angle from cross and dot product: from (1, 0) to (0, 1) it is atan2(1, 0), a
        // quarter turn.
        const float radians = std::atan2(before.x * now.y - before.y * now.x, glm::dot(before, now));
        Target()->SetLocalRotation(Target()->LocalRotation() * FromEuler({0, 0, radians / radiansPerDegree}));
    }
    if (allowScale) Target()->SetLocalScale(Target()->LocalScale() * (glm::length(now) / glm::length(before)));
}

}  // namespace Norvane
