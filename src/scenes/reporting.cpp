/*
 * Builds two separate things: a canvas that carries the campaign manager and the initializers of
 * the reporting clients, and the promotion popup that the popup table uses as a template. The
 * promotion's card waits above the screen, and the popup is handed the tweens that bring it in,
 * scale it up, slide its buttons out and take it away again.
 */
#include "scenes/reporting.h"

#include "analytics/initializers.h"
#include "analytics/promotion_popup.h"
#include "analytics/svwre_popup_manager.h"
#include "framework/animation/tweens.h"

namespace Brisko::Scenes {
namespace {

/// It waits behind the face, and slides out below it.
Ref<Button> BuildPromotionButton(const Node& parent, std::string name, float x, Callback<> onClick) {
    const auto image = Center(Shape(parent, std::move(name), Theme::white), PromotionPopup::BUTTON_SIZE, {x, 0});
    image->raycastTarget = true;
    // Half of both heights brings the button's top edge level with the face's bottom edge, and the
    // gap moves it clear. With a face 800 high, a button 100 high and a gap of 20, this gives
    // -(900 / 2) - 20 = -470, so the button's top is at -420, 20 below the face's edge at -400.
    const float belowFace = -(PromotionPopup::BG_SIZE.y + PromotionPopup::BUTTON_SIZE.y) / 2 - Theme::gap;
    AddTween<TweenAnchoredPosition>(image->Owner(), Theme::normal, Theme::Spring())->endPosition = {x, belowFace, 0};
    return Pressable(image->Owner(), std::move(onClick));
}

}  // namespace

std::vector<Ref<Component>> BuildReporting() {
    const Wiring wiring;
    // One layer below the popups, so a dialog still appears over the campaign manager's veil.
    const auto canvas = ScreenCanvas("Reporting", Theme::Layer::popups - 1);
    const auto campaigns = canvas->Add<SvwrePopupManager>();
    campaigns->inputBlocker = Stretch(Panel(canvas, "InputBlocker", {Theme::veil}));
    campaigns->inputBlocker->SetActive(false);
    return {campaigns, canvas->Add<AdjustInitializer>(), canvas->Add<ComscoreInitializer>(),
            canvas->Add<FirebaseInitializer>()};
}

Node BuildPromotionPopup(const Node& parent) {
    const auto popup = Group(parent, "PromotionPopup")->Add<PromotionPopup>();
    popup->customTweenProviderClassName = TypeOf<PromotionPopupTweenProvider>().FullName();

    const Vec3 home = {0, 60, 0};
    const Vec3 above = {0, 1600, 0};
    const Vec3 small(0.85f);
    // The card is placed and scaled exactly as its entrance tweens begin, so it does not flash at
    // its final place first.
    const auto card = Center(Group(popup->Owner(), "Card"), PromotionPopup::BG_SIZE, above);
    card->SetLocalScale(small);
    // Both buttons are created before the face, which therefore covers them until they slide out.
    popup->cancelButton = BuildPromotionButton(card, "PromotionCancel", -142, Bind(popup, &PromotionPopup::OnCancel));
    popup->okButton = BuildPromotionButton(card, "PromotionOk", 142, Bind(popup, &PromotionPopup::OnOk));
    popup->background = Center(Shape(card, "PromotionFace", Theme::white, Theme::cardRadius), PromotionPopup::BG_SIZE);
    popup->background->raycastTarget = true;
    Pressable(popup->background->Owner(), Bind(popup, &PromotionPopup::OnBackgroundClicked));

    const auto moveIn = AddTween<TweenAnchoredPosition>(card, Theme::normal, Theme::Decelerate());
    const auto moveOut = AddTween<TweenAnchoredPosition>(card, Theme::normal, Theme::Accelerate());
    // Entrance and exit share their two end points, so the card leaves the way it came and a
    // change to `home` or `above` reaches both.
    moveIn->startPosition = moveOut->endPosition = above;
    moveIn->endPosition = moveOut->startPosition = home;
    const auto grow = AddTween<TweenScale>(card, Theme::quick, Theme::Spring());
    grow->startScale = small;
    grow->endScale = Vec3(1);
    const auto buttons = card->Add<TweenGroup>();
    buttons->inDuration = Theme::normal;
    buttons->startOnlyOnActiveObjects = true;
    // Fetches the slide tweens that `BuildPromotionButton` put on the buttons, so that the group
    // can run them together.
    buttons->tweens = {popup->okButton->Owner()->Get<TweenBase>(), popup->cancelButton->Owner()->Get<TweenBase>()};

    popup->showMoveTween = moveIn;
    popup->showScaleTween = grow;
    popup->showButtonsTween = buttons;
    popup->hideMoveTween = moveOut;
    return popup->Owner();
}

}  // namespace Brisko::Scenes
