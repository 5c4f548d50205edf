#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "game_on_broker.h"
#include "liveshare/transactions.h"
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
    /// The broker goes away and comes back; the game says so, and the popup is answered.
    void Outage() {
        broker.Stop();
        ASSERT_TRUE(
            RunUntil([&] { return game.session->GetLiveShareMeetingStatus() == MeetingStatus::noMeeting; }, 60));
        broker.Start();
        ASSERT_TRUE(BothOnline());
        // A party that the meeting dropped is over, on every device of it.
        for (const Phone* phone : {&game, other}) {
            EXPECT_EQ(phone->session->State(), LiveShareState::NOT_IN_PARTY);
            EXPECT_FALSE(phone->IsGuesser());
        }
        Play("wait \"Disconnected from Party!\" 5\ntap \"OK\"");
    }
    /// One party of the two, with one guesser, whom the other follows into a round.
    bool Agree() {
        return RunUntil(
            [&] {
                const auto mine = game.Status();
                const auto theirs = other->Status();
                return mine.state == LiveShareState::GAME_NOT_STARTED &&
                       theirs.state == LiveShareState::GAME_NOT_STARTED && mine.isGuesser != theirs.isGuesser &&
                       mine.players.size() == 2 && theirs.players.size() == 2;
            },
            30);
    }
    /// The game launches into the party that the other device has started, and the other hears its decks.
    bool LaunchIntoTheOthersParty() {
        if (!BothOnline() || other->session->StartParty({}) != ResultCode::SUCCESS) return false;
        Play("tap \"Play\"\nwait-event LOADING_COMPLETE 60");
        return RunUntil([&] { return game.session->State() == LiveShareState::GAME_NOT_STARTED; }, 30) &&
               RunUntil([&] { return !other->heard.joinedDecks.empty(); }, 10);
    }
    /// The game starts a party from the menu, the other device joins it, and the game stands as its guesser.
    void StartAPartyThatTheOtherJoins() {
        ASSERT_TRUE(BothOnline());
        Play("tap \"Play\"\nwait-event LOADING_COMPLETE 60\nwait \"Start a party\" 10\ntap \"Start a party\"");
        ASSERT_TRUE(
            RunUntil([&] { return other->session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 30));
        ASSERT_EQ(other->session->JoinParty({}), ResultCode::SUCCESS);
        ASSERT_TRUE(Agree());
        Play("wait \"The party is on!\" 5\ntap \"Let's play\"\nwait \"Guesser\" 10\nstep 4");
    }
    /// The guesser taps Animals on the party's shelf, and its round begins.
    void PlayAnimalsFromThePartyShelf() {
        const auto tile = PartyShelfTile("com.nq.Dovia.Brisko.Deck.Animals");
        ASSERT_TRUE(tile);
        const Vec2 middle = tile->WorldBounds().Center();
        player->Play(Format("tap {0} {1}\nwait-event ENTER_GAMEPLAY 10", middle.x, Screen::Height() - middle.y));
    }
    int Count(const std::string& text) const { return Testing::Occurrences(output.str(), text); }
    void PlayTwoAnswers();

    bool otherLostTheMeeting = false;
};

