/*
 * Plays rounds on the real card layer and checks what a player sees, hears and can do at each
 * step, from the first card to the results and back to the menu. The tests feed tilts, keys and
 * drags, step time, and then look at the visible text, at the events collected by the fixture and
 * at the state of the round's inner machine. TakeEvents empties the event list, so it is called
 * before an action whose events are to be told from earlier ones. RoundPermissionTest repeats this
 * on a device that could film but has not been allowed to, where a round opens on the camera offer
 * or on the photo event's name screen.
 */
#include <algorithm>

#include "content/config/event_config.h"
#include "content/remote/game_statics.h"
#include "engine/base/setting.h"
#include "engine/base/time.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/media/video_player.h"
#include "engine/render/screen.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "framework/ui/popup_manager.h"
#include "gameplay/gameplay_sub_states.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_card_manager.h"
#include "gameplay/ui_card_screens.h"
#include "gameplay/ui_result_screen.h"
#include "gameplay_fixture.h"
#include "product/generic_popups.h"
#include "product/product_events.h"
#include "scenes/popups.h"
#include "support/game_player.h"  // the round's real layer comes from the game's templates
#include "support/screen_camera.h"

namespace Testing {
namespace {

/// The desktop's program associations, from a folder of the test's own for as long as it lives.
struct DesktopFolders {
    // Settings and data, each with its own folder and its search path. All four point to the one
    // test folder, so the associations installed on the machine running the tests play no part.
    static constexpr std::array variables = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    DesktopFolders() {
        for (const char* variable : variables) ::setenv(variable, folder.Path().c_str(), 1);
    }
    ~DesktopFolders() {
        for (const char* variable : variables) ::unsetenv(variable);
    }
    TemporaryFolder folder;
};

// A round with the real screens, an animal deck whose title differs from its id, and a record of
// the sounds started. The device begins upright, so a round waits on its first card until a test
// tilts it.
class RoundScreensTest : public GameplayTest {
protected:
    RoundScreensTest() : GameplayTest(true) {
        MakeDeck("com.brisko.Animals", {"Cat", "Dog", "Owl", "Yak", "Emu", "Elk", "Ant", "Bee"})
            ->localizedDeckData.at("en")
            ->title = "Animal Kingdom";
        SoundManager::OnSoundStarted() += Unowned([this](const std::string& id) { sounds.push_back(id); });
        Input::FeedOrientation(DeviceOrientation::Portrait);
        StepFrames();
    }

    // Looks for a part of a text among everything visible, with the text's markup left out. A
    // short part such as "1" matches any visible text that contains it, so it proves something
    // only where no other such text is showing.
    static bool Showing(const std::string& part) {
        for (const auto& graphic : Canvas::VisibleGraphics()) {
            const auto text = graphic.As<Text>();
            if (text && text->PlainText().find(part) != std::string::npos) return true;
        }
        return false;
    }

    /// Whether anything of the round's card layer is on the screen.
    bool CardsShowing() const {
        return std::ranges::any_of(Canvas::VisibleGraphics(), [&](const Ref<Graphic>& graphic) {
            return graphic->Owner()->IsChildOf(uiGameplay->cardContainer);
        });
    }

    // Steps until the text appears and returns at once when it does; false means that the time ran
    // out.
    bool WaitFor(const std::string& part, float seconds = 5) {
        return StepUntil([&] { return Showing(part); }, seconds);
    }

    /// A swipe on the card that peeks below a full-card screen.
    void SwipeRestartCardUp() {
        const auto card = components->Get<UICardManager>()->CurrentCard();
        // The card must be taking drags itself, which it does only while it waits as the restart
        // card. Otherwise the calls below would test nothing.
        ASSERT_TRUE(card && card->interceptDrags);
        PointerEvent event;
        card->OnBeginDrag(event);
        // Half the screen's height upwards, which is far enough to count as a swipe.
        event.delta = {0, 0.5f * Screen::Height()};
        card->OnDrag(event);
        card->OnEndDrag(event);
    }

    // Plays one whole round with one correct answer, one pass and a third card that is still open
    // when time runs out. The texts are parameters so that another language goes through the same
    // steps, and `prefix` keeps the pictures of the runs apart.
    void PlayRound(const std::string& placeOnForehead, const std::string& getReady, const std::string& correct,
                   const std::string& pass, const std::string& timesUp, const std::string& prefix) {
        StartRound("com.brisko.Animals");
        ASSERT_TRUE(WaitFor(placeOnForehead));
        camera.Shot(prefix + "PlaceOnForehead");
        Tilt(DeviceOrientation::LandscapeLeft);
        ASSERT_TRUE(WaitFor(getReady, 1));
        camera.Shot(prefix + "GetReady");
        // The numbers follow each other a second apart, so the next one has to appear within 1.1
        // seconds.
        ASSERT_TRUE(WaitFor("3", 2));
        EXPECT_TRUE(WaitFor("2", 1.1f));
        EXPECT_TRUE(WaitFor("1", 1.1f));
        // Past the end of the "1", so the first word is on the card.
        StepSeconds(1.5f);
        camera.Shot(prefix + "Word");
        Tilt(DeviceOrientation::FaceDown);
        EXPECT_TRUE(Showing(correct));
        camera.Shot(prefix + "Correct");
        // The device has to return to landscape before another tilt counts as an answer.
        Tilt(DeviceOrientation::LandscapeLeft);
        StepSeconds(0.6f);
        Tilt(DeviceOrientation::FaceUp);
        EXPECT_TRUE(Showing(pass));
        camera.Shot(prefix + "Pass");
        Tilt(DeviceOrientation::LandscapeLeft);
        // A deck without a length of its own plays for 60 seconds.
        ASSERT_TRUE(WaitFor(timesUp, 61));
        StepSeconds(0.5f);
        camera.Shot(prefix + "TimesUp");
    }

