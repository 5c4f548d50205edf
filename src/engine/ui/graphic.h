#pragma once

#include <memory>
#include <optional>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace Engine {

class DrawList;
class Material;
class Texture;

/// Something that a canvas draws in its object's rectangle. Its fields are read at every frame, so just set them.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Multiplies the colour. It belongs to the control that shows its state with this graphic.
    Color stateTint = Color::White();
    std::shared_ptr<Material> material;
    /// Whether it takes touches, which it does even when it is transparent.
    bool raycastTarget = true;
    /// Units by which the touchable area reaches beyond the rectangle on each side.
    Vec2 raycastMargin;

    /// The size that the content asks for. The height may depend on the rectangle's present width.
    virtual float PreferredWidth() const { return 0; }
    virtual float PreferredHeight() const { return 0; }

    /// Whether a point, in pixels from the screen's lower left, is in the touchable area. Masks and groups are the
    /// concern of `Canvas::GraphicAt`.
    bool HitTest(Vec2 point) const;
    /// That point in the object's own space; nothing while the object is seen edge-on.
    std::optional<Vec2> ToLocal(Vec2 point) const;

    /// Records the graphic in its object's own space; the list already has the placement and the inherited tint.
    virtual void Draw(DrawList& list) = 0;

protected:
    /// The material's main texture, if it has one.
    Texture* PictureOr(Texture* own) const;
};

}  // namespace Engine