TEST_F(WholeGameTest, TheMenuJoinsAPartyAndPlaysItsRoundThroughToTheMenuAgain) {
    // The menu finds the meeting, and the lobby joins its party at once.
    ASSERT_TRUE(LaunchIntoTheOthersParty());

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
    // Nobody came or went but the game itself, when it joined.
    EXPECT_EQ(Count("SoundID/SharePlayJoined"), 1);
    EXPECT_EQ(Count("SoundID/SharePlayDisconnect"), 0);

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

namespace {

TEST_F(WholeGameTest, AfterEachOutageOfTheBrokerThePartyFormsAgainWithOneGuesser) {
    ASSERT_TRUE(LaunchIntoTheOthersParty());
    ASSERT_TRUE(Agree());
    const std::string deck = other->heard.joinedDecks.front();

    // Between rounds. This time the game starts the next party, from its lobby.
    Outage();
    Play("wait \"Start a party\" 10\ntap \"Start a party\"\nwait \"The party is on!\" 5");
    ASSERT_TRUE(
        RunUntil([&] { return other->session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 30));
    ASSERT_EQ(other->session->JoinParty({}), ResultCode::SUCCESS);
    ASSERT_TRUE(Agree());
    EXPECT_TRUE(game.IsGuesser());
    Play("tap \"Let's play\"\nwait \"Guesser\" 10\nstep 4");

    // In the middle of the game's round as guesser. The other device starts the next party, which the game's lobby
    // joins.
    ASSERT_NO_FATAL_FAILURE(PlayAnimalsFromThePartyShelf());
    ASSERT_TRUE(RunUntil([&] { return other->heard.startedGames.size() == 1; }, 10));
    Play("wait \"It's your turn to guess!\" 2");
    Outage();
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 10));
    ASSERT_EQ(other->session->StartParty({}), ResultCode::SUCCESS);
    ASSERT_TRUE(Agree());
    EXPECT_TRUE(other->IsGuesser());

    // On the results of the other's round, before the next guesser is chosen.
    ASSERT_EQ(other->session->StartGame(deck, {"owl"}, 4).resultCode, ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return Count("event ENTER_GAMEPLAY") == 2; }, 10));
    other->session->StartGameAfterAnimation();
    ASSERT_TRUE(RunUntil([&] { return game.heard.gameOvers.size() == 1; }, 20));
    Play("wait \"0 WORDS CORRECT!\" 5");
    Outage();
    ASSERT_EQ(other->session->StartParty({}), ResultCode::SUCCESS);
    ASSERT_TRUE(Agree());

    // The party plays on: the guesser's round reaches the game.
    ASSERT_EQ(other->session->StartGame(deck, {"yak"}, 20).resultCode, ResultCode::SUCCESS);
    EXPECT_TRUE(RunUntil([&] { return Count("event ENTER_GAMEPLAY") == 3; }, 10));
}

TEST_F(WholeGameTest, ALobbyThatJoinsTheMeetingOnItsReturnIsNotOpenedAgain) {
    ASSERT_TRUE(BothOnline());
    Play("tap \"Play\"\nwait-event LOADING_COMPLETE 60\nwait \"Start a party\" 10");
    // The meeting goes and comes back while the lobby is up; its popup holds the lobby still meanwhile.
    broker.Stop();
    ASSERT_TRUE(RunUntil([&] { return game.session->GetLiveShareMeetingStatus() == MeetingStatus::noMeeting; }, 60));
    broker.Start();
    ASSERT_TRUE(BothOnline());
    Run(2);
    ASSERT_EQ(other->session->StartParty({}), ResultCode::SUCCESS);
    ASSERT_TRUE(GameSeesAParty());
    Play("wait \"Disconnected from Party!\" 5\ntap \"OK\"");
    ASSERT_TRUE(Agree());
    Run(5);
    Play("absent \"Something went wrong\"\nabsent \"Start a party\"");
    EXPECT_THAT(log.Take(LogKind::Warning), testing::Not(testing::Contains(testing::HasSubstr("failed: WRONG_STATE"))));
}

