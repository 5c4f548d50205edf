#pragma once

#include "engine/base/curve.h"
#include "engine/scene/scene_object.h"
#include "framework/norvane.h"

namespace Norvane {

/// Moves a popup's container onto the screen and off it. `onComplete` is called once, and not at all after `Cancel`.
class IPopupTweenProvider {
public:
    virtual ~IPopupTweenProvider() = default;

    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    virtual void MoveIn(const Ref<SceneObject>& container, Callback<> onComplete) = 0;
    virtual void MoveOut(const Ref<SceneObject>& container, Callback<> onComplete) = 0;
    virtual void Cancel(const Ref<SceneObject>& container) = 0;
};

/// Stretches the container over its parent and activates it, and leaves the movement to subclasses.
class BasePopupTweenProvider : public Object, public IPopupTweenProvider {
public:
    void Initialize() override {}
    void Cleanup() override {}
    void MoveIn(const Ref<SceneObject>& container, Callback<> onComplete) override;
    void MoveOut(const Ref<SceneObject>& container, Callback<> onComplete) override;
    void Cancel(const Ref<SceneObject>& container) override;

protected:
    virtual void MoveIn2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) = 0;
    virtual void MoveOut2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) = 0;
    virtual void Cancel2D(const Ref<SceneObject>& container) = 0;
};

/// Slides popups down from above the screen and back up, one at a time. The curves run from (0, 0) to (1, 1).
class CurveBasedTweenPopupProvider : public BasePopupTweenProvider {
public:
    CurveBasedTweenPopupProvider(AnimationCurve inAnimation, AnimationCurve outAnimation, float moveInDuration,
                                 float moveOutDuration);

    void Cleanup() override { StopStepping(); }

protected:
    void MoveIn2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) override;
    void MoveOut2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) override;
    void Cancel2D(const Ref<SceneObject>& /*container*/) override { StopStepping(); }

private:
    struct Motion {
        AnimationCurve curve;
        float duration = 0;
    };
    struct Move {
        Ref<SceneObject> container;
        Motion motion;
        Vec3 start;
        Vec3 end;
        Callback<> onComplete;
        float elapsed = 0;
    };

    void Begin(Move next);
    void UpdateAnimation();
    void StopStepping();

    Motion in;
    Motion out;
    Move move;
};

/// Gives a duration back, or throws the out-of-range error when it is not above 0.
float PositiveDuration(float seconds, const char* argumentName);

}  // namespace Norvane
