#pragma once

#include <memory>

#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"

namespace Norvane {
class PlayedSound;
class SoundManager;
}  // namespace Norvane

namespace AppTemplateMini {
class StateMachineTicker;
}

namespace Brisko {

using namespace Norvane;

class BriskoLocalData;
class DebugSettings;
class DeckData;
class GameData;
class GameplayEvent;
class GameplayManager;
class GameplayPasswordProvider;
class GameplayRecorder;
class GameplaySessionResult;
class GameplayStateStateMachine;
class LocalizationStrings;
class UIGameplay;

/// One classic round, from the deck that the main menu hands over until the flow is back at the menu: it keeps the
/// round clock, runs the round's own machine and handles every way out.
class GameplayState final : public State {
public:
    static constexpr const char* NAME = "gameplay";
    static constexpr float TIME_LOW_SECONDS = 10;
    static constexpr float RECORDING_TAIL_SECONDS = 0.5f;

    GameplayState(StateMachine& machine, Ref<GameComponents> gameComponents);
    ~GameplayState() override;

    /// To the menu's view re-initialisation; set by the flow before the state is entered.
    Ref<Transition> onGoToMainMenu;

    // For the round's screens and tests.
    float TimeLeft() const { return gameplayTimeLeft; }
    bool IsTimerOn() const { return isTimerOn; }
    const std::shared_ptr<GameplayStateStateMachine>& SubMachine() const { return gameplayStateMachine; }

protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void FinishClock();
    void StopTimeLowLoop();
    void OnBackToMainMenu(GameplayEvent& event);
    void OnStartGameplayTime();
    void OnHideCards();
    void OnStartPrimaryGameplayLoop();
    void OnTimesUp();
    void OnFocusLost();
    void OnRestartLevel();
    void OnRecordingTimer();
    void OnProgressGameCard();
    void OnTreasureHuntCard(const std::string& shortDeckId, const std::string& word);
    /// Once a visit: listening again while listening changes nothing.
    void RegisterListeners();
    /// The machine may still be running a call of its own: it is let go of at the next frame.
    void RetireSubMachine();

    Ref<GameComponents> gameComponents;
    Ref<IEventDispatcher> eventDispatcher;
    Ref<UIGameplay> uiGameplay;
    Ref<AppTemplateMini::StateMachineTicker> stateMachineTicker;
    Ref<GameData> gameData;
    Ref<SoundManager> soundManager;
    Ref<GameplayRecorder> recorder;
    Ref<DebugSettings> debugSettings;
    Ref<BriskoLocalData> localData;
    std::shared_ptr<GameplayStateStateMachine> gameplayStateMachine;
    std::shared_ptr<GameplayPasswordProvider> passwordProvider;
    std::shared_ptr<GameplaySessionResult> sessionResult;
    std::shared_ptr<LocalizationStrings> localizationStrings;
    std::shared_ptr<GameplayManager> gameplayManager;
    std::shared_ptr<DeckData> deckData;
    std::shared_ptr<PlayedSound> timerLoopSound;
    ActionHolder delayedCall;
    float gameplayTimeLeft = 0;  // seconds
    bool isTimerOn = false;
    /// Once a run of the clock: a loop that the player's pull has stopped stays stopped.
    bool timeLowLoopPlayed = false;
    EventSubscriptions subscriptions;
};

}  // namespace Brisko
