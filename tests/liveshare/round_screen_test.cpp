#include "framework/core/event_dispatcher.h"
#include "framework/data/date_time_provider.h"
#include "game_on_broker.h"
#include "liveshare/live_share_gameplay_controller.h"
#include "liveshare/transactions.h"
#include "product/product_events.h"
#include "support/game_player.h"

using namespace Engine;
using namespace Ostrel;

namespace {

/// The game's round screen on a clue giver, following the test's phone, which guesses.
class RoundScreenTest : public Testing::GameOnBrokerTest {
protected:
    RoundScreenTest() {
        guesser = other;
        screen = Brisko::ComponentsProvider::Shared()->Get<Brisko::LiveShareGameplayController>();
        screen->Init();
        screen->OnGameplayEnd += Bind(screen, [this] {
            ++screenEnds;
            screen->Owner()->SetActive(false);
        });
    }

    /// The guesser's party, which the game joins, and after it, in this order, the other clue givers; then a round
    /// that the game's screen shows, while the others end their countdowns as their screens would.
    void StartRound(int seconds, const std::vector<Phone*>& joiners = {}) {
        const std::vector<Phone*> party = joiners.empty() ? std::vector{&game} : joiners;
        ASSERT_TRUE(BothOnline());
        ASSERT_TRUE(RunUntil(
            [&] {
                return std::ranges::all_of(party, [](const Phone* phone) {
                    return phone->session->GetLiveShareMeetingStatus() == MeetingStatus::noParty;
                });
            },
            120));
        ASSERT_EQ(guesser->session->StartParty({"1"}), ResultCode::SUCCESS);
        ASSERT_TRUE(GameSeesAParty());
        for (std::size_t joined = 0; joined < party.size(); ++joined) {
            ASSERT_TRUE(RunUntil(
                [&] { return party[joined]->session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; },
                60));
            ASSERT_EQ(party[joined]->session->JoinParty({"2"}), ResultCode::SUCCESS);
            ASSERT_TRUE(RunUntil([&] { return guesser->Status().players.size() == joined + 2; }, 10));
        }
        const auto started = guesser->session->StartGame("1", {"owl"}, seconds);
        ASSERT_EQ(started.resultCode, ResultCode::SUCCESS);
        ASSERT_TRUE(RunUntil(
            [&] {
                return std::ranges::all_of(
                    party, [](const Phone* phone) { return phone->session->State() == LiveShareState::GAME_ACTIVE; });
            },
            10));
        screen->Reset(false, *started.newWordData);
        screen->Owner()->SetActive(true);
        screen->StartGame();
        guesser->session->StartGameAfterAnimation();
        for (Phone* phone : party) {
            if (phone != &game) phone->session->StartGameAfterAnimation();
        }
    }

    void Say(const std::string& json) { guesser->channel->SendMessage(json); }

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
    Say(WriteTransaction(GuesserPulseTransaction{.guesserUid = guesser->Id(),
                                                 .state = LiveShareState::GAME_ACTIVE,
                                                 .players = {guesser->Id(), game.Id()},
                                                 .currentWord = "late",
                                                 .timeRemaining = 3}));
    Say(WriteTransaction(GameOverTransaction{.correctWords = {"owl"}, .passedWords = {"owl"}}));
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
    other->SendMessage(WriteTransaction(GuesserPulseTransaction{
        .guesserUid = "0000beef", .state = LiveShareState::GAME_NOT_STARTED, .players = {"0000beef"}}));
    EXPECT_TRUE(RunUntil([&] { return screenEnds == 1; }, 60));
}

TEST_F(RoundScreenTest, WhenTheGuesserVanishesTheClueGiverIsToldAndTheScreenLeadsBackToTheMenu) {
    StartRound(60);
    Play("wait \"owl\" 8");
    Kill(*guesser);
    // Alone now, the game takes over, ends the round and, after the roll call, elects itself.
    ASSERT_TRUE(RunUntil([&] { return !game.heard.gameOvers.empty(); }, 40));
    EXPECT_TRUE(game.heard.gameOvers[0].second);
    Play("wait \"The Guesser left early. A new Guesser will be selected for the next game.\" 1\ntap \"OK\"");
    EXPECT_TRUE(RunUntil([&] { return screenEnds == 1; }, 30));
    EXPECT_TRUE(game.IsGuesser());
}

/// A party of three whose guesser vanishes mid-round. The game is listed first or second of the clue givers, so that
/// it takes the round over itself or hears the other one do it; each is played a few times over.
class GuesserKilledTest : public RoundScreenTest, public testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(GuesserKilledTest, EveryClueGiverIsToldThatTheGuesserLeft) {
    const bool gameListedFirst = std::get<0>(GetParam());
    Phone& clueGiver = AddPhone(OpenMeetingChannel());
    StartRound(60, gameListedFirst ? std::vector{&game, &clueGiver} : std::vector{&clueGiver, &game});
    Play("wait \"owl\" 8");
    Kill(*guesser);

