/*
 * Plays rounds of a card game through a headless-style fixture and checks which state the round is
 * in, which events it sends and what it records. Each test drives the round from outside, by
 * feeding phone orientations, dispatching events and stepping time, and then reads the name of the
 * round's current sub-state. The order is fixed: a round starts, the phone goes to LandscapeLeft,
 * START_COUNTDOWN is dispatched, and after three seconds cards are shown. The last test leaves the
 * round aside and runs a small state of its own in a bare state machine, to pin down how long a
 * state's event listeners live.
 */
#include "engine/ui/input.h"
#include "gameplay/gameplay_sub_states.h"
#include "gameplay_fixture.h"
#include "product/product_events.h"

namespace Testing {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

class RoundTest : public GameplayTest {
protected:
    RoundTest() {
        // The deck size matters: the loop that plays a deck to its end makes exactly six answers.
        MakeDeck("com.brisko.Animals", {"Cat", "Dog", "Owl", "Yak", "Emu", "Elk"});
        Input::FeedOrientation(DeviceOrientation::Portrait);
        StepFrames();
        // The hook captures the shared pointer by value, not `this`, so the float it writes to
        // lives as long as the hook does. The member has its initializer, so it already exists
        // when the constructor body runs.
        dispatcher->onDispatch += Unowned([played = secondsPlayed](const Event& event) {
            const auto* round = dynamic_cast<const GameplayEvent*>(&event);
            if (round && event.Name() == GameplayEvent::END_GAMEPLAY_EARLY) *played = round->time;
        });
    }

    // With no sub-machine this gives an empty string, so a comparison with a state name fails
    // instead of dereferencing null.
    std::string Current() const { return round->SubMachine() ? round->SubMachine()->CurrentStateName() : ""; }

    /// From the menu to the first card.
    void PlayToFirstCard() {
        StartRound("com.brisko.Animals");
        Tilt(DeviceOrientation::LandscapeLeft);
        dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN));
        // Just over the three seconds of the countdown, so the first card is up with almost all of
        // the round's time left.
        StepSeconds(3.1f);
    }

    std::shared_ptr<GameplaySessionResult> Results() const {
        return components->TryGet<GameplaySessionResult>().Lock();
    }

    // What the last round left early reported; shared with the dispatcher's hook, which outlives this part.
    std::shared_ptr<float> secondsPlayed = std::make_shared<float>(-1);
};

TEST_F(RoundTest, AWholeRoundCountsTheAnswersAndEndsOnTheResults) {
    PlayToFirstCard();
    ASSERT_EQ(Current(), "SHOW CARD");
    EXPECT_TRUE(round->IsTimerOn());

    // FaceDown records a correct answer and FaceUp a wrong one. After either, the round waits in
    // RESTORE POSITION until the phone is back in LandscapeLeft, so every answer needs a pair of
    // tilts.
    Tilt(DeviceOrientation::FaceDown);
    EXPECT_EQ(Current(), "RESTORE POSITION");
    Tilt(DeviceOrientation::LandscapeLeft);
    Tilt(DeviceOrientation::FaceUp);
    Tilt(DeviceOrientation::LandscapeLeft);
    ASSERT_EQ(Current(), "SHOW CARD");
    // A flick shorter than the debounce answers nothing.
    Input::FeedOrientation(DeviceOrientation::FaceDown);
    StepSeconds(0.05f);
    Input::FeedOrientation(DeviceOrientation::LandscapeLeft);
    StepSeconds(0.2f);
    EXPECT_EQ(Current(), "SHOW CARD");

    EXPECT_TRUE(StepUntil([&] { return Current() == "TIMES UP"; }, 61));
    EXPECT_TRUE(Saw(GameplayEvent::GAMEPLAY_TIME_END));
    EXPECT_TRUE(StepUntil([&] { return Current() == "SHOW RESULTS"; }, 4));
    const auto results = Results();
    // Two answers plus the card still showing at the end make three. Had the short flick counted,
    // there would be four.
    ASSERT_EQ(results->results.size(), 3u);
    EXPECT_TRUE(results->results[0]->isCorrect);
    EXPECT_FALSE(results->results[1]->isCorrect);
    EXPECT_FALSE(results->results[2]->isCorrect);  // on screen when the time ran out
    EXPECT_FALSE(results->hasReplay);
    // A round without the camera is no fault.
    EXPECT_THAT(log.Take(LogKind::Log), Contains("Missing permissions to play preview video"));
    EXPECT_THAT(log.Take(LogKind::Error), IsEmpty());

    // The next round deals the deck in order, so that it can be played to its last card.
    gameData->GetDeckData("com.brisko.Animals")->playInOrder = true;
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL));
    EXPECT_EQ(Current(), "ADJUST POSITION");
    // Fetched again rather than read from `results`, since the check is about what the components
    // hold after the restart.
    EXPECT_TRUE(Results()->results.empty());

    // A round that has answered the whole deck ends at once, its clock stopped, rather than when the clock runs out.
    Tilt(DeviceOrientation::LandscapeLeft);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN));
    ASSERT_TRUE(StepUntil([&] { return Current() == "SHOW CARD"; }, 4));
    for (int card = 0; card < 6; ++card) {
        Tilt(DeviceOrientation::FaceDown);
        Tilt(DeviceOrientation::LandscapeLeft);
    }
    EXPECT_EQ(Current(), "TIMES UP");
    EXPECT_FALSE(round->IsTimerOn());
    // Six and not seven: with the deck used up, no unanswered card is added as it was when the
    // clock ran out.
    EXPECT_EQ(Results()->results.size(), 6u);
}

