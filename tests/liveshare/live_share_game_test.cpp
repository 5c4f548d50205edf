/*
 * Puts several simulated phones on one shared meeting and steps time by hand, so that every
 * timeout, pulse and election falls at a known moment. The tests act through a phone's session,
 * let the meeting carry the messages with Run or RunUntil, and then compare three records: each
 * phone's Status(), the events collected in its heard lists, and the messages counted by the
 * meeting. Messages can also be injected as raw text, to play a stranger or a faulty sender. Most
 * checks come down to two rules: the party settles on one guesser, and the devices agree on who is
 * seated.
 */
#include "liveshare/live_share_game.h"

#include "framework/data/date_time_provider.h"
#include "liveshare/transactions.h"
#include "phones.h"

using namespace Engine;
using namespace Ostrel;
using enum LiveShareState;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// The numbers are those of the transactionType field on the channel, as in the party start
// injected below with type 1. CountSent takes them to tell how many messages of one kind went over
// the meeting.
constexpr int START_PARTY = 1;
constexpr int JOIN_PARTY = 2;
constexpr int GAME_STARTED = 5;
constexpr int GAME_OVER_MESSAGE = 9;

class LiveShareGameTest : public Testing::PhonesTest {
protected:
    // The channel is tested before the role, so a phone without one is never asked and does not
    // count. The tests expect 1 once things have settled; 0 or 2 would mean that the role was lost
    // or doubled.
    int Guessers() const {
        return static_cast<int>(
            std::ranges::count_if(phones, [](const Phone& phone) { return phone.channel && phone.IsGuesser(); }));
    }
    // Writes a pulse as another guesser would send it, with the listener named among the players
    // but not among those who have guessed. The start time is left to the caller, since it is what
    // decides between two guessers.
    static std::string PulseFrom(const std::string& guesser, std::int64_t guesserTimeStarted, const Phone& listener) {
        GuesserPulseTransaction pulse{.time = 1,
                                      .guesserUid = guesser,
                                      .guesserTimeStarted = guesserTimeStarted,
                                      .state = GAME_NOT_STARTED,
                                      .players = {guesser, listener.Id()},
                                      .guessers = {guesser}};
        return WriteTransaction(pulse);
    }
};

// Follows three phones from no party at all to one that they agree on, checking at each stage what
// is refused.
TEST_F(LiveShareGameTest, PhonesFormAPartyThatEveryoneAgreesOn) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    Phone& third = AddPhone();
    Run(frame);
    // With no party running there is nothing to join and nobody to send an emoji to, so both calls
    // must fail and leave the phone able to join below.
    EXPECT_EQ(second.session->JoinParty({"1"}), ResultCode::NO_PARTY_STARTED);
    EXPECT_FALSE(second.session->SendEmojiOrDeckSuggestion("wave"));

    FormParty({&host, &second, &third});
    // A seated phone can neither start a party nor join again, and the two refusals have different
    // codes.
    EXPECT_EQ(second.session->StartParty({"1"}), ResultCode::PARTY_ALREADY_STARTED);
    EXPECT_EQ(second.session->JoinParty({"1"}), ResultCode::WRONG_STATE);
    EXPECT_TRUE(host.IsGuesser());
    EXPECT_FALSE(second.IsGuesser() || third.IsGuesser());
    // The starter is listed first. The order of the two joiners is left open, as it depends on
    // whose join arrives first.
    EXPECT_THAT(host.Status().players, ElementsAre(host.Id(), testing::_, testing::_));

    // The guesser's pulse tells the others who is in.
    Run(LiveShareGame::PulseFrequency + 0.5f);
    for (const Phone* phone : {&second, &third}) {
        EXPECT_EQ(phone->Status().players, host.Status().players);
        EXPECT_EQ(phone->session->State(), GAME_NOT_STARTED);
    }
    // Each join was answered, so none was sent again.
    EXPECT_EQ(meeting.CountSent(JOIN_PARTY), 2);

    EXPECT_TRUE(third.session->SendEmojiOrDeckSuggestion("wave"));
    Run(0.5f);
    EXPECT_THAT(host.heard.emojis, ElementsAre("wave"));
    EXPECT_THAT(second.heard.emojis, ElementsAre("wave"));
}

