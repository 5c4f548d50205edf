#include "framework/ui/aspect_fitters.h"

namespace Norvane {

void KeepAspectRatio::Fit(Vec2 pictureSize) const {
    const auto parent = Owner()->Parent();
    if (!parent || pictureSize.x <= 0 || pictureSize.y <= 0) return;
    const float aspect = pictureSize.x / pictureSize.y;
    const float maxWidth = parent->Size().x - widthDelta;
    const auto turned = [this](Vec2 size) { return replaceAxis ? Vec2(size.y, size.x) : size; };

    // A size that has the proportions already and fills one bound without passing the other is left alone.
    const Vec2 present = turned(Owner()->SizeDelta());
    const bool fits = present.y > 0 && present.x <= maxWidth && present.y <= maxHeight;
    if (present.x / present.y == aspect && fits && (present.x >= maxWidth || present.y >= maxHeight)) return;

    const Vec2 size =
        aspect * maxHeight < maxWidth ? Vec2(aspect * maxHeight, maxHeight) : Vec2(maxWidth, maxWidth / aspect);
    Owner()->SetSizeDelta(turned(size));
}

void KeepSpriteAspectRatio::SetTargetSprite(std::shared_ptr<Sprite> sprite) {
    targetSprite = std::move(sprite);
    if (targetSprite) Fit(targetSprite->rect.Size());
}

void KeepTextureAspectRatio::SetTargetTexture(std::shared_ptr<Texture> texture) {
    targetTexture = std::move(texture);
    if (targetTexture) Fit(targetTexture->Size());
}

}  // namespace Norvane
