#include "game_on_broker.h"
#include "liveshare/live_share_start_screen.h"
#include "liveshare/live_share_states.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;

namespace {

/// The lobby of the game's flow, between a main menu that stands for the rest of the flow.
class LobbyTest : public Testing::GameOnBrokerTest {
protected:
    LobbyTest() {
        const Ref<GameComponents> components = &Brisko::ComponentsProvider::Shared()->Components();
        lobby = flow.Add<Brisko::LiveShareState>(components);
        const auto menu = flow.Add<State>("mainmenu");
        lobby->onStartLiveShareGame = lobby->AddTransition(menu);
    }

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
    ASSERT_TRUE(GameSeesAParty());
    EnterLobby();
    EXPECT_TRUE(BackInMenu(0));
    EXPECT_EQ(game.session->State(), Ostrel::LiveShareState::GAME_NOT_STARTED);
    Play("absent \"Start a party\"\nabsent \"Live Share\"");
    EXPECT_TRUE(RunUntil([&] { return other->Status().players.size() == 2; }, 10));
}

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
    EXPECT_EQ(flow.CurrentStateName(), "liveshare");
    screen->playInfoButton->onClick();
    EXPECT_TRUE(BackInMenu(1));
    EXPECT_TRUE(game.IsGuesser());
}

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
    log.Take(LogKind::Error);
    // While the popup waits for its answer, nothing is tried.
    Run(3);
    EXPECT_TRUE(log.Take(LogKind::Error).empty());

    game.session->DisconnectLiveShareMeeting();
    Play("tap \"OK\"");
    EXPECT_TRUE(BackInMenu(5));
    EXPECT_EQ(game.session->State(), Ostrel::LiveShareState::GAME_NOT_STARTED);
}

}  // namespace
