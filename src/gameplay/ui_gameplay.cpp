/*
 * Lets the player leave a round by pulling the card container down or pressing the back key, and
 * fades the main menu's overlay to match. A drag moves the container directly; on release, EndDrag
 * or Hide sets a target and a direction, and Update slides it there frame by frame. Reaching the
 * hidden position announces the way back to the menu and, after a delay, requests it. Positions
 * are heights along the axis `up`: 0 is home and negative values lie towards the exit. The overlay
 * component at the end applies the alpha that these moves send out as events.
 */
#include "gameplay/ui_gameplay.h"

#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "framework/animation/delayed.h"
#include "framework/animation/tweens.h"
#include "framework/core/back_key_router.h"
#include "product/back_key_layers.h"
#include "product/components_provider.h"
#include "product/product_events.h"

namespace Brisko {

void UIGameplay::OnCreate() {
    eventDispatcher = ComponentsProvider::Shared()->Get<IEventDispatcher>();
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(GameplayEvent::TIMES_UP, Bind(this, &UIGameplay::OnTimesUp));
    subscriptions.Listen(GameplayEvent::SHOW_RESULT_SCREEN, Bind(this, &UIGameplay::OnShowResultScreen));
    subscriptions.Listen(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, Bind(this, &UIGameplay::OnFullScreenShown));
    subscriptions.Listen(GameplayEvent::SHOW_EVENT_SCREEN, Bind(this, &UIGameplay::OnFullScreenShown));
    subscriptions.Listen(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE, Bind(this, &UIGameplay::OnFullScreenReady));
    subscriptions.Listen(GameplayEvent::SHOW_INITIAL_CARD, Bind(this, &UIGameplay::OnWaitingForForehead));
    subscriptions.Listen(GameplayEvent::RESTART_LEVEL, Bind(this, &UIGameplay::OnWaitingForForehead));
    subscriptions.Listen(DeckEvent::HIDE_FOR_RESULT_SCREEN, Bind(this, &UIGameplay::OnBackKeyDropped));
    subscriptions.Listen(GameplayEvent::START_COUNTDOWN, Bind(this, &UIGameplay::OnBackKeyDropped));
}

void UIGameplay::OnDestroy() {
    // The router and the delayed call both hold callbacks into this object, so they are let go
    // before it dies.
    SetBackKey(false);
    backToMenuCall.CancelAction();
    subscriptions.Clear();
}

void UIGameplay::Reset() {
    // A way out that was under way when the last round ended (a focus loss during the slide) must not carry over
    // into this one and end it.
    isPositionCorrection = false;
    isDragging = false;
    allowDrag = true;
    totalDrag = 0;
    backToMenuCall.CancelAction();
    SetBackKey(false);
    // Stopped before the scale is set, or a running tween would write its own value over it.
    if (tweenScale) tweenScale->Stop(false, false);
    if (cardContainer) {
        cardContainer->SetAnchoredPosition({0, 0});
        cardContainer->SetLocalScale(Vec3(1));
    }
    UpdateOverlayAlpha();
}

void UIGameplay::SetBackKey(bool subscribed) {
    // Take and Release strictly alternate thanks to this check, so callers can ask for either
    // state without knowing the current one.
    if (subscribed == backKeySubscribed) return;
    backKeySubscribed = subscribed;
    const BackKeyRouter::Taker taker = Bind(this, &UIGameplay::OnBackKey);
    if (subscribed) return BackKeyRouter::Instance().Take(BackKeyLayer::round, taker);
    BackKeyRouter::Instance().Release(taker);
}

void UIGameplay::OnFullScreenReady() {
    allowDrag = true;
    // Only a round on screen answers the back key.
    if (Owner()->IsActiveInHierarchy()) SetBackKey(true);
}

void UIGameplay::OnFullScreenShown() {
    allowDrag = false;
    // The sheet coming in takes the key only once it stands.
    SetBackKey(false);
}

void UIGameplay::OnWaitingForForehead() {
    // Until the countdown begins nothing has been played, and the back key goes back as a pull down does.
    if (Owner()->IsActiveInHierarchy() && !isPositionCorrection) SetBackKey(true);
}

bool UIGameplay::OnBackKey() {
    SetBackKey(false);
    Hide();
    return true;
}

void UIGameplay::TakeAxis() {
    const Vec2 down = Device::Wants().contentIsSideways ? sidewaysDown : Vec2(0, -1);
    // A zero vector cannot be normalised, so the upright axis stands in for it.
    up = glm::length(down) > 0 ? -glm::normalize(down) : Vec2(0, 1);
}

float UIGameplay::Height() const { return cardContainer ? glm::dot(cardContainer->AnchoredPosition(), up) : 0; }

void UIGameplay::SetHeight(float height) {
    if (!cardContainer) return;
    const Vec2 position = cardContainer->AnchoredPosition();
    // Replaces only the part of the position along `up` and keeps the part across it. With up (0,
    // 1), position (3, -50) and height -200 the result is (3, -200).
    cardContainer->SetAnchoredPosition(position - up * glm::dot(position, up) + up * height);
}

float UIGameplay::AxisScale() const {
    if (!cardContainer || cardContainer->Size().y <= 0) return 1;
    // Extent along the axis relative to the container's height: 1 when upright, and for a
    // container of 1000 by 500 lying sideways 1000 / 500 = 2. It stretches the hide distance and
    // the speed alike.
    return glm::dot(glm::abs(up), cardContainer->Size()) / cardContainer->Size().y;
}

float UIGameplay::HidePosition() const {
    const float extent = cardContainer ? glm::dot(glm::abs(up), cardContainer->Size()) : 0;
    // Takes the farther of the two, so the container moves by at least its own extent and is out
    // of its place entirely. With -800 configured and an extent of 1000 the result is -1000.
    return std::min(hideYPosition * AxisScale(), -extent);
}

float UIGameplay::Progress() const {
    const float extent = glm::dot(glm::abs(up), Vec2(Screen::Width(), Screen::Height()));
    // The share of a full pull, from 0 to 1. With fullDragProgress at 0.5, a pull of 500 on a
    // screen 2000 high gives 500 / 2000 / 0.5 = 0.5. A pull upwards clamps to 0, so the container
    // does not rise above home, but totalDrag keeps the negative amount.
    return std::clamp(totalDrag / std::max(extent, 1.0f) / fullDragProgress, 0.0f, 1.0f);
}

void UIGameplay::ShrinkHint(bool shrink, bool raiseEvent) {
    if (!tweenScale || !cardContainer) return;
    const Vec3 scale = cardContainer->LocalScale();
    if (shrink) {
        // OnDrag calls this for every movement. Leaving when the scale is on its way or already
        // there means one event for each crossing of the threshold.
        if (tweenScale->CurrentState() == TweenBase::TweenState::IN || scale == tweenScale->endScale) return;
        tweenScale->StartIn(true);
        if (raiseEvent) eventDispatcher->Dispatch(DeckEvent::START_HIDE_CARDS_HINT);
        return;
    }
    if (tweenScale->CurrentState() == TweenBase::TweenState::OUT || scale == tweenScale->startScale) return;
    tweenScale->StartOut(true);
    if (raiseEvent) eventDispatcher->Dispatch(DeckEvent::END_HIDE_CARDS_HINT);
}

void UIGameplay::OnBeginDrag(PointerEvent& /*event*/) {
    if (!allowDrag) return;
    // The axis may change only at home. Heights are measured along it, so turning it while the
    // container is displaced would make the current position mean something else.
    if (Height() == 0) TakeAxis();
    totalDrag = 0;
    isDragging = true;
}

void UIGameplay::OnDrag(PointerEvent& event) {
    if (isPositionCorrection || !isDragging || !cardContainer) return;
    // Movement against `up` counts as positive: with up (0, 1), a delta of (0, -30) adds 30.
    totalDrag -= glm::dot(event.delta, up);
    const float progress = Progress();
    SetHeight(progress * FullDragPosition());
    ShrinkHint(progress > finishGameplayDragProgress, true);
    UpdateOverlayAlpha();
}

void UIGameplay::EndDrag(bool cancel) {
    if (isPositionCorrection || !isDragging || !cardContainer || Height() == 0) return;
    // A cancelled drag goes home however far it got, and restores the scale without raising the
    // hint event.
    if (cancel) {
        targetY = 0;
        direction = 1;
        ShrinkHint(false, false);
    } else if (Progress() > finishGameplayDragProgress) {
        Hide();
    } else {
        // No scale to restore here: at or below the threshold OnDrag has already asked for the
        // full size.
        targetY = 0;
        direction = 1;
    }
    isPositionCorrection = true;
    isDragging = false;
}

void UIGameplay::Hide() {
    SetBackKey(false);
    // Coming from EndDrag the drag is still marked as running, so its axis is kept. From the back
    // key at home the axis is taken now, before HidePosition depends on it.
    if (!isDragging && Height() == 0) TakeAxis();
    direction = -1;
    targetY = HidePosition();
    eventDispatcher->Dispatch(DeckEvent::HIDE_CARDS);
    isPositionCorrection = true;
    isDragging = false;
}

void UIGameplay::Update() {
    if (!isPositionCorrection || !cardContainer) return;
    float y = Height() + direction * Time::DeltaTime() * correctionSpeed * AxisScale();
    // Clamping lands exactly on the target, which makes the equality test below reliable. From
    // -990 with a step of 20 towards -1000, the raw -1010 becomes -1000.
    y = direction > 0 ? std::min(y, targetY) : std::max(y, targetY);
    SetHeight(y);
    if (y == targetY) {
        isPositionCorrection = false;
        // A slide back home ends quietly; only the way out leads to the menu. The delayed call can
        // still be cancelled by Reset.
        if (direction < 0) {
            eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED));
            backToMenuCall.SetAction(Delayed::Call(backToMenuDelay, Bind(this, &UIGameplay::OnBackToMenuDelay)));
        }
    }
    UpdateOverlayAlpha();
}

