/*
 * Brings the full-card screens in over the cards and takes them away again: one offers the camera,
 * another asks for the player's name. Show fills a screen and calls Appear, which plays a tween,
 * runs the listeners of onAnimationComplete and then the screen's own hook; Hide ends in
 * OnDisappeared, which switches the object off. Tweens are optional, and a step without one
 * finishes at once. Init must come before Show, because it hands over the sounds and stored data
 * that Show uses. A camera grant is found by checking on show and on focus, a refusal by a timed
 * routine.
 */
#include "gameplay/ui_card_screens.h"

#include "content/config/event_config.h"
#include "content/decks/deck_data.h"
#include "content/images/animated_texture.h"
#include "engine/base/application.h"
#include "engine/device/permissions.h"
#include "engine/media/video_player.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_manager.h"
#include "product/brisko_local_data.h"
#include "product/builtin_font_lookup.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

constexpr float answerWait = 0.5f;  // seconds of game time after the system's dialog
constexpr const char* defaultNameFont = "Marker-Felt";

}  // namespace

void UIFullCardScreen::SetFrame(const std::shared_ptr<DeckData>& deckData,
                                const std::shared_ptr<Sprite>& customOverlay) {
    if (!overlay) return;
    // The screen's own sprite is put aside on the first call alone, so a later deck without a
    // picture gets it back and not the picture of the deck before.
    if (!frameKept) {
        ownFrame = overlay->sprite;
        frameKept = true;
    }
    overlay->sprite = customOverlay ? customOverlay : ownFrame;
    // Without a picture the frame would be a plain sheet of its tint over everything.
    overlay->Owner()->SetActive(overlay->sprite != nullptr);
    if (!overlay->sprite) return;
    overlay->Owner()->SetAsLastSibling();  // a frame lies over what it frames
    // The deck's tint wins in both cases. Without one, a custom picture gets white and the
    // screen's own frame gets defaultOverlayColor.
    const Color fallback = customOverlay ? Color::White() : defaultOverlayColor;
    overlay->color = deckData ? deckData->scoreCardAssetTintColor.Or(fallback) : fallback;
}

// Without a tween the listeners run before this returns, so a caller must have its contents ready
// first.
void UIFullCardScreen::Appear() {
    isHalfHidden = false;
    if (!appearTween) {
        OnAppeared();
        return;
    }
    appearTween->onComplete = Bind(this, &UIFullCardScreen::OnAppeared);
    appearTween->StartIn();
}

void UIFullCardScreen::OnAppeared() {
    if (appearTween) appearTween->onComplete.Clear();
    // Runs a copy, because a listener may change onAnimationComplete while the list is being
    // called.
    const auto listeners = onAnimationComplete;
    listeners();
    OnAppearComplete();
}

void UIFullCardScreen::StartHalfHideAnimation() {
    if (isHalfHidden) return;
    // The flag turns whether or not there is a tween, and it turns first, so repeated calls start
    // the animation once.
    isHalfHidden = true;
    if (halfHideTween) halfHideTween->StartIn(true);
}

void UIFullCardScreen::StartHalfShowAnimation() {
    if (!isHalfHidden) return;
    isHalfHidden = false;
    if (halfHideTween) halfHideTween->StartOut(true);
}

void UIFullCardScreen::Hide() {
    // A half hide or half show under way is left to finish, and its completion calls Hide again.
    // Starting the leave tween now would have two tweens moving the same screen.
    if (halfHideTween && halfHideTween->IsPlaying()) {
        halfHideTween->onComplete = Bind(this, [this] {
            halfHideTween->onComplete.Clear();
            Hide();
        });
        return;
    }
    if (!disappearTween) {
        OnDisappeared();
        return;
    }
    disappearTween->onComplete = Bind(this, [this] {
        disappearTween->onComplete.Clear();
        OnDisappeared();
    });
    disappearTween->StartIn();
}

// ---- camera permission

void UICameraPermissionsScreen::Init(std::shared_ptr<DeckData> deck, Ref<SoundManager> sounds) {
    deckData = std::move(deck);
    soundManager = std::move(sounds);
    if (background) background->color = defaultColor;
    // Opened here so that its first picture is ready when the screen comes in; it plays only once shown.
    if (videoPlayer && !videoMedia.empty() && !videoPlayer->IsOpen())
        videoPlayer->Open(Application::PackagedAssetsPath() / videoMedia, false);
}

void UICameraPermissionsScreen::Show() {
    Appear();
    if (videoPlayer) videoPlayer->Play();
    if (soundManager) soundManager->PlaySound(SoundID::InstructionCard);
    // A grant that is there already is told at once; the card screen holds it until its restart card is ready.
    CheckPermissions();
}

void UICameraPermissionsScreen::CheckPermissions() {
    // Raised each time the permission is found, so a listener can hear of the same grant from Show
    // and again whenever focus returns.
    if (AndroidPermissionManager::HasCameraPermissions()) onRightsGranted();
}

