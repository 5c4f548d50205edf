#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

/// Base of the controls: it can be switched off, and shows when it is pressed.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    /// Takes the tint of the control's state. Without one nothing is tinted.
    Ref<Graphic> targetGraphic;
    Color pressedTint{0.88f, 0.88f, 0.88f, 1};
    Color disabledTint{1, 1, 1, 0.45f};
    /// The object shrinks to this part of its scale while it is pressed. At 1 its scale is left alone.
    float pressedScale = 1;

    /// `interactable`, unless a canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    bool AcceptsInput() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    void ShowPress(float depth);

    bool pressed = false;
    float pressDepth = 0;  // 0 at rest, 1 fully down
    Vec3 restingScale{1};
};

}  // namespace Engine
