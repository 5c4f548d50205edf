#include <sstream>
#include <thread>

#include "engine/services/meeting_channel.h"
#include "support/fake_broker.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

constexpr const char* cardOfAnimals = R"(tap "com.nq.Dovia.Brisko.Deck.Animals"
wait-event PLAY_DECK 3
wait "Place on Forehead" 2
step 0.5
tilt forehead
wait "GET READY!" 2
wait-event START_GAMEPLAY_TIME 5
step 0.6
tilt down
wait "CORRECT!" 1
)";

/// The whole game with its meeting on a server that answers as no broker should.
class BrokerGoneBadTest : public Testing::WorldTest {
protected:
    /// Real time passes, so that the broker hears the game try again, while the game's own time runs on.
    bool BrokerAnswers(const Testing::FakeBroker& broker, int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (broker.Answered() < count && std::chrono::steady_clock::now() < until) {
            player->Play("step 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return broker.Answered() >= count;
    }

    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(BrokerGoneBadTest, TheGameLogsThatThereIsNoMeetingAndPlaysARound) {
    constexpr int repliesHeard = 6;
    const Testing::FakeBroker broker([noise = Testing::RandomReplies(/*seed=*/7)](int connection) {
        return connection == 0 ? Testing::DeadlyAuthPacket() : noise(connection);
    });
    Settings::Set(meetingSetting.Key(), broker.Url("friday"));
    player = std::make_shared<Testing::GamePlayer>(output);
    player->Play(Testing::firstLaunchToMenu);
    ASSERT_TRUE(BrokerAnswers(broker, repliesHeard));
    EXPECT_THAT(log.Take(LogKind::Warning),
                testing::Contains(testing::StartsWith("No meeting at " + broker.Address())));

    player->Play(cardOfAnimals);
    EXPECT_THAT(output.str(), testing::HasSubstr("event START_GAMEPLAY_TIME"));
    player = nullptr;
}

}  // namespace
