#include "engine/ui/graphic.h"

#include "engine/render/draw_list.h"

namespace Engine {

std::optional<Vec2> Graphic::ToLocal(Vec2 point) const {
    const auto fromScreen = Affine::From(Owner()->LocalToWorld()).Inverse();
    return fromScreen ? std::optional((*fromScreen)(point)) : std::nullopt;
}

bool Graphic::HitTest(Vec2 point) const {
    const auto local = ToLocal(point);
    const Rect& rect = Owner()->GetRect();
    return local && Rect::FromCorners(rect.Min() - raycastMargin, rect.Max() + raycastMargin).Contains(*local);
}

}  // namespace Engine
