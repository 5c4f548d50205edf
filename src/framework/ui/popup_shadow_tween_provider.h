#pragma once

#include "engine/ui/canvas_group.h"
#include "framework/animation/action_holder.h"

namespace Norvane {

/// Brings up and takes away the shadow that lies behind every popup.
class IPopupShadowTweenProvider {
public:
    virtual ~IPopupShadowTweenProvider() = default;

    virtual void Initialize(const Ref<SceneObject>& shadow) = 0;
    virtual void Cleanup() = 0;
    virtual void Show(Callback<> onComplete) = 0;
    virtual void Hide(Callback<> onComplete) = 0;
    virtual void HideInstantly() = 0;
};

/// Fades the shadow's canvas group evenly, from wherever the last fade left it. The shadow is active only while it
/// can be seen.
class LinearPopupShadowTweenProvider : public Object, public IPopupShadowTweenProvider {
public:
    LinearPopupShadowTweenProvider(float fadeInDuration, float fadeOutDuration);

    void Initialize(const Ref<SceneObject>& shadow) override;
    void Cleanup() override;
    void Show(Callback<> onComplete) override { FadeTo(1, fadeInDuration, std::move(onComplete)); }
    void Hide(Callback<> onComplete) override { FadeTo(0, fadeOutDuration, std::move(onComplete)); }
    void HideInstantly() override;

private:
    void FadeTo(float alpha, float duration, Callback<> onComplete);
    void SetAlpha(float alpha);

    float fadeInDuration;
    float fadeOutDuration;
    Ref<CanvasGroup> group;
    ActionHolder fade;
};

}  // namespace Norvane
