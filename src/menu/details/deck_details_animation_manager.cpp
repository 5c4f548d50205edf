/*
 * Opens the details popup of a selected deck over the menu and moves it through the poses of a
 * round, nearly all in answer to events. At most one popup is held at a time: OnDeckSelected
 * creates it and OnDeckDeselected destroys it, while the handlers between them do nothing to a
 * popup that is not there. The deck's tile is hidden as long as the popup stands in for it.
 * Alongside the poses, SetAllowClicks decides whether the menu behind takes clicks, and Update
 * fades the overlay that goes with the block.
 */
#include "menu/details/deck_details_animation_manager.h"

#include <array>
#include <cmath>

#include "content/decks/disk_commands.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/sound/sound_manager.h"
#include "menu/details/deck_details_popup.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/brisko_local_data.h"
#include "product/live_share_session.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

// How near the overlay's alpha must be to its target for the fade to count as finished.
constexpr float overlayArrival = 0.01f;

}  // namespace

// Pairs each event with its handler, so a new one needs just a row here. Selection and lifting are
// missing because their handlers read the DeckEvent; OnCreate subscribes those itself.
std::vector<std::pair<const char*, DeckDetailsAnimationManager::Handler>> DeckDetailsAnimationManager::Handlers()
    const {
    using Self = DeckDetailsAnimationManager;
    return {
        {DeckEvent::DECK_DESELECTED, &Self::OnDeckDeselected},
        {DeckEvent::DECK_DRAG_FINISHED, &Self::OnDeckDragFinished},
        {DeckEvent::LOCK_SELECTION, &Self::OnLockSelection},
        {DeckEvent::UNLOCK_SELECTION, &Self::OnUnlockSelection},
        {DeckEvent::HIDE_CURRENT_DECK, &Self::OnHideCurrentDeck},
        {DeckEvent::START_HIDE_CARDS_HINT, &Self::OnHideCardsHintStart},
        {DeckEvent::END_HIDE_CARDS_HINT, &Self::OnHideCardsHintEnd},
        {DeckEvent::HIDE_CARDS, &Self::OnHideCards},
        {DeckEvent::RETURN_DECK, &Self::OnReturnDeck},
        {DeckEvent::RETURN_DECK_IMMEDIATELY, &Self::OnReturnDeckImmediately},
        {DeckEvent::SHOW_FOR_RESULT_SCREEN, &Self::OnShowForResultScreen},
        {DeckEvent::HIDE_FOR_RESULT_SCREEN, &Self::OnHideForResultScreen},
        {DeckEvent::START_COVER_CUSTOMIZATION, &Self::OnStartCoverCustomization},
        {DeckEvent::END_COVER_CUSTOMIZATION, &Self::OnEndCoverCustomization},
        {GameplayEvent::RESTART_LEVEL, &Self::OnRestartLevel},
        {LiveShareEvent::ENTER_GAMEPLAY, &Self::OnEnterGameplay},
    };
}

void DeckDetailsAnimationManager::OnCreate() {
    eventDispatcher = components->TryGet<EventDispatcher>();
    if (eventDispatcher) {
        subscriptions.Use(eventDispatcher);
        subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, &DeckDetailsAnimationManager::OnDeckSelected));
        for (const char* name : TileLiftingEvents()) {
            subscriptions.Listen(name, Bind(this, &DeckDetailsAnimationManager::OnDeckDragStarted));
        }
        for (const auto& [name, handler] : Handlers()) subscriptions.Listen(name, Bind(this, handler));
    }
    // Done with or without a dispatcher, so the menu never starts out blocked.
    SetAllowClicks(true);
}

void DeckDetailsAnimationManager::OnEnable() { SetAllowClicks(true); }

void DeckDetailsAnimationManager::OnDestroy() { subscriptions.Clear(); }

std::array<const char*, 2> DeckDetailsAnimationManager::TileLiftingEvents() {
    return {DeckEvent::DECK_DRAG_STARTED, DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER};
}

// ---- The menu behind the card ----

void DeckDetailsAnimationManager::SetAllowClicks(bool value) {
    if (clickBlocker) clickBlocker->SetEnabled(!value);
    ShowOverlay(!value);
}

