/*
 * Runs a whole party through bad weather, then checks that every surviving phone settles on the
 * same state. The first phone starts the party, the others join at drawn times, and any guesser
 * starts a round and answers at random while one phone is killed. Each frame acts on the phones
 * first and then runs the meeting and the world. Only after the losses stop is agreement demanded,
 * since until then phones may rightly differ.
 */
#include "engine/base/random.h"
#include "phones.h"

using namespace Engine;
using namespace Ostrel;

namespace {

constexpr int sessions = 15;

/// Fifteen phones on a meeting that delays and loses texts: they join at odd moments, one leaves mid-round, and the
/// guesser answers as it likes. Once the meeting calms down, they must agree.
class PartySimulationTest : public Testing::PhonesTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    PartySimulationTest() : random(GetParam()) {
        // The engine's generator, the meeting's and the test's own all take the parameter, so a
        // failing seed repeats the same draws.
        Random::Seed(GetParam());
        meeting.Seed(GetParam());
        meeting.weather = {.shortestDelay = 0.05f, .longestDelay = 0.8f, .dropChance = 0.15f};
    }

    std::vector<Phone*> Alive() {
        std::vector<Phone*> alive;
        for (Phone& phone : phones) {
            if (phone.channel) alive.push_back(&phone);
        }
        return alive;
    }

    Phone* Guesser() {
        for (Phone* phone : Alive()) {
            if (phone->IsGuesser()) return phone;
        }
        return nullptr;
    }

    /// One guesser, and everyone in a party of all who are left, listed alike.
    std::string Disagreement() {
        const auto alive = Alive();
        const auto guessers = std::ranges::count_if(alive, [](const Phone* phone) { return phone->IsGuesser(); });
        if (guessers != 1) return Format("{0} guessers", guessers);
        // Exactly one guesser was just counted, so Guesser() is not null here.
        const TextList players = Guesser()->Status().players;
        if (players.size() != alive.size()) return Format("{0} players of {1}", players.size(), alive.size());
        for (const Phone* phone : alive) {
            // The lists are compared in order, so the same players listed differently still count
            // as a disagreement.
            if (phone->Status().players != players) return "a phone lists other players";
            if (phone->session->State() != LiveShareState::GAME_NOT_STARTED) return "a phone is still in a round";
        }
        return "";
    }

    int Draw(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(random); }

    std::mt19937 random;
};

TEST_P(PartySimulationTest, EndsWithOneGuesserAndTheSamePlayersEverywhere) {
    for (int i = 0; i < sessions; ++i) AddPhone();
    Run(frame);
    ASSERT_EQ(phones.front().session->StartParty({"1"}), ResultCode::SUCCESS);

    std::vector<float> joinAt;
    // Draws of 1 to 60 become join times of 0.1 to 6.0 seconds.
    for (int i = 1; i < sessions; ++i) joinAt.push_back(static_cast<float>(Draw(1, 60)) / 10);
    // The draw starts at 1, so the phone that starts the party is never the one that is killed.
    Phone& leaver = *std::next(phones.begin(), Draw(1, sessions - 1));
    bool roundStarted = false;
    for (float now = 0; now < 50; now += frame) {
        auto next = std::next(phones.begin());
        for (const float at : joinAt) {
            // The iterator moves with joinAt, whose first time belongs to the second phone. A time
            // once passed stays passed, so a phone that falls out of the party joins again.
            Phone& phone = *next++;
            // As the lobby does, it joins once it sees the party.
            if (at <= now && phone.channel && phone.session->State() == LiveShareState::NOT_IN_PARTY &&
                phone.session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning) {
                ASSERT_EQ(phone.session->JoinParty({std::to_string(Draw(1, 9))}), ResultCode::SUCCESS);
            }
        }
        if (Phone* guesser = Guesser(); !roundStarted && now >= 8 && guesser) {
            // A refused start leaves the flag false, and the next frame with a guesser tries
            // again.
            roundStarted =
                guesser->session->StartGame("1", {"owl", "elk", "bee", "yak"}, 20).resultCode == ResultCode::SUCCESS;
            if (roundStarted) guesser->session->StartGameAfterAnimation();
        }
        // One chance in 41 at twenty frames a second makes an answer about every two seconds.
        if (Phone* guesser = Guesser(); guesser && Draw(0, 40) == 0) {
            Draw(0, 1) == 0 ? guesser->session->Correct() : guesser->session->Pass();
        }
        if (now >= 15 && leaver.channel) Kill(leaver);
        Run(frame);
    }
    EXPECT_TRUE(roundStarted);

    // Texts still arrive late, but none sent from here on is lost.
    meeting.weather.dropChance = 0;
    EXPECT_TRUE(RunUntil([&] { return Disagreement().empty(); }, 120)) << Disagreement();
    // Agreement must also last, not just be passed through for one frame.
    Run(10);
    EXPECT_EQ(Disagreement(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PartySimulationTest, testing::Range<std::uint32_t>(1, 21));

}  // namespace
