/*
 * Passes the reading of a painted texture on to the current renderer, at once or in two steps, and
 * gives black pixels where there is none.
 */
#include "engine/render/render_texture.h"

#include "engine/render/renderer.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, WithoutPixels()) {}

namespace {

// The renderer's own numbers start at 1.
constexpr int readingWithoutRenderer = 0;

Bytes Black(int width, int height) {
    Texture black(width, height);
    black.Fill({0, 0, 0, 255});
    return black.Pixels();
}

}  // namespace

Bytes RenderTexture::ReadPixels() {
    if (Renderer* renderer = Renderer::Current()) return renderer->ReadPixels(*this);
    return Black(Width(), Height());
}

int RenderTexture::StartReadingPixels() {
    if (Renderer* renderer = Renderer::Current()) return renderer->StartReadingPixels(*this);
    return readingWithoutRenderer;
}

Bytes RenderTexture::CollectPixels(int reading) {
    if (reading == readingWithoutRenderer) return Black(Width(), Height());
    // The renderer may have ended since the reading began, which leaves no bytes to give.
    Renderer* renderer = Renderer::Current();
    return renderer ? renderer->CollectPixels(reading) : Bytes();
}

}  // namespace Engine