    ScreenCamera camera;
    std::vector<std::string> sounds;
};

TEST_F(RoundScreensTest, ARoundShowsEveryStepAndItsResultsAndPlaysAgain) {
    PlayRound("Place on Forehead", "GET READY!", "CORRECT!", "PASS", "TIME'S UP!", "Round");
    ASSERT_TRUE(WaitFor("Swipe up to play again", 6));
    StepSeconds(0.5f);
    camera.Shot("RoundResults");
    const auto results = components->TryGet<GameplaySessionResult>();
    ASSERT_TRUE(results);
    // The correct card, the passed one and the one left open at the end.
    ASSERT_EQ(results->results.size(), 3u);
    EXPECT_TRUE(Showing(results->results[0]->password));
    // One guessed of three: the deck's name, a headline for a first guess, and the way back as well as forward.
    EXPECT_TRUE(Showing("Animal Kingdom"));
    EXPECT_TRUE(Showing("Nice start!"));
    EXPECT_FALSE(Showing("Tricky deck!"));
    EXPECT_TRUE(Showing("correct"));
    EXPECT_TRUE(Showing("for the menu"));
    EXPECT_EQ(std::ranges::count(sounds, "Brisko.SoundID/ScoreCardCorrect"), 1);
    EXPECT_TRUE(Saw(DeckEvent::SHOW_FOR_RESULT_SCREEN));

    // Clears the first round's events, so that RESTART_LEVEL below can come only from the swipe.
    TakeEvents();
    SwipeRestartCardUp();
    EXPECT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 6));
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "ADJUST POSITION");
    // The restart must begin with an empty list, or the next results would include this round's
    // cards.
    EXPECT_TRUE(components->TryGet<GameplaySessionResult>()->results.empty());

    // Pulled all the way down, the round goes back to the menu.
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
    StepFrames();
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(Showing("Place on Forehead"));
}

TEST_F(RoundScreensTest, ARoundSpeaksSpanish) {
    // Set before the round starts, so its screens are filled in Spanish from the beginning.
    gameData->language = Language::SPANISH;
    PlayRound("Coloca en la frente", "¿ESTAS LISTO?", "CORRECTO!", "PASAR", "¡ACABÓ EL TIEMPO!", "Spanish");
    ASSERT_TRUE(WaitFor("¡Juega esta baraja de nuevo!", 6));
    StepSeconds(0.5f);
    // The deck has no Spanish name, so it keeps its own; one guess is one "acierto".
    EXPECT_TRUE(Showing("Animal Kingdom"));
    EXPECT_TRUE(Showing("¡Buen comienzo!"));
    EXPECT_TRUE(Showing("acierto"));
    // "aciertos" contains "acierto", so only this second check shows that the singular is used.
    EXPECT_FALSE(Showing("aciertos"));
    camera.Shot("SpanishResults");
}

TEST_F(RoundScreensTest, PullingTheCardsDownTheirOwnWayLeavesTheRoundWhole) {
    // The cards lie turned a quarter clockwise: their own down is the canvas's left, and the canvas's down is their
    // right, where a pull means nothing.
    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    PointerEvent event;
    uiGameplay->OnBeginDrag(event);
    // A pull straight down the canvas, even one of half the screen, must neither move the cards
    // nor hide them.
    event.delta = {0, -0.5f * Screen::Height()};
    uiGameplay->OnDrag(event);
    uiGameplay->OnEndDrag(event);
    StepSeconds(0.5f);
    EXPECT_FALSE(Saw(DeckEvent::HIDE_CARDS));
    EXPECT_EQ(uiGameplay->cardContainer->AnchoredPosition(), Vec2(0, 0));

    uiGameplay->OnBeginDrag(event);
    // The same event with a new direction: to the left, which is down for the turned cards.
    event.delta = {-0.3f * Screen::Width(), 0};
    uiGameplay->OnDrag(event);
    camera.Shot("RoundPulled");
    // While the finger is down the cards follow it; the decision to leave falls only when it
    // lifts.
    EXPECT_LT(uiGameplay->cardContainer->AnchoredPosition().x, -100);
    uiGameplay->OnEndDrag(event);
    EXPECT_TRUE(Saw(DeckEvent::HIDE_CARDS));
    // Leaving goes in steps: HIDE_CARDS on release, the countdown to the menu once the cards are
    // out of sight, and the menu after that.
    ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED); }, 3));
    EXPECT_FALSE(CardsShowing());
    EXPECT_TRUE(StepUntil([&] { return menu->IsActive(); }, 4));
}