TEST_F(WholeGameTest, AStartThatAPartyOfOneRefusesSendsTheCardHome) {
    ASSERT_TRUE(BothOnline());
    Play(
        "tap \"Play\"\nwait-event LOADING_COMPLETE 60\nwait \"Start a party\" 10\ntap \"Start a party\"\n"
        "wait \"The party is on!\" 5\ntap \"Let's play\"\nwait \"Guesser\" 10\nstep 4");
    ASSERT_TRUE(game.IsGuesser());
    // A deck that plays by itself once open, and a deck of one's own given a card and played by hand.
    Play("link brisko://action/open-deck/Animals\nwait \"You need at least 2 players\" 10\ntap \"OK\"\nstep 3");
    EXPECT_EQ(Count("event DECK_DESELECTED"), 1);
    Play(
        "link brisko://action/open-deck/BuildYourOwn01\nstep 2\ntap \"Make it yours\"\nstep 1.5\ntap \"EditCards\"\n"
        "step 1.5\ndrag 360 1050 360 650 0.4\nstep 1\ntype \"Owl\"\nstep 0.5\nkey return\nstep 1\nkey escape\nstep 2\n"
        "tap \"Done\"\nstep 2\ntap \"Play\"\nwait \"You need at least 2 players\" 10\ntap \"OK\"\nstep 3");
    EXPECT_EQ(Count("event DECK_DESELECTED"), 2);
    Play("wait \"Your decks\" 1");
    // The popup told the player, so the log only warns.
    const auto refusals = testing::Contains(testing::HasSubstr("start game status: NOT_ENOUGH_PLAYERS"));
    EXPECT_THAT(log.Take(LogKind::Error), testing::Not(refusals));
    EXPECT_THAT(log.Take(LogKind::Warning), refusals);
}

/// A round that the other device guesses, seen on the game's screen, with one word guessed and one passed.
void WholeGameTest::PlayTwoAnswers() {
    ASSERT_TRUE(LaunchIntoTheOthersParty());
    ASSERT_TRUE(Agree());
    ASSERT_EQ(other->session->StartGame(other->heard.joinedDecks.front(), {"owl", "elk", "bee"}, 70).resultCode,
              ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return Said("event ENTER_GAMEPLAY"); }, 10));
    Play("wait \"You're giving clues this round!\" 2\nwait \"1\" 6");
    other->session->StartGameAfterAnimation();
    ASSERT_TRUE(RunUntil([&] { return Said("SoundID/CardNew"); }, 5));
    other->session->Correct();
    ASSERT_TRUE(RunUntil([&] { return game.heard.answers.size() == 1; }, 5));
    Play("step 1.5");
    other->session->Pass();
    ASSERT_TRUE(RunUntil([&] { return game.heard.answers.size() == 2; }, 5));
    Play("step 1.5");
    other->session->MessageMeetingEnded += Bind(other->session, [this] { otherLostTheMeeting = true; });
}

TEST_F(WholeGameTest, ABrokerGoneMidRoundLeavesEveryDeviceTheAnswersGivenSoFar) {
    PlayTwoAnswers();
    broker.Stop();
    ASSERT_TRUE(RunUntil([&] { return game.session->State() == LiveShareState::NOT_IN_PARTY; }, 60));
    ASSERT_TRUE(RunUntil([&] { return otherLostTheMeeting; }, 60));
    // The game's screen shows the round's two answers, and the other device has them for its own.
    Play("wait \"1 WORD CORRECT!\" 6\nabsent \"The Guesser left early\"");
    const GameResults theirs = other->session->GetGameResults();
    EXPECT_EQ(theirs.correctWords.size(), 1);
    EXPECT_EQ(theirs.passedWords.size(), 1);
    EXPECT_EQ(theirs.correctWords, game.session->GetGameResults().correctWords);
}

