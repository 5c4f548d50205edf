#include <sstream>

#include "app/common/components_provider.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/game_data.h"
#include "engine/base/setting.h"
#include "engine/storage/files.h"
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
        output.str("");
    }

    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(MainMenuStateTest, ADeckWhoseCardFileHoldsNothingGoesBackToItsShelf) {
    const auto deck = ComponentsProvider::Shared()->Get<GameData>()->GetDeckData(animals);
    ASSERT_TRUE(deck);
    for (const auto& [code, texts] : deck->localizedDeckData) texts->cards.clear();
    for (const char* language : {"en", "es"}) {
        const auto file =
            DeckFolder::Of(animals) / (std::string(language) + DeckFolder::languageSuffix) / "Cards.strings";
        if (std::filesystem::exists(file)) WriteFileAtomically(file, "");
    }
    player->Play(std::string("tap \"") + animals + "\"\nwait-event RETURN_DECK 5\nwait-event DECK_DESELECTED 5");
    EXPECT_THAT(output.str(), HasSubstr("event HIDE_OVERLAY"));
    EXPECT_THAT(output.str(), Not(HasSubstr("event INIT_GAMEPLAY")));
}

}  // namespace
