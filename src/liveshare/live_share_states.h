#pragma once

#include <memory>

#include "engine/scene/routine.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"
#include "product/product_events.h"

namespace Brisko {

class LiveShareEvent;
class LiveShareGameplayController;
class LiveShareStartScreen;

/// The way into a party: join the one that runs, or offer to start one. It is entered and never ticked.
class LiveShareStateStateMachine final : public StateMachine {
public:
    static constexpr const char* LOADING_STATE = "LOADING_STATE";
    static constexpr const char* READY_TO_START_STATE = "READY_TO_START_STATE";
    static constexpr const char* PLAY_INFO_STATE = "PLAY_INFO_STATE";

    explicit LiveShareStateStateMachine(const Ref<GameComponents>& gameComponents);

    Ref<State> startingState;
};

/// The lobby: it shows the start screen until this device is in a party, or the meeting is over.
class LiveShareState final : public State {
public:
    LiveShareState(StateMachine& machine, Ref<GameComponents> gameComponents);

    Ref<Transition> onStartLiveShareGame;

private:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;
    void OnStartLiveShareGame();

    Ref<GameComponents> gameComponents;
    Ref<IEventDispatcher> eventDispatcher;
    Ref<LiveShareStartScreen> startScreen;
    std::shared_ptr<LiveShareStateStateMachine> liveShareStateMachine;
};

/// Hosts the round screen for one shared round.
class LiveShareGameplayState final : public State {
public:
    LiveShareGameplayState(StateMachine& machine, Ref<GameComponents> gameComponents);

    Ref<Transition> onGoToMainMenu;

private:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;
    void OnEnterGameplay(LiveShareEvent& round);
    void OnGameplayEnd();

    Ref<GameComponents> gameComponents;
    Ref<IEventDispatcher> eventDispatcher;
    Ref<LiveShareGameplayController> gameplayController;
};

}  // namespace Brisko