TEST_F(WholeGameTest, ABrokerHeldForTwentyFiveSecondsTellsEveryDeviceTheSameStory) {
    PlayTwoAnswers();
    broker.Pause();
    RunInRealTime(25);
    const std::size_t pulsesBefore = game.heard.pulses.size();
    broker.Resume();
    const auto lost = [&] {
        return Said("event MEETING_AVAILABILITY_CHANGE") || game.session->State() != LiveShareState::GAME_ACTIVE;
    };
    // Settled once both devices lost the meeting, or the guesser's pulse comes through the broker again to a game
    // that still plays the round.
    EXPECT_TRUE(RunUntil(
        [&] { return lost() ? otherLostTheMeeting : game.heard.pulses.size() > pulsesBefore && !otherLostTheMeeting; },
        30));
    const bool gameLost = lost();
    // Either the round goes on everywhere, or every device lost the meeting; nobody took the round over.
    EXPECT_EQ(gameLost, otherLostTheMeeting);
    EXPECT_TRUE(other->IsGuesser() || otherLostTheMeeting);
    EXPECT_THAT(game.heard.gameOvers, testing::Each(testing::Field(&std::pair<GameResults, bool>::second, false)));
    Play("absent \"The Guesser left early\"");
    if (gameLost) {
        Play("wait \"1 WORD CORRECT!\" 10");
        EXPECT_EQ(other->session->GetGameResults().correctWords.size(), 1);
    } else {
        EXPECT_EQ(other->session->State(), LiveShareState::GAME_ACTIVE);
    }
}

TEST_F(WholeGameTest, SeatsThatAFloodTakesDuringARoundAreFreedAtItsRollCallWithoutAPopup) {
    ASSERT_TRUE(LaunchIntoTheOthersParty());
    ASSERT_TRUE(Agree());
    ASSERT_EQ(other->session->StartGame(other->heard.joinedDecks.front(), {"owl"}, 20).resultCode, ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return Said("event ENTER_GAMEPLAY"); }, 10));
    other->session->StartGameAfterAnimation();
    const auto flood = OpenMeetingChannel();
    ASSERT_TRUE(RunUntil([&] { return flood->Connect(); }, 120));
    for (int seat = 0; seat < 14; ++seat) {
        flood->SendMessage(WriteTransaction(
            PartyTransaction{TransactionType::JOIN_PARTY, 1, Format("{0:08x}", 0xf1000000 + seat), {}}));
    }
    ASSERT_TRUE(
        RunUntil([&] { return !game.heard.pulses.empty() && game.heard.pulses.back().players.size() == 16; }, 10));
    Play("step 1\nabsent \"Too Many Players!\"");
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 60));
    EXPECT_EQ(other->Status().players.size(), 2);
    Play("step 4\nabsent \"Too Many Players!\"");
}

TEST_F(WholeGameTest, TheGuesserThatHandsOnTheRoleHearsNobodyJoin) {
    ASSERT_NO_FATAL_FAILURE(StartAPartyThatTheOtherJoins());
    ASSERT_NO_FATAL_FAILURE(PlayAnimalsFromThePartyShelf());
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 150));
    // The other device guesses next; it was in the party all along, so its first pulse brings nobody new.
    const int joinedBefore = Count("SoundID/SharePlayJoined");
    ASSERT_TRUE(RunUntil([&] { return game.heard.pulses.size() >= 2; }, 10));
    EXPECT_FALSE(game.IsGuesser());
    EXPECT_EQ(Count("SoundID/SharePlayJoined"), joinedBefore);
    EXPECT_EQ(Count("SoundID/SharePlayDisconnect"), 0);
}

TEST_F(WholeGameTest, WhoComesOrGoesWhileTheGameGuessesIsHeardOnceAndNotAgainWhenItHandsTheRoleOn) {
    ASSERT_NO_FATAL_FAILURE(StartAPartyThatTheOtherJoins());
    EXPECT_EQ(Count("SoundID/SharePlayJoined"), 1);

    // The game's round covers the menu while a third device comes, and goes again without a word.
    ASSERT_NO_FATAL_FAILURE(PlayAnimalsFromThePartyShelf());
    Phone& third = AddPhone(OpenMeetingChannel());
    ASSERT_TRUE(
        RunUntil([&] { return third.session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 60));
    ASSERT_EQ(third.session->JoinParty({}), ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return game.session->PartySize() == 3; }, 10));
    Play("step 0.5");
    EXPECT_EQ(Count("SoundID/SharePlayJoined"), 2);
    Kill(third);

    // Its seat is freed at the roll call; then the game hands the role on, and the new guesser's pulses bring
    // nobody new.
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 150));
    ASSERT_TRUE(RunUntil([&] { return game.heard.pulses.size() >= 2; }, 10));
    EXPECT_FALSE(game.IsGuesser());
    EXPECT_EQ(game.session->PartySize(), 2);
    EXPECT_EQ(Count("SoundID/SharePlayJoined"), 2);
    EXPECT_EQ(Count("SoundID/SharePlayDisconnect"), 1);
}

