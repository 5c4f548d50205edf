#pragma once

#include <optional>

#include "engine/base/geometry.h"

union SDL_Event;

namespace Engine {

class Window;

/// Turns what happens to the window into input and the world's hooks. The mouse is a finger; where two fingers are
/// wanted, a drag with Ctrl is the second while the first rests beside it.
class WindowEvents {
public:
    explicit WindowEvents(Window& window);

    /// Before each frame.
    void Pump();

private:
    void Handle(const SDL_Event& event);
    void OnWindowEvent(int kind);
    void PressMouse();
    void ReleaseMouse();
    void MoveMouse(int x, int y);

    Window& window;
    Vec2 mouse;  // on the screen
    std::optional<Vec2> restingFinger;
};

}  // namespace Engine