void UIGameplay::OnBackToMenuDelay() {
    backToMenuCall.Cleanup();
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
}

void UIGameplay::UpdateOverlayAlpha() {
    if (!eventDispatcher || !cardContainer || HidePosition() == 0) return;
    // Home gives 1 and the hidden position 0; halfway, -500 of -1000 gives 0.5. The check above
    // keeps the divisor from being 0.
    const float alpha = 1 - Height() / HidePosition();
    eventDispatcher->Dispatch(MainMenuOverlayEvent(MainMenuOverlayEvent::SET_OVERLAY_ALPHA, alpha, false, true));
}

void UIMainMenuOverlay::OnCreate() {
    eventDispatcher = ComponentsProvider::Shared()->Get<IEventDispatcher>();
    if (overlay) overlay->Owner()->SetActive(false);
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(MainMenuOverlayEvent::SHOW_OVERLAY, Bind(this, &UIMainMenuOverlay::OnShow));
    subscriptions.Listen(MainMenuOverlayEvent::HIDE_OVERLAY, Bind(this, &UIMainMenuOverlay::OnHide));
    subscriptions.Listen(MainMenuOverlayEvent::SET_OVERLAY_ALPHA, Bind(this, &UIMainMenuOverlay::OnSetAlpha));
}

void UIMainMenuOverlay::OnDestroy() { subscriptions.Clear(); }

void UIMainMenuOverlay::OnShow() {
    if (!overlay) return;
    overlay->Owner()->SetActive(true);
    if (tweenColor) tweenColor->StartIn();
}

void UIMainMenuOverlay::OnHide() {
    if (overlay) overlay->Owner()->SetActive(false);
}

void UIMainMenuOverlay::OnSetAlpha(MainMenuOverlayEvent& change) {
    if (!overlay) return;
    // A fade still running from OnShow would overwrite the alpha set here. The object is not
    // switched on, so the value shows only after SHOW_OVERLAY.
    if (tweenColor) tweenColor->Stop(false, false);
    overlay->color = Color{0, 0, 0, change.alpha};
}

}  // namespace Brisko