TEST_F(RoundScreensTest, TheBackKeyGoesBackUntilTheCountdownAndTheMenuComesASecondAfterTheCardsAreGone) {
    // Down and up are fed together, before a frame is stepped, as one short press.
    const auto pressBack = [] {
        Input::FeedKeyDown(Key::Escape);
        Input::FeedKeyUp(Key::Escape);
    };
    // Leaves the round by the key and measures the pause between the cards' disappearance and the
    // menu. The events are cleared first because the test uses this twice.
    const auto leaveByTheKey = [&] {
        TakeEvents();
        pressBack();
        StepFrames();
        ASSERT_TRUE(Saw(DeckEvent::HIDE_CARDS));
        ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED); }, 3));
        const double outOfSight = Time::GameTime();
        ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::BACK_TO_MAIN_MENU); }, 3));
        // An event is noticed only after the frame that sent it, so the measured time may be off
        // by a frame; one and a half are allowed.
        EXPECT_NEAR(Time::GameTime() - outOfSight, uiGameplay->backToMenuDelay, 1.5 * frameSeconds);
        EXPECT_FLOAT_EQ(uiGameplay->backToMenuDelay, 1);
        EXPECT_TRUE(menu->IsActive());
    };

    // On the first "Place on Forehead" of a round.
    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    StepSeconds(0.5f);
    leaveByTheKey();

    // Not once the countdown has begun.
    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    Tilt(DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::START_COUNTDOWN); }, 3));
    // Forgets what came before, so a HIDE_CARDS found below would be the answer to this key press.
    TakeEvents();
    pressBack();
    StepSeconds(1);
    EXPECT_FALSE(Saw(DeckEvent::HIDE_CARDS));
    EXPECT_TRUE(round->IsActive());

    // On the "Place on Forehead" of the next round, after the results.
    ASSERT_TRUE(WaitFor("Swipe up to play again", 70));
    // Back upright before the restart. Held in landscape, the device would start the next
    // countdown and "Place on Forehead" would not stay for the key.
    Tilt(DeviceOrientation::Portrait);
    SwipeRestartCardUp();
    ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 6));
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    StepSeconds(0.5f);
    leaveByTheKey();
}

TEST_F(RoundScreensTest, TheClocksWarningEndsWithTheRound) {
    const auto manager = components->Get<UICardManager>();
    // Asks whether the warning can really be seen. Its own switch may be on while the card that
    // holds it is hidden.
    const auto warned = [&](const Ref<UICard>& card) { return card->timeWarning->IsActiveInHierarchy(); };
    StartRound("com.brisko.Animals");
    Tilt(DeviceOrientation::LandscapeLeft);
    // Less than eight seconds left is well inside the last ten, where the warning is on.
    ASSERT_TRUE(StepUntil([&] { return round->IsTimerOn() && round->TimeLeft() < 8; }, 60));
    // One answer in the last seconds, so that both cards have shown the warning: the time's-up card is one of them.
    Tilt(DeviceOrientation::FaceDown);
    Tilt(DeviceOrientation::LandscapeLeft);
    StepSeconds(1);
    // Confirms the starting point: unless both cards had the warning switched on, the checks after
    // the round would prove little.
    EXPECT_TRUE(manager->card1->timeWarning->IsActiveSelf());
    EXPECT_TRUE(manager->card2->timeWarning->IsActiveSelf());

    ASSERT_TRUE(WaitFor("TIME'S UP!", 8));
    StepSeconds(0.5f);
    EXPECT_FALSE(warned(manager->CurrentCard()));
    // A pulse cut off halfway would leave the clock enlarged, so its scale must be back at 1.
    EXPECT_EQ(manager->CurrentCard()->timeTween->Owner()->LocalScale(), Vec3(1));

    ASSERT_TRUE(WaitFor("Swipe up to play again", 6));
    Tilt(DeviceOrientation::Portrait);
    SwipeRestartCardUp();
    ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 6));
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    StepSeconds(0.5f);
    // Both cards are used again in the next round, so neither may bring the old warning along.
    EXPECT_FALSE(warned(manager->card1));
    EXPECT_FALSE(warned(manager->card2));
}

TEST_F(RoundScreensTest, TheReturnKeyPlaysAgainAsTheSwipeDoesAndOnlyOnce) {
    StartRound("com.brisko.Animals");
    Tilt(DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(WaitFor("Swipe up to play again, or press Return", 70));
    Tilt(DeviceOrientation::Portrait);
    const auto card = components->Get<UICardManager>()->CurrentCard();
    TakeEvents();
    // The second press must not start another restart, which the counts below would show as a
    // second event.
    for (int press = 0; press < 2; ++press) {  // the second while the card is on its way home
        Input::FeedKeyDown(Key::Return);
        Input::FeedKeyUp(Key::Return);
        StepFrames(2);
    }
    EXPECT_FALSE(card->interceptDrags) << "nor does a finger catch it on its way";
    ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 6));
    StepSeconds(1);
    // Everything since the list was cleared before the key presses, so each count covers both of
    // them.
    const auto events = TakeEvents();
    EXPECT_EQ(std::ranges::count(events, std::string(DeckEvent::HIDE_FOR_RESULT_SCREEN)), 1);
    EXPECT_EQ(std::ranges::count(events, std::string(GameplayEvent::RESTART_LEVEL)), 1);
    // The card that flew up as the restart card is back in its place.
    EXPECT_EQ(card->Owner()->AnchoredPosition().y, 0);
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    EXPECT_FALSE(Showing("Swipe up to play again"));
}

