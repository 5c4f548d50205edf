#include "engine/render/render_texture.h"

#include "engine/render/renderer.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, WithoutPixels()) {}

Bytes RenderTexture::ReadPixels() {
    if (Renderer* renderer = Renderer::Current()) return renderer->ReadPixels(*this);
    Texture black(Width(), Height());
    black.Fill({0, 0, 0, 255});
    return black.Pixels();
}

}  // namespace Engine