TEST_F(RoundTest, ATiltCountsOnlyAfterThePhoneWasOnTheForeheadAndTheClockRunsOnOffIt) {
    StartRound("com.brisko.Animals");
    Tilt(DeviceOrientation::LandscapeLeft);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN));
    StepSeconds(1);
    // Held face up as the first card comes: nothing until it has been on the forehead.
    Tilt(DeviceOrientation::FaceUp);
    // Together with the second before the tilt this passes the three-second countdown, so the card
    // appears while the phone is still face up.
    StepSeconds(2.5f);
    ASSERT_EQ(Current(), "SHOW CARD");
    StepSeconds(0.5f);
    EXPECT_EQ(Current(), "SHOW CARD");
    Tilt(DeviceOrientation::LandscapeLeft);
    // The same tilt that was ignored above now counts, because LandscapeLeft came in between.
    Tilt(DeviceOrientation::FaceUp);
    EXPECT_EQ(Current(), "RESTORE POSITION");
    // The clock runs on while the phone is away from the forehead, and ends the round there too.
    EXPECT_TRUE(StepUntil([&] { return Current() == "TIMES UP"; }, 61));
}

TEST_F(RoundTest, LeavingReportsWhatWasPlayedAndTheNextRoundStartsClean) {
    struct Case {
        bool duringCards;
        bool byFocus;
        const char* returned;
        bool early;
    };
    // Leaving by the menu event returns the deck with RETURN_DECK, losing focus with
    // RETURN_DECK_IMMEDIATELY. An early end is reported only if cards were already being played,
    // so the case that stops in the countdown expects none.
    for (const Case& leave :
         {Case{true, false, DeckEvent::RETURN_DECK, true}, Case{true, true, DeckEvent::RETURN_DECK_IMMEDIATELY, true},
          Case{false, true, DeckEvent::RETURN_DECK_IMMEDIATELY, false}}) {
        SCOPED_TRACE(leave.returned);
        StartRound("com.brisko.Animals");
        Tilt(DeviceOrientation::LandscapeLeft);
        EXPECT_EQ(Current(), "COUNTDOWN");
        if (leave.duringCards) {
            dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN));
            StepSeconds(5);
        }
        // Empties the collected events, so that the checks below see only what leaving the round
        // sends.
        TakeEvents();
        if (leave.byFocus) {
            dispatcher->Dispatch(ApplicationEvent::APPLICATION_FOCUS_LOST);
        } else {
            dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
        }
        EXPECT_TRUE(menu->IsActive());
        EXPECT_TRUE(Saw(leave.returned));
        EXPECT_EQ(Saw(GameplayEvent::END_GAMEPLAY_EARLY), leave.early);
        // The clock ran for two seconds after the countdown's three.
        if (leave.early) {
            // Putting -1 back makes each case prove its own report: the second would otherwise
            // pass on the 2 seconds left by the first.
            EXPECT_NEAR(std::exchange(*secondsPlayed, -1), 2, 0.2);
        }
        EXPECT_FALSE(components->TryGet<GameplaySessionResult>());
        StepSeconds(1);
        // Nothing of the old round answers any more.
        TakeEvents();
        dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN));
        Tilt(DeviceOrientation::FaceDown);
        // Longer than the countdown, so one that had survived the old round would have sent
        // START_GAMEPLAY_TIME by now.
        StepSeconds(4);
        EXPECT_THAT(TakeEvents(), Not(Contains(GameplayEvent::START_GAMEPLAY_TIME)));
        // Back to the orientation set in the constructor, so the next case does not begin with the
        // phone already tilted.
        Input::FeedOrientation(DeviceOrientation::Portrait);
        StepSeconds(0.2f);
    }
}

