/*
 * Turns presses into a depth between 0 and 1 and shows it as a tint and a smaller scale. Pointer
 * events only set the flag; the late update moves the depth towards it, and disabling drops both
 * at once.
 */
#include "engine/ui/selectable.h"

#include "engine/base/time.h"
#include "engine/ui/canvas_group.h"

namespace Engine {
namespace {

constexpr float pressSeconds = 0.06f;
constexpr float releaseSeconds = 0.14f;

}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Owner()); }

void Selectable::OnPointerDown(PointerEvent& /*event*/) { pressed = AcceptsInput(); }

void Selectable::OnPointerUp(PointerEvent& /*event*/) { pressed = false; }

void Selectable::LateUpdate() {
    const float step = Time::UnscaledDeltaTime() / (pressed ? pressSeconds : releaseSeconds);
    ShowPress(MoveTowards(pressDepth, pressed ? 1 : 0, step));
}

void Selectable::OnDisable() {
    pressed = false;
    ShowPress(0);
}

void Selectable::ShowPress(float depth) {
    if (depth != pressDepth && pressedScale != 1) {
        // Read only on leaving rest: at a greater depth the object's scale is already a shrunken
        // one, and repeated presses would make it ever smaller.
        if (pressDepth == 0) restingScale = Owner()->LocalScale();
        Owner()->SetLocalScale(restingScale * Lerp(1.0f, pressedScale, depth));
    }
    pressDepth = depth;
    // A group that blocks input for the length of an animation must not make its controls blink.
    if (targetGraphic)
        targetGraphic->stateTint = interactable ? Lerp(Color::White(), pressedTint, depth) : disabledTint;
}

}  // namespace Engine
