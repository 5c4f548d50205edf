#include <sstream>

#include "app/common/components_provider.h"
#include "content/remote/game_statics.h"
#include "engine/services/meeting_channel.h"
#include "framework/ui/sound/sound_manager.h"
#include "liveshare/live_share_gameplay_controller.h"
#include "phones.h"
#include "support/broker.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;

namespace {

/// The game on a broker, with one more phone there that guesses; the game's round screen follows it.
class RoundScreenTest : public Testing::PhonesTest {
protected:
    RoundScreenTest() {
        realPause = std::chrono::milliseconds(2);
        Settings::Set(meetingSetting.Key(), broker.Url("friday"));
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play("wait \"Ready to play?\" 10");
        Brisko::GameStatics::Current().LiveShareServiceIsActive = true;
        // The game scene places its sound manager without offering it yet.
        auto& components = Brisko::ComponentsProvider::Shared()->Components();
        if (!components.TryGet<Norvane::SoundManager>())
            components.Register(world->FindComponent<Norvane::SoundManager>());
        game.session = Brisko::ComponentsProvider::Shared()->Get<LiveShareGame>();
        Listen(game);
        screen = Brisko::ComponentsProvider::Shared()->Get<Brisko::LiveShareGameplayController>();
        screen->Init();
        screen->OnGameplayEnd += Bind(screen, [this] {
            ++screenEnds;
            screen->Owner()->SetActive(false);
        });
        guesser = &AddPhone(OpenMeetingChannel());
    }
    ~RoundScreenTest() override { player = nullptr; }

    void Play(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            // Each step gives the broker a moment in real time.
            Run(frame);
            player->Play(line);
        }
    }

    /// The guesser's party, which the game joins; then a round that the game's screen shows.
    void StartRound(int seconds) {
        ASSERT_TRUE(RunUntil([&] { return game.session->GetLiveShareMeetingStatus() == MeetingStatus::noParty; }, 120));
        ASSERT_EQ(guesser->session->StartParty({"1"}), ResultCode::SUCCESS);
        ASSERT_TRUE(
            RunUntil([&] { return game.session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 60));
        ASSERT_EQ(game.session->JoinParty({"2"}), ResultCode::SUCCESS);
        ASSERT_TRUE(RunUntil([&] { return guesser->Status().players.size() == 2; }, 10));
        const auto started = guesser->session->StartGame("1", {"owl"}, seconds);
        ASSERT_EQ(started.resultCode, ResultCode::SUCCESS);
        ASSERT_TRUE(RunUntil([&] { return game.session->State() == LiveShareState::GAME_ACTIVE; }, 10));
        screen->Reset(false, *started.newWordData);
        screen->Owner()->SetActive(true);
        screen->StartGame();
        guesser->session->StartGameAfterAnimation();
    }

    void Say(const std::string& json) { guesser->channel->SendMessage(json); }

    Testing::Broker broker;
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
    Phone game;
    Phone* guesser = nullptr;
    Ref<Brisko::LiveShareGameplayController> screen;
    int screenEnds = 0;
};

TEST_F(RoundScreenTest, AClueGiverSeesTheWordsAndOneScoreThatLateMessagesLeaveAlone) {
    StartRound(8);
    Play(
        "wait \"You're giving clues this round!\" 2\n"
        "wait \"3\" 4\n"
        "wait \"owl\" 5");
    guesser->session->Correct();
    Play("wait \"owl\" 2");  // the answered card, then the next word
    ASSERT_TRUE(RunUntil([&] { return !game.heard.gameOvers.empty(); }, 12));
    Play("wait \"Time's up!\" 1");

    // A pulse still in the round, and the game-over once more: neither shows a word or counts twice.
    Say(R"({"transactionType":12,"guesserUid":"x","state":2,"currentWord":"late","timeRemaining":3.0})");
    Say(R"({"transactionType":9,"correctWords":["owl"],"passedWords":["owl"]})");
    Play("absent \"late\"\nwait \"1 WORD CORRECT!\" 4\nabsent \"late\"");
    EXPECT_EQ(screenEnds, 0);
}

TEST_F(RoundScreenTest, APulseBetweenRoundsEndsTheResultsEvenWithoutTheElection) {
    StartRound(4);
    ASSERT_TRUE(RunUntil([&] { return !game.heard.gameOvers.empty(); }, 15));
    // The guesser goes before the election; someone's pulse says the round is over.
    Kill(*guesser);
    Settings::Set(meetingSetting.Key(), broker.Url("friday"));
    const auto other = OpenMeetingChannel();
    ASSERT_TRUE(RunUntil([&] { return other->Connect(); }, 120));
    other->SendMessage(R"({"transactionType":12,"guesserUid":"x","state":1,"players":["x"]})");
    EXPECT_TRUE(RunUntil([&] { return screenEnds == 1; }, 20));
}

}  // namespace