// Goes through the refusals of StartGame one by one, removing one obstacle at a time: no party,
// too few players, the wrong role, no words, and a round already running.
TEST_F(LiveShareGameTest, OnlyTheGuesserOfAFullPartyStartsARoundWithWords) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    Run(frame);
    EXPECT_EQ(host.session->StartGame("1", {"owl"}, 80).resultCode, ResultCode::NOT_CONNECTED);
    ASSERT_EQ(host.session->StartParty({"1"}), ResultCode::SUCCESS);
    EXPECT_EQ(host.session->StartGame("1", {"owl"}, 80).resultCode, ResultCode::NOT_ENOUGH_PLAYERS);

    Run(0.5f);
    ASSERT_EQ(second.session->JoinParty({"2"}), ResultCode::SUCCESS);
    // The host has to know of the second player before the wordless start below. Otherwise that
    // start could be refused for lack of players, and the check would say nothing about words.
    ASSERT_TRUE(RunUntil([&] { return host.Status().players.size() == 2; }, 5));
    EXPECT_EQ(second.session->StartGame("1", {"owl"}, 80).resultCode, ResultCode::NOT_GUESSER);
    // A refused start must leave no trace: no word data, no change of state, no word to answer and
    // no message to the others.
    const auto wordless = host.session->StartGame("1", {}, 80);
    EXPECT_EQ(wordless.resultCode, ResultCode::WRONG_STATE);
    EXPECT_FALSE(wordless.newWordData);
    EXPECT_EQ(host.session->State(), GAME_NOT_STARTED);
    EXPECT_FALSE(host.session->Correct() || host.session->Pass());
    EXPECT_EQ(meeting.CountSent(GAME_STARTED), 0);

    // With a single word in the list the first draw can only be "owl".
    EXPECT_EQ(host.session->StartGame("1", {"owl"}, 80).newWordData->newWord, "owl");
    // The second start is refused because the round is on; the count below stays at 1, so the
    // refusal sent nothing either.
    EXPECT_EQ(host.session->StartGame("1", {"owl"}, 80).resultCode, ResultCode::WRONG_STATE);
    Run(0.5f);
    EXPECT_FALSE(second.session->Correct() || second.session->Pass());
    EXPECT_EQ(meeting.CountSent(GAME_STARTED), 1);
}

