#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"

namespace Engine {
class Font;
class ParticleSystem;
}  // namespace Engine

namespace Norvane {
class PopupFactory;
class PopupManager;
class SoundManager;
class TweenBase;
}  // namespace Norvane

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class DeckData;
class GameplayEvent;
class GameplaySessionResult;
class GameplayManager;
class ICardScreen;
class LocalizationStrings;
class RecordingEvent;
class UICard;
class UICameraPermissionsScreen;
class UICardParticleManager;
class UIJarnickScreen;
class UIResultScreen;

/// Turns the events of a round into what the player sees on the card layer: two cards that take turns, the
/// instruction, the countdown, each word in its state colour, the answers, the clock and the time's-up card; the
/// result screen over them, and under it the restart card that a swipe up sends into the next round.
class UICardManager final : public Component {
public:
    Ref<UICard> card1;
    Ref<UICard> card2;
    Ref<UIResultScreen> resultScreen;
    Ref<UICameraPermissionsScreen> permissionsScreen;
    Ref<UIJarnickScreen> jarnickScreen;
    Ref<ParticleSystem> snowEffect;
    Ref<TweenBase> snowEffectLeaveTween;
    Ref<UICardParticleManager> cardParticleManager;
    float fullDragProgress = 0.7f;  // of the screen's height
    float finishGameplayDragProgress = 0.2f;
    float correctionSpeed = 200;  // units a second

    const Ref<UICard>& CurrentCard() const { return currentCard; }
    bool IsPositionCorrection() const { return isPositionCorrection; }
    /// Forgets that the last round's time ran out.
    void RestartLevel() { isTimesUp = false; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<UICard> TakeNextCard();
    void SetUpInitialCard(const Ref<UICard>& card);
    void PrepareRestartCard(const Ref<UICard>& card, const std::string& swipeText);
    void SetRestartDrag(const Ref<UICard>& card, bool attached);
    bool WantsToPlayAgainByKey() const;
    /// Where a swipe released past its threshold, the Return key and a granted camera all lead: the restart card
    /// slides home, and the next round starts when it is there.
    void PlayAgain();
    void Subscribe();

    void OnPrepare(GameplayEvent& event);
    void OnShowInitialCard();
    void OnShowInstruction(GameplayEvent& event);
    void OnInstructionOver();
    void OnShowNewCard(GameplayEvent& event);
    void OnUpdateCardText(GameplayEvent& event);
    void OnUpdateTime(GameplayEvent& event);
    void OnPasswordCorrect();
    void OnPasswordPassed();
    void OnTimesUp();
    void OnShowResultScreen(GameplayEvent& event);
    void ShowResultScreen();
    void OnResultAppeared();
    void OnShowPermissionScreen();
    void OnPermissionAppeared();
    void OnShowEventScreen();
    void OnEventScreenAppeared();
    void OnRightsGranted();
    void OnRightsDeclined();
    void OnNameEntered();
    void OnPositionShown();
    void OnLeaveCountdown();
    void SlideRestartCardHome();
    /// Runs `then` once the deck's own frame for the full-card screens is loaded, or has failed to.
    void WithCustomOverlay(Callback<> then);
    /// Brings a full-card screen over the cards.
    void BringUp(const Ref<ICardScreen>& screen, const Ref<SceneObject>& object);
    void OnRecordingStarted(RecordingEvent& recording);
    void OnHideCards();
    void OnBackToMainMenu();
    void OnRestartBegin(PointerEvent& event);
    void OnRestartDrag(PointerEvent& event);
    void OnRestartEnd(PointerEvent& event);
    float SwipeProgress() const;

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<SoundManager> soundManager;
    Ref<LocalizationStrings> localizationStrings;
    Ref<UICard> currentCard;
    Ref<ICardScreen> currentScreen;
    std::shared_ptr<DeckData> deckData;
    Ref<GameplayManager> gameplayManager;
    std::string pendingCardText;
    std::shared_ptr<GameplaySessionResult> pendingResult;
    std::shared_ptr<Font> gameFont;
    ActionHolder instructionCall;
    float totalDrag = 0;
    float targetY = 0;
    float direction = 1;
    bool isTimesUp = false;
    bool isPositionCorrection = false;
    bool isHiding = false;
    bool hasPendingCard = false;
    /// A grant or a name can come before the restart card is ready; it waits for it.
    bool restartCardReady = false;
    bool pendingGrant = false;
    bool pendingName = false;
    /// The restart has been asked for already, and the card's arrival asks for nothing more.
    bool restartRaised = false;
    bool restartDragAttached = false;
};

}  // namespace Brisko
