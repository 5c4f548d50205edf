#pragma once

#include "engine/ui/input.h"
#include "engine/ui/pointer_events.h"
#include "framework/norvane.h"

namespace Norvane {

/// After a touch on its object, lets one finger move the target, and two also turn and pinch it.
class TouchManipulateTransform final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool allowScale = false;
    bool allowRotation = false;
    bool allowMove = false;

    void SetManipulationTarget(Ref<SceneObject> target) { manipulationTarget = std::move(target); }
    /// Its own object, unless another was set.
    const Ref<SceneObject>& Target() const { return manipulationTarget ? manipulationTarget : Owner(); }

    void OnPointerDown(PointerEvent& /*event*/) override { isProcessing = true; }
    void OnPointerUp(PointerEvent& event) override;

private:
    void Update() override;
    void MoveBy(Vec2 pixels) const;
    void TurnAndPinch(const Touch& first, const Touch& second) const;

    Ref<SceneObject> manipulationTarget;
    bool isProcessing = false;
};

}  // namespace Norvane
