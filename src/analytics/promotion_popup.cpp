/*
 * Loads the pictures of a campaign message, shows them as a popup and reports the player's answer.
 * Init fetches the pictures through a parallel queue and ends in FinishLoading, which can raise
 * onAssetsLoaded with pictures missing, so a listener has to ask IsReady. The tween provider finds
 * the popup in its container and hands it the completion callback, and the show tweens then run as
 * a chain, each starting the next. Answer turns a click or the escape button into onChosen or
 * onDismissed and closes the popup.
 */
#include "analytics/promotion_popup.h"

#include <algorithm>
#include <string_view>

#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "framework/animation/tweens.h"
#include "framework/core/command_queue.h"
#include "framework/data/io_utils.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

constexpr const char* ENVIRONMENT = "appstore/android";
constexpr int MAX_PARALLEL_PICTURES = 3;
// A message without pages has the face, OK and cancel.
constexpr std::size_t DEFAULT_BUTTON_COUNT = 3;

// A popup names its tween provider by class, so the provider must be constructible by name.
const auto tweenProviderType = Describe<PromotionPopupTweenProvider>().Base<IPopupTweenProvider>().Constructor<>();

}  // namespace

bool PromotionPopup::CanHoldPictures(std::string_view campaignName) {
    // One plain step, then.
    if (campaignName.empty() || campaignName == "." || campaignName == "..") return false;
    // Taken as unsigned, bytes from 0x80 up pass, so names in UTF-8 are accepted; as negative
    // chars they would fall below 0x20. "spring sale" passes and "spring/sale" does not.
    return std::ranges::none_of(campaignName,
                                [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '/' || c == '\\'; });
}

void PromotionPopup::Init(Campaign campaign) {
    message = std::move(campaign);
    isReady = areAssetsMissing = false;
    // The face counts as the first button: a message with one button shows neither OK nor cancel,
    // one with two shows OK alone, and one with three shows both.
    const std::size_t buttonCount = message.buttons.empty() ? DEFAULT_BUTTON_COUNT : message.buttons.size();
    okButton->Owner()->SetActive(buttonCount > 1);
    cancelButton->Owner()->SetActive(buttonCount > 2);
    PlaceOkButton(buttonCount > 2);
    if (!CanHoldPictures(message.name)) {
        Log::Error("The campaign '{0}' has no name that can hold its pictures.", message.name);
        areAssetsMissing = true;
        // Still reports the end of loading, so a listener is not left waiting; IsReady stays
        // false.
        return FinishLoading();
    }
    // The address takes the name percent-encoded, while the cache folder below uses it as it is.
    const std::string folder =
        GameStatics::PromoPopupAssetsUrl() + ENVIRONMENT + "/" + IOUtils::PercentEncode(message.name, "-._~");
    const bool upToDate =
        AssetsHashesManager::AreAssetsUpToDate(GameStatics::GetAssetCategoryName(GameStatics::PromoPopupAssetsUrl()));
    const std::string cacheDirectory = "assets/" + message.name;

    const auto queue = std::make_shared<ParallelCommandQueue>(MAX_PARALLEL_PICTURES);
    const auto fetch = [&](const std::string& file, const Ref<Image>& image) {
        const auto command = std::make_shared<GetAnimatedTextureCommand>(
            folder + "/" + file, cacheDirectory, upToDate,
            Bind(this,
                 [this, image](const std::shared_ptr<AnimatedTexture>& picture) { ShowPicture(image, picture); }));
        // One failed picture is enough to keep IsReady false.
        command->onFail += Bind(this, [this] { areAssetsMissing = true; });
        queue->PushCommand(command);
    };
    fetch("bg.png", background);
    if (buttonCount > 1) fetch("ok.png", okButton->Owner()->Get<Image>());
    if (buttonCount > 2) fetch("cancel.png", cancelButton->Owner()->Get<Image>());
    // Attached before the queue starts, so the end is heard even if every command finishes at
    // once.
    queue->onComplete += Bind(this, &PromotionPopup::FinishLoading);
    queue->StartProcessing();
}

void PromotionPopup::PlaceOkButton(bool besideCancel) {
    const auto slide = okButton->Owner()->Get<TweenAnchoredPosition>();
    // Remembered on the first call only, before OK is ever moved. If the template has it at -140,
    // a message with two buttons moves it to 0 and a later one with three brings it back to -140.
    if (!okButtonX) okButtonX = okButton->Owner()->AnchoredPosition().x;
    // A lone OK stands under the middle of the face; beside cancel it keeps its own place.
    const float x = besideCancel ? *okButtonX : 0;
    Vec2 position = okButton->Owner()->AnchoredPosition();
    position.x = x;
    okButton->Owner()->SetAnchoredPosition(position);
    // Both ends of the slide get the same x, so the tween moves OK only vertically and does not
    // carry it back to the template's place.
    if (slide) slide->startPosition.x = slide->endPosition.x = x;
}

