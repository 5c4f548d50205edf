/*
 * Lets several phones meet through a real broker and checks that they keep one guesser and the
 * same list of players. What one phone does reaches the others as messages, so a test acts on one
 * phone, runs until the others have heard, and then compares. The cases go from plain rounds with
 * garbage on the topic to a killed guesser, a stopped broker and a paused one.
 */
#include <thread>

#include "engine/services/meeting_channel.h"
#include "phones.h"
#include "support/broker.h"

using namespace Engine;
using namespace Ostrel;
using enum LiveShareState;

namespace {

/// Phones that meet on a real broker, each with a connection of its own.
class BrokerPartyTest : public Testing::PhonesTest {
protected:
    BrokerPartyTest() { realPause = std::chrono::milliseconds(2); }

    // The setting is written first because the channel opened next takes its meeting from it. It
    // keeps the last name given, also for channels opened later without this method.
    Phone& AddBrokerPhone(const std::string& meetingName = "friday") {
        Settings::Set(meetingSetting.Key(), broker.Url(meetingName));
        return AddPhone(OpenMeetingChannel());
    }

    // Compares each list with the first phone's, order included, so the party must not be empty.
    // The size check also catches phones that agree on a list with someone missing or someone too
    // many.
    bool AllAgree(const std::vector<Phone*>& party) {
        const auto guessers = std::ranges::count_if(party, [](const Phone* phone) { return phone->IsGuesser(); });
        const TextList players = party.front()->Status().players;
        return guessers == 1 && players.size() == party.size() &&
               std::ranges::all_of(party, [&](const Phone* phone) { return phone->Status().players == players; });
    }

    Testing::Broker broker;
};

TEST_F(BrokerPartyTest, ThreeGamesPlayTwoRoundsAndIgnoreGarbage) {
    Phone& host = AddBrokerPhone();
    Phone& second = AddBrokerPhone();
    Phone& third = AddBrokerPhone();
    Phone& stranger = AddBrokerPhone("monday");
    // The stranger has to be on its own meeting first, or its still having no party below would
    // prove nothing.
    ASSERT_TRUE(RunUntil([&] { return stranger.session->GetLiveShareMeetingStatus() == MeetingStatus::noParty; }, 120));
    FormParty({&host, &second, &third});
    EXPECT_EQ(stranger.session->GetLiveShareMeetingStatus(), MeetingStatus::noParty);

    const NewWordData first = StartRound(host, 5);
    ASSERT_TRUE(RunUntil([&] { return !second.heard.startedGames.empty(); }, 5));
    EXPECT_EQ(second.heard.startedGames[0].newWord, first.newWord);
    host.session->Correct();
    ASSERT_TRUE(RunUntil([&] { return third.heard.gameOvers.size() == 1 && second.heard.gameOvers.size() == 1; }, 10));
    EXPECT_THAT(third.heard.gameOvers[0].first.correctWords, testing::ElementsAre(first.newWord));
    EXPECT_EQ(second.heard.gameOvers[0].first.passedWords, host.heard.gameOvers[0].first.passedWords);

    // Whatever else is said on the meeting's topic is only logged.
    const auto outsider = OpenMeetingChannel();
    // Adding the stranger left the setting at "monday", so it goes back to the party's meeting
    // before the loud channel opens.
    Settings::Set(meetingSetting.Key(), broker.Url("friday"));
    const auto loud = OpenMeetingChannel();
    ASSERT_TRUE(RunUntil([&] { return loud->Connect(); }, 10));
    log.Take(LogKind::Log);
    for (const char* garbage : {"garbage", R"({"transactionType":13})", R"({"transactionType":12,"state":9})"})
        loud->SendMessage(garbage);

    ASSERT_TRUE(RunUntil([&] { return !host.heard.newGames.empty() && AllAgree({&host, &second, &third}); }, 30));
    // Three messages, each logged once by the three phones of the party, make 9; the stranger on
    // the other meeting adds none.
    EXPECT_EQ(std::ranges::count(log.Take(LogKind::Log), std::string("GameSession: CoDoingType not supported.")), 9);
    EXPECT_FALSE(host.IsGuesser());
    // There is exactly one guesser and it is not the host, so if it is not the second phone it is
    // the third.
    Phone& next = second.IsGuesser() ? second : third;
    StartRound(next, 5);
    ASSERT_TRUE(RunUntil([&] { return host.heard.newGames.size() == 2; }, 30));
    EXPECT_TRUE(RunUntil([&] { return AllAgree({&host, &second, &third}); }, 10));
    EXPECT_TRUE(stranger.heard.pulses.empty());
}

TEST_F(BrokerPartyTest, TheRestGoOnWhenTheGuesserIsKilledAndALatecomerJoins) {
    Phone& host = AddBrokerPhone();
    Phone& second = AddBrokerPhone();
    Phone& third = AddBrokerPhone();
    FormParty({&host, &second, &third});
    // The round is long enough not to run out by itself: 2 before the kill and waits of at most 40
    // and 5 make 47 of its 60.
    StartRound(host, 60);
    Run(2);

    Kill(host);
    // Either of the two may take over, so the test does not name which.
    ASSERT_TRUE(RunUntil([&] { return second.IsGuesser() || third.IsGuesser(); }, 40));
    ASSERT_TRUE(RunUntil([&] { return !second.heard.gameOvers.empty() && !third.heard.gameOvers.empty(); }, 5));
    EXPECT_TRUE(second.heard.gameOvers[0].second && third.heard.gameOvers[0].second);
    // Each screen would say that the guesser left.
    EXPECT_THAT(second.heard.roundEnds, testing::ElementsAre(true));
    EXPECT_THAT(third.heard.roundEnds, testing::ElementsAre(true));

    Phone& late = AddBrokerPhone();
    ASSERT_TRUE(
        RunUntil([&] { return late.session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning; }, 120));
    ASSERT_EQ(late.session->JoinParty({"7"}), ResultCode::SUCCESS);
    // It may come in during the roll call; the election takes it in.
    EXPECT_TRUE(RunUntil(
        [&] {
            // Three players are expected, so the killed host must be off the list as well as the
            // latecomer on it.
            return AllAgree({&second, &third, &late}) && late.session->State() == GAME_NOT_STARTED;
        },
        40));
}

TEST_F(BrokerPartyTest, ALostBrokerEndsTheMeetingAndAPartyCanBeginAgainOnceItIsBack) {
    Phone& host = AddBrokerPhone();
    Phone& second = AddBrokerPhone();
    FormParty({&host, &second});

    broker.Stop();
    ASSERT_TRUE(RunUntil(
        [&] {
            return host.session->GetLiveShareMeetingStatus() == MeetingStatus::noMeeting &&
                   second.session->GetLiveShareMeetingStatus() == MeetingStatus::noMeeting;
        },
        120));
    // The meeting dropped the phone, so it is no longer connected, and its party is over.
    EXPECT_FALSE(host.session->ConnectLiveShareMeeting());
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("HandleMeetingEnded"));
    for (const Phone* phone : {&host, &second}) {
        EXPECT_EQ(phone->session->State(), NOT_IN_PARTY);
        EXPECT_FALSE(phone->IsGuesser());
        EXPECT_THAT(phone->Status().players, testing::IsEmpty());
    }