// Plays two rounds with three phones, from the draw of words through time-out, roll call and
// election, until only the last phone has yet to guess.
TEST_F(LiveShareGameTest, ARoundRunsOutOnTheGuesserAndEveryoneTakesATurnToGuess) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    Phone& third = AddPhone();
    FormParty({&host, &second, &third});

    const NewWordData first = StartRound(host, 20);
    // Marks where the pulses of this round begin, so that the loop further down looks only at
    // those sent from here on.
    const std::size_t pulsesBefore = second.heard.pulses.size();
    EXPECT_EQ(first.timeRemaining, 20);
    ASSERT_EQ(second.heard.startedGames.size(), 1);
    EXPECT_EQ(second.heard.startedGames[0].newWord, first.newWord);
    EXPECT_EQ(second.heard.startedGames[0].timeRemaining, 19.5f);

    // Three words come before any of them comes again.
    const auto next = host.session->Correct();
    // Each answer returns the word drawn next, not the one answered. So first is correct, next is
    // passed, last is correct, and onTheCard is still unanswered when the time runs out.
    const auto last = host.session->Pass();
    EXPECT_THAT((std::vector{first.newWord, next->newWord, last->newWord}), UnorderedElementsAre("owl", "elk", "bee"));
    // All three words are used by now, so this fourth draw repeats one of them.
    const std::string onTheCard = host.session->Correct()->newWord;
    Run(0.5f);
    ASSERT_EQ(second.heard.answers.size(), 3);
    EXPECT_TRUE(second.heard.answers[0].first);
    EXPECT_FALSE(second.heard.answers[1].first);
    // A clue giver likewise gets the new word with each answer: the second one, a pass, brings
    // last.
    EXPECT_EQ(second.heard.answers[1].second.newWord, last->newWord);

    // With the half second above, 19.5 of the 20 seconds have gone since StartRound returned. The
    // round must still be open here and must end within the next second.
    Run(19);
    EXPECT_TRUE(host.heard.gameOvers.empty());
    ASSERT_TRUE(RunUntil([&] { return !host.heard.gameOvers.empty(); }, 1));
    const GameResults& results = host.heard.gameOvers[0].first;
    EXPECT_THAT(results.correctWords, ElementsAre(first.newWord, last->newWord));
    // The word left on the card when the clock stops counts as passed, after the one that was
    // passed by hand.
    EXPECT_THAT(results.passedWords, ElementsAre(next->newWord, onTheCard));
    Run(0.5f);
    ASSERT_EQ(third.heard.gameOvers.size(), 1);
    EXPECT_EQ(third.heard.gameOvers[0].first.passedWords, results.passedWords);
    // The flag tells whether the round ended because the guesser left. Here the clock ended it, so
    // it is false; the take-over test below expects true.
    EXPECT_FALSE(third.heard.gameOvers[0].second);

    // A screen that ends its countdown late starts no clock for a round that is over.
    meeting.Inject(R"({"transactionType":6,"timeRemaining":5.0})");
    // The roll call, then the election of someone who has not guessed yet.
    ASSERT_TRUE(RunUntil([&] { return !host.heard.newGames.empty(); }, 15));
    Run(LiveShareGame::PulseFrequency + 0.5f);
    EXPECT_EQ(meeting.CountSent(GAME_OVER_MESSAGE), 1);
    EXPECT_EQ(Guessers(), 1);
    EXPECT_FALSE(host.IsGuesser());
    // The first value says whether this phone is the one elected. It is false here because the
    // host has guessed and others have not, and true in the test where the host is left alone.
    EXPECT_EQ(host.heard.newGames[0], std::pair(false, false));
    for (const Phone& phone : phones) EXPECT_EQ(phone.Status().players.size(), 3);
    // Nobody left, and no pulse of the round, the roll call or the election said otherwise.
    ASSERT_GT(second.heard.pulses.size(), pulsesBefore + 3);
    // Checks every pulse instead of the final list, since a player dropped for one pulse and then
    // restored would look fine at the end.
    for (std::size_t i = pulsesBefore; i < second.heard.pulses.size(); ++i)
        EXPECT_EQ(second.heard.pulses[i].players.size(), 3) << "pulse " << i;

    // Either of the two may be elected, so the roles are read from the outcome. Whichever was not
    // chosen must be the guesser after the next round.
    Phone& secondGuesser = second.IsGuesser() ? second : third;
    Phone& lastGuesser = second.IsGuesser() ? third : second;
    StartRound(secondGuesser, 5);
    ASSERT_TRUE(RunUntil([&] { return host.heard.newGames.size() == 2; }, 25));
    Run(0.5f);
    EXPECT_TRUE(lastGuesser.IsGuesser());
    EXPECT_EQ(Guessers(), 1);
    EXPECT_EQ(meeting.CountSent(GAME_OVER_MESSAGE), 2);
}

