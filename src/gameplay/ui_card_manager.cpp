/*
 * Drives the two cards of a round and the screens between rounds, almost wholly in answer to
 * gameplay events. The cards take turns: the current one flies out while the other comes in with
 * the next word. A result, permission or event screen comes up once its optional overlay frame is
 * settled, and when it has appeared a card is parked as the restart card. A swipe, a key, a grant
 * or an entered name brings that card home, and RESTART_LEVEL is raised, which leads back into the
 * preparation of both cards. The flags for readiness, pending requests and an already raised
 * restart keep these asynchronous steps in order.
 */
#include "gameplay/ui_card_manager.h"

#include "content/decks/deck_data.h"
#include "content/decks/disk_commands.h"
#include "content/decks/event_game_deck_details.h"
#include "content/decks/font_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/input.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/raw_image.h"
#include "framework/animation/delayed.h"
#include "framework/animation/tween_base.h"
#include "framework/ui/popup.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/round_services.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_card_screens.h"
#include "gameplay/ui_result_screen.h"
#include "product/components_provider.h"
#include "product/localization_strings.h"
#include "product/popup_list.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

using RoundServices::CardOf;
using RoundServices::Texts;

constexpr float snowHeadStartSeconds = 18;  // the snow is already falling when the card comes

}  // namespace

// Services fetched with TryGet may be missing, so their uses test for null. The grant handler is
// attached here once, while its declined counterpart comes and goes with enabling.
void UICardManager::OnCreate() {
    const auto provider = ComponentsProvider::Shared();
    eventDispatcher = provider->Get<IEventDispatcher>();
    soundManager = provider->TryGet<SoundManager>();
    localizationStrings = provider->TryGet<LocalizationStrings>();
    for (const auto& card : {card1, card2}) {
        if (card) card->Owner()->SetActive(false);
    }
    if (resultScreen) resultScreen->SetActive(false);
    if (permissionsScreen) permissionsScreen->onRightsGranted += Bind(this, &UICardManager::OnRightsGranted);
    if (snowEffectLeaveTween && snowEffect) {
        // The snow object stays active through its leave tween and is switched off only when that
        // ends. The effect is tested again inside because the callback runs later.
        snowEffectLeaveTween->onComplete += Bind(this, [this] {
            if (snowEffect) snowEffect->Owner()->SetActive(false);
        });
    }
}

void UICardManager::OnEnable() {
    Subscribe();
    if (permissionsScreen) permissionsScreen->onRightsDeclined.AddOnce(Bind(this, &UICardManager::OnRightsDeclined));
}

// Undoes what enabling attached and also cancels the delayed instruction call, so no countdown
// starts from a disabled manager.
void UICardManager::OnDisable() {
    subscriptions.Clear();
    if (permissionsScreen) permissionsScreen->onRightsDeclined -= Bind(this, &UICardManager::OnRightsDeclined);
    if (snowEffect) snowEffect->Owner()->SetActive(false);
    instructionCall.CancelAction();
    if (currentScreen) currentScreen->SetActive(false);
    if (gameplayManager) gameplayManager->Clean();
    Device::Wants().contentIsSideways = false;
}

