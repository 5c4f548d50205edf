/*
 * Plays the whole game up to its menu and checks two ways back to it: from a deck that turns out
 * to have no cards, and from a round during which a meeting became available. Both fixtures launch
 * the game through a scripted player, and the tests read its output for the events and texts that
 * appeared. The second fixture also owns a broker that a test starts when it needs it.
 */
#include <sstream>
#include <thread>

#include "app/common/components_provider.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/game_data.h"
#include "content/remote/game_statics.h"
#include "engine/base/setting.h"
#include "engine/services/meeting_channel.h"
#include "engine/storage/files.h"
#include "support/broker.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* animals = "com.nq.Dovia.Brisko.Deck.Animals";

/// The whole game, up to its menu.
class MainMenuStateTest : public Testing::WorldTest {
protected:
    MainMenuStateTest() {
        Settings::Set("device.country", "FR");
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play(
            "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event MAINMENU_READY 90\nwait-event SHOW_MAINMENU 10");
        // Forgets the launch, so that the tests search only what is said from the menu on.
        output.str("");
    }

    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(MainMenuStateTest, ADeckWhoseCardFileHoldsNothingGoesBackToItsShelf) {
    const auto deck = ComponentsProvider::Shared()->Get<GameData>()->GetDeckData(animals);
    ASSERT_TRUE(deck);
    // The cards go from memory here and from the files below, so the deck finds none whether it
    // uses the loaded texts or reads them again.
    for (const auto& [code, texts] : deck->localizedDeckData) texts->cards.clear();
    for (const char* language : {"en", "es"}) {
        const auto file =
            DeckFolder::Of(animals) / (std::string(language) + DeckFolder::languageSuffix) / "Cards.strings";
        // A language that the deck does not have gets no file, so the set of languages stays as it
        // was.
        if (std::filesystem::exists(file)) WriteFileAtomically(file, "");
    }
    player->Play(std::string("tap \"") + animals + "\"\nwait-event RETURN_DECK 5\nwait-event DECK_DESELECTED 5");
    EXPECT_THAT(output.str(), HasSubstr("event HIDE_OVERLAY"));
    EXPECT_THAT(output.str(), Not(HasSubstr("event INIT_GAMEPLAY")));
}

/// The game on a meeting whose broker is down at launch, so that the meeting can begin at a moment of the test's
/// choice.
class MeetingLaterTest : public Testing::WorldTest {
protected:
    MeetingLaterTest() {
        Settings::Set("device.country", "FR");
        broker.Stop();
        Settings::Set(Engine::meetingSetting.Key(), broker.Url("friday"));
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play(
            "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event MAINMENU_READY 90\nwait-event SHOW_MAINMENU 10");
        GameStatics::Current().LiveShareServiceIsActive = true;
    }
    // Ends the game while the broker and the stream it writes to still exist.
    ~MeetingLaterTest() override { player = nullptr; }

    /// Plays on while the broker's real time passes, until the game has said `line`.
    bool PlayUntilSaid(const std::string& line, int realSeconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(realSeconds);
        // This fixture never clears the output, so a line said at any time since launch counts at
        // once.
        while (output.str().find(line) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            // Each turn plays 0.05 seconds of the game and then sleeps five real milliseconds, so
            // the game runs at most ten times as fast as the clock. The sleep leaves the broker
            // time to answer.
            player->Play("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    Testing::Broker broker;
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(MeetingLaterTest, AMeetingThatBeginsDuringARoundOpensTheLobbyOnTheWayBack) {
    // The round has begun before the broker starts, so the news of the meeting is bound to arrive
    // in the middle of it.
    player->Play(std::string("tap \"") + animals + "\"\nwait-event INIT_GAMEPLAY 5");
    broker.Start();
    ASSERT_TRUE(PlayUntilSaid("event LIVE_SHARE_AVAILABLE", 60));
    // The meeting is known by now, yet the lobby must not open over the round.
    EXPECT_THAT(output.str(), Not(HasSubstr("Start a party")));
    // Lets the round run out untouched, leaves the result screen with escape and expects the lobby
    // only after the return to the menu.
    player->Play(
        "tilt forehead\nwait-event START_COUNTDOWN 10\nwait-event SHOW_RESULT_SCREEN 120\n"
        "wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 5\nkey escape\nwait-event BACK_TO_MAIN_MENU 15\n"
        "wait \"Start a party\" 10");
}

}  // namespace