TEST_F(RoundTest, AFocusLossWhileWaitingForTheForeheadKeepsTheRound) {
    StartRound("com.brisko.Animals");
    EXPECT_EQ(Current(), "ADJUST POSITION");
    // The same event during the countdown or the cards ends the round; in ADJUST POSITION it must
    // not.
    dispatcher->Dispatch(ApplicationEvent::APPLICATION_FOCUS_LOST);
    EXPECT_TRUE(round->IsActive());
}

TEST_F(RoundTest, PullingTheCardsAwayStopsTheCountdownAndTheResults) {
    StartRound("com.brisko.Animals");
    Tilt(DeviceOrientation::LandscapeLeft);
    dispatcher->Dispatch(DeckEvent::HIDE_CARDS);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN));
    // Four seconds would be enough for the three-second countdown to finish, had hiding the cards
    // not stopped it.
    StepSeconds(4);
    EXPECT_EQ(Current(), "COUNTDOWN");
    EXPECT_FALSE(Saw(GameplayEvent::START_GAMEPLAY_TIME));
}

TEST_F(RoundTest, AnInterruptedExitSlideDoesNotCarryIntoTheNextRound) {
    StartRound("com.brisko.Animals");
    uiGameplay->Hide();
    StepSeconds(0.5f);
    // Confirms that the slide is still under way when the round is left; if it had finished, the
    // rest would prove nothing.
    ASSERT_TRUE(uiGameplay->IsPositionCorrection());
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
    StepFrames();
    StartRound("com.brisko.Animals");
    EXPECT_FALSE(uiGameplay->IsPositionCorrection());
    // Drops the BACK_TO_MAIN_MENU dispatched by the test itself, so that the check below can only
    // find one sent by a leftover slide.
    TakeEvents();
    StepSeconds(5);
    EXPECT_FALSE(Saw(GameplayEvent::BACK_TO_MAIN_MENU));
    EXPECT_TRUE(round->IsActive());
}

TEST_F(RoundTest, AMissingDeckGoesBackToTheMenu) {
    StartRound("com.brisko.Nowhere");
    StepFrames(2);
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(log.Take(LogKind::Error).empty());
}

/// A state of a round that listens once it is entered and has no leaving of its own.
class ListeningState final : public GameplaySubState {
public:
    static constexpr const char* HEARD = "HEARD";

    ListeningState(StateMachine& machine, Ref<GameComponents> components)
        : GameplaySubState(machine, "LISTENING", std::move(components)) {}
    bool CanCloseOnLostFocus() const override { return false; }
    // Lets the test end the listening from outside while the state stays active.
    void QuietNow() { Quiet(); }

    int heard = 0;

protected:
    void OnEnter() override {
        GameplaySubState::OnEnter();
        // Registers anew on every entry, so a listener that outlived the previous visit would make
        // one event count twice.
        Listen(HEARD, Bind(this, &ListeningState::OnHeard));
    }

private:
    void OnHeard() { ++heard; }
};

TEST_F(RoundTest, WhatAStateListensToEndsWhenItIsLeftOrQuietedThoughItHasNoLeavingOfItsOwn) {
    StateMachine machine;
    const auto listening = machine.Add<ListeningState>(Ref<GameComponents>(components));
    const auto next = machine.Add<State>("NEXT");
    const auto away = listening->AddTransition(next);
    const auto back = next->AddTransition(listening);
    machine.Enter();
    dispatcher->Dispatch(ListeningState::HEARD);
    EXPECT_EQ(listening->heard, 1);

    away->Perform();
    dispatcher->Dispatch(ListeningState::HEARD);
    EXPECT_EQ(listening->heard, 1) << "left";

    back->Perform();
    dispatcher->Dispatch(ListeningState::HEARD);
    // One dispatch takes the count from 1 to 2. With the first visit's listener still in place it
    // would reach 3.
    EXPECT_EQ(listening->heard, 2) << "entered again, it hears once";
    listening->QuietNow();
    dispatcher->Dispatch(ListeningState::HEARD);
    EXPECT_EQ(listening->heard, 2) << "quieted";
    EXPECT_TRUE(listening->IsActive());
}

}  // namespace
}  // namespace Testing