// The hints change with the step. The one for starting gives way to the one for answering as soon
// as the countdown begins, and neither is left when time is up.
TEST_F(RoundScreensTest, TheCardSaysHowToStartAnswerAndLeaveEachInItsTurn) {
    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    StepSeconds(0.5f);
    EXPECT_TRUE(Showing("Space: start"));
    EXPECT_TRUE(Showing("Drag the card down: leave"));
    Tilt(DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(WaitFor("GET READY!", 1));
    EXPECT_FALSE(Showing("Space: start"));
    EXPECT_TRUE(Showing("Down key: correct"));
    ASSERT_TRUE(WaitFor("TIME'S UP!", 66));
    StepSeconds(0.5f);
    EXPECT_FALSE(Showing("Space: start"));
    EXPECT_FALSE(Showing("Down key: correct"));
}

// The camera picture lies behind the card's face. If its corners or their rounding differed, a
// strip of it would show around the edge, so all four corners are compared, to within half a unit.
TEST_F(RoundScreensTest, AFilmedCardShowsNoRimOfCameraAroundItsFace) {
    const auto manager = components->Get<UICardManager>();
    for (const auto& card : {manager->card1, manager->card2}) {
        const auto camera = card->cameraPreview->Owner()->WorldCorners();
        const auto face = card->colorOverlay->Owner()->WorldCorners();
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_NEAR(camera[corner].x, face[corner].x, 0.5f);
            EXPECT_NEAR(camera[corner].y, face[corner].y, 0.5f);
        }
        EXPECT_EQ(card->cameraPreview->cornerRadius, card->colorOverlay->cornerRadius);
    }
}

TEST_F(RoundScreensTest, TheListsEndsFadeIntoTheSheetsOwnColour) {
    const auto deck = gameData->GetDeckData("com.brisko.Animals");
    ASSERT_TRUE(deck);
    // An unusual colour, unlikely to be a default, so a match means that the fades took it from
    // the deck.
    const Color sheet = Color::FromRgb(0x2B6F4E);
    deck->scoreCardBackgroundColor = sheet;
    const auto screen = components->Get<UICardManager>()->resultScreen;
    // An empty result is enough, as the fades depend on the deck and not on the rows.
    screen->Init(std::make_shared<GameplaySessionResult>(), deck);
    ASSERT_EQ(screen->listFades.size(), 2u);
    for (const auto& fade : screen->listFades) EXPECT_EQ(fade->color, sheet);
}

// The result sheet stands upright, unlike the cards during play, so here a pull down the canvas is
// the way out and the layer moves along y.
TEST_F(RoundScreensTest, TheResultsLeaveWholeDownTheScreen) {
    PlayRound("Place on Forehead", "GET READY!", "CORRECT!", "PASS", "TIME'S UP!", "Leave");
    ASSERT_TRUE(WaitFor("Swipe up to play again", 6));
    StepSeconds(0.5f);
    PointerEvent event;
    uiGameplay->OnBeginDrag(event);
    event.delta = {0, -0.3f * Screen::Height()};
    uiGameplay->OnDrag(event);
    EXPECT_LT(uiGameplay->cardContainer->AnchoredPosition().y, -100);
    uiGameplay->OnEndDrag(event);
    ASSERT_TRUE(StepUntil([&] { return Saw(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED); }, 3));
    // Nothing of the layer may still be visible when the countdown to the menu begins.
    EXPECT_FALSE(CardsShowing());
}

