#include <sstream>

#include "analytics/marketing_reports.h"
#include "engine/render/screen.h"
#include "engine/scene/template.h"
#include "engine/services/meeting_channel.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "liveshare/bridge_session.h"
#include "liveshare/live_share_game.h"
#include "support/broker.h"
#include "support/game_player.h"
#include "support/world_test.h"

namespace Testing {
namespace {

using namespace Ostrel;
using testing::ElementsAre;

/// The game in a meeting on a real broker, with a friend's phone that joins its party.
class LiveShareReportsTest : public WorldTest {
protected:
    LiveShareReportsTest() { Settings::Set(Engine::meetingSetting.Key(), broker.Url("friday")); }

    /// A session of its own in the same meeting, as the friend's phone runs it.
    Ref<LiveShareGame> FriendsPhone() {
        const Wiring wiring;
        const auto object = SceneObject::Create("FriendsPhone");
        const auto session = object->Add<LiveShareGame>();
        session->bridgeSession = object->Add<BridgeSession>();
        session->bridgeSession->channel = friendsChannel = OpenMeetingChannel();
        return session;
    }

    /// A tap on the middle of the deck's tile on the shelf of decks to play together. The player's own shelf holds a
    /// tile of the same name.
    std::string TapOnPartyShelf(const std::string& deckId) const {
        const std::function<Ref<SceneObject>(const Ref<SceneObject>&)> tileBelow = [&](const Ref<SceneObject>& object) {
            for (const auto& child : object->Children()) {
                if (!child->IsActiveSelf()) continue;
                if (child->Name() == deckId && child->IsRect()) return child;
                if (const auto found = tileBelow(child)) return found;
            }
            return Ref<SceneObject>();
        };
        const auto shelf = world->Find("LiveShareDecksSection");
        const auto tile = shelf ? tileBelow(shelf) : nullptr;
        if (!tile) return "tap \"no " + deckId + " on the party's shelf\"";
        const Vec2 middle = tile->WorldBounds().Center();
        return Format("tap {0} {1}", middle.x, Screen::Height() - middle.y);
    }

    std::vector<std::string> Reports() const { return Testing::MarketingReports(dataFolder.Path()); }

    Broker broker;
    std::shared_ptr<MeetingChannel> friendsChannel;
    std::ostringstream output;
};

TEST_F(LiveShareReportsTest, ASharedRoundLeavesItsReportsInOrderEvenWhenTheGameEndsAtOnce) {
    auto player = std::make_shared<GamePlayer>(output);
    player->Play(R"(
        wait "Ready to play?" 10
        tap "Play"
        wait-event MAINMENU_READY 90
        wait "Start a party" 5
        tap "Start a party"
        wait "Let's play" 5
        tap "Let's play"
        wait "You're the guesser!" 10
    )");
    const auto friendsPhone = FriendsPhone();
    player->realTime = true;
    // The friend's phone hears of the party over the broker, which takes real time.
    for (int tries = 0; tries < 100 && friendsPhone->GetLiveShareMeetingStatus() != MeetingStatus::partyRunning;
         ++tries) {
        player->Play("step 0.1");
    }
    ASSERT_EQ(friendsPhone->JoinParty({"1", "2"}), ResultCode::SUCCESS);
    // Once the guesser's badge has faded, the animals of the shelf of decks to play together.
    player->Play(R"(
        step 6
        absent "You're the guesser!"
    )");
    player->Play(TapOnPartyShelf("com.nq.Dovia.Brisko.Deck.Animals"));
    player->Play("wait-event ENTER_GAMEPLAY 10");
    // The friend's screen ends its countdown with the game's.
    friendsPhone->StartGameAfterAnimation();
    player->Play(R"(
        wait "Correct" 10
        step 4
        tap "Correct"
        step 1
        tap "Pass"
        step 1
    )");
    player->realTime = false;
    player->Play("wait-event END_ROUND 120");
    // The game ends in the frame in which the round did.
    player = nullptr;
    Relaunch();

    const std::string deck = "deck_type=free deck_name=Animals sponsored=False localization=english";
    EXPECT_THAT(
        Reports(),
        ElementsAre("application_start mode=live_shared", "free.Animals.deck_tap decks_area=my_collection",
                    "free.Animals.round_start " + deck + " mode=live_shared role=guesser",
                    "round_start " + deck + " mode=live_shared role=guesser", "live_share_round_end cards_guessed=1"));
}

}  // namespace
}  // namespace Testing
