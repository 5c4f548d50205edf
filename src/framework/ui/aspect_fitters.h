#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// Gives its object the largest size with a picture's proportions that fits its bounds, when it is enabled and when
/// it is given a picture.
class KeepAspectRatio : public Component {
public:
    float maxHeight = 0;
    /// How much narrower than its parent it must stay.
    float widthDelta = 0;
    /// For an object that is turned on its side: its own width is then the picture's height.
    bool replaceAxis = false;

protected:
    void Fit(Vec2 pictureSize) const;
};

class KeepSpriteAspectRatio final : public KeepAspectRatio {
public:
    std::shared_ptr<Sprite> targetSprite;
    void SetTargetSprite(std::shared_ptr<Sprite> sprite);

private:
    void OnEnable() override { SetTargetSprite(targetSprite); }
};

class KeepTextureAspectRatio final : public KeepAspectRatio {
public:
    std::shared_ptr<Texture> targetTexture;
    void SetTargetTexture(std::shared_ptr<Texture> texture);

private:
    void OnEnable() override { SetTargetTexture(targetTexture); }
};

}  // namespace Norvane
