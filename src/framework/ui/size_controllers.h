#pragma once

#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// Follows another object's size delta, every frame.
class SizeFollower : public Component {
public:
    Ref<SceneObject> followTransform;
    bool controlWidth = false;
    bool controlHeight = false;
    float addToWidth = 0;
    float addToHeight = 0;

    void ForceUpdate() { Update(); }

protected:
    void Update() override;

private:
    virtual void Apply(Vec2 size) = 0;
};

/// Writes the size to its own rectangle.
class ContentSizeController : public SizeFollower {
private:
    void Apply(Vec2 size) override;
};

/// Writes the size to its layout element, as the preferred one.
class LayoutElementSizeController final : public SizeFollower {
public:
    bool includeScale = false;

private:
    void Apply(Vec2 size) override;
};

/// Scales its object as the canvas's width differs from its scaler's reference width.
class ScaleWithCanvas final : public Component {
public:
    Ref<SceneObject> canvas;

private:
    void OnEndOfFrame() override;
};

}  // namespace Norvane
