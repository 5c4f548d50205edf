/*
 * Composes APNG frames into one full-size picture and uploads it to a texture. `Draw` first
 * applies what the previous frame left in `replacement`, then stores what must later take the new
 * frame's place, and only then draws that frame. `Clear` starts a new pass.
 */
#include "content/images/frame_canvas.h"

#include <cstring>

namespace Brisko {
namespace {

constexpr int channels = 4;
constexpr int alpha = 3;
constexpr int opaque = 255;

void BlendRow(const std::uint8_t* over, std::uint8_t* under, int width) {
    for (int x = 0; x < width; ++x, over += channels, under += channels) {
        // Leaves the pixel below as it is, and keeps `total` above zero for the division.
        if (over[alpha] == 0) continue;
        const int overWeight = over[alpha] * opaque;
        const int underWeight = under[alpha] * (opaque - over[alpha]);
        const int total = overWeight + underWeight;
        // Colours are weighted by alpha and rounded. Red 200 at alpha 128 over red 100 at alpha
        // 255 has weights 32640 and 32385, which gives 150.
        for (int c = 0; c < alpha; ++c)
            under[c] = static_cast<std::uint8_t>((over[c] * overWeight + under[c] * underWeight + total / 2) / total);
        under[alpha] = static_cast<std::uint8_t>((total + opaque / 2) / opaque);
    }
}

}  // namespace

FrameCanvas::FrameCanvas(int width, int height)
    : pixels(Picture::Transparent(width, height)), texture(std::make_shared<Texture>(width, height)) {
    texture->mipmaps = false;
}

void FrameCanvas::Clear() {
    std::memset(pixels.rgba.data(), 0, pixels.rgba.size());
    // Otherwise the next `Draw` would paste the last pass's leftover onto the empty canvas.
    replacement = {};
}

void FrameCanvas::Draw(const Apng::Frame& frame) {
    const Picture& picture = frame.picture;
    Paste(replacement.picture, replacement.left, replacement.top);
    replacement = {.left = frame.left, .top = frame.top};
    if (frame.dispose == ApngDispose::Background)
        replacement.picture = Picture::Transparent(picture.width, picture.height);
    // Cut before the frame is drawn, so that the next `Draw` can restore these pixels.
    if (frame.dispose == ApngDispose::Previous) replacement.picture = Cut(frame);

    if (frame.blend == ApngBlend::Source) return Paste(picture, frame.left, frame.top);
    for (int y = 0; y < picture.height; ++y)
        BlendRow(&picture.rgba[picture.Offset(0, y)], &pixels.rgba[pixels.Offset(frame.left, frame.top + y)],
                 picture.width);
}

const std::shared_ptr<Texture>& FrameCanvas::Present() {
    // The texture object stays the same, so a graphic that holds it needs no new assignment.
    texture->SetPixels(pixels.width, pixels.height, pixels.rgba);
    return texture;
}

void FrameCanvas::Paste(const Picture& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&pixels.rgba[pixels.Offset(left, top + y)], &picture.rgba[picture.Offset(0, y)],
                    picture.Offset(0, 1));
}

Picture FrameCanvas::Cut(const Apng::Frame& frame) const {
    Picture part = Picture::Transparent(frame.picture.width, frame.picture.height);
    for (int y = 0; y < part.height; ++y)
        std::memcpy(&part.rgba[part.Offset(0, y)], &pixels.rgba[pixels.Offset(frame.left, frame.top + y)],
                    part.Offset(0, 1));
    return part;
}

}  // namespace Brisko