    ASSERT_TRUE(RunUntil([&] { return !game.heard.gameOvers.empty() && !clueGiver.heard.gameOvers.empty(); }, 40));
    EXPECT_THAT(clueGiver.heard.roundEnds, testing::ElementsAre(true));
    Play("wait \"The Guesser left early. A new Guesser will be selected for the next game.\" 1\ntap \"OK\"");
    EXPECT_TRUE(RunUntil([&] { return screenEnds == 1; }, 30));
    // The screen ends with the election, which the other device hears a moment later.
    EXPECT_TRUE(RunUntil([&] { return game.IsGuesser() != clueGiver.IsGuesser(); }, 5));
}

INSTANTIATE_TEST_SUITE_P(EitherPlaceInTheParty, GuesserKilledTest,
                         testing::Combine(testing::Bool(), testing::Range(0, 3)), [](const auto& info) {
                             return Format("{0}{1}", std::get<0>(info.param) ? "GameFirst" : "GameSecond",
                                           std::get<1>(info.param));
                         });

TEST_F(RoundScreenTest, WithTheBrokerGoneNobodyIsSaidToHaveLeftAndTheAnswersSoFarLeadBackToTheMenu) {
    StartRound(40);
    Play("wait \"owl\" 8");
    guesser->session->Correct();
    ASSERT_TRUE(RunUntil([&] { return game.heard.answers.size() == 1; }, 5));
    Play("step 1.5");
    guesser->session->Pass();
    ASSERT_TRUE(RunUntil([&] { return game.heard.answers.size() == 2; }, 5));
    broker.Stop();
    ASSERT_TRUE(RunUntil([&] { return game.session->GetLiveShareMeetingStatus() == MeetingStatus::noMeeting; }, 120));
    // The party went with the meeting, so the round ends on screen with what was answered, and nothing is taken
    // over: the guesser did not leave.
    Play("wait \"Time's up!\" 2\nwait \"1 WORD CORRECT!\" 4");
    EXPECT_TRUE(RunUntil([&] { return screenEnds == 1; }, 30));
    Run(40);
    EXPECT_TRUE(game.heard.gameOvers.empty());
    Play("absent \"The Guesser left early.\"");
}

TEST_F(RoundScreenTest, ALostMeetingEndsTheRoundOnScreenOnceAcknowledged) {
    StartRound(12);
    Play("wait \"owl\" 8");
    const auto dispatcher = Brisko::ComponentsProvider::Shared()->Get<Brisko::IEventDispatcher>();
    dispatcher->Dispatch(Brisko::NetworkEvent::NETWORK_DISCONNECTED);
    Play("wait \"OK\" 1");
    EXPECT_EQ(screenEnds, 0);
    dispatcher->Dispatch(Brisko::LiveShareEvent(Brisko::LiveShareEvent::LIVE_SHARE_DISCONNECTED_ACKNOWLEDGED));
    EXPECT_EQ(screenEnds, 1);
    // Past the time at which the low-time loop would start, nothing of the round plays on.
    output.str("");
    Run(12);
    EXPECT_THAT(output.str(), testing::Not(testing::HasSubstr("sound")));
}

TEST_F(RoundScreenTest, TheGuesserSeesNoWordUntilItIsAnswered) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(game.session->StartParty({"1"}), ResultCode::SUCCESS);
    ASSERT_TRUE(
        RunUntil([&] { return other->session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 60));
    ASSERT_EQ(other->session->JoinParty({"2"}), ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return game.Status().players.size() == 2; }, 10));
    const auto started = game.session->StartGame("1", {"owl"}, 30);
    ASSERT_EQ(started.resultCode, ResultCode::SUCCESS);
    screen->Reset(true, *started.newWordData);
    screen->Owner()->SetActive(true);
    screen->StartGame();

    Play("wait \"It's your turn to guess!\" 1\nwait \"1\" 5\nstep 3\nabsent \"owl\"");
    // The welcome card of start-up lies over the screen here.
    world->Find("Loading")->SetActive(false);
    Play("tap \"Correct\"\nwait \"owl\" 0.5\nstep 1.5\nabsent \"owl\"");
    ASSERT_TRUE(RunUntil([&] { return !other->heard.answers.empty(); }, 5));
    EXPECT_TRUE(other->heard.answers[0].first);
}

