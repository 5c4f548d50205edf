#include "engine/render/screen.h"

#include "engine/base/run_local.h"

namespace Engine::Screen {
namespace {

struct State {
    // In pixels until the window is known: an upright phone's, the shape that the screens are designed for.
    int width = 720;
    int height = 1280;
    CallbackList<> onResize;
    bool roomBeside = false;
};

}  // namespace

int Width() { return RunLocal<State>().width; }
int Height() { return RunLocal<State>().height; }
Vec2 Size() { return {Width(), Height()}; }
CallbackList<>& OnResize() { return RunLocal<State>().onResize; }
bool HasRoomBeside() { return RunLocal<State>().roomBeside; }
void SetRoomBeside(bool roomBeside) { RunLocal<State>().roomBeside = roomBeside; }

void SetSize(int width, int height) {
    auto& state = RunLocal<State>();
    if (width < 1 || height < 1 || (width == state.width && height == state.height)) return;
    state.width = width;
    state.height = height;
    state.onResize();
}

}  // namespace Engine::Screen
