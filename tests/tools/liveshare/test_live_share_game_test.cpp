#include "tools/liveshare/test_live_share_game.h"

#include <sstream>
#include <thread>

#include "engine/scene/template.h"
#include "engine/services/meeting_channel.h"
#include "liveshare/live_share_game.h"
#include "support/broker.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Engine;
using namespace Ostrel;

namespace {

/// The test scene on a broker's meeting, with another device there that starts the party.
class TestSceneTest : public Testing::WorldTest {
protected:
    TestSceneTest() {
        Settings::Set(meetingSetting.Key(), broker.Url("friday"));
        player = std::make_shared<Testing::GamePlayer>(output, Options{.scene = "live-share-test"});
        Play("wait \"Live share test\" 1");
        const Wiring wiring;
        const auto object = SceneObject::Create("Other");
        other = object->Add<LiveShareGame>();
        other->bridgeSession = object->Add<BridgeSession>();
    }
    ~TestSceneTest() override { player = nullptr; }

    /// Each step gives the broker a moment in real time.
    void Play(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            player->Play(line);
        }
    }
    bool Eventually(const std::function<bool()>& condition) {
        return StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return condition();
            },
            120);
    }

    int AutoJoins() {
        for (const auto& line : log.Take(LogKind::Log)) heard.push_back(line);
        return static_cast<int>(std::ranges::count(heard, std::string("LS Status=2. Attempting to auto join party.")));
    }

    Testing::Broker broker;
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
    Ref<LiveShareGame> other;
    std::vector<std::string> heard;
};

TEST_F(TestSceneTest, JoinsByItselfOnceEachTimeItIsArmed) {
    Play("tap \"Auto-join\"");
    ASSERT_TRUE(Eventually([&] { return other->StartParty({"P9 Deck: Ours"}) == ResultCode::SUCCESS; }));
    ASSERT_TRUE(Eventually([&] { return AutoJoins() == 1; }));
    Play("wait \"Party Joined!\" 5\nwait \"GAME_NOT_STARTED\" 5");
    StepSeconds(2);
    EXPECT_EQ(AutoJoins(), 1);

    // Leaving arms it again, and the party that still runs is joined once more.
    Play("tap \"Disconnect LS\"\nwait \"Live Share Meeting Disconnected\" 1");
    ASSERT_TRUE(Eventually([&] { return AutoJoins() == 2; }));
    StepSeconds(2);
    EXPECT_EQ(AutoJoins(), 2);
    Play("wait \"Disconnect LS\" 1");
}

}  // namespace