// Goes through six steps with three ways out each, eighteen rounds one after another on the same
// objects. A timer, flag or card left over from one way out would disturb a later round.
TEST_F(RoundScreensTest, EveryWayOutOfEveryStepLeavesTheNextRoundClean) {
    enum class Way { Pull, BackToMenu, FocusLoss };
    const std::vector<std::string> steps = {"ADJUST POSITION",  "COUNTDOWN", "SHOW CARD",
                                            "RESTORE POSITION", "TIMES UP",  "SHOW RESULTS"};
    const auto current = [&] { return round->SubMachine() ? round->SubMachine()->CurrentStateName() : ""; };
    // Plays a new round until the wanted step is reached, choosing the tilt by the current state
    // on every frame. The counter ends the loop if the step never comes, and the return value then
    // tells the caller.
    const auto driveTo = [&](const std::string& step) {
        StartRound("com.brisko.Animals");
        for (int guard = 0; guard < 6000 && current() != step; ++guard) {
            const std::string now = current();
            // Both of these steps wait for the device to be held in landscape.
            if (now == "ADJUST POSITION" || now == "RESTORE POSITION")
                Input::FeedOrientation(DeviceOrientation::LandscapeLeft);
            // A card is answered only when the step after an answer is wanted. Otherwise the
            // device stays in landscape and the round runs on until its time is up.
            if (now == "SHOW CARD")
                Input::FeedOrientation(step == "RESTORE POSITION" ? DeviceOrientation::FaceDown
                                                                  : DeviceOrientation::LandscapeLeft);
            StepFrames();
        }
        return current() == step;
    };
    for (const auto& step : steps) {
        for (const Way way : {Way::Pull, Way::BackToMenu, Way::FocusLoss}) {
            SCOPED_TRACE(step + " " + std::to_string(static_cast<int>(way)));
            ASSERT_TRUE(driveTo(step));
            switch (way) {
                // Hide sends the cards away as a pull does, so the menu comes later. The event in
                // the next case leads there directly.
                case Way::Pull: uiGameplay->Hide(); break;
                case Way::BackToMenu: dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU)); break;
                case Way::FocusLoss: dispatcher->Dispatch(ApplicationEvent::APPLICATION_FOCUS_LOST); break;
            }
            // Losing the focus ends a round only while its clock or countdown runs. In the other
            // four steps nothing is lost by waiting, and the round stays open.
            const bool closes = way != Way::FocusLoss || step == "COUNTDOWN" || step == "SHOW CARD";
            StepSeconds(3);
            EXPECT_EQ(menu->IsActive(), closes);
            // A round that stayed open is closed here, since the next pass has to start from the
            // menu.
            if (!closes) dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
            StepFrames();
            ASSERT_TRUE(menu->IsActive());
            Input::FeedOrientation(DeviceOrientation::Portrait);
            // Lets the upright reading hold long enough to count; otherwise the last tilt would
            // carry over into the next round.
            StepSeconds(0.2f);
        }
    }
    // After all that, a round still plays from its first card.
    ASSERT_TRUE(driveTo("COUNTDOWN"));
    EXPECT_TRUE(StepUntil([&] { return current() == "SHOW CARD"; }, 6));
    EXPECT_FALSE(components->Get<UIGameplay>()->IsPositionCorrection());
}

TEST_F(RoundScreensTest, TheTimeLowLoopStartsAtTenSecondsOnceAndAPullSilencesIt) {
    std::vector<float> loopStarts;
    // Notes the time left at each start of the loop, so one list shows both when it started and
    // how often.
    SoundManager::OnSoundStarted() += Bind(round, [&](const std::string& id) {
        if (id.ends_with("TimeLowLoop")) loopStarts.push_back(round->TimeLeft());
    });
    StartRound("com.brisko.Animals");
    Tilt(DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(StepUntil([&] { return !loopStarts.empty(); }, 55));
    EXPECT_LE(loopStarts.front(), 10.0f);
    // The start may come up to two frames after the clock passes ten seconds.
    EXPECT_GT(loopStarts.front(), 10.0f - 2 * frameSeconds);
    // The event that a pull sends when the cards are let go.
    dispatcher->Dispatch(DeckEvent::HIDE_CARDS);
    StepSeconds(0.5f);
    // A single entry: the loop was neither started again on later frames nor by the pull.
    EXPECT_EQ(loopStarts.size(), 1u);
}

TEST_F(RoundScreensTest, CardsThatComeDuringAFlightWaitAndOnlyTheNewestIsShown) {
    StartRound("com.brisko.Animals");
    const auto card = [](const char* text) {
        return GameplayEvent(GameplayEvent::SHOW_NEW_CARD, std::make_shared<CardTextData>("", text));
    };
    dispatcher->Dispatch(card("Walrus"));
    // One frame sets the first card in motion, so the next two arrive during its flight.
    StepFrames();
    dispatcher->Dispatch(card("Heron"));
    dispatcher->Dispatch(card("Lynx"));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames();
        const auto current = components->Get<UICardManager>()->CurrentCard();
        // Adds a text only when it differs from the last one noted, so sixty frames shrink to the
        // sequence of cards.
        if (current && (shown.empty() || shown.back() != current->cardText->text))
            shown.push_back(current->cardText->text);
    }
    // "Heron" was replaced by "Lynx" while both were waiting, so it must never reach the screen.
    EXPECT_EQ(shown, (std::vector<std::string>{"Walrus", "Lynx"}));
}