void UICardManager::Subscribe() {
    if (!eventDispatcher) return;
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(GameplayEvent::SHOW_NEW_CARD, Bind(this, &UICardManager::OnShowNewCard));
    subscriptions.Listen(GameplayEvent::SHOW_INITIAL_CARD, Bind(this, &UICardManager::OnShowInitialCard));
    subscriptions.Listen(GameplayEvent::SHOW_INSTRUCTION, Bind(this, &UICardManager::OnShowInstruction));
    subscriptions.Listen(GameplayEvent::UPDATE_CARD_TEXT, Bind(this, &UICardManager::OnUpdateCardText));
    subscriptions.Listen(GameplayEvent::UPDATE_TIME, Bind(this, &UICardManager::OnUpdateTime));
    subscriptions.Listen(GameplayEvent::PASSWORD_CORRECT, Bind(this, &UICardManager::OnPasswordCorrect));
    subscriptions.Listen(GameplayEvent::PASSWORD_PASSED, Bind(this, &UICardManager::OnPasswordPassed));
    subscriptions.Listen(GameplayEvent::TIMES_UP, Bind(this, &UICardManager::OnTimesUp));
    subscriptions.Listen(GameplayEvent::SHOW_RESULT_SCREEN, Bind(this, &UICardManager::OnShowResultScreen));
    // A first start and a restart share one handler, so OnPrepare has to clear what an earlier
    // round left behind as well as set up a new one.
    subscriptions.Listen(GameplayEvent::INIT_GAMEPLAY, Bind(this, &UICardManager::OnPrepare));
    subscriptions.Listen(GameplayEvent::RESTART_LEVEL, Bind(this, &UICardManager::OnPrepare));
    subscriptions.Listen(RecordingEvent::RECORDING_STARTED, Bind(this, &UICardManager::OnRecordingStarted));
    subscriptions.Listen(DeckEvent::HIDE_CARDS, Bind(this, &UICardManager::OnHideCards));
    subscriptions.Listen(GameplayEvent::BACK_TO_MAIN_MENU, Bind(this, &UICardManager::OnBackToMainMenu));
    subscriptions.Listen(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN,
                         Bind(this, &UICardManager::OnShowPermissionScreen));
    subscriptions.Listen(GameplayEvent::SHOW_EVENT_SCREEN, Bind(this, &UICardManager::OnShowEventScreen));
    subscriptions.Listen(GameplayEvent::FINISH_EVENT_CONFIG, Bind(this, &UICardManager::OnNameEntered));
    subscriptions.Listen(GameplayEvent::SET_POSITION_SHOWN, Bind(this, &UICardManager::OnPositionShown));
    subscriptions.Listen(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED,
                         Bind(this, &UICardManager::OnLeaveCountdown));
}

// Returns the card that is not current without making it current; the caller assigns it. From no
// current card the order is card1, card2, card1 and so on. Taking a card also ends the hiding
// state set by OnHideCards.
Ref<UICard> UICardManager::TakeNextCard() {
    isHiding = false;
    return currentCard == card1 ? card2 : card1;
}

void UICardManager::OnPrepare(GameplayEvent& event) {
    // An event without a deck or manager keeps those of the previous round.
    if (event.deckData) deckData = event.deckData;
    if (event.gameplayManager) gameplayManager = event.gameplayManager;
    // The cards' completion calls are cleared below, and with them any card that waited for a flight to end.
    hasPendingCard = false;
    // The results may still be on their way out under the restart card; once the window turns for the cards they
    // would stand on their side behind it.
    if (resultScreen && currentScreen == Ref<ICardScreen>(resultScreen.Get())) resultScreen->SetActive(false);
    // Cards are played sideways, while the result, permission and event screens each set this back
    // to false before they come up.
    Device::Wants().contentIsSideways = true;
    if (!deckData) return;
    const auto particle = cardParticleManager ? cardParticleManager->GetParticleSystem(deckData) : nullptr;
    for (const auto& card : {card1, card2}) {
        if (!card) continue;
        card->onAnimationComplete.Clear();
        card->OverrideColors(deckData->cardColorNormal, deckData->cardColorCorrect, deckData->cardColorPass,
                             deckData->cardColorTimeIsUp, deckData->cardColorEvent);
        if (card->cameraPreview) card->cameraPreview->Owner()->SetActive(false);
        card->SetGameOverlay(deckData->gameOverlay);
        card->SetParticle(particle);
        // There are three font cases. With neither a font name nor text attributes the card
        // returns to its default; with attributes alone it gets them with a null font; with a name
        // it is left as it is until the loader below answers.
        if (deckData->cardCopyFontName.empty() && !deckData->cardTextAttributes) {
            card->SetDefaultFont();
        } else if (deckData->cardCopyFontName.empty()) {
            card->SetFont(nullptr, deckData);
        }
    }
    if (deckData->cardCopyFontName.empty()) {
        gameFont = nullptr;
        return;
    }
    const auto bundles = ComponentsProvider::Shared()->TryGet<AssetBundleManager>();
    // The callback holds the deck weakly, so a slow font load does not keep it alive; lock() gives
    // null if the deck has gone by then.
    const std::weak_ptr<DeckData> deck = deckData;
    FontLoader(bundles).LoadFont(deckData->deckId, deckData->cardCopyFontName, deckData->cardCopyFontFileName,
                                 Bind(this, [this, deck](const std::shared_ptr<Font>& font) {
                                     gameFont = font;
                                     for (const auto& card : {card1, card2}) {
                                         if (card) card->SetFont(font, deck.lock());
                                     }
                                 }));
}

