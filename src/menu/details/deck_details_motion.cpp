/*
 * Runs the card from its tile to the middle of the menu and back by playing paired tweens, where
 * "in" leaves the tile or the cover and "out" returns to it. A zoom ends in OnZoomedIn, which
 * turns a player's own deck over or starts play after a short delay. The way home is a turn, then
 * BeginReturn, then FinishHideDetails, while LateUpdate keeps aiming at the tile. The depth and
 * flip tweens serve several moves, so a step sets its own completion handler first, and state and
 * isPositionChanging keep taps and keys out meanwhile.
 */
#include <algorithm>
#include <utility>

#include "engine/base/trace.h"
#include "framework/animation/delayed.h"
#include "framework/core/back_key_router.h"
#include "menu/details/deck_details_popup.h"
#include "product/back_key_layers.h"
#include "product/product_events.h"
#include "product/sound_id.h"

// The card's movements: zoom, flip, the flight home and the poses of a round.
namespace Brisko {

namespace {

constexpr Vec3 zoomedDepth{0, 0, -50};
constexpr float automaticPlayDelay = 0.5f;  // seconds
constexpr float hintScale = 1.25f;
constexpr float resultScale = 1.4f;
// A share of the screen's height, while hintFullScreenRise below is a share of the stretched
// card's height.
constexpr float resultDrop = 0.27f;
constexpr float hintFullScreenRise = -0.3f;

}  // namespace

// The spot the card stands on becomes the tween's start, which is also where an "out" run would
// end until AimAtSlot replaces it.
void DeckDetailsPopup::StartShowDetailsAnimation() {
    Owner()->SetActive(true);
    depthTween->startPosition = Owner()->LocalPosition();
    depthTween->endPosition = zoomedDepth;
    depthTween->onComplete = Bind(this, &DeckDetailsPopup::OnZoomedIn);
    depthTween->StartIn();
    scaleTween->StartIn();
    SetState(State::ANIMATING);
    PlaySound(SoundID::DeckZoom);
}

void DeckDetailsPopup::OnZoomedIn() {
    depthTween->onComplete.Clear();
    if (customDeck) {
        // Update changes the face only while ANIMATING. Showing the details again here covers a
        // last frame in which the state had already moved on.
        flipTween->onComplete = Bind(this, [this] {
            flipTween->onComplete.Clear();
            SetState(State::DETAILS);
            ShowDetails();
        });
        StartFlipAnimation();
        return;
    }
    SetState(State::DETAILS);
    timer.SetAction(Delayed::Call(automaticPlayDelay, Bind(this, &DeckDetailsPopup::OnPlayButtonClicked)));
}

// The direction comes from the card's actual angle, not from the state. The completion handler
// stays as the caller left it, and the details are prepared before the turn that will reveal them.
void DeckDetailsPopup::StartFlipAnimation() {
    if (IsTurnedOver()) {
        flipTween->StartOut();
        return;
    }
    PrepareDetails();
    flipTween->StartIn();
    PlaySound(SoundID::DeckFlip);
}

void DeckDetailsPopup::ForceInitRotation() {
    if (flipTween) flipTween->FastForwardOut();
    // Update swaps faces only during an animation, so after a jump the cover must be put up by
    // hand.
    ShowCover();
}

void DeckDetailsPopup::StartHideDetailsAnimation() {
    if (currentState != State::DETAILS) return;
    // The automatic play must not follow a card that is on its way home.
    timer.CancelAction();
    Raise(DeckEvent::BACK_CARDS);
    flipTween->onComplete = Bind(this, [this] {
        flipTween->onComplete.Clear();
        StartBackToContainerAnimation(true);
    });
    flipTween->StartOut();
    SetState(State::ANIMATING);
    PlaySound(SoundID::DeckFlipReverse);
}

bool DeckDetailsPopup::OnBackKey() {
    switch (currentState) {
        case State::DETAILS: StartHideDetailsAnimation(); return true;
        case State::CUSTOMIZE_DETAILS: return LeaveCustomizing();
        // Zooming or turning, the card answers once it rests; flying home, it is done with the key.
        default:
            if (!isPositionChanging && currentState != State::IN_GAMEPLAY_MODE) return false;
            Trace::Mark("back", "ignored");
            return true;
    }
}

// Release may come more than once for a card, from the start of play, the end of the flight home
// and OnDestroy.
void DeckDetailsPopup::TakeBackKey(bool take) {
    const BackKeyRouter::Taker taker = Bind(this, &DeckDetailsPopup::OnBackKey);
    if (take) return BackKeyRouter::Instance().Take(BackKeyLayer::card, taker);
    BackKeyRouter::Instance().Release(taker);
}

void DeckDetailsPopup::StartBackToContainerAnimation(bool instant) {
    depthTween->onComplete = Bind(this, &DeckDetailsPopup::FinishHideDetails);
    if (instant) {
        BeginReturn();
    } else {
        timer.SetAction(Delayed::Call(hideDeckDelay, Bind(this, &DeckDetailsPopup::BeginReturn)));
    }
    // Set even while the delayed return is still waiting, so that taps and play are refused and
    // the back key is swallowed from this moment.
    isPositionChanging = true;
}

// An "out" run goes from the end values to the start values. Taking the card's present place and
// scale as the end lets it leave without a jump, even if something moved it since the zoom.
void DeckDetailsPopup::BeginReturn() {
    depthTween->endPosition = Owner()->LocalPosition();
    depthTween->StartOut();
    scaleTween->endScale = Owner()->LocalScale();
    scaleTween->StartOut();
}

void DeckDetailsPopup::LateUpdate() {
    if (!isPositionChanging) return;
    const bool moving =
        (depthTween && depthTween->IsPlaying()) || (goBackToContainerTween && goBackToContainerTween->IsPlaying());
    if (moving) AimAtSlot();
}

void DeckDetailsPopup::AimAtSlot() {
    const bool hasSlot = currentIcon && currentIcon->deckContainer;
    Vec3 target{0, 0, 0};
    if (hasSlot) {
        // The tile lives under another parent, so its world position is converted to the space of
        // the card's own parent. Repeating this during the flight lets the card land on a tile
        // that has moved.
        const Vec3 local = Owner()->Parent()->InverseTransformPoint(currentIcon->deckContainer->Owner()->Position());
        target = {local.x, local.y, 0};
    } else {
        // The tile went with a rebuild of the menu: the card leaves unseen and still comes to rest.
        if (canvasGroup) canvasGroup->alpha = 0;
    }
    if (depthTween && depthTween->IsPlaying()) depthTween->startPosition = target;
    if (goBackToContainerTween && goBackToContainerTween->IsPlaying()) goBackToContainerTween->startPosition = target;
}

void DeckDetailsPopup::FinishHideDetails() {
    depthTween->onComplete.Clear();
    timer.CancelAction();
    SetState(State::COVER);
    isPositionChanging = false;
    TakeBackKey(false);
    if (currentIcon) currentIcon->DetailsPopup = nullptr;
    // Raised last, when the state is COVER, the back key is released and the tile no longer points
    // to the card, so a listener may discard the card. The handle to the tile is kept because the
    // event carries it.
    Raise(DeckEvent::DECK_DESELECTED);
}

void DeckDetailsPopup::FastForwardBackToContainerAnimation() {
    timer.CancelAction();
    const Vec2 anchored = Owner()->AnchoredPosition();
    depthTween->endPosition = {anchored.x, anchored.y, 0};
    // Cleared before the jump so that the tween cannot finish the return as well;
    // FinishHideDetails is called directly below.
    depthTween->onComplete.Clear();
    depthTween->FastForwardOut(false);
    scaleTween->FastForwardOut(false);
    FinishHideDetails();
    isPositionChanging = false;
}

void DeckDetailsPopup::StartSlideOutAnimation() {
    // The close button stands out of the box's corner, which peeks out under the round's screens; the round has a way
    // back of its own.
    if (backButton) backButton->Owner()->SetActive(false);
    slideOutTween->onComplete = Bind(this, [this] {
        slideOutTween->onComplete.Clear();
        onSlideOutAnimationComplete(currentIcon);
    });
    slideOutTween->StartIn();
}

void DeckDetailsPopup::StartHideCardsAnimation() {
    (isFullScreen ? hideCardsFullScreenTween : hideCardsTween)->StartIn();
}

void DeckDetailsPopup::StartHideCardsHintInAnimation() {
    if (isFullScreen) {
        hideCardsScaleHintTween->startScale = Owner()->LocalScale();
        hideCardsScaleHintTween->StartIn();
        hideCardsHintFullScreenTween->StartIn();
        return;
    }
    Owner()->SetLocalScale(Vec3(hintScale));
    hideCardsHintTween->StartIn();
}

void DeckDetailsPopup::StartHideCardsHintOutAnimation() {
    if (isFullScreen) {
        hideCardsScaleHintTween->StartOut(true);
        hideCardsHintFullScreenTween->StartOut(true);
        return;
    }
    hideCardsHintTween->StartOut(true);
}

// Places the card just under the screen and chains the full-screen poses, each starting where the
// one before ends. For a 500 by 800 card and a 1000 by 2000 screen, k is 2 and the card waits at y
// -1800. The results pose is at -1340 and the hint rises from there to -1240, where hiding the
// cards begins. A card of zero width keeps k at 1 instead of dividing by zero.
void DeckDetailsPopup::StretchToFullScreen(float width, float screenHeight) {
    const float cardWidth = Owner()->SizeDelta().x;
    const float k = cardWidth != 0 ? width / cardWidth : 1;
    const float r = Owner()->SizeDelta().y;
    Owner()->SetAnchoredPosition({0, (-screenHeight - k * r) * 0.5f});
    hideCardsScaleHintTween->startScale = Owner()->LocalScale();
    showForResultScreenTween->startPosition = {Owner()->AnchoredPosition(), 0};
    showForResultScreenTween->endPosition = {0, -(screenHeight * resultDrop + r), 0};
    hideCardsHintFullScreenTween->startPosition = showForResultScreenTween->endPosition;
    hideCardsHintFullScreenTween->endPosition = {0, (k * r * hintFullScreenRise - screenHeight) * 0.5f, 0};
    hideCardsFullScreenTween->startPosition = hideCardsHintFullScreenTween->endPosition;
    isFullScreen = true;
}

void DeckDetailsPopup::StartShowForResultScreenAnimation() {
    Owner()->SetLocalScale(Vec3(resultScale));
    showForResultScreenTween->onComplete = Bind(this, [this] {
        showForResultScreenTween->onComplete.Clear();
        onShowForResultComplete();
    });
    showForResultScreenTween->StartIn();
}

void DeckDetailsPopup::StartHideForResultScreenAnimation() {
    // The sinking starts from wherever the card is now, not from the planned results pose.
    showForResultScreenTween->endPosition = {Owner()->AnchoredPosition(), 0};
    // It rose from just below the screen at the width of the screen, but goes back enlarged for the results: it must
    // sink all the way out of sight, or its edge peeks in under the next round's cards.
    if (const auto layer = Owner()->Parent()) {
        const float height = Owner()->SizeDelta().y * Owner()->LocalScale().y;
        auto& start = showForResultScreenTween->startPosition;
        // Down is negative, so min picks the lower place. With a layer 2000 high and an 800 high
        // card at scale 1.4, the limit is -1560: a start of -1480 is lowered to it, while -1800
        // stays.
        start.y = std::min(start.y, -(layer->Size().y + height) * 0.5f);
    }
    showForResultScreenTween->StartOut();
}

}  // namespace Brisko