// Kills the guesser in mid-round and follows the take-over: who does it, when, what each survivor
// is told, and that the party then plays on with two. A second kill, between rounds, leaves one
// phone alone.
TEST_F(LiveShareGameTest, TheFirstListedClueGiverTakesOverFromAGuesserThatVanished) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    Phone& third = AddPhone();
    FormParty({&host, &second, &third});
    StartRound(host, 60);
    Run(LiveShareGame::PulseFrequency + 0.5f);
    // The host, who started the party, is at index 0, so index 1 is the first clue giver. The
    // order is read from the list that a pulse has spread, because it decides who takes over.
    const TextList order = second.Status().players;
    Phone& firstListed = order[1] == second.Id() ? second : third;
    Phone& secondListed = order[1] == second.Id() ? third : second;
    // Empties the log, so that the reset line looked for below can only come from the take-over.
    log.Take(LogKind::Log);
    const std::string gone = host.Id();

    Kill(host);
    // Seven missed checks and one more for being second in the list: 21 to 24 seconds after the last pulse heard.
    EXPECT_FALSE(RunUntil([&] { return firstListed.IsGuesser(); }, 17));
    // The take-over must fall between 17 and 25 seconds after the kill. The window opens before
    // the 21 seconds named above because the last pulse may have been heard a while before the
    // host was killed.
    ASSERT_TRUE(RunUntil([&] { return firstListed.IsGuesser(); }, 8));
    Run(0.5f);
    // Half a second is enough for the new guesser's messages to arrive; the second phone in the
    // list must then give up waiting instead of taking the role as well.
    EXPECT_FALSE(secondListed.IsGuesser());
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains(testing::HasSubstr("::Reset at:9")));
    for (const Phone* phone : {&firstListed, &secondListed}) {
        ASSERT_EQ(phone->heard.gameOvers.size(), 1);
        EXPECT_TRUE(phone->heard.gameOvers[0].second);
    }
    // The take-over's pulse, still in the round, and its game-over arrive together; the pulse must not end the round
    // on screen first, or the follower is never told that the guesser left.
    EXPECT_THAT(secondListed.heard.roundEnds, ElementsAre(true));
    // Each is told once that the guesser has gone: the one that took over as it did, the other by its pulse.
    for (const Phone* phone : {&firstListed, &secondListed})
        EXPECT_THAT(phone->heard.playersLeft, ElementsAre(ElementsAre(gone)));

    ASSERT_TRUE(RunUntil([&] { return !firstListed.heard.newGames.empty(); }, 15));
    // The game-over said that the guesser had left, but the new game that follows does not carry
    // that flag on.
    EXPECT_FALSE(firstListed.heard.newGames[0].second);
    Run(LiveShareGame::PulseFrequency + 0.5f);
    EXPECT_EQ(Guessers(), 1);
    EXPECT_EQ(firstListed.Status().players.size(), 2);
    EXPECT_EQ(secondListed.Status().players, firstListed.Status().players);
    // The clock of the round that was taken over ends nothing later.
    Run(60);
    // The first round had 60 seconds, and another 60 have now run. A clock that had outlived the
    // take-over would have sent a second game-over by this time.
    EXPECT_EQ(meeting.CountSent(GAME_OVER_MESSAGE), 1);

    // A guesser that vanishes between rounds gives up its seat too, though no roll call comes to free it.
    Phone& guesser = firstListed.IsGuesser() ? firstListed : secondListed;
    // The election may have given the role to either survivor, so the phone to kill and the one to
    // watch are picked by role.
    Phone& other = &guesser == &firstListed ? secondListed : firstListed;
    ASSERT_TRUE(guesser.IsGuesser());
    Kill(guesser);
    ASSERT_TRUE(RunUntil([&] { return other.IsGuesser(); }, 30));
    EXPECT_THAT(other.Status().players, ElementsAre(other.Id()));
}

// After everyone else is gone, an election must still produce a guesser, even though the only
// candidate has just guessed.
TEST_F(LiveShareGameTest, AGuesserLeftAloneByTheRollCallGuessesAgain) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    FormParty({&host, &second});
    StartRound(host, 5);
    ASSERT_TRUE(RunUntil([&] { return !host.heard.gameOvers.empty(); }, 10));
    // The phone goes after the round has ended but before the election, so the host's roll call
    // gets no answer from it.
    Kill(second);
    ASSERT_TRUE(RunUntil([&] { return !host.heard.newGames.empty(); }, 15));
    EXPECT_TRUE(host.IsGuesser());
    EXPECT_EQ(host.heard.newGames[0], std::pair(true, false));
    EXPECT_THAT(host.Status().players, ElementsAre(host.Id()));
    // The host is listed once, not twice, although it guesses for the second time running.
    EXPECT_THAT(host.Status().guessers, ElementsAre(host.Id()));
}