// Calls `then` immediately when there is no deck, no overlay path or the sprite is already loaded,
// and otherwise after the load succeeds or fails. Callers must therefore set all the state `then`
// reads before calling this, and `then` must check that its screen is still the wanted one.
void UICardManager::WithCustomOverlay(Callback<> then) {
    if (!deckData || deckData->customCustomizeOverlayIPadPath.empty() || deckData->customCustomizeOverlayIPadSprite) {
        then();
        return;
    }
    // A frame that cannot be loaded leaves the screen with its own.
    const auto command = std::make_shared<LoadCustomOverlaySpriteCommand>(deckData, false);
    command->onSuccess += Bind(this, [then](BaseCommand&) { then(); });
    command->onFail += Bind(this, [then](BaseCommand&) { then(); });
    command->Run();
}

// Shared by the level start and the restart card. The card must not be null. It is centred at (0,
// 0) here, so any flight or parking position has to be applied afterwards.
void UICardManager::SetUpInitialCard(const Ref<UICard>& card) {
    card->Owner()->SetActive(true);
    card->SetNormal();
    card->SetText(Texts(localizationStrings).placeOnForehead);
    card->HideTime();
    card->ShowHint(UICard::Hint::Start);
    card->SetInstruction(deckData ? deckData->cardAnimation : nullptr);
    card->Owner()->SetAnchoredPosition({0, 0});
}

void UICardManager::OnShowInitialCard() {
    currentCard = TakeNextCard();
    if (!currentCard) return;
    SetUpInitialCard(currentCard);
    currentCard->ShowForLevelStart();
    isTimesUp = false;
    if (soundManager) soundManager->PlaySound(SoundID::InstructionCard);
}

void UICardManager::OnShowInstruction(GameplayEvent& event) {
    if (currentCard) {
        currentCard->ShowHint(UICard::Hint::Play);
        // An instruction image takes the place of the word, so the text is emptied; without an
        // image the text comes from the event, if it carries a card.
        if (gameplayManager && gameplayManager->instructionImage) {
            currentCard->SetInstruction(gameplayManager->instructionImage);
            currentCard->SetText("");
        } else if (const auto* card = CardOf(event)) {
            currentCard->SetText(card->text);
        }
    }
    eventDispatcher->Dispatch(MainMenuOverlayEvent::SHOW_OVERLAY);
    isTimesUp = false;
    if (soundManager) soundManager->PlaySound(SoundID::GetReady);
    const float delay =
        gameplayManager ? gameplayManager->instructionDelay : GameplayManager::DEFAULT_INSTRUCTION_DELAY;
    // The delayed call is kept in a member so that OnDisable and OnBackToMainMenu can cancel it
    // before it fires.
    instructionCall.SetAction(Delayed::Call(delay, Bind(this, &UICardManager::OnInstructionOver)));
}

// Does nothing if the cards were hidden or dropped during the delay. The current card is tested
// again after the dispatch because a listener may have sent the round back to the menu, which sets
// it to null.
void UICardManager::OnInstructionOver() {
    instructionCall.Cleanup();
    if (isHiding || !currentCard) return;
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN, deckData));
    if (currentCard) currentCard->SetInstruction(deckData ? deckData->cardAnimation : nullptr);
}

