/*
 * Plays one scripted round through the whole game, ends the game at once and checks the marketing
 * reports on disk, in their order. The script waits for the game's own events between its taps and
 * tilts, so each step comes when the game can take it.
 */
#include <sstream>

#include "analytics/marketing_reports.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "support/game_player.h"
#include "support/world_test.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

/// From the welcome card to the end of a classic round of the animals deck: one card right, one passed.
constexpr const char* classicRound = R"(
    wait "Ready to play?" 10
    tap "Play"
    wait-event MAINMENU_READY 90
    wait "Your decks" 5
    step 1
    tap "com.nq.Dovia.Brisko.Deck.Animals"
    wait-event INIT_GAMEPLAY 3
    tilt forehead
    wait-event START_GAMEPLAY_TIME 12
    step 0.5
    tilt down
    wait-event PASSWORD_CORRECT 2
    tilt forehead
    step 0.5
    tilt up
    wait-event PASSWORD_PASSED 2
    tilt forehead
    wait-event GAMEPLAY_TIME_END 70
)";

class RoundReportsTest : public WorldTest {
protected:
    // Reads the data folder, not the running game, so it still works when the player is gone.
    std::vector<std::string> Reports() const { return Testing::MarketingReports(dataFolder.Path()); }

    std::ostringstream output;
};

TEST_F(RoundReportsTest, AClassicRoundLeavesItsReportsInOrderEvenWhenTheGameEndsAtOnce) {
    auto player = std::make_shared<GamePlayer>(output);
    player->Play(classicRound);
    // The game ends in the frame in which the round did.
    player = nullptr;
    Relaunch();

    const std::string deck = "deck_type=free deck_name=Animals sponsored=False localization=english";
    // The words are matched by pattern, as the script does not choose the cards. It gets one right
    // and passes one, hence one line of each kind and cards_guessed=1.
    EXPECT_THAT(Reports(),
                ElementsAre("application_start mode=classic", "free.Animals.deck_tap decks_area=my_collection",
                            "free.Animals.round_start " + deck + " mode=classic role=solo",
                            "round_start " + deck + " mode=classic role=solo",
                            MatchesRegex("free\\.Animals\\.correct_word word=[A-Za-z ]+"),
                            MatchesRegex("free\\.Animals\\.passed_word word=[A-Za-z ]+"),
                            "free.Animals.round_end " + deck + " cards_guessed=1"));
}

}  // namespace
}  // namespace Testing