// Compares the complete lists of comers and goers on each device, so a repeated notice fails as
// surely as a missing one. The devices pass through different roles on the way: guesser, clue
// giver, latecomer and one that drops out.
TEST_F(LiveShareGameTest, EachDeviceIsToldOnceOfEveryoneWhoComesOrGoesWhateverItsRole) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    Phone& third = AddPhone();
    // The third phone is on the meeting but stays outside the party until the round below.
    FormParty({&host, &second});
    Run(LiveShareGame::PulseFrequency + 0.5f);
    // A latecomer joins during a round and answers its roll call; the host hands its role on at the election.
    StartRound(host, 8);
    ASSERT_EQ(third.session->JoinParty({"3"}), ResultCode::SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return !host.heard.newGames.empty(); }, 30));
    Run(LiveShareGame::PulseFrequency + 0.5f);
    // The choice of next and leaver below rests on this: were the host still the guesser,
    // second.IsGuesser() would be false and the third phone would be taken for the guesser by
    // mistake.
    ASSERT_FALSE(host.IsGuesser());
    for (const Phone& phone : phones) EXPECT_EQ(phone.session->PartySize(), 3);

    // A clue giver's meeting ends during the next round: nobody hears from it at the roll call, and it is told of
    // nobody's leaving, its party over.
    Phone& next = second.IsGuesser() ? second : third;
    Phone& leaver = second.IsGuesser() ? third : second;
    StartRound(next, 4);
    meeting.Drop(leaver.channel);
    ASSERT_TRUE(RunUntil([&] { return host.heard.newGames.size() == 2; }, 30));
    Run(LiveShareGame::PulseFrequency + 0.5f);

    // Each step's comers and goers, as each device heard them.
    using Steps = std::vector<TextList>;
    // The latecomer hears of both earlier players in one step, since they were there when it came
    // in. The host and the second phone hear of the others one step at a time.
    const Steps hostAndSecondCame{{host.Id(), second.Id()}};
    const Steps wentAway{{leaver.Id()}};
    EXPECT_EQ(host.heard.playersJoined, (Steps{{second.Id()}, {third.Id()}}));
    EXPECT_EQ(second.heard.playersJoined, (Steps{{host.Id()}, {third.Id()}}));
    EXPECT_EQ(third.heard.playersJoined, hostAndSecondCame);
    EXPECT_EQ(host.heard.playersLeft, wentAway);
    EXPECT_EQ(next.heard.playersLeft, wentAway);
    EXPECT_THAT(leaver.heard.playersLeft, testing::IsEmpty());
    // The phone whose meeting ended is out of the party at once by its own account, while the
    // other two count 2 players once the roll call has passed it over.
    EXPECT_EQ(leaver.session->PartySize(), 0);
    EXPECT_FALSE(leaver.session->InParty());
    EXPECT_EQ(host.session->PartySize(), 2);
    EXPECT_EQ(next.session->PartySize(), 2);
}

// Tries both sides of the 15-second limit: 14.9 seconds away keeps the role, 15.1 loses it.
TEST_F(LiveShareGameTest, AGuesserAwayFifteenSecondsLosesTheRole) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    FormParty({&host, &second});
    // The short absence has to come first, as both run on the same party. The host's count is
    // therefore 0 after the first return and 1 after the second.
    for (const auto& [away, keepsRole] : {std::pair(14.9f, true), std::pair(15.1f, false)}) {
        world->SetPaused(true);
        Run(away);
        world->SetPaused(false);
        Run(frame);
        EXPECT_EQ(host.IsGuesser(), keepsRole) << away;
        EXPECT_EQ(host.heard.setToClueGiver, keepsRole ? 0 : 1) << away;
    }
    // A clue giver hears it on every return.
    EXPECT_EQ(second.heard.setToClueGiver, 2);
}

// Sets a phone that has just started a party against a stranger, once for each mix of message kind
// and start time.
TEST_F(LiveShareGameTest, OfTwoGuessersTheOneWhoStartedEarlierStays) {
    const std::string stranger = "0000beef";
    struct Case {
        // Chooses how the stranger makes itself known: by starting a party of its own, or by the
        // pulse of a guesser already at work.
        bool startParty;
        int laterBy;  // ticks that the stranger started after this phone
        bool staysGuesser;
    };
    // One tick is enough to decide: a stranger who started one tick later loses to the phone. At
    // equal ticks the phone gives way, for both kinds of message.
    for (const Case& test : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 1, true}, Case{true, 0, false}}) {
        Phone& phone = AddPhone();
        Run(frame);
        ASSERT_EQ(phone.session->StartParty({"1"}), ResultCode::SUCCESS);
        // Read straight after StartParty with no frame in between, so a laterBy of 0 gives exactly
        // the phone's own start time.
        const std::int64_t started = Norvane::DateTimeProvider::GetTimeNow().Ticks() + test.laterBy;
        // Taken after the phone's own start, so that one is not counted. The injected start is: a
        // phone that stays guesser gives 2, the stranger's and its own answer, and one that gives
        // way gives 1.
        const int partyStarts = meeting.CountSent(START_PARTY);
        meeting.Inject(test.startParty ? Format(R"({{"transactionType":1,"time":{0},"uid":"{1}","deckIds":["9"]}})",
                                                started, stranger)
                                       : PulseFrom(stranger, started, phone));
        Run(frame);
        const std::string what = Format("{0} later by {1}", test.startParty ? "party" : "pulse", test.laterBy);
        EXPECT_EQ(phone.IsGuesser(), test.staysGuesser) << what;
        EXPECT_EQ(phone.Status().state, GAME_NOT_STARTED) << what;
        // The stranger's start, and the earlier party's answer; a lost pulse tie-break is told to the screens.
        const int expectedStarts = test.startParty ? (test.staysGuesser ? 2 : 1) : 0;
        EXPECT_EQ(meeting.CountSent(START_PARTY) - partyStarts, expectedStarts) << what;
        EXPECT_EQ(phone.heard.setToClueGiver, !test.startParty && !test.staysGuesser ? 1 : 0) << what;
        // Removes the phone before the next case, which needs a new one with no other guesser or
        // party around.
        Kill(phone);
        Run(frame);
    }
}

