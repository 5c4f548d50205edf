/*
 * Tests touches by carrying the point through the inverse of the object's placement, and picks the
 * texture that a graphic paints with.
 */
#include "engine/ui/graphic.h"

#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace Engine {

std::optional<Vec2> Graphic::ToLocal(Vec2 point) const {
    const auto fromScreen = Affine::From(Owner()->LocalToWorld()).Inverse();
    return fromScreen ? std::optional((*fromScreen)(point)) : std::nullopt;
}

Texture* Graphic::PictureOr(Texture* own) const {
    return material && material->mainTexture ? material->mainTexture.get() : own;
}

bool Graphic::HitTest(Vec2 point) const {
    const auto local = ToLocal(point);
    const Rect& rect = Owner()->GetRect();
    // Without an inverse there is no local point, and the test fails.
    return local && Rect::FromCorners(rect.Min() - raycastMargin, rect.Max() + raycastMargin).Contains(*local);
}

}  // namespace Engine
