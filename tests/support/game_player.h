#pragma once

#include <string_view>

#include "support/scenario_player.h"

namespace Testing {

/// A fresh install from the welcome card's Play to a menu that has come to rest.
inline constexpr const char* firstLaunchToMenu = R"(wait "Ready to play?" 10
tap "Play"
wait-event MAINMENU_READY 90
wait-event SHOW_MAINMENU 10
step 1
)";

/// From the menu at rest along to the player's first own deck, and its card open.
inline constexpr const char* menuToTheFirstOwnDeck = R"(drag 650 900 50 900 0.2
step 1
drag 650 900 50 900 0.2
step 1
drag 650 900 50 900 0.2
step 1
drag 650 900 50 900 0.2
step 1
tap "com.nq.Dovia.Brisko.Deck.BuildYourOwn01"
wait-event DECK_SELECTED 2
step 2
)";

/// From the menu at rest down to its footer, and the settings card open.
inline constexpr const char* menuToTheSettingsCard = R"(drag 360 1150 360 150 0.3
step 0.5
drag 360 1150 360 150 0.3
step 0.5
drag 360 1150 360 150 0.3
step 0.5
drag 360 1150 360 150 0.3
step 2
tap "Settings"
wait-event BOTTOMCARD_SHOWN 2
step 1
)";

/// How often `text` stands in what a player printed, such as " event RESTART_LEVEL".
inline int Occurrences(std::string_view printed, std::string_view text) {
    int count = 0;
    for (auto at = printed.find(text); at != std::string_view::npos; at = printed.find(text, at + 1)) ++count;
    return count;
}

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
