#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Fades its object and everything below it, or takes them out of the reach of touches.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    /// When off, the controls below take touches but do not react.
    bool interactable = true;
    /// When off, touches pass through.
    bool blocksRaycasts = true;

    /// Whether no group on or above the object switches its controls off.
    static bool AllowsInteraction(const Ref<SceneObject>& object);
};

}  // namespace Engine