// Swaps cards: the old one is sent off, the other becomes current, is dressed for its case and
// flies in. If the current card is still in flight, the swap is postponed until that flight ends.
void UICardManager::OnShowNewCard(GameplayEvent& event) {
    const auto* card = CardOf(event);
    if (!card) return;
    // The text is kept by value: the event is gone by the time a waiting card is shown.
    if (currentCard && currentCard->IsAnimating()) {
        // Only the latest word waits. If B and then C arrive while A is flying, the text becomes
        // C, the callback is not installed a second time, and B is never shown.
        pendingCardText = card->text;
        if (!hasPendingCard) {
            hasPendingCard = true;
            currentCard->onAnimationComplete = Bind(this, [this] {
                if (currentCard) currentCard->onAnimationComplete.Clear();
                hasPendingCard = false;
                // The waiting word goes straight back into this handler rather than through the
                // dispatcher, so other listeners do not receive SHOW_NEW_CARD twice.
                GameplayEvent again(GameplayEvent::SHOW_NEW_CARD,
                                    std::make_shared<CardTextData>(std::string(), pendingCardText));
                OnShowNewCard(again);
            });
        }
        return;
    }
    if (currentCard) {
        // Cleared before the card leaves, so the end of its exit flight cannot set off a callback
        // meant for its entrance.
        currentCard->onAnimationComplete.Clear();
        currentCard->HideCard();
    }
    currentCard = TakeNextCard();
    if (!currentCard) return;
    currentCard->Owner()->SetActive(true);
    currentCard->SetText(card->text);
    currentCard->ShowNewCard();
    currentCard->interceptDrags = false;
    const auto& details = deckData ? deckData->progressGameDetails : nullptr;
    currentCard->ShowHint(isTimesUp ? UICard::Hint::None : UICard::Hint::Play);
    // Time running out takes precedence over an event card: such a card gets the time's-up colour
    // and no clock, even if its word is in the event list.
    if (isTimesUp) {
        currentCard->SetTimesUp();
        currentCard->HideTime();
    } else if (details && details->IsEventCard(card->text)) {
        if (const auto sound = details->GetRandomCardSound(card->text); sound && currentCard->audioSource) {
            currentCard->audioSource->PlayOneShot(sound);
        }
        if (const auto picture = details->GetCardTexture(card->text)) {
            // The word is explicitly kept visible beside the picture.
            currentCard->SetAnimation(picture);
            currentCard->HideText(false);
        }
        currentCard->SetEventColor();
    } else {
        if (soundManager) soundManager->PlaySound(SoundID::CardNew);
        currentCard->SetNormal();
        currentCard->SetInstruction(deckData ? deckData->cardAnimation : nullptr);
    }
    // The callback captures this card by value, since currentCard may already be the other one
    // when the swap point is reached. Only at that point does the new card move to the end of the
    // sibling order.
    const Ref<UICard> shown = currentCard;
    currentCard->onAnimtionSwapPointReached = Bind(this, [shown] {
        if (shown) shown->Owner()->SetAsLastSibling();
    });
    // Decorators apply to playable words only, not to the card that announces the end of time.
    if (!isTimesUp && gameplayManager) gameplayManager->ApplyDecorators(currentCard);
}

void UICardManager::OnUpdateCardText(GameplayEvent& event) {
    const auto* card = CardOf(event);
    if (!currentCard || !card) return;
    currentCard->SetText(card->text);
    currentCard->AnimateText();
}

void UICardManager::OnUpdateTime(GameplayEvent& event) {
    if (currentCard) currentCard->SetTime(event.time);
}

// No card is swapped here: the current one shows the verdict in place of its word, and the next
// SHOW_NEW_CARD replaces it.
void UICardManager::OnPasswordCorrect() {
    if (!currentCard) return;
    currentCard->HideText(false);
    currentCard->SetText(Texts(localizationStrings).correctText);
    currentCard->SetCorrect();
}

void UICardManager::OnPasswordPassed() {
    if (!currentCard) return;
    currentCard->HideText(false);
    currentCard->SetText(Texts(localizationStrings).passText);
    currentCard->SetPassed();
}

// The card on screen is left alone; the flag takes effect with the next new card, which is then
// coloured and stripped of its clock.
void UICardManager::OnTimesUp() {
    isTimesUp = true;
    if (gameplayManager) gameplayManager->Clean();
}

