#pragma once

#include "support/scenario_player.h"

namespace Testing {

/// A scenario player for the whole game: it knows the game's scenes, and reports its events and sounds.
class GamePlayer final : public ScenarioPlayer {
public:
    /// Starts the game in the current world. It opens no other program, and shares into the data folder, unless the
    /// settings say otherwise.
    explicit GamePlayer(std::ostream& output, const Engine::Options& options = {.scene = "game"});

private:
    void ListenToDispatcher();
};

}  // namespace Testing