// Two phones start a party before either can have heard of the other, and must end up in one.
TEST_F(LiveShareGameTest, OfTwoPartiesStartedAtOnceTheEarlierWins) {
    // A fixed delay of 0.3 seconds keeps the first start on its way while the second phone, one
    // frame later, starts its own. Without it the second start could be refused because a party
    // was already running.
    meeting.weather = {.shortestDelay = 0.3f, .longestDelay = 0.3f};
    Phone& first = AddPhone();
    Phone& second = AddPhone();
    Run(frame);
    ASSERT_EQ(first.session->StartParty({"1"}), ResultCode::SUCCESS);
    Run(frame);
    ASSERT_EQ(second.session->StartParty({"2"}), ResultCode::SUCCESS);

    Run(LiveShareGame::PulseFrequency + 1);
    EXPECT_TRUE(first.IsGuesser());
    EXPECT_FALSE(second.IsGuesser());
    EXPECT_EQ(second.Status().players, first.Status().players);
    EXPECT_EQ(first.Status().players.size(), 2);
    EXPECT_EQ(second.session->State(), GAME_NOT_STARTED);
    // The start succeeds only if the merged party really holds two players; a lone guesser would
    // get NOT_ENOUGH_PLAYERS.
    EXPECT_EQ(first.session->StartGame("2", {"owl"}, 30).resultCode, ResultCode::SUCCESS);
}

// Feeds unusable messages to a running round and compares players, roles, states and events before
// and after.
TEST_F(LiveShareGameTest, GarbageOnTheChannelIsLoggedAndChangesNothing) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    FormParty({&host, &second});
    StartRound(host, 60);
    // Lets a pulse through first, so that a change of the lists afterwards cannot be put down to
    // ordinary traffic.
    Run(LiveShareGame::PulseFrequency + 0.5f);
    const auto before = [&] { return std::tuple(host.Status().players, second.Status().players, Guessers()); }();
    const auto heardBefore = std::pair(host.heard.answers.size(), second.heard.answers.size());
    log.Take(LogKind::Log);

    // The list runs from text that is not JSON, through JSON that is no object, missing or
    // unusable type numbers, and states out of range, to fields of the wrong kind, a huge number
    // and deep nesting.
    const std::vector<std::string> garbage = {
        "",
        "{",
        "[1,2]",
        "null",
        R"("text")",
        R"({"param1":"hello0"})",
        R"({"transactionType":0})",
        R"({"transactionType":11})",
        R"({"transactionType":13})",
        R"({"transactionType":-1,"state":2})",
        R"({"transactionType":2.5})",
        R"({"transactionType":"7"})",
        R"({"transactionType":12,"state":4})",
        R"({"transactionType":12,"state":-1})",
        R"({"transactionType":12,"players":"abc"})",
        R"({"transactionType":10,"players":[1],"newGuesser":"x"})",
        R"({"transactionType":7,"newWord":5})",
        R"({"transactionType":8,"timeRemaining":1e300})",
        R"({"transactionType":5,"timeRemaining":"80"})",
        R"({"transactionType":1,"time":-5,"uid":"x"})",
        R"({"transactionType":9,"correctWords":[[[[[[[[[[["deep"]]]]]]]]]]]})",
    };
    for (const auto& text : garbage) meeting.Inject(text);
    Run(frame * 2);

    EXPECT_EQ(before, std::tuple(host.Status().players, second.Status().players, Guessers()));
    EXPECT_EQ(host.session->State(), GAME_ACTIVE);
    EXPECT_EQ(second.session->State(), GAME_ACTIVE);
    EXPECT_EQ(heardBefore, std::pair(host.heard.answers.size(), second.heard.answers.size()));
    EXPECT_TRUE(second.heard.gameOvers.empty() && second.heard.newGames.empty());
    const auto lines = log.Take(LogKind::Log);
    // Each message must be logged once by each phone: 21 messages on 2 phones make 42 lines. A
    // smaller count would mean that some message was accepted or dropped in silence.
    EXPECT_EQ(std::ranges::count(lines, std::string("GameSession: CoDoingType not supported.")),
              static_cast<int>(garbage.size()) * 2);
}