void UICardManager::OnShowResultScreen(GameplayEvent& event) {
    if (!resultScreen) return;
    Device::Wants().contentIsSideways = false;
    // The screen and the result are stored before the overlay is requested, because
    // ShowResultScreen may run within that very call and compares currentScreen with the result
    // screen.
    currentScreen = Ref<ICardScreen>(resultScreen.Get());
    pendingResult = event.sessionResult;
    WithCustomOverlay(Bind(this, &UICardManager::ShowResultScreen));
    // The idle card is switched off at once, while the current one stays active so that it can fly
    // out in ShowResultScreen.
    const auto other = currentCard == card1 ? card2 : card1;
    if (other) other->Owner()->SetActive(false);
    if (deckData && deckData->isChristmasSpecial() && snowEffectLeaveTween) snowEffectLeaveTween->StartIn();
    eventDispatcher->Dispatch(MainMenuOverlayEvent::HIDE_OVERLAY);
    eventDispatcher->Dispatch(MainMenuOverlayEvent::SHOW_SNAPSHOT);
}

void UICardManager::ShowResultScreen() {
    // The round may have been left while the frame loaded.
    if (!resultScreen || currentScreen != Ref<ICardScreen>(resultScreen.Get()) || isHiding) return;
    if (currentCard) currentCard->LeaveScreen();
    BringUp(currentScreen, resultScreen->Owner());
    // Attached before Show, so the end of the entrance animation cannot be missed.
    resultScreen->onAnimationComplete.AddOnce(Bind(this, &UICardManager::OnResultAppeared));
    // The result is handed over once; the exchange leaves null behind, so nothing of it is held
    // for a later round.
    resultScreen->Init(std::exchange(pendingResult, nullptr), deckData, gameFont);
    resultScreen->SetFrame(deckData, deckData ? deckData->customCustomizeOverlayIPadSprite : nullptr);
    resultScreen->Show();
}

// Once the results stand, the card that left the screen comes back as the restart card. The
// permission and event screens take the other card instead.
void UICardManager::OnResultAppeared() {
    if (resultScreen) resultScreen->onAnimationComplete -= Bind(this, &UICardManager::OnResultAppeared);
    eventDispatcher->Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
    // Until it has been seen, a round may have started on a full-card screen with no card of its own.
    if (!currentCard) currentCard = TakeNextCard();
    if (!currentCard) return;
    if (currentCard->cameraPreview) currentCard->cameraPreview->Owner()->SetActive(false);
    const auto& texts = Texts(localizationStrings);
    // The wording follows the same test as WantsToPlayAgainByKey: with an accelerometer the card
    // names the swipe, without one it names the key.
    PrepareRestartCard(currentCard, Device::HasAccelerometer() ? texts.swipeToRestartText : texts.keyToRestartText);
}

// Starts a screen with no restart card and no leftover requests, so a grant or name meant for an
// earlier screen cannot start this one's round. It has to run before the screen appears, since
// PrepareRestartCard then sets the ready flag and reads the pending ones.
void UICardManager::BringUp(const Ref<ICardScreen>& screen, const Ref<SceneObject>& object) {
    currentScreen = screen;
    restartCardReady = false;
    pendingGrant = pendingName = restartRaised = false;
    object->SetActive(true);
    object->SetAsLastSibling();
}

void UICardManager::OnShowPermissionScreen() {
    if (!permissionsScreen) return;
    Device::Wants().contentIsSideways = false;
    currentScreen = Ref<ICardScreen>(permissionsScreen.Get());
    WithCustomOverlay(Bind(this, [this] {
        // The overlay may arrive after another screen has been chosen; in that case this one is
        // not brought up.
        if (!permissionsScreen || currentScreen != Ref<ICardScreen>(permissionsScreen.Get())) return;
        BringUp(currentScreen, permissionsScreen->Owner());
        permissionsScreen->onAnimationComplete.AddOnce(Bind(this, &UICardManager::OnPermissionAppeared));
        permissionsScreen->Init(deckData, soundManager);
        permissionsScreen->Show();
    }));
    const auto other = currentCard == card1 ? card2 : card1;
    if (other) other->Owner()->SetActive(false);
}

void UICardManager::OnPermissionAppeared() {
    if (permissionsScreen) permissionsScreen->onAnimationComplete -= Bind(this, &UICardManager::OnPermissionAppeared);
    eventDispatcher->Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
    currentCard = TakeNextCard();
    if (!currentCard) return;
    // The scale is reset because tweens may have left the card at another size when it was last
    // used.
    currentCard->Owner()->SetLocalScale(Vec3(1));
    PrepareRestartCard(currentCard, Texts(localizationStrings).swipeToPlayWithNoReplayesText);
}

