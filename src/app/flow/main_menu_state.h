#pragma once

#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"

namespace Brisko {

using namespace Norvane;

/// The application's side of the main menu: it shows the menu, prepares a chosen deck and moves the flow on to a
/// round, to a live-share round, to the live-share lobby or to the exit.
class MainMenuState final : public State {
public:
    static constexpr const char* NAME = "mainMenu";
    static constexpr int MAX_LIVE_SHARE_PLAYERS = 15;

    MainMenuState(StateMachine& machine, Ref<GameComponents> gameComponents);
    ~MainMenuState() override;

    // Set by the flow.
    Ref<Transition> onGoToGameplay;
    Ref<Transition> onApplicationExit;
    Ref<Transition> onLiveShareAvailable;
    Ref<Transition> onGoToLiveShareGameplay;

private:
    Ref<GameComponents> gameComponents;
};

}  // namespace Brisko
