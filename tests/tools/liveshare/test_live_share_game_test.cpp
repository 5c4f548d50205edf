/*
 * Drives the live-share test scene through scripted taps and waits while a second session in the
 * same process starts the party and sends data through a local broker. The fixture sets up both
 * sides, and its helpers read results back from the log, the printed texts and the scene tree.
 * Since the broker runs in real time, conditions are polled with short sleeps between steps. The
 * tests cover joining once per arming and the bounds on what a peer's large messages leave on
 * screen.
 */
#include "tools/liveshare/test_live_share_game.h"

#include <sstream>
#include <thread>

#include "engine/base/text.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/services/meeting_channel.h"
#include "engine/ui/dropdown.h"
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
        // The meeting address is set before the player is made, so the scene opens with it already
        // in place.
        Settings::Set(meetingSetting.Key(), broker.Url("friday"));
        player = std::make_shared<Testing::GamePlayer>(output, Options{.scene = "live-share-test"});
        Play("wait \"Live share test\" 1");
        const Wiring wiring;
        const auto object = SceneObject::Create("Other");
        other = object->Add<LiveShareGame>();
        other->bridgeSession = object->Add<BridgeSession>();
    }
    // Releases the player first, while the other session and the output stream it writes to still
    // exist.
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
        // Lines taken from the log are kept in heard, so the result is a running total for the
        // test: 1 after the first join, 2 after the second.
        for (const auto& line : log.Take(LogKind::Log)) heard.push_back(line);
        return static_cast<int>(std::ranges::count(heard, std::string("LS Status=2. Attempting to auto join party.")));
    }

    static Ref<Brisko::TestLiveShareGame> Screen() {
        const auto roots = World::Current().Roots();
        std::vector<Ref<SceneObject>> open(roots.begin(), roots.end());
        while (!open.empty()) {
            const auto object = open.back();
            open.pop_back();
            if (const auto screen = object->Get<Brisko::TestLiveShareGame>()) return screen;
            for (const auto& child : object->Children()) open.push_back(child);
        }
        // Null when no root or descendant carries the screen, so callers that dereference the
        // result need the scene open.
        return nullptr;
    }
    /// What the output window shows now.
    std::string LastWindowText() {
        // Emptying the stream first leaves just the texts printed by this call; without the
        // marker, find gives npos and substr returns all of them.
        output.str("");
        Play("texts");
        const std::string texts = output.str();
        const auto start = texts.find("text \"Live share test");
        return texts.substr(0, start);
    }

    Testing::Broker broker;
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
    Ref<LiveShareGame> other;
    std::vector<std::string> heard;
};

TEST_F(TestSceneTest, JoinsByItselfOnceEachTimeItIsArmed) {
    Play("tap \"Auto-join\"");
    // StartParty is called again on each poll until it succeeds, and polling stops there, so one
    // party is started.
    ASSERT_TRUE(Eventually([&] { return other->StartParty({"P9 Deck: Ours"}) == ResultCode::SUCCESS; }));
    ASSERT_TRUE(Eventually([&] { return AutoJoins() == 1; }));
    Play("wait \"Party Joined!\" 5\nwait \"GAME_NOT_STARTED\" 5");
    // The extra two seconds give an unwanted second join time to show up in the count.
    StepSeconds(2);
    EXPECT_EQ(AutoJoins(), 1);

    // Leaving arms it again, and the party that still runs is joined once more.
    Play("tap \"Disconnect LS\"\nwait \"Live Share Meeting Disconnected\" 1");
    ASSERT_TRUE(Eventually([&] { return AutoJoins() == 2; }));
    StepSeconds(2);
    EXPECT_EQ(AutoJoins(), 2);
    Play("wait \"Disconnect LS\" 1");
}

TEST_F(TestSceneTest, APeerThatSendsMegabytesLeavesTheScreenABoundedLogAndDeckList) {
    Play("tap \"Auto-join\"");
    ASSERT_TRUE(Eventually([&] { return other->StartParty({"P9 Deck: Ours"}) == ResultCode::SUCCESS; }));
    Play("wait \"Party Joined!\" 10");
    // Sixty messages just under a mebibyte took the screen to 9.2 GB. Twenty, with decks of their own, show the bound.
    const std::string huge(longestTransaction - 100, 'x');
    for (int message = 0; message < 20; ++message) {
        other->SendEmojiOrDeckSuggestion(huge);
        TextList decks;
        // Numbers run on across messages, from 0 to 49 in the first and 950 to 999 in the last, so
        // the 1000 entries are all different.
        for (int deck = 0; deck < 50; ++deck) decks.push_back(Format("{0}", message * 50 + deck));
        other->UpdateDecks(decks);
        StepFrames(1);
    }
    // A short message sent after the large ones marks the point at which the window can be
    // measured.
    other->SendEmojiOrDeckSuggestion("done");
    ASSERT_TRUE(Eventually([&] { return Contains(LastWindowText(), "Received emoji or deck id: done"); }));

    const std::string window = LastWindowText();
    EXPECT_TRUE(Contains(window, "Received emoji or deck id: xxx")) << window.substr(0, 200);
    EXPECT_LT(window.size(), 200 * 1024);
    EXPECT_EQ(Screen()->deckDropdown->options.size(), Brisko::TestLiveShareGame::mostDeckOptions);
}

}  // namespace
