/*
 * Runs the game's own lobby and round states in a small state machine, against a second player on
 * a real broker. The lobby tests prepare the meeting first, then enter the state and watch whether
 * it joins, waits for a button, shows a popup or goes back to the menu. The round tests send the
 * event that opens the gameplay screen and count sounds and events in the output, which shows
 * whether an earlier round is still at work behind the current one.
 */
#include "framework/core/event_dispatcher.h"
#include "game_on_broker.h"
#include "liveshare/live_share_gameplay_controller.h"
#include "liveshare/live_share_start_screen.h"
#include "liveshare/live_share_states.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;

namespace {

/// The lobby of the game's flow, between a main menu that stands for the rest of the flow.
class LobbyTest : public Testing::GameOnBrokerTest {
protected:
    // Plays the part of the surrounding flow: the lobby only performs onStartLiveShareGame, and
    // this is where that transition gets its target.
    LobbyTest() {
        const Ref<GameComponents> components = &Brisko::ComponentsProvider::Shared()->Components();
        lobby = flow.Add<Brisko::LiveShareState>(components);
        const auto menu = flow.Add<State>("mainmenu");
        lobby->onStartLiveShareGame = lobby->AddTransition(menu);
    }

    // The single frame gives the state its first chance to act, so tests that then ask for the
    // menu within 0 seconds require the lobby to have left at once.
    void EnterLobby() {
        flow.Enter("liveshare");
        Run(frame);
    }
    bool BackInMenu(float seconds) {
        return RunUntil([&] { return flow.CurrentStateName() == "mainmenu"; }, seconds);
    }

    StateMachine flow;
    Ref<Brisko::LiveShareState> lobby;
};

TEST_F(LobbyTest, APartyThatRunsIsJoinedAtOnce) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(other->session->StartParty({"1"}), ResultCode::SUCCESS);
    // The game must have heard of the party before the lobby opens; otherwise the lobby would show
    // its start button first, which is the case of the next test.
    ASSERT_TRUE(GameSeesAParty());
    EnterLobby();
    EXPECT_TRUE(BackInMenu(0));
    EXPECT_EQ(game.session->State(), Ostrel::LiveShareState::GAME_NOT_STARTED);
    Play("absent \"Start a party\"\nabsent \"Live Share\"");
    EXPECT_TRUE(RunUntil([&] { return other->Status().players.size() == 2; }, 10));
}

// Here the lobby is already open, with nothing to join, when the party begins, so it has to keep
// watching while it waits for the player.
TEST_F(LobbyTest, WhileThePlayButtonShowsAPartyStartedElsewhereIsJoined) {
    ASSERT_TRUE(BothOnline());
    EnterLobby();
    Play("wait \"Start a party\" 2");
    ASSERT_EQ(other->session->StartParty({"1"}), ResultCode::SUCCESS);
    EXPECT_TRUE(BackInMenu(5));
    EXPECT_FALSE(game.IsGuesser());
}

TEST_F(LobbyTest, StartingAPartyLeadsOnToThePlayInfoAndTheMenu) {
    ASSERT_TRUE(BothOnline());
    EnterLobby();
    // The welcome card of start-up lies over the lobby here, so the buttons are pressed from behind it.
    const auto screen = Brisko::ComponentsProvider::Shared()->Get<Brisko::LiveShareStartScreen>();
    Play("wait \"Start a party\" 2");
    screen->playButton->onClick();
    Play("wait \"The party is on!\" 2\nabsent \"Start a party\"");
    // Starting the party does not leave the lobby by itself; the play info stays until its own
    // button is pressed.
    EXPECT_EQ(flow.CurrentStateName(), "liveshare");
    screen->playInfoButton->onClick();
    EXPECT_TRUE(BackInMenu(1));
    EXPECT_TRUE(game.IsGuesser());
}

// With the service marked inactive the lobby must not hold the player up: it logs the meeting's
// status as an error and leaves in its first frame.
TEST_F(LobbyTest, WithoutAMeetingTheLobbyLeadsBackToTheMenu) {
    Brisko::GameStatics::Current().LiveShareServiceIsActive = false;
    EnterLobby();
    EXPECT_TRUE(BackInMenu(0));
    EXPECT_THAT(log.Take(LogKind::Error), testing::Contains(testing::HasSubstr("meeting status is 0")));
}