TEST_F(RoundScreensTest, TheSecondSharedVideoAsksOnceHowTheGameIsGoing) {
    const auto popups = Brisko::Scenes::BuildPopups();
    components->Register(popups.manager);
    components->Register(popups.factory);
    const auto results = components->Get<UICardManager>()->resultScreen;
    // Empty when no popup is open, and also when the open one is not a yes-or-no question.
    const auto question = [&] { return popups.manager->CurrentPopup().As<YesNoPopup>(); };

    // The first shared video must not bring the question; the second one, below, does.
    localData->IncreaseSaveAndShareCount();
    results->CheckForReview();
    StepSeconds(1);
    EXPECT_FALSE(question());

    localData->IncreaseSaveAndShareCount();
    results->CheckForReview();
    ASSERT_TRUE(WaitFor("Are you having fun with Brisko!?", 2));
    StepSeconds(1);  // a popup takes answers once it is up
    camera.Shot("RoundReviewQuestion");
    question()->OnYes();
    ASSERT_TRUE(WaitFor("Do you want to leave us a review", 3));
    StepSeconds(1);
    TakeEvents();
    // The back key answers "No", as its button does.
    Engine::Input::FeedKeyDown(Engine::Key::Escape);
    Engine::Input::FeedKeyUp(Engine::Key::Escape);
    StepSeconds(1);
    EXPECT_FALSE(question());
    // The event and the stored flag are set even though the answer was "No": being asked is what
    // counts.
    EXPECT_TRUE(Saw(UIEvent::RATE_POPUP_SHOWN));
    EXPECT_TRUE(localData->WasAskForReviewAsked());

    // Asked once, never again, also after a relaunch of the screen.
    localData->IncreaseSaveAndShareCount();
    // Sets the screen up afresh. That the question stays away now rests on the flag in `localData`
    // and not on the screen's memory.
    results->Init(nullptr, nullptr);
    results->CheckForReview();
    StepSeconds(1);
    EXPECT_FALSE(question());
}

TEST_F(RoundScreensTest, SureOnTheRatingQuestionOpensTheStoreProgramOrElseTheStoresWebPage) {
    // Declared first, so the test's folder is in force for every lookup that follows and until the
    // test ends.
    const DesktopFolders desktop;
    Settings::Set(Desktop::openerSetting.Key(), std::string());  // what is opened is asked for, and no program runs
    const auto popups = Brisko::Scenes::BuildPopups();
    components->Register(popups.manager);
    components->Register(popups.factory);
    const auto results = components->Get<UICardManager>()->resultScreen;
    const auto answerYes = [&](const std::string& question) {
        ASSERT_TRUE(WaitFor(question, 3));
        StepSeconds(1);
        popups.manager->CurrentPopup().As<YesNoPopup>()->OnYes();
    };
    // Goes through the whole review dialogue and returns what was opened, read from the log. Two
    // more shares each time make sure that the count calls for the question.
    const auto opened = [&] {
        localData->IncreaseSaveAndShareCount();
        localData->IncreaseSaveAndShareCount();
        results->CheckForReview();
        answerYes("Are you having fun with Brisko!?");
        answerYes("Do you want to leave us a review");
        StepSeconds(1);
        std::vector<std::string> openings;
        for (const auto& line : log.Take(LogKind::Log)) {
            // "Opening " has eight characters, so what remains is the address.
            if (line.starts_with("Opening ")) openings.push_back(line.substr(8));
        }
        return openings;
    };
    // The folder is still empty, so no program is known for the store's scheme and the web page is
    // opened.
    EXPECT_THAT(opened(), testing::ElementsAre(GameStatics::storePageSetting.Get()));

    // A store program named for the scheme, as a desktop with one has it.
    std::filesystem::create_directories(desktop.folder / "applications");
    WriteFileAtomically(desktop.folder / "applications/store.desktop",
                        "[Desktop Entry]\nType=Application\nExec=store %u\n");
    // Both files are needed: this one names the default program for the scheme, and the one above
    // describes that program.
    WriteFileAtomically(desktop.folder / "mimeapps.list",
                        "[Default Applications]\nx-scheme-handler/market=store.desktop\n");
    // The first pass marked the question as asked; without this reset it would not come again.
    localData->SetAskForReviewAsked(false);
    results->Init(nullptr, nullptr);
    EXPECT_THAT(opened(), testing::ElementsAre(testing::StartsWith("market://details?id=")));
}

TEST_F(RoundScreensTest, TheFeedbackMailCarriesTheVersionAndTheDeviceEscaped) {
    // In the body everything outside plain letters, digits and a few marks is escaped: an
    // apostrophe becomes %27, a space %20 and a line break %0A. The subject keeps its "!" as it
    // is.
    EXPECT_EQ(UIResultScreen::FeedbackMailUrl("1.0.0", "Pixel 7 - Linux"),
              "mailto:" + feedbackMailSetting.Get() +
                  "?subject=Brisko!&body=Here%27s%20what%20I%27d%20love%20to%20see%20in%20Brisko%21%3A%20%0D%0A%0A%0A"
                  "%0AVersion%3A%201.0.0%0AModel%3A%20Pixel%207%20-%20Linux");
}

/// A device that can film, without the permissions yet.
class RoundPermissionTest : public RoundScreensTest {
protected:
    RoundPermissionTest() { Settings::Set("device.api-level", std::int64_t{33}); }

    // Grants all three permissions at once, since a part of them counts as none. The settings stay
    // granted for the rest of the test.
    static void Grant() {
        for (const char* key : {"permissions.camera", "permissions.microphone", "permissions.storage"}) {
            Settings::Set(key, true);
        }
    }

    // A deck with the photo event's mode but no further settings, so the round keeps its default
    // length.
    std::shared_ptr<DeckData> PhotoEventDeck() {
        const auto deck = MakeDeck("com.brisko.Winter", {"Sled", "Snow", "Mitten"});
        deck->eventDetails = std::make_shared<EventConfigItem>();
        deck->eventDetails->GameplayMode = "jarnick";
        return deck;
    }