void UICameraPermissionsScreen::AskForPermission() {
    Permissions::Request(AndroidPermissionManager::GetCameraPermissionsToRequest());
    StartRoutine(WaitForAnswer());
}

// Tells of a refusal only; a grant is picked up by OnFocus through CheckPermissions.
Routine UICameraPermissionsScreen::WaitForAnswer() {
    co_await WaitSeconds(answerWait);
    if (!AndroidPermissionManager::HasCameraPermissions()) onRightsDeclined();
}

void UICameraPermissionsScreen::OnFocus(bool hasFocus) {
    if (hasFocus && Owner()->IsActiveInHierarchy()) CheckPermissions();
}

void UICameraPermissionsScreen::OnDisappeared() {
    SetActive(false);
    if (videoPlayer) videoPlayer->Stop();
}

void UIAskPermissionButton::AskForPermission() {
    Permissions::Request(AndroidPermissionManager::GetCameraPermissionsToRequest());
    StartRoutine(WaitForAnswer());
    // The button may sit on this object or on a child. It goes dead after the first press, so the
    // request is made once.
    auto button = Owner()->Get<Button>();
    if (!button) button = Owner()->GetInChildren<Button>();
    if (button) button->interactable = false;
}

Routine UIAskPermissionButton::WaitForAnswer() {
    co_await WaitSeconds(answerWait);
    // This button has no callback for a grant; it stays silent when the permission is there after
    // the wait.
    if (!AndroidPermissionManager::HasCameraPermissions()) onRightsDeclined();
}

// ---- photo event

void UIJarnickScreen::Init(const std::shared_ptr<DeckData>& deckData, Ref<GameComponents> components,
                           const Ref<GameplayManager>& gameplayManager) {
    gameComponents = std::move(components);
    localData = gameComponents ? gameComponents->TryGet<BriskoLocalData>() : nullptr;
    // OnEndEditName leaves the screen locked after a name is accepted, so each new use has to
    // unlock it here.
    SetEditable(true);
    if (background) background->color = deckData ? deckData->scoreCardBackgroundColor.Or(defaultColor) : defaultColor;
    const auto& event = deckData ? deckData->eventDetails : nullptr;
    if (preview) {
        // The preview shows only when the deck's event brings a bezel to put in it; otherwise its
        // object is switched off.
        const bool hasBezel = event && event->ScorecardVideoPreviewBezel;
        if (hasBezel) event->ScorecardVideoPreviewBezel->AttachTo(preview);
        preview->Owner()->SetActive(hasBezel);
    }
    const auto& settings = gameplayManager ? gameplayManager->settings : std::nullopt;
    if (nameText) {
        // The name is drawn in the exported video's text colour and font, with black and
        // defaultNameFont standing in where the settings give none.
        nameText->color =
            settings && settings->ExportVideoTextColor.inited ? settings->ExportVideoTextColor.color : Color::Black();
        const auto fonts = gameComponents ? gameComponents->TryGet<BuiltinFontLookup>() : nullptr;
        if (fonts) nameText->font = fonts->GetFont(settings ? settings->ExportVideoFont : "", defaultNameFont);
    }
}

void UIJarnickScreen::ShowName(const std::string& stored) {
    // A field shows its own placeholder while it is empty.
    if (name) {
        name->SetText(stored);
    } else if (nameText) {
        nameText->text = stored.empty() ? ENTER_NAME : stored;
    }
}

void UIJarnickScreen::Show() {
    // The stored name is set before the slide starts, so the screen does not come in with an old
    // one.
    ShowName(localData ? localData->GetJarnickName() : "");
    Appear();
}

void UIJarnickScreen::SetEditable(bool editable) {
    if (namechangeButton) namechangeButton->interactable = editable;
    if (hitbox) hitbox->raycastTarget = editable;
}

void UIJarnickScreen::SetFocusOnName() {
    if (!name) return;
    // Typing starts from the saved name, so text in the field that was never saved is replaced.
    name->SetText(localData ? localData->GetJarnickName() : "");
    name->ActivateInputField();
}

void UIJarnickScreen::OnEndEditName(const std::string& value) {
    // Locked before anything else, and it stays locked once a name is accepted, so the name cannot
    // be edited again while the round is being prepared.
    SetEditable(false);
    // An empty value is passed on for saving too, not just an accepted name.
    if (localData) localData->SaveJarnickName(value);
    if (!value.empty()) {
        ShowName(value);
        if (const auto dispatcher = gameComponents ? gameComponents->TryGet<IEventDispatcher>() : nullptr) {
            dispatcher->Dispatch(GameplayEvent::FINISH_EVENT_CONFIG);
        }
        return;
    }
    // An empty name does not finish the event setup: the prompt comes back and the screen is
    // unlocked for another try.
    ShowName("");
    SetEditable(true);
}

}  // namespace Brisko
