#pragma once

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// A texture as it is, such as a video or an animation. Without one it is a plain shape in its colour.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    /// The part that is shown, with y up. A negative size mirrors.
    Rect uvRect{0, 0, 1, 1};
    /// Crops that part to the rectangle's proportions, so that it is not stretched.
    bool cropToFill = false;
    float cornerRadius = 0;

    void Draw(DrawList& list) override;
};

}  // namespace Engine
