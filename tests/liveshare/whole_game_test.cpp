#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "game_on_broker.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;

namespace {

class WholeGameTest : public Testing::GameOnBrokerTest {
protected:
    bool Said(const std::string& text) const { return Count(text) > 0; }
    /// The deck's tile on the shelf of decks the party can play, as the menu shows it.
    static Ref<SceneObject> PartyShelfTile(const std::string& deckId) {
        std::vector<Ref<SceneObject>> open;
        for (const auto& root : World::Current().Roots()) open.push_back(root);
        Ref<SceneObject> shelf;
        while (!open.empty() && !shelf) {
            const auto object = open.back();
            open.pop_back();
            if (!object->IsActiveSelf()) continue;
            if (object->Name() == "LiveShareDecksSection") shelf = object;
            for (const auto& child : object->Children()) open.push_back(child);
        }
        open = {shelf};
        while (!open.empty()) {
            const auto object = open.back();
            open.pop_back();
            if (!object || !object->IsActiveSelf()) continue;
            if (object->Name() == deckId && object->IsRect()) return object;
            for (const auto& child : object->Children()) open.push_back(child);
        }
        return nullptr;
    }
    int Count(const std::string& text) const {
        int count = 0;
        for (std::size_t at = 0; (at = output.str().find(text, at)) != std::string::npos; ++at) ++count;
        return count;
    }
};

TEST_F(WholeGameTest, TheMenuJoinsAPartyAndPlaysItsRoundThroughToTheMenuAgain) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(other->session->StartParty({}), ResultCode::SUCCESS);
    Play("tap \"Play\"\nwait-event LOADING_COMPLETE 60");
    // The menu finds the meeting, and the lobby joins its party at once.
    ASSERT_TRUE(RunUntil([&] { return game.session->State() == LiveShareState::GAME_NOT_STARTED; }, 30));
    ASSERT_TRUE(RunUntil([&] { return !other->heard.joinedDecks.empty(); }, 10));

    // The guesser picks one of the game's decks.
    const auto started = other->session->StartGame(other->heard.joinedDecks.front(), {"owl"}, 12);
    ASSERT_EQ(started.resultCode, ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return Said("event ENTER_GAMEPLAY"); }, 10));
    Play("wait \"You're giving clues this round!\" 2");
    other->session->StartGameAfterAnimation();
    Play("wait \"owl\" 8");
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 60));
    // The game guesses next, and the menu says so.
    EXPECT_TRUE(game.IsGuesser());
    Play("wait \"You're the guesser!\" 5");

    // Once the large badge has settled into the corner, a tap on a deck of the party's shelf starts the next
    // round for the whole party.
    Play("wait \"Guesser\" 10\nstep 4");
    const auto tile = PartyShelfTile("com.nq.Dovia.Brisko.Deck.Animals");
    ASSERT_TRUE(tile);
    const Vec2 middle = tile->WorldBounds().Center();
    const auto before = other->heard.startedGames.size();
    player->Play(Format("tap {0} {1}\nwait-event ENTER_GAMEPLAY 10", middle.x, Screen::Height() - middle.y));
    ASSERT_TRUE(RunUntil([&] { return other->heard.startedGames.size() > before; }, 10));
    EXPECT_FALSE(other->heard.startedGames.back().newWord.empty());
    EXPECT_FALSE(other->IsGuesser());
}

}  // namespace
