#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {

/// How the scene is looked at: straight on and flat, or in perspective. The screen is its picture.
class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the visible height, in world units
    float fieldOfView = 60;      // degrees, top to bottom

    /// The part of the screen that it fills, in pixels.
    Rect PixelRect() const;

    /// The earliest enabled camera, if any.
    static Ref<Camera> Main();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A rectangle that takes touches in the plane of its object; `offset` is from the object's pivot.
class BoxCollider2D final : public Component {
public:
    Vec2 offset;
    Vec2 size{1, 1};
};

}  // namespace Engine