TEST_F(LobbyTest, AFailedJoinShowsWhyAndIsTriedAgainOnceThePopupIsClosed) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(other->session->StartParty({"1"}), ResultCode::SUCCESS);
    ASSERT_TRUE(GameSeesAParty());
    // Already in the party, so the lobby's join is refused.
    ASSERT_EQ(game.session->JoinParty({"2"}), ResultCode::SUCCESS);
    EnterLobby();
    Play("wait \"Something went wrong with Brisko Live Share.\" 2");
    EXPECT_EQ(flow.CurrentStateName(), "liveshare");
    // Drops the error of the first refused join, so that anything logged in the next three seconds
    // would come from another attempt.
    log.Take(LogKind::Error);
    // While the popup waits for its answer, nothing is tried.
    Run(3);
    EXPECT_TRUE(log.Take(LogKind::Error).empty());

    // Takes the game out of the party it had joined, which was the reason for the refusal. The
    // other player's party goes on, so the attempt after the popup closes can succeed.
    game.session->DisconnectLiveShareMeeting();
    Play("tap \"OK\"");
    EXPECT_TRUE(BackInMenu(5));
    EXPECT_EQ(game.session->State(), Ostrel::LiveShareState::GAME_NOT_STARTED);
}

/// The round's flow state, with a menu after it.
class RoundStateTest : public Testing::GameOnBrokerTest {
protected:
    // The menu gets a transition back to the round, so a test can leave the state and enter it
    // again.
    RoundStateTest() {
        const Ref<GameComponents> components = &Brisko::ComponentsProvider::Shared()->Components();
        round = flow.Add<Brisko::LiveShareGameplayState>(components);
        const auto menu = flow.Add<State>("initmainmenu");
        round->onGoToMainMenu = round->AddTransition(menu);
        backToRound = menu->AddTransition(round);
        screen = Brisko::ComponentsProvider::Shared()->Get<Brisko::LiveShareGameplayController>();
    }

    void EnterGameplay(const NewWordData& word) {
        Brisko::LiveShareEvent event(Brisko::LiveShareEvent::ENTER_GAMEPLAY);
        event.NewWord = word;
        Brisko::ComponentsProvider::Shared()->Get<Brisko::IEventDispatcher>()->Dispatch(event);
    }
    // Counts over the whole output so far, moving on by one character after each match. Tests that
    // care about one moment therefore take the count before it and compare the difference.
    int Heard(const std::string& line) const {
        int count = 0;
        for (std::size_t at = 0; (at = output.str().find(line, at)) != std::string::npos; ++at) ++count;
        return count;
    }

    StateMachine flow;
    Ref<Brisko::LiveShareGameplayState> round;
    Ref<Transition> backToRound;
    Ref<Brisko::LiveShareGameplayController> screen;
};

// Sends the start event to the round state three times: once while it is not active, then twice in
// a row while it is.
TEST_F(RoundStateTest, OnlyTheActiveStateStartsARoundAndASecondStartReplacesTheFirst) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(other->session->StartParty({"1"}), ResultCode::SUCCESS);
    ASSERT_TRUE(GameSeesAParty());
    ASSERT_EQ(game.session->JoinParty({"2"}), ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return other->Status().players.size() == 2; }, 10));
    const auto started = other->session->StartGame("1", {"owl"}, 6);
    ASSERT_EQ(started.resultCode, ResultCode::SUCCESS);

    flow.Enter("livesharegameplay");
    // Leaves the state before the event comes. It must no longer listen then, so the screen stays
    // hidden and no particles are switched off.
    round->onGoToMainMenu->Perform();
    EnterGameplay(*started.newWordData);
    EXPECT_FALSE(screen->Owner()->IsActiveSelf());
    EXPECT_EQ(Heard("event DEACTIVATE_PARTICLES"), 0);

    backToRound->Perform();
    EnterGameplay(*started.newWordData);
    Play("wait \"You're giving clues this round!\" 1\nstep 1");
    // Arrives one second into the first countdown, so the first round is still busy when the
    // second one replaces it.
    EnterGameplay(*started.newWordData);
    Play("wait \"You're giving clues this round!\" 1");
    Play("wait \"owl\" 8");
    // One countdown: the first round's went with it.
    EXPECT_EQ(Heard("SoundID/Countdown"), 3);
    other->session->StartGameAfterAnimation();
    const int before = Heard("SoundID/SharePlayCorrect");
    other->session->Correct();
    ASSERT_TRUE(RunUntil([&] { return !game.heard.answers.empty(); }, 5));
    Run(0.5f);
    // One answer must give one sound. If the replaced round were still listening, the same answer
    // would be heard twice.
    EXPECT_EQ(Heard("SoundID/SharePlayCorrect") - before, 1);

    // After the results and the next election, back to the menu.
    EXPECT_TRUE(RunUntil([&] { return flow.CurrentStateName() == "initmainmenu"; }, 60));
    EXPECT_FALSE(screen->Owner()->IsActiveSelf());
    // The round that was replaced must not report an end of its own, so a single END_ROUND is
    // expected for the two starts.
    EXPECT_EQ(Heard("event END_ROUND"), 1);
}

}  // namespace