    // Counts an event since the last TakeEvents, for checks that it came exactly once.
    int Count(const std::string& name) const { return static_cast<int>(std::ranges::count(events, name)); }
};

TEST_F(RoundPermissionTest, TheCameraOfferLeadsToAFilmedRoundOnceGranted) {
    StartRound("com.brisko.Animals");
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "ASK PERMISSIONS");
    ASSERT_TRUE(WaitFor("Instant replays!"));
    ASSERT_TRUE(WaitFor("Swipe up to play without instant replays", 2));
    StepSeconds(0.5f);
    camera.Shot("RoundCameraOffer");
    // The offer stands upright, so the window stays as it is; only the cards after it lie turned.
    EXPECT_FALSE(Device::Wants().contentIsSideways);
    TakeEvents();
    Grant();
    // Called by hand, since changing the settings does not itself tell the screen that the answer
    // has come.
    components->Get<UICardManager>()->permissionsScreen->CheckPermissions();
    EXPECT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 8));
    // The round moves on to its usual first step and not back to the offer.
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "ADJUST POSITION");
    EXPECT_TRUE(recorder->CheckPermission());
    EXPECT_TRUE(Device::Wants().contentIsSideways);
}

TEST_F(RoundPermissionTest, TheCameraOfferLoopsItsFilmWhileShownAndRewindsItWhenGone) {
    const auto screen = components->Get<UICardManager>()->permissionsScreen;
    const auto film = screen->videoPlayer;
    ASSERT_TRUE(film);
    EXPECT_FALSE(film->IsOpen());
    screen->Init(nullptr, {});  // what the card screen does just before it shows the offer
    EXPECT_TRUE(film->IsOpen());
    // Left alone after that, it shows its first picture and stands still there.
    std::vector<Ref<SceneObject>> switchedOn;
    // An object is active only if all its parents are. This walks up from the screen, switches on
    // whatever is off and remembers it, so that the film can run without a round.
    for (auto object = screen->Owner(); object; object = object->Parent()) {
        if (!object->IsActiveSelf()) switchedOn.push_back(object);
    }
    for (const auto& object : switchedOn) object->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return film->Picture() != nullptr; }, 3));
    StepSeconds(0.5f);
    EXPECT_FALSE(film->IsPlaying());
    EXPECT_EQ(film->Position(), 0);
    // Restores the layer to how it was, so the round below shows the offer by its own means.
    for (const auto& object : switchedOn) object->SetActive(false);

    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("Instant replays!"));
    ASSERT_TRUE(StepUntil([&] { return film->IsPlaying(); }, 3));
    EXPECT_GT(film->Duration(), 3);
    EXPECT_TRUE(film->display->texture);
    EXPECT_TRUE(film->display->Owner()->IsActiveInHierarchy());  // over the emblem that stood in for it
    // Past its end it starts again rather than standing on its last picture.
    StepSeconds(static_cast<float>(film->Duration()) + 1);
    EXPECT_TRUE(film->IsPlaying());
    EXPECT_GT(film->Position(), 0);
    EXPECT_LT(film->Position(), film->Duration());

    Grant();
    screen->CheckPermissions();
    ASSERT_TRUE(StepUntil([&] { return !screen->Owner()->IsActiveInHierarchy(); }, 8));
    // Stopped and back at the beginning, so the next offer starts with the first picture.
    EXPECT_FALSE(film->IsPlaying());
    EXPECT_EQ(film->Position(), 0);
}

TEST_F(RoundPermissionTest, TheCameraOfferSpeaksSpanishDownToItsRestartCard) {
    gameData->language = Language::SPANISH;
    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("¡Repeticiones al instante!"));
    // The card below the offer is a separate part with its own text, so it is checked as well.
    EXPECT_TRUE(WaitFor("¡Juega este mazo sin repeticiones!", 2));
    EXPECT_FALSE(Showing("Swipe up to play without instant replays"));
}

TEST_F(RoundPermissionTest, AGrantThatComesBeforeTheRestartCardIsReadyWaitsForIt) {
    StartRound("com.brisko.Animals");
    ASSERT_EQ(round->SubMachine()->CurrentStateName(), "ASK PERMISSIONS");
    Grant();
    components->Get<UICardManager>()->permissionsScreen->CheckPermissions();  // while the screen still comes in
    // The restart must not happen yet: the card it would send off is still on its way in.
    EXPECT_FALSE(Saw(GameplayEvent::RESTART_LEVEL));
    EXPECT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 8));
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "ADJUST POSITION");
}

