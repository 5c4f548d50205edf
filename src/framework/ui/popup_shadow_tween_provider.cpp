/*
 * Drives one CanvasGroup's alpha through a tween, switching its object on before a fade in and off
 * after a fade out. Initialize has to find the group first; without it, and after Cleanup, fades
 * do nothing.
 */
#include "framework/ui/popup_shadow_tween_provider.h"

#include "framework/animation/actions.h"
#include "framework/animation/property_tweens.h"
#include "framework/ui/popup_tween_provider.h"

namespace Norvane {

LinearPopupShadowTweenProvider::LinearPopupShadowTweenProvider(float fadeInDuration, float fadeOutDuration)
    : fadeInDuration(PositiveDuration(fadeInDuration, "fadeInDuration")),
      fadeOutDuration(PositiveDuration(fadeOutDuration, "fadeOutDuration")) {}

void LinearPopupShadowTweenProvider::Initialize(const Ref<SceneObject>& shadow) {
    group = shadow->Get<CanvasGroup>();
    if (!group) throw Error(ErrorKind::MissingComponent, "CanvasGroup");
    // Starts from hidden, whatever alpha the scene was saved with.
    HideInstantly();
}

void LinearPopupShadowTweenProvider::Cleanup() {
    fade.CancelAction();
    group = nullptr;
}

void LinearPopupShadowTweenProvider::HideInstantly() {
    fade.CancelAction();
    if (!group) return;
    group->alpha = 0;
    group->Owner()->SetActive(false);
}

void LinearPopupShadowTweenProvider::FadeTo(float alpha, float duration, Callback<> onComplete) {
    if (!group) return;
    if (alpha > 0) group->Owner()->SetActive(true);
    const auto finish = [this, alpha, onComplete] {
        fade.Cleanup();
        // The group is tested again because Cleanup may have dropped it since the fade began.
        if (group && alpha <= 0) group->Owner()->SetActive(false);
        onComplete();
    };
    // The duration does not shrink with the distance: going from 0.5 to 1 takes as long as going
    // from 0 to 1.
    const auto tween =
        UpdateValue::Get(group->alpha, alpha, duration, Bind(this, &LinearPopupShadowTweenProvider::SetAlpha));
    fade.StartAction(Sequence::Get({tween, Call::Get(Bind(this, finish))}), group->Owner());
}

void LinearPopupShadowTweenProvider::SetAlpha(float alpha) {
    if (group) group->alpha = alpha;
}

}  // namespace Norvane
