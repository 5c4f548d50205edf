#pragma once

#include "support/scenario_player.h"

namespace Testing {

/// A fresh install from the welcome card's Play to a menu that has come to rest.
inline constexpr const char* firstLaunchToMenu = R"(wait "Ready to play?" 10
tap "Play"
wait-event MAINMENU_READY 90
wait-event SHOW_MAINMENU 10
step 1
)";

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