void PromotionPopup::ShowPicture(const Ref<Image>& image, const std::shared_ptr<AnimatedTexture>& picture) {
    // The image command reports success even when no picture came, and a face without its picture is not shown.
    if (!picture) {
        areAssetsMissing = true;
        return;
    }
    if (!image) return;
    picture->AttachTo(image, true);
    image->preserveAspect = true;
    if (image == background) {
        image->Owner()->SetSizeDelta(BG_SIZE);
        return;
    }
    image->Owner()->SetSizeDelta(BUTTON_SIZE);
    Vec2 position = image->Owner()->AnchoredPosition();
    // Puts the button at -119, one button height below its anchor, and the slide starts from
    // there. The x is already right, because Init calls PlaceOkButton before it fetches.
    position.y = -BUTTON_SIZE.y;
    image->Owner()->SetAnchoredPosition(position);
    if (const auto slide = image->Owner()->Get<TweenAnchoredPosition>()) slide->startPosition = Vec3(position, 0);
}

void PromotionPopup::FinishLoading() {
    isReady = true;
    onAssetsLoaded(*this);
}

void PromotionPopup::Show(const Ref<PopupManager>& manager, const Ref<Popup>& parentPopup) {
    SoundManager::Instance()->PlaySound(SoundID::PremiumPopUp);
    Popup::Show(manager, parentPopup);
}

void PromotionPopup::OnPrepareToHide() {
    Popup::OnPrepareToHide();
    SoundManager::Instance()->PlaySound(SoundID::PremiumPopDown);
}

void PromotionPopup::Answer(std::size_t button) {
    if (ignoreInput) return;
    // An index past the last button gives an empty action. So the escape button, which passes the
    // number of buttons, always dismisses, and so does any click on a message without buttons.
    const std::string action = button < message.buttons.size() ? message.buttons[button].action : "";
    // A button without an action dismisses the message; the client hears of each answer once.
    if (action.empty()) {
        onDismissed(*this);
    } else {
        onChosen(*this, action);
    }
    Close();
}

void PromotionPopup::Follow(const Ref<TweenBase>& tween, const Callback<>& next) {
    // A tween that is not set is skipped and the chain goes on at once, so onShown or onHidden is
    // still called.
    if (!tween) return next();
    // Removed before it is added, so that showing the popup again does not stack a second copy of
    // the handler.
    tween->onComplete -= next;
    tween->onComplete += next;
    tween->StartIn();
}

void PromotionPopup::PlayShowTweens(Callback<> onShown) {
    showDone = std::move(onShown);
    Owner()->SetActive(true);
    Follow(showMoveTween, Bind(this, &PromotionPopup::OnShowMoveDone));
}

void PromotionPopup::OnShowMoveDone() { Follow(showScaleTween, Bind(this, &PromotionPopup::OnShowScaleDone)); }

void PromotionPopup::OnShowScaleDone() { Follow(showButtonsTween, Bind(this, &PromotionPopup::OnShowButtonsDone)); }

void PromotionPopup::PlayHideTween(Callback<> onHidden) {
    hideDone = std::move(onHidden);
    Follow(hideMoveTween, Bind(this, &PromotionPopup::OnHideDone));
}

void PromotionPopupTweenProvider::MoveIn2D(const Ref<SceneObject>& container, Vec2 /*parentSize*/,
                                           Callback<> onComplete) {
    // Inactive objects are searched too, because the popup may still be inactive here:
    // PlayShowTweens is what activates it.
    const auto popup = container->GetInChildren<PromotionPopup>(Inactive::Include);
    if (!popup) return onComplete();
    popup->PlayShowTweens(std::move(onComplete));
}

void PromotionPopupTweenProvider::MoveOut2D(const Ref<SceneObject>& container, Vec2 /*parentSize*/,
                                            Callback<> onComplete) {
    const auto popup = container->GetInChildren<PromotionPopup>(Inactive::Include);
    // Without a popup there is nothing to move, so completion is reported at once and the caller
    // can go on.
    if (!popup) return onComplete();
    popup->PlayHideTween(std::move(onComplete));
}

}  // namespace Brisko
