#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace Engine {

/// A region of a texture, as an image shows it.
class Sprite final : public Object {
public:
    /// The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec4 border = {});

    std::string name;
    std::shared_ptr<Texture> texture;
    /// In pixels from the texture's lower left corner.
    Rect rect;
    /// What a sliced image does not stretch, in pixels: left, bottom, right, top.
    Vec4 border;
    /// Pixels for one unit of the canvas.
    float density = 1;

    Vec2 NativeSize() const { return rect.Size() / density; }
};

}  // namespace Engine
