/*
 * Runs the sample game headed by its state flow and checks the loading time, the default level,
 * the back key and a clean log. Tests move through the game either by performing the flow's own
 * actions or by a script of taps. ReachState joins the steps: it runs frames until the flow is in
 * the named state, which must happen before the next screen's action is performed.
 */
#include <sstream>

#include "engine/base/time.h"
#include "engine/ui/input.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/bootstrap.h"
#include "product/components_provider.h"
#include "support/game_player.h"
#include "support/world_test.h"
#include "tools/sample/multi_scene_application_flow.h"
#include "tools/sample/sample_components.h"

using namespace AppTemplateMini;

namespace {

/// The template's sample game, started as `--scene sample` starts it.
class SampleGameTest : public Testing::WorldTest {
protected:
    SampleGameTest() : player(output, {.scene = "sample"}) {}

    static Ref<MultiSceneApplicationFlow> Flow() {
        return ComponentsProvider::Shared()
            ->Components()
            .Get<StateMachine>(MultiSceneFlow::REGISTRY_NAME)
            .As<MultiSceneApplicationFlow>();
    }

    /// The game time at which the flow reaches the state.
    double ReachState(const std::string& name) {
        // A state not reached within the limit of 10 is reported, but the test goes on and still
        // gets the current time, since a method that returns a value cannot use ASSERT.
        EXPECT_TRUE(StepUntil([&] { return Flow()->CurrentStateName() == name; }, 10)) << name;
        return Time::GameTime();
    }

    std::ostringstream output;
    Testing::GamePlayer player;
};

}  // namespace

TEST_F(SampleGameTest, TheLoadingScreenStaysTwoSecondsHoweverQuickTheLoad) {
    player.Play("wait \"LOADING...0%\" 1");
    // The clock starts once the screen shows 0%, so the two seconds are counted from what the
    // player sees.
    const double started = Time::GameTime();
    EXPECT_GE(ReachState("mainMenu") - started, 2.0);

    Ref<LoadingProgressScreen> screen;
    {
        // The screen's parts are attached while this object lives. The block ends it before the
        // screen is used.
        const Wiring wiring;
        screen = SceneObject::Create("Screen")->Add<LoadingProgressScreen>();
        screen->loadingText = SceneObject::Create("Text")->Add<Text>();
        screen->loadingSlider = SceneObject::Create("Slider")->Add<Slider>();
    }
    // Progress is capped: 1.7 would read 170% but shows 100%.
    screen->SetProgress(1.7f);
    EXPECT_EQ(screen->loadingText->text, "LOADING...100%");
}

TEST_F(SampleGameTest, ALevelEnteredWithoutAnIndexIsTheFirst) {
    ReachState("mainMenu");
    Flow()->mainmenu->onGoToLevelSelector->Perform();
    ReachState("levelSelector");
    // Performed without an argument, so no level index travels with it.
    Flow()->levelselector->onLevelSelected->Perform();
    ReachState("gameplay");
    EXPECT_EQ(ComponentsProvider::Shared()->Get<GameplayHUD>()->levelNumber->text, "LEVEL 1");
}

TEST_F(SampleGameTest, TheBackKeyGoesBackAsEachScreensBackButtonDoes) {
    ReachState("mainMenu");
    Flow()->mainmenu->onGoToLevelSelector->Perform();
    ReachState("levelSelector");
    Flow()->levelselector->onLevelSelected->Perform();
    ReachState("gameplay");
    // The reverse of the way in, one key press for each step back.
    for (const char* back : {"levelSelector", "mainMenu"}) {
        StepSeconds(2.5);  // the scene has come in and its buttons stand
        Engine::Input::FeedKeyDown(Engine::Key::Escape);
        Engine::Input::FeedKeyUp(Engine::Key::Escape);
        ReachState(back);
    }
}

TEST_F(SampleGameTest, APlayThroughItsScenesAndPopupsLogsNoProblem) {
    player.Play(R"(wait "Sample Game" 10
step 2.5
tap "Play"
wait "Choose a level" 10
step 2.5
tap "3"
wait "LEVEL 3" 10
step 2.5
tap "Win"
wait "YOU WON!" 5
step 1
tap "Restart"
step 1
tap "Lose"
wait "YOU LOST!" 5
tap "Finish"
wait "Choose a level" 10
)");
    // Read after the whole walk, so a problem logged in any scene or popup on the way counts.
    EXPECT_THAT(log.Take(LogKind::Warning), testing::IsEmpty());
    EXPECT_THAT(log.Take(LogKind::Error), testing::IsEmpty());
}
