#include "engine/device/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/device/window_events.h"
#include "engine/scene/component.h"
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