void UICardManager::OnShowEventScreen() {
    if (!jarnickScreen) return;
    Device::Wants().contentIsSideways = false;
    if (currentScreen) currentScreen->SetActive(false);
    currentScreen = Ref<ICardScreen>(jarnickScreen.Get());
    // Active already while its frame loads; BringUp repeats this harmlessly and also moves the
    // screen to the end of the sibling order.
    jarnickScreen->SetActive(true);
    WithCustomOverlay(Bind(this, [this] {
        if (!jarnickScreen || currentScreen != Ref<ICardScreen>(jarnickScreen.Get())) return;
        BringUp(currentScreen, jarnickScreen->Owner());
        jarnickScreen->onAnimationComplete.AddOnce(Bind(this, &UICardManager::OnEventScreenAppeared));
        jarnickScreen->Init(deckData, &ComponentsProvider::Shared()->Components(), gameplayManager);
        jarnickScreen->SetFrame(deckData, deckData ? deckData->customCustomizeOverlayIPadSprite : nullptr);
        jarnickScreen->Show();
    }));
}

void UICardManager::OnEventScreenAppeared() {
    if (jarnickScreen) jarnickScreen->onAnimationComplete -= Bind(this, &UICardManager::OnEventScreenAppeared);
    eventDispatcher->Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
    // The old card is switched off before the turn passes to the other, so that only the restart
    // card is left beside the screen.
    if (currentCard) currentCard->Owner()->SetActive(false);
    currentCard = TakeNextCard();
    if (!currentCard) return;
    currentCard->Owner()->SetLocalScale(Vec3(1));
    PrepareRestartCard(currentCard, Texts(localizationStrings).swipeToPlay);
}

// Starts the slide and detaches the swipe. RESTART_LEVEL does not follow here but from Update,
// when the card reaches height 0.
void UICardManager::PlayAgain() {
    SlideRestartCardHome();
    SetRestartDrag(currentCard, false);
}

void UICardManager::SlideRestartCardHome() {
    // A swipe past its threshold has half hidden the screen and shown the word already; a key or a grant has not.
    const bool swiped = currentScreen && currentScreen->IsHalfHidden();
    // The half-hidden state was read before this call, as starting the animation may change it and
    // the text below would then not be switched.
    if (currentScreen && !swiped) currentScreen->StartHalfHideAnimation();
    if (!currentCard) return;
    if (!swiped) currentCard->SwitchRestartDragMode(true);
    // A target of 0 is the home position and a direction of 1 means rising; Update does the moving
    // once isPositionCorrection is set.
    targetY = 0;
    direction = 1;
    currentCard->interceptDrags = false;
    if (currentScreen) currentScreen->Hide();
    eventDispatcher->Dispatch(DeckEvent::HIDE_FOR_RESULT_SCREEN);
    isPositionCorrection = true;
}

// A grant can come before the restart card is parked. It is then only noted, and
// PrepareRestartCard calls this method again when the card is ready.
void UICardManager::OnRightsGranted() {
    if (!restartCardReady) {
        pendingGrant = true;
        return;
    }
    if (deckData && deckData->isChristmasSpecial()) {
        if (currentScreen) currentScreen->StartHalfHideAnimation();
        if (currentCard) currentCard->SwitchRestartDragMode(true);
        isTimesUp = false;
        // Marks the restart as raised before the dispatch below, so that Update does not raise it
        // again if the card later reaches home.
        restartRaised = true;
        eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, deckData, gameplayManager));
        SetRestartDrag(currentCard, false);
        return;
    }
    PlayAgain();
}

void UICardManager::OnRightsDeclined() { RoundServices::ShowPermissionsReminder(); }

// Waits for the restart card just as a grant does. Unlike PlayAgain, it raises RESTART_LEVEL at
// once, while the card is still sliding, and restartRaised makes Update skip its own.
void UICardManager::OnNameEntered() {
    if (!restartCardReady) {
        pendingName = true;
        return;
    }
    SlideRestartCardHome();
    isTimesUp = false;
    restartRaised = true;
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, deckData, gameplayManager));
    SetRestartDrag(currentCard, false);
}

