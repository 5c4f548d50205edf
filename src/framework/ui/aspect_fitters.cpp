#include "framework/ui/aspect_fitters.h"

namespace Norvane {

void KeepAspectRatio::Fit(Vec2 pictureSize) const {
    const auto parent = Owner()->Parent();
    if (!parent || pictureSize.x <= 0 || pictureSize.y <= 0) return;
    const float aspect = pictureSize.x / pictureSize.y;
    const float maxWidth = parent->Size().x - widthDelta;
    const Vec2 size =
        aspect * maxHeight < maxWidth ? Vec2(aspect * maxHeight, maxHeight) : Vec2(maxWidth, maxWidth / aspect);
    Owner()->SetSizeDelta(replaceAxis ? Vec2(size.y, size.x) : size);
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
