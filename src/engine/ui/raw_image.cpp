/*
 * Draws a texture, or a plain shape without one, over the object's rectangle, cropping the shown
 * part evenly about its centre when asked.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/draw_list.h"

namespace Engine {

void RawImage::Draw(DrawList& list) {
    const Rect& rect = Owner()->GetRect();
    Paint paint{color, PictureOr(texture.get()), uvRect};
    if (cropToFill && paint.texture && rect.width > 0 && rect.height > 0) {
        // Texture pixels per unit on each axis; the denser axis is cropped. A 200 by 100 texture
        // in a square of 100 has densities 2 and 1, so u runs from 0.25 to 0.75.
        const Vec2 density = paint.texture->Size() * glm::abs(uvRect.Size()) / rect.Size();
        const Vec2 half = uvRect.Size() * std::min(density.x, density.y) / glm::max(density, 1e-6f) / 2.0f;
        paint.uv = Rect::FromCorners(uvRect.Center() - half, uvRect.Center() + half);
    }
    list.AddShape({rect, cornerRadius}, paint);
}

}  // namespace Engine