TEST_F(WholeGameTest, APartyTooLargeBetweenRoundsIsToldSoOnceARun) {
    ASSERT_TRUE(LaunchIntoTheOthersParty());
    ASSERT_TRUE(Agree());
    const auto flood = OpenMeetingChannel();
    ASSERT_TRUE(RunUntil([&] { return flood->Connect(); }, 120));
    const auto floodFrom = [&](std::uint32_t first) {
        for (std::uint32_t seat = 0; seat < 14; ++seat) {
            flood->SendMessage(WriteTransaction(
                PartyTransaction{TransactionType::JOIN_PARTY, 1, Format("{0:08x}", first + seat), {}}));
        }
    };
    floodFrom(0xf1000000);
    ASSERT_TRUE(RunUntil([&] { return game.session->PartySize() == 16; }, 10));
    Play("wait \"Too Many Players!\" 5\ntap \"I Understand\"\nstep 1\nabsent \"Too Many Players!\"");

    // A round's roll call frees the flood's seats, and the game guesses next; a flood then fills them again.
    ASSERT_EQ(other->session->StartGame(other->heard.joinedDecks.front(), {"owl"}, 4).resultCode, ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return Said("event ENTER_GAMEPLAY"); }, 10));
    other->session->StartGameAfterAnimation();
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 60));
    ASSERT_TRUE(game.IsGuesser());
    EXPECT_EQ(game.session->PartySize(), 2);
    floodFrom(0xf2000000);
    ASSERT_TRUE(RunUntil([&] { return game.session->PartySize() == 16; }, 10));
    Play("step 2\nabsent \"Too Many Players!\"");
}

TEST_F(WholeGameTest, ALinkFollowedWhileTheLobbyIsUpOpensItsDeckOnceTheLobbyCloses) {
    ASSERT_TRUE(BothOnline());
    Play("tap \"Play\"\nwait-event LOADING_COMPLETE 60\nwait \"Start a party\" 10\nstep 1");
    // Behind the lobby a deck would open for nobody, so the link waits for the menu.
    Play("link brisko://action/open-deck/Animals\nstep 2");
    EXPECT_EQ(Count("event DECK_SELECTED"), 0);
    Play("tap \"Start a party\"\nwait \"The party is on!\" 5\ntap \"Let's play\"\nwait \"Guesser\" 10");
    Play("wait-event DECK_SELECTED 5");
}

TEST_F(WholeGameTest, TheQuitQuestionGoesWithTheMenuWhenARoundTakesTheScreen) {
    ASSERT_TRUE(LaunchIntoTheOthersParty());
    Play("step 5\nkey escape\nwait \"Are you sure you want to close the game?\" 2");

    // The guesser starts a round while the question is up. "Exit" there would quit nothing, and the menu would stay
    // busy for good: no back key, no link, no campaign.
    ASSERT_EQ(other->session->StartGame(other->heard.joinedDecks.front(), {"owl"}, 12).resultCode, ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return Said("event ENTER_GAMEPLAY"); }, 10));
    Play("step 1\nabsent \"Are you sure you want to close the game?\"");
    other->session->StartGameAfterAnimation();
    ASSERT_TRUE(RunUntil([&] { return Said("event END_ROUND"); }, 60));
    EXPECT_EQ(Count("event QUIT_APPLICATION"), 0);
    output.str("");
    Play(
        "step 3\nkey escape\nwait \"Are you sure you want to close the game?\" 3\ntap \"Cancel\"\n"
        "wait-event MAINMENU_SHOWN 3");
}

}  // namespace