// Injects an election whose player list is already full, to see how a phone fits itself in.
TEST_F(LiveShareGameTest, ANewGameThatFillsEverySeatWithOthersStillSeatsNoMoreThanAParty) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    Phone& third = AddPhone();
    FormParty({&host, &second, &third});
    TextList others;
    // Gives fifteen made-up ids, a0000000 to a000000e; with the second phone's own id added last,
    // the list holds sixteen.
    for (int other = 0; other < 15; ++other) others.push_back(Format("{0:08x}", 0xa0000000 + other));
    others.push_back(second.Id());
    // The next guesser is the second phone, though all sixteen named have guessed already; the third is not named.
    meeting.Inject(
        WriteTransaction(NewGameTransaction{TransactionType::NEW_GAME, second.Id(), others, others, {"1"}, false}));
    Run(frame * 2);

    for (const Phone* phone : {&second, &third}) {
        const auto status = phone->Status();
        EXPECT_EQ(status.players.size(), 16);
        // The second phone is named and must not be added again. The third is not, and adding it
        // would make seventeen, so it replaces the last entry, which is the second phone's id.
        EXPECT_EQ(std::ranges::count(status.players, phone->Id()), 1);
        EXPECT_EQ(status.guessers.size(), 16);
    }
    EXPECT_EQ(std::ranges::count(third.Status().players, others.back()), 0) << "the last seat goes to the phone itself";
    EXPECT_TRUE(second.IsGuesser());
    // The second phone was already among those who had guessed, so its election must not list it
    // twice.
    EXPECT_EQ(std::ranges::count(second.Status().guessers, second.Id()), 1);
    // The guesser elects; another's election is no business of its own, and the pulses settle who guesses.
    EXPECT_TRUE(host.IsGuesser());
    Run(LiveShareGame::PulseFrequency * 2);
    // For a moment both the host and the second phone are guessers. Two pulse periods are enough
    // for one of them to give way; which one is left open.
    EXPECT_EQ(Guessers(), 1);
}

// Checks that answers reach a clue giver's listeners while the message is being delivered.
TEST_F(LiveShareGameTest, AClueGiverHearsAnAnswerAsTheMeetingHandsItOverNotAFrameLater) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    FormParty({&host, &second});
    StartRound(host, 20);

    const auto next = host.session->Correct();
    const auto after = host.session->Pass();
    // Only the meeting is moved on here, not the phones' own frames as Run would do. Answers that
    // were queued for the next frame would still be absent at the check below.
    meeting.Advance(frame);
    ASSERT_EQ(second.heard.answers.size(), 2);
    EXPECT_TRUE(second.heard.answers[0].first);
    EXPECT_EQ(second.heard.answers[0].second.newWord, next->newWord);
    EXPECT_FALSE(second.heard.answers[1].first);
    EXPECT_EQ(second.heard.answers[1].second.newWord, after->newWord);
}

}  // namespace

namespace {

// A guesser that answers faster than once a second holds back its pulses, since each would follow a message at once;
// its answers are the sign that it is there, and nobody may take over its round.
TEST_F(LiveShareGameTest, AGuesserThatAnswersFastIsNotTakenOver) {
    Phone& host = AddPhone();
    Phone& second = AddPhone();
    FormParty({&host, &second});
    StartRound(host, 60);
    // Eighty answers half a second apart make 40 seconds, well past the 21 to 24 seconds of
    // silence after which a clue giver takes over, yet inside the 60-second round. So neither the
    // clock nor a pause can explain a change of guesser.
    for (int i = 0; i < 80; ++i) {
        (i % 2 == 0 ? host.session->Pass() : host.session->Correct());
        Run(0.5f);
        // Checked after every step, as a take-over that was later undone would not show at the
        // end.
        ASSERT_FALSE(second.IsGuesser()) << "after " << (i + 1) * 0.5f << " s of answers";
    }
    EXPECT_TRUE(host.IsGuesser());
    EXPECT_EQ(second.session->State(), GAME_ACTIVE);
    EXPECT_TRUE(second.heard.gameOvers.empty());
}

}  // namespace
