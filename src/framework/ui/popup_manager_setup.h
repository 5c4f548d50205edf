#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace AppTemplateMini {

/// Gives the popup manager on its object the standard slide and fade, and initialises it and the factory beside it.
class PopupManagerSetup final : public Engine::Component {
public:
    /// Both curves are required. Durations are in seconds.
    Engine::AnimationCurve popupMoveInCurve;
    float popupMoveInDuration = 0.5f;
    Engine::AnimationCurve popupMoveOutCurve;
    float popupMoveOutDuration = 0.5f;
    float popupShadowFadeInDuration = 0.3f;
    float popupShadowFadeOutDuration = 0.3f;

private:
    void OnCreate() override;
};

}  // namespace AppTemplateMini
