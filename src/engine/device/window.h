#pragma once

#include <memory>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace Engine {

/// The game's window with its OpenGL ES 3 context. The picture in it is always a portrait one; while the window is
/// turned to landscape, the picture lies on its side. However it is asked for or turned, it stays within the room
/// that the display has for windows.
class Window {
public:
    /// `size` is in pixels; without one it fits the display. Throws the not-supported error when there is no display.
    explicit Window(std::optional<glm::ivec2> size);

    /// Takes up the window's size as that of the `Screen`, upright as far as a tablet's shape allows, and tells it
    /// whether there is room beside. Turned, the `Screen` is the window on its side, so that the round's cards fill
    /// any landscape window.
    void FitScreen() const;
    void SetLandscape(bool landscape);
    void Raise() const;
    void Draw(const DrawList& list);

    /// Pixels from the screen's lower left, for a place in the window given as fractions from its upper left.
    Vec2 ToScreen(Vec2 fraction) const;
    /// In the units of mouse positions.
    Vec2 Size() const;

private:
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    glm::ivec2 PixelSize() const;
    void FitScreenTo(glm::ivec2 pixels) const;
    Viewport CurrentViewport() const;

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    Renderer renderer;
    ScreenTurn turn = ScreenTurn::None;
    std::optional<glm::ivec2> portraitSize;  // before it last turned to landscape
    glm::ivec2 landscapeSize = {};           // that it turned to
    bool keptShape = false;                  // it was wide already when it last turned to landscape
};

}  // namespace Engine
