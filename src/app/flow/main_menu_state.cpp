/*
 * Constructs the main menu state under its fixed name and keeps the components.
 */
#include "app/flow/main_menu_state.h"

namespace Brisko {

MainMenuState::MainMenuState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : State(machine, NAME), gameComponents(std::move(gameComponents)) {}

MainMenuState::~MainMenuState() = default;

}  // namespace Brisko
