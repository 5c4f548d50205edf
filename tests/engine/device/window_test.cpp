#include "engine/device/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/device/window_events.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "support/program_output.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

/// Remembers the world's pauses.
struct PauseWatcher final : Component {
    void OnPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

class WindowTest : public Testing::WorldTest {
protected:
    WindowTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // NOLINT(concurrency-mt-unsafe): before SDL starts
        window.emplace(glm::ivec2(360, 640));
        events.emplace(*window);
    }

    static void Send(SDL_WindowEventID kind) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }

    std::optional<Window> window;
    std::optional<WindowEvents> events;
};

}  // namespace

TEST_F(WindowTest, AMinimisedWindowPausesTheGameUntilItIsBack) {
    const auto watcher = Spawn<PauseWatcher>();
    const std::pair<SDL_WindowEventID, std::vector<bool>> cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, {true}},
        {SDL_WINDOWEVENT_RESTORED, {true, false}},
        {SDL_WINDOWEVENT_MINIMIZED, {true, false, true}},
        {SDL_WINDOWEVENT_MAXIMIZED, {true, false, true, false}},
        {SDL_WINDOWEVENT_RESTORED, {true, false, true, false}},  // from maximised: it was never away
    };
    for (const auto& [kind, pauses] : cases) {
        Send(kind);
        events->Pump();
        EXPECT_EQ(watcher->pauses, pauses) << kind;
    }
}

TEST(WindowShapeTest, TurnedForARoundTheCardsFillAWideWindowOfAnyShapeAndTheMenuStandsInItsMiddle) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // NOLINT(concurrency-mt-unsafe): before SDL starts
    struct Case {
        glm::ivec2 window;
        glm::ivec2 upright;  // the picture of the menu and the results, between bars of its own colour
        glm::ivec2 turned;   // the round's, on its side
        bool roomBeside;     // for the upright picture
    };
    // Within the room that the offscreen driver's display has for windows.
    const Case cases[] = {
        {{1024, 576}, {432, 576}, {576, 1024}, true},  // 16:9
        {{960, 720}, {540, 720}, {720, 960}, true},    // 4:3
        {{800, 720}, {540, 720}, {720, 800}, true},    // narrower than 4:3
        {{720, 720}, {540, 720}, {720, 720}, true},
    };
    for (const auto& [size, upright, turned, roomBeside] : cases) {
        Window window(size);
        window.FitScreen();
        EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), upright) << size.x << "x" << size.y;
        EXPECT_EQ(Screen::HasRoomBeside(), roomBeside) << size.x << "x" << size.y;
        window.SetLandscape(true);
        EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), turned) << size.x << "x" << size.y << " turned";
        EXPECT_FALSE(Screen::HasRoomBeside()) << size.x << "x" << size.y << " turned";
        window.SetLandscape(false);
        EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), upright) << size.x << "x" << size.y << " back";
    }
    // An upright window of a tablet's shape is filled by the picture, with no room beside it.
    Window upright(glm::ivec2(540, 720));
    upright.FitScreen();
    EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), glm::ivec2(540, 720));
    EXPECT_FALSE(Screen::HasRoomBeside());
}

// A leak of our own, made while a window and its graphics driver are up; run only by the test of the leak rules.
int* volatile plantedLeak = nullptr;

TEST_F(WindowTest, DISABLED_PlantedLeak) {
    plantedLeak = new int[40];  // NOLINT(cppcoreguidelines-owning-memory): the leak is the point
    plantedLeak = nullptr;
}

// The graphics driver keeps memory for the life of the process, which the leak checker must tell from ours on every
// machine: the same window gives a clean exit alone and a leak report naming our code beside a leak of ours.
TEST(LeakRules, TellTheDriversMemoryFromALeakOfOurs) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "no leak checker in this build";
#endif
    const auto run = [](const std::string& test) {
        return Testing::ProgramOutput("/proc/" + std::to_string(getpid()) +
                                      "/exe --gtest_also_run_disabled_tests --gtest_filter=WindowTest." + test +
                                      " 2>&1; echo \"exit $?\"");
    };
    const std::string alone = run("AMinimisedWindowPausesTheGameUntilItIsBack");
    EXPECT_THAT(alone, testing::EndsWith("exit 0\n"));
    EXPECT_THAT(alone, testing::Not(testing::HasSubstr("LeakSanitizer")));

    const std::string planted = run("DISABLED_PlantedLeak");
    EXPECT_THAT(planted, testing::Not(testing::EndsWith("exit 0\n")));
    EXPECT_THAT(planted, testing::HasSubstr("160 byte(s) leaked in 1 allocation(s)"));
    EXPECT_THAT(planted, testing::HasSubstr("PlantedLeak"));
}