void UICardManager::OnPositionShown() {
    if (!snowEffect) return;
    // Other decks switch the effect off, in case a previous deck left it on.
    if (!deckData || !deckData->isChristmasSpecial()) {
        snowEffect->Owner()->SetActive(false);
        return;
    }
    if (snowEffectLeaveTween) snowEffectLeaveTween->FastForwardOut(false);
    snowEffect->Owner()->SetActive(true);
    snowEffect->Simulate(snowHeadStartSeconds);
    snowEffect->Play();
}

void UICardManager::OnLeaveCountdown() {
    if (snowEffect && deckData && deckData->isChristmasSpecial()) snowEffect->Owner()->SetActive(false);
}

// Order matters: the setup centres the card, so ShowAsRestart has to come after it, and moving it
// last in the sibling order puts it after the screen that BringUp placed there.
void UICardManager::PrepareRestartCard(const Ref<UICard>& card, const std::string& swipeText) {
    SetUpInitialCard(card);
    card->interceptDrags = true;
    card->SetSwipeText(swipeText);
    card->ShowAsRestart();
    card->ForceRestartDragMode(false);
    card->Owner()->SetAsLastSibling();
    SetRestartDrag(card, true);
    restartCardReady = true;
    // Replayed only after restartCardReady is set; earlier, the handlers would merely note the
    // request again. The exchange clears each flag before its handler runs, so each request is
    // served once.
    if (std::exchange(pendingGrant, false)) OnRightsGranted();
    if (std::exchange(pendingName, false)) OnNameEntered();
}

// The same three bindings are built for adding and removing, and removal depends on them matching.
// The flag also tells WantsToPlayAgainByKey whether a restart can still be asked for; a null card
// leaves it unchanged.
void UICardManager::SetRestartDrag(const Ref<UICard>& card, bool attached) {
    if (!card) return;
    const Callback<PointerEvent&> begin = Bind(this, &UICardManager::OnRestartBegin);
    const Callback<PointerEvent&> drag = Bind(this, &UICardManager::OnRestartDrag);
    const Callback<PointerEvent&> end = Bind(this, &UICardManager::OnRestartEnd);
    restartDragAttached = attached;
    if (attached) {
        card->onBeginDrag.AddOnce(begin);
        card->onDrag.AddOnce(drag);
        card->onEndDrag.AddOnce(end);
    } else {
        card->onBeginDrag -= begin;
        card->onDrag -= drag;
        card->onEndDrag -= end;
    }
}

// Share of a full swipe, from 0 to 1. With a height of 1000 and fullDragProgress at 0.5, a drag of
// 200 gives 200 / 1000 / 0.5 = 0.4. A net downward drag counts as 0, and the height is at least 1
// to avoid dividing by zero.
float UICardManager::SwipeProgress() const {
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    return std::clamp(totalDrag / height / fullDragProgress, 0.0f, 1.0f);
}

void UICardManager::OnRestartBegin(PointerEvent& /*event*/) { totalDrag = 0; }

void UICardManager::OnRestartDrag(PointerEvent& event) {
    if (isPositionCorrection || !currentCard) return;
    // The sum itself is not clamped, so after pulling down by 50 the finger must come back up by
    // 50 before the progress leaves 0.
    totalDrag += event.delta.y;
    const float progress = SwipeProgress();
    const Vec2 position = currentCard->Owner()->AnchoredPosition();
    // The card moves in proportion from its parked height to 0. Parked at -800, it stands at -600
    // with progress 0.25 and at 0 with progress 1.
    currentCard->Owner()->SetAnchoredPosition({position.x, (1 - progress) * currentCard->ResultCardInitialPosition()});
    if (!currentScreen) return;
    // The screen and the card's text switch together when the threshold is crossed, in either
    // direction. Testing IsHalfHidden keeps each drag event from starting the animation anew.
    // Exactly on the threshold counts as not reached, as it does on release.
    if (progress > finishGameplayDragProgress && !currentScreen->IsHalfHidden()) {
        currentScreen->StartHalfHideAnimation();
        currentCard->SwitchRestartDragMode(true);
    } else if (progress <= finishGameplayDragProgress && currentScreen->IsHalfHidden()) {
        currentScreen->StartHalfShowAnimation();
        currentCard->SwitchRestartDragMode(false);
    }
}

