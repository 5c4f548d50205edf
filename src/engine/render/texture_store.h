#pragma once

#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/base/ref.h"
#include "engine/render/gl_objects.h"
#include "engine/render/texture.h"

namespace Engine {

/// The graphics device's copies of the textures that have been drawn, with premultiplied alpha.
class TextureStore {
public:
    /// Brings the copy up to date and makes it the one that is sampled.
    void Bind(Texture& texture, int mipLevel);
    /// The same for a texture of the device's own.
    void Bind(GLuint name, FilterMode filter = FilterMode::Bilinear, WrapMode wrap = WrapMode::Clamp, int mipLevel = 0);
    /// Frees the copies of textures that are gone.
    void Sweep();

private:
    struct Copy {
        Gl::TextureName name;
        Vec2 size;
        bool hasMipmaps = false;
    };

    void Upload(Texture& texture, Copy& copy);

    std::unordered_map<Ref<Texture>, Copy> copies;
    std::map<std::tuple<FilterMode, WrapMode, int>, Gl::Sampler> samplers;
};

}  // namespace Engine