TEST_F(RoundPermissionTest, TheCameraOfferAndThePhotoEventAreLeftCleanlyToo) {
    PhotoEventDeck();
    // The order matters. The animal deck needs the offer and comes first, because the permissions
    // granted for the photo event stay granted afterwards.
    for (const char* deck : {"com.brisko.Animals", "com.brisko.Winter"}) {
        for (const bool pull : {true, false}) {
            SCOPED_TRACE(std::string(deck) + (pull ? " pulled" : " left"));
            if (std::string(deck) == "com.brisko.Winter") Grant();
            StartRound(deck);
            StepSeconds(1);
            dispatcher->Dispatch(ApplicationEvent::APPLICATION_FOCUS_LOST);  // no way out from a sheet
            EXPECT_TRUE(round->IsActive());
            if (pull) {
                // The two ways out again: the cards sent off as by a pull, or the menu called
                // directly.
                uiGameplay->Hide();
            } else {
                dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
            }
            StepSeconds(3);
            ASSERT_TRUE(menu->IsActive());
            // Both sheets are looked for after either deck, so nothing of one can linger
            // unnoticed.
            EXPECT_FALSE(Showing("Instant replays!"));
            EXPECT_FALSE(Showing("Who's playing?"));
        }
    }
}

TEST_F(RoundPermissionTest, APlayerWhoSwipesPastTheOfferPlaysWithoutFilming) {
    StartRound("com.brisko.Animals");
    ASSERT_TRUE(WaitFor("Swipe up to play without instant replays"));
    SwipeRestartCardUp();
    EXPECT_TRUE(StepUntil([&] { return Saw(GameplayEvent::RESTART_LEVEL); }, 8));
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "ADJUST POSITION");
    // The permissions are still missing here; the round must start its countdown all the same.
    Tilt(DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(WaitFor("GET READY!", 1));
}

TEST_F(RoundPermissionTest, ThePhotoEventTakesTheNameAndRestartsOnce) {
    PhotoEventDeck();
    Grant();
    StartRound("com.brisko.Winter");
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "JARNICK CONFIG");
    ASSERT_TRUE(WaitFor(UIJarnickScreen::ENTER_NAME));
    ASSERT_TRUE(WaitFor("Swipe up to play", 2));
    StepSeconds(0.5f);
    camera.Shot("RoundPhotoEvent");
    EXPECT_FALSE(Device::Wants().contentIsSideways);
    const auto screen = components->Get<UICardManager>()->jarnickScreen;
    // An empty name is not accepted, and the request for one stays on the screen.
    screen->OnEndEditName("");
    EXPECT_TRUE(Showing(UIJarnickScreen::ENTER_NAME));
    TakeEvents();
    screen->OnEndEditName("Ana");
    // Longer than a single restart needs, so that a second one would show in the count.
    StepSeconds(6);
    EXPECT_EQ(Count(GameplayEvent::RESTART_LEVEL), 1);
    // The name is stored as well, so it outlasts the screen.
    EXPECT_EQ(localData->GetJarnickName(), "Ana");
    EXPECT_EQ(round->SubMachine()->CurrentStateName(), "ADJUST POSITION");
}

TEST_F(RoundPermissionTest, OneEscapeWhileTheNameIsTypedEndsTheTypingAloneAndASecondGoesBack) {
    PhotoEventDeck();
    Grant();
    StartRound("com.brisko.Winter");
    ASSERT_TRUE(WaitFor(UIJarnickScreen::ENTER_NAME));
    ASSERT_TRUE(WaitFor("Swipe up to play", 2));
    StepSeconds(0.5f);
    const auto field = components->Get<UICardManager>()->jarnickScreen->name;
    field->ActivateInputField();
    // The text reaches the focused field through the normal input, so the key press below meets a
    // name that is really being typed.
    Input::FeedText("Ana");
    StepFrames();
    TakeEvents();
    Input::FeedKeyDown(Key::Escape);
    Input::FeedKeyUp(Key::Escape);
    // Time enough for the cards to leave and the menu countdown to begin, had the key also been
    // taken as "back".
    StepSeconds(3);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Saw(DeckEvent::HIDE_CARDS));
    EXPECT_FALSE(Saw(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED));
    // Escape ends the typing but keeps the name, and with a name the round moves on to its first
    // card.
    EXPECT_EQ(localData->GetJarnickName(), "Ana");
    ASSERT_EQ(round->SubMachine()->CurrentStateName(), "ADJUST POSITION");
    ASSERT_TRUE(WaitFor("Place on Forehead", 2));
    // No field has the focus any more, so the same key now means "back".
    Input::FeedKeyDown(Key::Escape);
    Input::FeedKeyUp(Key::Escape);
    EXPECT_TRUE(StepUntil([&] { return Saw(GameplayEvent::BACK_TO_MAIN_MENU); }, 5));
}

// Without a device that can film, the name screen is left out and the round begins with the
// ordinary first card. If the round waited for the photo event's screen here, the tilt would start
// nothing.
TEST_F(RoundScreensTest, APhotoEventDeckThatCannotBeFilmedStillShowsItsFirstCard) {
    const auto deck = MakeDeck("com.brisko.Winter", {"Sled", "Snow", "Mitten"});
    deck->eventDetails = std::make_shared<EventConfigItem>();
    deck->eventDetails->GameplayMode = "jarnick";
    StartRound("com.brisko.Winter");
    EXPECT_TRUE(Saw(GameplayEvent::SHOW_INITIAL_CARD));
    ASSERT_TRUE(WaitFor("Place on Forehead"));
    Tilt(DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(StepUntil([&] { return Saw(GameplayEvent::START_COUNTDOWN); }, 3));
}

}  // namespace
}  // namespace Testing
