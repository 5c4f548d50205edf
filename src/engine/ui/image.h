#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

struct Paint;

/// A sprite or, without one, a plain shape in its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// A corner radius that makes a pill or a circle of any rectangle.
    static constexpr float round = 1e6f;

    std::shared_ptr<Sprite> sprite;
    /// Shown in place of `sprite` while it is set.
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    /// A simple or filled sprite is fitted inside the rectangle and not stretched.
    bool preserveAspect = false;

    /// Rounds a plain shape or a simple sprite, crisply at any scale.
    float cornerRadius = 0;
    /// Above 0, a plain shape is only a line of this width along the inside of its edge.
    float strokeWidth = 0;
    /// The edge fades over this many units, as a shadow's does.
    float softness = 0;

    /// Filled from the left, from the bottom, or clockwise from the top; `fillReversed` is the other way.
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillReversed = false;

    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    float PreferredWidth() const override { return PreferredSize().x; }
    float PreferredHeight() const override { return PreferredSize().y; }
    void Draw(DrawList& list) override;

private:
    Vec2 PreferredSize() const;
    Rect FittedRect() const;
    void DrawWhole(DrawList& list, const Paint& paint) const;
    void DrawSliced(DrawList& list, const Paint& paint) const;
    void DrawTiled(DrawList& list, const Paint& paint) const;
    void DrawFilled(DrawList& list, const Paint& paint) const;
};

}  // namespace Engine
