#include "game_on_broker.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;

namespace {

class WholeGameTest : public Testing::GameOnBrokerTest {
protected:
    bool Said(const std::string& text) const { return Count(text) > 0; }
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
}

}  // namespace
