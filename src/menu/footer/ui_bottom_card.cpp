/*
 * Opens and closes the footer's cards and keeps card, veil, back key and menu events in step.
 * Clicks reach Toggle, which ignores them while the card slides or the menu scrolls, and otherwise
 * calls Open or Close. Open lifts the card onto the animation layer; Close sends card and veil
 * out, and the end of the veil's fade brings the cards back under the panel. Init must come first,
 * as Toggle does nothing without a veil.
 */
#include "menu/footer/ui_bottom_card.h"

#include "framework/animation/tweens.h"
#include "framework/core/back_key_router.h"
#include "framework/ui/sound/sound_manager.h"
#include "menu/layout/ui_section.h"
#include "product/back_key_layers.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {

void UIBottomCard::OnCreate() {
    tween->onComplete += Bind(this, &UIBottomCard::OnTweenComplete);
    // What the editor left inside for a preview is not a card's contents.
    if (!contentInstance) return;
    // The preview's own parts leave the group before the preview is destroyed, so the group is not
    // left holding them.
    tween->Stop();
    std::erase_if(tween->tweens, [&](const Ref<TweenBase>& part) { return part && part->Owner() == contentInstance; });
    std::exchange(contentInstance, nullptr)->DestroyImmediate();
}

Ref<TweenBase> UIBottomCard::ContentFade() const {
    return contentInstance ? Ref<TweenBase>(contentInstance->Get<TweenCanvasGroupAlpha>()) : nullptr;
}

void UIBottomCard::Show() {
    if (isShown) return;
    // Contents from a close that has not finished yet may still be here.
    if (contentInstance) contentInstance->DestroyImmediate();
    contentInstance = content.Instantiate(Owner());
    isShown = true;  // before the tween, which may end at once
    tween->StartIn();
    if (const auto fade = ContentFade()) fade->StartIn();
}

void UIBottomCard::Hide() {
    if (!isShown) return;
    // Cleared at once, so the flag tells where the card is heading, not where it stands;
    // OnTweenComplete relies on this to tell a close from an open.
    isShown = false;
    tween->StartOut();
    if (const auto fade = ContentFade()) fade->StartOut();
}

bool UIBottomCard::IsAnimating() {
    // Contents destroyed since the last call leave empty entries in the group, which are dropped
    // before it is asked.
    std::erase_if(tween->tweens, [](const Ref<TweenBase>& part) { return !part; });
    return tween->IsPlaying();
}

void UIBottomCard::OnTweenComplete() {
    if (!isShown && contentInstance) std::exchange(contentInstance, nullptr)->Destroy();
    onAnimationComplete();
}

void UIBottomCardPanel::OnCreate() { soundManager = componentsProvider->TryGet<SoundManager>(); }

void UIBottomCardPanel::OnDestroy() {
    BackKeyRouter::Instance().Release(Bind(this, &UIBottomCardPanel::OnBackKey));
    // The menu holds itself busy while a card is open; a footer torn down with the layout must not leave it so.
    const bool wasOpen = (creditsCard && creditsCard->IsShown()) || (legalCard && legalCard->IsShown());
    // Hide clears the flag at once and Close has already announced, so a card caught sliding out
    // is not announced twice.
    if (wasOpen) Announce(UIEvent::BOTTOMCARD_CLOSED);
    // An open card stands on the animation layer, outside the footer, and the veil is the menu's: neither may stay
    // up once the footer that closes them is gone.
    for (const auto& card : {creditsCard, legalCard}) {
        if (card && !card->Owner()->IsChildOf(Owner())) card->Owner()->Destroy();
    }
    if (uiGreyout) uiGreyout->Owner()->SetActive(false);
}

void UIBottomCardPanel::Init(Ref<SceneObject> layer, Ref<UIGreyout> greyout, Ref<UIScrollRectState> scrollState) {
    eventDispatcher = componentsProvider->Get<EventDispatcher>();
    uiGreyout = std::move(greyout);
    animationLayer = std::move(layer);
    scrollRectState = std::move(scrollState);
    uiGreyout->Owner()->SetActive(false);
    // Cleared first, so running Init again leaves one handler on the veil, not two.
    uiGreyout->button->onClick.Clear();
    uiGreyout->button->onClick += Bind(this, &UIBottomCardPanel::OnBackButtonClicked);
}

void UIBottomCardPanel::OnBackButtonClicked() {
    if (creditsCard->IsShown()) return Toggle(creditsCard);
    if (legalCard->IsShown()) Toggle(legalCard);
}

bool UIBottomCardPanel::OnBackKey() {
    const auto open = creditsCard->IsShown() ? creditsCard : legalCard;
    if (!open->IsShown()) return true;
    // Still sliding in, the card closes once it is up.
    if (open->IsAnimating() || IsScrolling()) return false;
    Toggle(open);
    return true;
}

bool UIBottomCardPanel::IsScrolling() const { return scrollRectState && scrollRectState->IsScrolling(); }

void UIBottomCardPanel::Toggle(const Ref<UIBottomCard>& card) {
    if (!uiGreyout || card->IsAnimating() || IsScrolling()) return;
    card->IsShown() ? Close(card) : Open(card);
}

void UIBottomCardPanel::Close(const Ref<UIBottomCard>& card) {
    // Assigned rather than added, so one fade ends in one OnVeilFaded.
    uiGreyout->tweenBase->onComplete = Bind(this, &UIBottomCardPanel::OnVeilFaded);
    uiGreyout->tweenBase->StartOut();
    card->Hide();
    BackKeyRouter::Instance().Release(Bind(this, &UIBottomCardPanel::OnBackKey));
    if (soundManager) soundManager->PlaySound(SoundID::CreditsClose);
    Announce(UIEvent::BOTTOMCARD_CLOSED);
}

void UIBottomCardPanel::OnVeilFaded() {
    uiGreyout->tweenBase->onComplete.Clear();
    uiGreyout->Owner()->SetActive(false);
    for (const auto& card : {creditsCard, legalCard}) card->Owner()->SetParent(Owner());
}

void UIBottomCardPanel::Open(const Ref<UIBottomCard>& card) {
    SceneObject& layer = *animationLayer;
    const SceneObject& panel = *Owner();
    // The layer takes on the panel's anchors, pivot, size and position before the card moves, so
    // the card hangs from the same frame as in the footer.
    layer.SetAnchors(panel.AnchorMin(), panel.AnchorMax());
    layer.SetPivot(panel.Pivot());
    layer.SetSizeDelta(panel.SizeDelta());
    layer.SetPosition(panel.Position());
    card->Owner()->SetParent(animationLayer);
    card->Show();
    BackKeyRouter::Instance().Take(BackKeyLayer::card, Bind(this, &UIBottomCardPanel::OnBackKey));
    uiGreyout->Owner()->SetActive(true);
    // A veil still fading from the last close must not end in OnVeilFaded, which would switch it
    // off behind the open card.
    uiGreyout->tweenBase->onComplete.Clear();
    uiGreyout->tweenBase->StartIn();
    if (soundManager) soundManager->PlaySound(SoundID::CreditsOpen);
    Announce(UIEvent::BOTTOMCARD_SHOWN);
}

void UIBottomCardPanel::Announce(const char* eventName) const {
    if (eventDispatcher) eventDispatcher->Dispatch(UIEvent(eventName));
}

}  // namespace Brisko
