#pragma once

#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"

namespace Brisko {

using namespace Norvane;

/// One classic round, from the deck that the main menu hands over until the flow is back at the menu: it keeps the
/// round clock, runs the round's own machine and handles every way out.
class GameplayState final : public State {
public:
    static constexpr const char* NAME = "gameplay";

    GameplayState(StateMachine& machine, Ref<GameComponents> gameComponents);
    ~GameplayState() override;

    /// To the menu's view re-initialisation; set by the flow before the state is entered.
    Ref<Transition> onGoToMainMenu;

private:
    Ref<GameComponents> gameComponents;
};

}  // namespace Brisko
