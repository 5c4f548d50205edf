#pragma once

#include <optional>
#include <string>

#include "engine/services/marketing_client.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/animation/tween_base.h"
#include "framework/ui/popup.h"
#include "framework/ui/popup_tween_provider.h"
#include "product/components_provider.h"

namespace Brisko {

/// One campaign message, made of up to three pictures from the content host: its face and two buttons.
class PromotionPopup final : public Popup {
public:
    static inline const Vec2 BG_SIZE = {559, 728};
    static inline const Vec2 BUTTON_SIZE = {259, 119};

    /// Fetches the pictures, then raises `onAssetsLoaded`.
    void Init(Campaign campaign);
    /// Whether a campaign of this name can have pictures: the name becomes a folder of the cache and a step of their
    /// address.
    static bool CanHoldPictures(std::string_view campaignName);
    /// Whether all the pictures have come.
    bool IsReady() const { return isReady && !areAssetsMissing; }
    void Show(const Ref<PopupManager>& manager, const Ref<Popup>& parentPopup = {}) override;

    void OnBackgroundClicked() { Answer(0); }
    void OnOk() { Answer(1); }
    void OnCancel() { Answer(2); }

    Callback<PromotionPopup&, const std::string& /*action*/> onChosen;
    Callback<PromotionPopup&> onDismissed;
    Callback<PromotionPopup&> onAssetsLoaded;

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<Image> background;
    /// Each carries an image and a `TweenAnchoredPosition`.
    Ref<Button> okButton;
    Ref<Button> cancelButton;
    Ref<TweenBase> showMoveTween;
    Ref<TweenBase> showScaleTween;
    Ref<TweenBase> showButtonsTween;
    Ref<TweenBase> hideMoveTween;

    /// The show tweens one after another, then `onShown`; a popup that is shown again forgets the earlier call.
    void PlayShowTweens(Callback<> onShown);
    void PlayHideTween(Callback<> onHidden);

private:
    void OnShowMoveDone();
    void OnShowScaleDone();
    void OnShowButtonsDone() { std::exchange(showDone, nullptr)(); }
    void OnHideDone() { std::exchange(hideDone, nullptr)(); }
    static void Follow(const Ref<TweenBase>& tween, const Callback<>& next);

    void OnPrepareToHide() override;
    void OnEscapeButton() override { Answer(message.buttons.size()); }
    void Answer(std::size_t button);
    void ShowPicture(const Ref<Image>& image, const std::shared_ptr<class AnimatedTexture>& picture);
    void FinishLoading();
    void PlaceOkButton(bool besideCancel);

    Campaign message;
    Callback<> showDone;
    Callback<> hideDone;
    bool isReady = false;
    bool areAssetsMissing = false;
    std::optional<float> okButtonX;  // where the template puts OK beside cancel
};

/// Moves a promotion popup with the popup's own tweens.
class PromotionPopupTweenProvider final : public BasePopupTweenProvider {
    void MoveIn2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) override;
    void MoveOut2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) override;
    void Cancel2D(const Ref<SceneObject>& /*container*/) override {}
};

}  // namespace Brisko
