#pragma once

#include <memory>

#include "engine/base/bytes.h"

namespace Engine {

class DrawList;
class RenderTexture;

/// How the upright picture lies in the window.
enum class ScreenTurn {
    None,
    /// A quarter turn counter-clockwise, so that what is drawn sideways for a phone on the forehead reads upright.
    Landscape,
};

/// Where in the window the picture goes, in pixels from the lower left. The rest of the window is black.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ScreenTurn turn = ScreenTurn::None;
};

/// Plays draw lists on OpenGL ES 3. Make it while a context is current, and end it before the context.
///
///     renderer.Draw(Canvas::PaintScreen(), {0, 0, width, height});
class Renderer {
public:
    Renderer();
    ~Renderer();
    /// Null while there is none.
    static Renderer* Current();

    /// Into the window's frame buffer.
    void Draw(const DrawList& list, const Viewport& viewport);
    /// Off screen and upright, at the list's own size: RGBA, the top row first.
    Bytes Capture(const DrawList& list);
    Bytes ReadPixels(RenderTexture& texture);
    /// Starts copying a render texture's pixels, as `ReadPixels` gives them, without waiting for the device to draw
    /// them. The number it returns collects them.
    int StartReadingPixels(RenderTexture& texture);
    /// What `StartReadingPixels` began to copy, waiting for the rest if need be; once only, and empty for any other
    /// number.
    Bytes CollectPixels(int reading);

private:
    class Device;
    std::unique_ptr<Device> device;
};

}  // namespace Engine
