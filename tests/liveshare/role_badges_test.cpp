#include "framework/core/event_dispatcher.h"
#include "game_on_broker.h"
#include "liveshare/live_share_role_badges.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;
using Brisko::LiveShareEvent;

namespace {

/// The role badges of the game's menu, told what happens by the flow's events.
class RoleBadgesTest : public Testing::GameOnBrokerTest {
protected:
    RoleBadgesTest() : badges(world->FindComponent<Brisko::LiveShareRoleBadgeController>()) {
        badges->largeBadgeScreenDuration = 1;
    }

    void Dispatch(const char* name, bool isGuesser = false) {
        LiveShareEvent event(name);
        event.IsGuesser = isGuesser;
        Brisko::ComponentsProvider::Shared()->Get<Brisko::IEventDispatcher>()->Dispatch(event);
        Run(frame);
    }

    bool ShadowShows() const { return badges->badgeShadow->Owner()->IsActiveSelf(); }
    bool Shows(const Ref<Brisko::LiveShareBadge>& badge) const { return badge->Owner()->IsActiveSelf(); }

    Ref<Brisko::LiveShareRoleBadgeController> badges;
};

TEST_F(RoleBadgesTest, TheRoleMovesInOverTheMenuAndSettlesInTheCorner) {
    // Leaving the menu before any badge was chosen turns nothing off.
    Dispatch(LiveShareEvent::ENTER_GAMEPLAY);

    Brisko::GameStatics::Current().LiveShareServiceIsActive = false;
    Dispatch(LiveShareEvent::ENTER_MAIN_MENU, true);
    EXPECT_FALSE(ShadowShows() || Shows(badges->guesserBadge));

    Brisko::GameStatics::Current().LiveShareServiceIsActive = true;
    ASSERT_TRUE(BothOnline());
    // Outside a party there is no role to show.
    Dispatch(LiveShareEvent::ENTER_MAIN_MENU, true);
    EXPECT_FALSE(ShadowShows() || Shows(badges->guesserBadge));
    ASSERT_EQ(game.session->StartParty({"1"}), ResultCode::SUCCESS);
    Dispatch(LiveShareEvent::ENTER_MAIN_MENU, true);
    EXPECT_TRUE(ShadowShows() && Shows(badges->guesserBadge));
    EXPECT_FALSE(Shows(badges->clueGiverBadge));
    Play("wait \"You're the guesser!\" 1");
    Run(3);
    EXPECT_FALSE(ShadowShows());
    EXPECT_TRUE(Shows(badges->guesserBadge));
    Play("wait \"Guesser\" 0");
}

TEST_F(RoleBadgesTest, LeavingTheMenuMidwayEndsTheWholeCycle) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(game.session->StartParty({"1"}), ResultCode::SUCCESS);
    Dispatch(LiveShareEvent::ENTER_MAIN_MENU, false);
    EXPECT_TRUE(ShadowShows() && Shows(badges->clueGiverBadge));
    Run(0.2f);
    Dispatch(LiveShareEvent::ENTER_GAMEPLAY);
    EXPECT_FALSE(ShadowShows() || Shows(badges->clueGiverBadge));
    // Neither the wait nor the fade of the cycle that was cut short comes back.
    Run(3);
    EXPECT_FALSE(ShadowShows() || Shows(badges->clueGiverBadge));
    Play("absent \"You give the clues!\"");
}

TEST_F(RoleBadgesTest, ALostPartyLeavesNoRoleBehindForTheLobby) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(other->session->StartParty({"1"}), ResultCode::SUCCESS);
    ASSERT_TRUE(GameSeesAParty());
    ASSERT_EQ(game.session->JoinParty({"2"}), ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return other->Status().players.size() == 2; }, 10));
    Dispatch(LiveShareEvent::ENTER_MAIN_MENU, false);
    Run(3);
    ASSERT_TRUE(Shows(badges->clueGiverBadge));

    broker.Stop();
    ASSERT_TRUE(RunUntil([&] { return game.session->State() == LiveShareState::NOT_IN_PARTY; }, 60));
    Run(frame);
    EXPECT_FALSE(ShadowShows() || Shows(badges->clueGiverBadge));
    // The meeting comes back, and the menu is entered again behind the lobby that it opens.
    broker.Start();
    ASSERT_TRUE(BothOnline());
    Dispatch(LiveShareEvent::ENTER_MAIN_MENU, false);
    Run(1);
    EXPECT_FALSE(ShadowShows() || Shows(badges->clueGiverBadge));
    Play("absent \"You give the clues!\"\nabsent \"Clue giver\"");
}

}  // namespace
