#pragma once

#include "engine/render/texture.h"
#include "engine/storage/picture.h"
#include "product/brisko.h"

namespace Brisko {

/// Composes the frames of an APNG one over the other, by their dispose and blend rules.
class FrameCanvas {
public:
    FrameCanvas(int width, int height);

    /// Starts a pass: the canvas is transparent and nothing waits to be disposed of.
    void Clear();
    void Draw(const Apng::Frame& frame);
    /// Brings the texture up to date with what has been drawn. It is the same texture every time.
    const std::shared_ptr<Texture>& Present();

private:
    /// Copies a picture's rows to their place, without blending.
    void Paste(const Picture& picture, int left, int top);
    Picture Cut(const Apng::Frame& frame) const;

    Picture pixels;
    /// What takes the last frame's place before the next is drawn; without a picture that frame stays.
    Apng::Frame replacement;
    std::shared_ptr<Texture> texture;
};

}  // namespace Brisko
