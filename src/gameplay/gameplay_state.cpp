#include "gameplay/gameplay_state.h"

namespace Brisko {

GameplayState::GameplayState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : State(machine, NAME), gameComponents(std::move(gameComponents)) {}

GameplayState::~GameplayState() = default;

}  // namespace Brisko