// Showing is only for the guesser in a running live share meeting; for others the call changes
// nothing. Hiding skips that test, so an overlay already up is taken down even if the session has
// ended meanwhile.
void DeckDetailsAnimationManager::ShowOverlay(bool show) {
    if (show) {
        const auto session = components->TryGet<Ostrel::ILiveShareSession>();
        const bool guesser =
            session && session->GetLiveShareMeetingStatus() != 0 && session->GetLiveShareStatus().isGuesser;
        if (!guesser) return;
    }
    overlayTarget = show ? 1.0f : 0.0f;
    // Only the target is set here and Update does the fading; without an overlay image there is
    // nothing to fade.
    isFading = guesserBgOverlay != nullptr;
}

void DeckDetailsAnimationManager::Update() {
    if (!isFading || !guesserBgOverlay) return;
    Color color = guesserBgOverlay->color;
    const float step = Time::fixedDeltaTime / OVERLAY_FADE_SECONDS;
    if (std::abs(color.a - overlayTarget) > overlayArrival) {
        const float gap = overlayTarget - color.a;
        // The last step is shortened so the alpha cannot overshoot. With target 1 and step 0.25,
        // 0.5 becomes 0.75, but 0.9 lands on 1; the next frame finds no gap left and ends the
        // fade. The sign of the gap makes the same line fade out.
        color.a = std::abs(gap) < step ? overlayTarget : color.a + std::copysign(step, gap);
    } else {
        color.a = overlayTarget;
        isFading = false;
    }
    guesserBgOverlay->color = color;
}

void DeckDetailsAnimationManager::OnClickBlockerClicked() {
    // In other states, such as while the card is still opening, the blocker swallows the click and
    // nothing closes.
    if (detailsPopup && detailsPopup->CurrentState() == DeckDetailsPopup::State::DETAILS) {
        detailsPopup->StartHideDetailsAnimation();
    }
}

// ---- Opening and closing ----

void DeckDetailsAnimationManager::OnDeckSelected(DeckEvent& selected) {
    // A popup still held means another deck is open, so the selection is ignored until
    // OnDeckDeselected lets it go.
    if (selectionLocked || detailsPopup || !deckDetailsPopupPrefab) return;
    if (!selected.deckIcon) return;
    const auto tile = selected.deckIcon;
    const auto deck = tile->Deck();
    if (!deck) return;
    if (const auto localData = components->TryGet<BriskoLocalData>()) {
        localData->SaveLastDeckClick(deck->deckId, DateTimeProvider::GetTimeNow());
    }
    currentDeck = tile;
    // The popup takes the tile's place on the screen; OnDeckDeselected shows the tile again.
    tile->Owner()->SetActive(false);
    detailsPopup = deckDetailsPopupPrefab.Instantiate(Owner());
    detailsPopup->Init(tile);
    SetAllowClicks(false);

    auto sounds = std::make_shared<LoadSoundFromDiskCommand>(deck, SoundManager::Instance(), menuSoundNames);
    sounds->silenceErrors = true;
    // Bound to success and failure alike: a deck whose sounds cannot be loaded must still open,
    // only without them.
    const auto zoom = Bind(this, [this](BaseCommand&) { ZoomIn(); });
    sounds->onSuccess += zoom;
    sounds->onFail += zoom;
    if (sounds->IsValid()) {
        sounds->Run();
    } else {
        // A command that is not valid is not run and would call neither callback, so the card is
        // opened directly.
        ZoomIn();
    }
}

void DeckDetailsAnimationManager::ZoomIn() {
    // The deck may have been put back before the loading ended, and then there is no popup left to
    // open.
    if (detailsPopup) detailsPopup->StartShowDetailsAnimation();
}

void DeckDetailsAnimationManager::OnDeckDeselected() {
    // The tile returns before the popup is destroyed, and currentDeck is cleared only after it has
    // been used to reach the tile.
    if (currentDeck) currentDeck->Owner()->SetActive(true);
    currentDeck = nullptr;
    SetAllowClicks(true);
    if (detailsPopup) detailsPopup->Owner()->Destroy();
    detailsPopup = nullptr;
}