/// A stranger on the meeting speaks into the game's own round as guesser.
struct Intrusion {
    const char* name;
    const char* message;             // {0}: when the stranger began, in ticks
    std::int64_t beganAfterTheGame;  // ticks
    bool gamePlaysItsRoundOut;
};

void PrintTo(const Intrusion& intrusion, std::ostream* out) { *out << intrusion.name; }

class IntrusionTest : public RoundScreenTest, public testing::WithParamInterface<Intrusion> {};

TEST_P(IntrusionTest, AGuesserIsNeverLeftOnARoundThatNothingWillEnd) {
    ASSERT_TRUE(BothOnline());
    ASSERT_EQ(game.session->StartParty({"1"}), ResultCode::SUCCESS);
    ASSERT_TRUE(
        RunUntil([&] { return other->session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 60));
    ASSERT_EQ(other->session->JoinParty({"2"}), ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return game.Status().players.size() == 2; }, 10));
    const auto started = game.session->StartGame("1", {"owl"}, 10);
    ASSERT_EQ(started.resultCode, ResultCode::SUCCESS);
    screen->Reset(true, *started.newWordData);
    screen->Owner()->SetActive(true);
    screen->StartGame();
    Play("wait \"1\" 5\nstep 2");

    const auto stranger = OpenMeetingChannel();
    ASSERT_TRUE(RunUntil([&] { return stranger->Connect(); }, 120));
    const std::int64_t theGameBegan = Norvane::DateTimeProvider::GetTimeNow().Ticks();
    stranger->SendMessage(Format(GetParam().message, theGameBegan + GetParam().beganAfterTheGame));
    ASSERT_TRUE(RunUntil([&] { return screenEnds == 1; }, 120));
    // Only the game's own clock ends its round: a stranger has no say in it.
    EXPECT_EQ(game.heard.gameOvers.size(), GetParam().gamePlaysItsRoundOut ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Strangers, IntrusionTest,
    testing::Values(
        // The game stays guesser, and keeps its round rather than taking up the stranger's state.
        Intrusion{"ALaterGuesser",
                  R"({{"transactionType":12,"time":1,"guesserUid":"0000beef","guesserTimeStarted":{0},"state":1,)"
                  R"("players":["0000beef"],"guessers":[],"correctWords":[],"passedWords":[],"correct":false,)"
                  R"("currentWord":"","currentDeck":"","timeRemaining":0,"responseRequested":false}})",
                  1'000'000'000, true},
        // Nor does an earlier guesser from outside the party, or an earlier party, take the round from it.
        Intrusion{"AnEarlierGuesser",
                  R"({{"transactionType":12,"time":1,"guesserUid":"0000beef","guesserTimeStarted":{0},"state":2,)"
                  R"("players":["0000beef"],"guessers":[],"correctWords":[],"passedWords":[],"correct":false,)"
                  R"("currentWord":"STRANGER","currentDeck":"1","timeRemaining":5,"responseRequested":false}})",
                  -1'000'000'000, true},
        Intrusion{"AnEarlierParty", R"({{"transactionType":1,"time":{0},"uid":"0000beef","deckIds":["9"]}})",
                  -1'000'000'000, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