    broker.Start();
    // No phone is added after the restart; the same sessions have to find their way back to the
    // meeting.
    ASSERT_TRUE(RunUntil([&] { return second.session->GetLiveShareMeetingStatus() == MeetingStatus::noParty; }, 120));
    FormParty({&second, &host});
    // The phone named first when the party forms is its guesser, so the role does not stick to the
    // host that had it before.
    EXPECT_TRUE(second.IsGuesser());
    EXPECT_TRUE(RunUntil([&] { return AllAgree({&host, &second}); }, 10));
}

}  // namespace

namespace {

TEST_F(BrokerPartyTest, ARoundOutlastsABrokerThatStallsForTenSeconds) {
    Phone& host = AddBrokerPhone();
    Phone& second = AddBrokerPhone();
    FormParty({&host, &second});
    // The round must outlast the 1 before the stall and the 10 of it, which leaves about 9 for the
    // checks that it is still active.
    StartRound(host, 20);
    RunInRealTime(1);
    // Clears warnings from the start of the round, so that the check below speaks for the stall
    // alone.
    log.Take(LogKind::Warning);

    // As a machine too busy to run the broker would do; nobody's connection, round or role is lost by it.
    broker.Pause();
    RunInRealTime(10);
    const std::size_t pulsesBefore = second.heard.pulses.size();
    broker.Resume();
    // Settled once the guesser's pulse comes through the broker again and both still tell the same story.
    EXPECT_TRUE(RunUntil([&] { return second.heard.pulses.size() > pulsesBefore && AllAgree({&host, &second}); }, 20));
    EXPECT_THAT(log.Take(LogKind::Warning), testing::IsEmpty());
    for (const Phone* phone : {&host, &second}) EXPECT_EQ(phone->session->State(), GAME_ACTIVE);
    EXPECT_TRUE(AllAgree({&host, &second}));

    // The round runs out as it would have, without a take-over.
    ASSERT_TRUE(RunUntil([&] { return !second.heard.gameOvers.empty(); }, 20));
    // False here, against true when the guesser was killed: the round ended with its guesser still
    // there.
    EXPECT_THAT(second.heard.roundEnds, testing::ElementsAre(false));
    EXPECT_TRUE(host.IsGuesser());
}

}  // namespace