void DeckDetailsAnimationManager::OnDeckDragStarted(DeckEvent& lifted) {
    if (!lifted.deckIcon) return;
    // The same field holds the selected tile and the lifted one, so OnDeckDeselected would act on
    // whichever was set last.
    currentDeck = lifted.deckIcon;
    // Above the shelves, where it stays in place on the screen.
    currentDeck->Owner()->SetParent(Owner(), true);
}

// Only forgets the tile; it stays a child of this object until something else moves it.
void DeckDetailsAnimationManager::OnDeckDragFinished() { currentDeck = nullptr; }

// ---- A round's poses ----

void DeckDetailsAnimationManager::OnHideCurrentDeck() {
    // The popup slides out but is kept, so the later events of the round still find it.
    if (!detailsPopup) return;
    detailsPopup->StartSlideOutAnimation();
    detailsPopup->FinishFullScreen();
    SetAllowClicks(true);
}

void DeckDetailsAnimationManager::OnHideCardsHintStart() {
    if (detailsPopup) detailsPopup->StartHideCardsHintInAnimation();
}

void DeckDetailsAnimationManager::OnHideCardsHintEnd() {
    if (detailsPopup) detailsPopup->StartHideCardsHintOutAnimation();
}

void DeckDetailsAnimationManager::OnHideCards() {
    if (!detailsPopup) return;
    detailsPopup->StartHideCardsAnimation();
    if (const auto sounds = SoundManager::Instance()) sounds->PlaySound(SoundID::DeckSlideIntoBox);
    SetAllowClicks(false);
}

void DeckDetailsAnimationManager::OnReturnDeck() {
    if (!detailsPopup) return;
    detailsPopup->StartBackToContainerAnimation(false);
    // The menu stays blocked while the card travels back; OnDeckDeselected opens it again.
    SetAllowClicks(false);
}

void DeckDetailsAnimationManager::OnReturnDeckImmediately() {
    // Comes before the popup check, so the block is lifted even when no popup is left, where
    // OnReturnDeck would do nothing.
    SetAllowClicks(true);
    if (detailsPopup) detailsPopup->FastForwardBackToContainerAnimation();
}

void DeckDetailsAnimationManager::OnShowForResultScreen() {
    if (!detailsPopup) return;
    const Vec2 size = Owner()->Size();
    detailsPopup->StretchToFullScreen(size.x, size.y);
    // Added before the animation starts, so its completion cannot be missed.
    detailsPopup->onShowForResultComplete += Bind(this, &DeckDetailsAnimationManager::OnResultPoseReached);
    detailsPopup->StartShowForResultScreenAnimation();
}

void DeckDetailsAnimationManager::OnResultPoseReached() {
    // Each result screen adds the handler anew; without clearing, the second one would dispatch
    // the completion event twice. This empties the whole list, including handlers added elsewhere.
    if (detailsPopup) detailsPopup->onShowForResultComplete.Clear();
    if (eventDispatcher) eventDispatcher->Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
}

void DeckDetailsAnimationManager::OnHideForResultScreen() {
    if (detailsPopup) detailsPopup->StartHideForResultScreenAnimation();
}

void DeckDetailsAnimationManager::OnStartCoverCustomization() {
    if (detailsPopup) detailsPopup->StartCoverCustomziation();
}

void DeckDetailsAnimationManager::OnEndCoverCustomization() {
    // Done while the card still turns to its front would leave it stuck on its cover.
    if (detailsPopup && detailsPopup->CanEndCoverCustomization()) detailsPopup->EndCoverCustomziation();
}

void DeckDetailsAnimationManager::OnRestartLevel() {
    // A restart touches neither the popup's existence nor the click block.
    if (detailsPopup) detailsPopup->FinishFullScreen();
}

void DeckDetailsAnimationManager::OnEnterGameplay() {
    if (!detailsPopup) return;
    detailsPopup->ForceInitRotation();
    // Skips the way back to the container, as OnReturnDeckImmediately does, but only after the
    // rotation has been forced, and with clicks restored last.
    detailsPopup->FastForwardBackToContainerAnimation();
    SetAllowClicks(true);
}

}  // namespace Brisko