void UICardManager::OnRestartEnd(PointerEvent& /*event*/) {
    if (isPositionCorrection || !currentCard) return;
    if (SwipeProgress() > finishGameplayDragProgress) return PlayAgain();
    // A swipe that falls short sends the card back down to its parked height. The drag handlers
    // stay attached for another try, but ignore input until the card has arrived.
    targetY = currentCard->ResultCardInitialPosition();
    direction = -1;
    isPositionCorrection = true;
}

// Moves the card towards targetY frame by frame and, if that is home, asks for the next round.
// While no correction is running, only the key is looked at.
void UICardManager::Update() {
    if (WantsToPlayAgainByKey()) PlayAgain();
    if (!isPositionCorrection || !currentCard) return;
    const Vec2 position = currentCard->Owner()->AnchoredPosition();
    float y = position.y + Time::DeltaTime() * direction * correctionSpeed;
    // Stops the step at the target. Rising from -10 by 20 would give 10, and the minimum with 0
    // makes it 0. Because the target value itself is assigned, the exact comparison below works.
    y = direction > 0 ? std::min(y, targetY) : std::max(y, targetY);
    currentCard->Owner()->SetAnchoredPosition({position.x, y});
    if (y != targetY) return;
    isPositionCorrection = false;
    // A nonzero target means the card only fell back to its parked height, so no round starts.
    if (targetY != 0) return;
    isTimesUp = false;
    // A grant on a photo-event deck or a name already asked for the restart.
    if (std::exchange(restartRaised, false)) return;
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, deckData, gameplayManager));
}

bool UICardManager::WantsToPlayAgainByKey() const {
    // A phone is swiped; a keyboard has its key, which the results name beside the swipe.
    if (Device::HasAccelerometer() || Input::HasTextFocus() || !Input::WasKeyPressed(Key::Return)) return false;
    // The key counts only over the results, since the other screens wait for a grant or a name.
    // PlayAgain clears restartDragAttached, so a second press during or after the slide does
    // nothing.
    return restartCardReady && restartDragAttached && !isPositionCorrection && currentCard && resultScreen &&
           currentScreen == Ref<ICardScreen>(resultScreen.Get());
}

// Both cards get the camera picture because they alternate during the round. OnPrepare switches
// the previews off again.
void UICardManager::OnRecordingStarted(RecordingEvent& recording) {
    for (const auto& card : {card1, card2}) {
        if (!card || !card->cameraPreview) continue;
        card->cameraPreview->Owner()->SetActive(true);
        card->cameraPreview->texture = recording.texture;
    }
}

// The hiding state lasts until the next card is taken, and meanwhile holds back a delayed
// countdown and a result screen whose frame is still loading.
void UICardManager::OnHideCards() {
    isHiding = true;
    if (resultScreen) {
        // Removed before the animation is aborted, so that an abort which reports completion
        // cannot park a restart card.
        resultScreen->onAnimationComplete -= Bind(this, &UICardManager::OnResultAppeared);
        resultScreen->AbortAnimation();
    }
    if (currentCard) currentCard->AbortLeaveScreen();
}

// Returns to the state before any round, except that the deck and the gameplay manager are kept
// until the next OnPrepare replaces them.
void UICardManager::OnBackToMainMenu() {
    instructionCall.CancelAction();
    isPositionCorrection = false;
    hasPendingCard = false;
    for (const auto& card : {card1, card2}) {
        if (!card) continue;
        card->StopAnimations();
        card->onAnimationComplete.Clear();
        card->Owner()->SetActive(false);
        card->SetAnimation(nullptr);
    }
    if (currentCard) {
        currentCard->interceptDrags = false;
        // The swipe is detached while currentCard still points to its card; once that is null,
        // SetRestartDrag would return without removing anything.
        SetRestartDrag(currentCard, false);
    }
    // With no current card, the next round begins with card1 again.
    currentCard = nullptr;
    restartCardReady = pendingGrant = pendingName = restartRaised = false;
    if (currentScreen) currentScreen->SetActive(false);
    currentScreen = nullptr;
    Device::Wants().contentIsSideways = false;
}

}  // namespace Brisko
