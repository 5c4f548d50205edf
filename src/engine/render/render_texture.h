#pragma once

#include "engine/base/callback.h"
#include "engine/render/texture.h"

namespace Engine {

class DrawList;

/// A texture that is painted on the graphics device, at most once a frame and only when it is shown or read.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height);

    /// Paints the content; an `OffscreenCamera` sets it. Without one the texture keeps what it last showed.
    Callback<DrawList&> painter;

    /// RGBA, the top row first. Opaque black where there is no renderer.
    Bytes ReadPixels();
    /// The same in two steps, so that the device can go on drawing while the pixels are on their way: the number
    /// that the first gives is the one to collect them with.
    int StartReadingPixels();
    Bytes CollectPixels(int reading);
};

}  // namespace Engine
