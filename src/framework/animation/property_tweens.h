#pragma once

#include "engine/base/color.h"
#include "framework/animation/base_action.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Light;
class Material;
class MeshFilter;
class Text;
}  // namespace Engine

// The actions that take one property of their target from its value at the start to a given one. Positions, angles and
// scales follow an ease beyond its ends; alphas, colours and sizes stop there.
namespace Norvane {

class IColorWidget;
class ISprite;
class IWidget;

/// Hands a number on its way from one value to another to a callback.
class UpdateValue final : public ActionInterval {
public:
    using UpdateValueDelegate = Callback<float>;
    static std::shared_ptr<UpdateValue> Get(float from, float to, float duration, UpdateValueDelegate receiver,
                                            bool timeScaleIndependent = false);

    using BaseAction::Step;
    void Step(float dt) override;
    void Update(float timeRate) override;

    float fromValue = 0;
    float toValue = 0;

private:
    void Clean() override;

    UpdateValueDelegate receiver;
    bool timeScaleIndependent = false;
};

/// Reads its start value when it is entered and writes at every step, for as long as the target lives.
class PropertyTween : public ActionInterval {
public:
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Update(float timeRate) final;

protected:
    virtual void Capture(SceneObject& object) = 0;
    virtual void Write(SceneObject& object, float t) = 0;
    virtual void OnTargetMissing();

    static void ReportMissingTarget(std::string_view subject);

    template <class T>
    static std::shared_ptr<T> Lasting(float duration) {
        auto action = Take<T>();
        action->duration = duration;
        return action;
    }
};

enum class Space { World, Local };

/// Leaves an object alone that is there already.
void MoveIn(Space space, SceneObject& object, Vec3 position);

template <Space space>
class MoveToIn final : public PropertyTween {
public:
    static std::shared_ptr<MoveToIn> Get(Vec3 position, float duration, bool refreshWidgets = false);
    void SetTargetPosition(const Ref<SceneObject>& destination) { targetPosition = destination->Position(); }

    Vec3 targetPosition;
    Vec3 originalPosition;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;

    bool refreshWidgets = false;
};
using MoveTo = MoveToIn<Space::World>;
using MoveLocalTo = MoveToIn<Space::Local>;

template <Space space>
class MoveByIn final : public PropertyTween {
public:
    /// Each axis may have a curve of its own.
    using EaseDelegate = Function<float(float)>;
    static std::shared_ptr<MoveByIn> Get(Vec3 offset, float duration, EaseDelegate xEase = {}, EaseDelegate yEase = {},
                                         EaseDelegate zEase = {});

    Vec3 totalOffset;
    Vec3 originalPosition;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
    void Clean() override;

    std::array<EaseDelegate, 3> axisEases;
};
using MoveBy = MoveByIn<Space::World>;
using MoveLocalBy = MoveByIn<Space::Local>;

class MoveAnchoredPositionTo final : public PropertyTween {
public:
    static std::shared_ptr<MoveAnchoredPositionTo> Get(Vec2 position, float duration);

    Vec2 targetPosition;
    Vec2 originalPosition;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
};

/// Angle by angle and without wrapping: from 350 to 10 degrees it turns through 180.
template <Space space>
class RotateToIn final : public PropertyTween {
public:
    static std::shared_ptr<RotateToIn> Get(Vec3 rotation, float duration);

    Vec3 targetRotation;
    Vec3 originalRotation;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
};
using RotateTo = RotateToIn<Space::World>;
using RotateLocalTo = RotateToIn<Space::Local>;

class RotateBy final : public PropertyTween {
public:
    static std::shared_ptr<RotateBy> Get(Vec3 rotation, float duration);

    Vec3 totalRotation;
    Vec3 originalRotation;

private:
    void Capture(SceneObject& object) override { originalRotation = object.EulerAngles(); }
    void Write(SceneObject& object, float t) override { object.SetEulerAngles(originalRotation + totalRotation * t); }
};

/// By the shortest way.
class RotateQuaternionSpherically final : public PropertyTween {
public:
    static std::shared_ptr<RotateQuaternionSpherically> Get(Quat rotation, float duration, bool local = false);

    Quat targetRotation;
    Quat originalRotation;

private:
    void Capture(SceneObject& object) override {
        originalRotation = local ? object.LocalRotation() : object.Rotation();
    }
    void Write(SceneObject& object, float t) override;

    bool local = false;
};

class ScaleTo final : public PropertyTween {
public:
    /// An axis that is not selected is left to other code.
    static std::shared_ptr<ScaleTo> Get(Vec3 scale, float duration, bool refreshWidgets = false, bool x = true,
                                        bool y = true, bool z = true);

    Vec3 targetScale;
    Vec3 originalScale;

private:
    void Capture(SceneObject& object) override { originalScale = object.LocalScale(); }
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;

    std::array<bool, 3> axes = {};
    bool refreshWidgets = false;
};

class ScaleBy final : public PropertyTween {
public:
    /// Adds `scale`, or with `mult` multiplies by it.
    static std::shared_ptr<ScaleBy> Get(Vec3 scale, float duration, bool mult = false);

    Vec3 offsetScale;
    Vec3 originalScale;

private:
    void Capture(SceneObject& object) override { originalScale = object.LocalScale(); }
    void Write(SceneObject& object, float t) override;

    bool mult = false;
};

/// Fades the target's first `Part`. On a target without a canvas group, `FadeCanvasGroupTo` aborts itself.
template <class Part>
class FadePartTo final : public PropertyTween {
public:
    static std::shared_ptr<FadePartTo> Get(float alpha, float duration);

    float targetAlpha = 0;
    float originalAlpha = 0;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;

    Ref<Part> widget;
};
using FadeCanvasGroupTo = FadePartTo<CanvasGroup>;
using FadeUIWidgetTo = FadePartTo<IWidget>;
using FadeUISpriteTo = FadePartTo<ISprite>;

class HeightTo final : public PropertyTween {
public:
    static std::shared_ptr<HeightTo> Get(int height, float duration);

    int targetHeight = 0;
    int originalHeight = 0;

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;

    Ref<ISprite> widget;
};

/// Moves a colour. With `noAlpha`, the alpha stays wherever other code puts it.
class ColorTween : public PropertyTween {
public:
    Color targetColor;
    Color originalColor;

protected:
    template <class T>
    static std::shared_ptr<T> Towards(Color color, float duration, bool noAlpha);
    Color Blend(Color current, float t) const;

private:
    bool noAlpha = false;
};

/// Colours the target's widget, and its graphic or else the alpha of its canvas group.
class TintTo final : public ColorTween {
public:
    static std::shared_ptr<TintTo> Get(Color color, float duration, bool noAlpha = false);

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;

    Ref<ISprite> widget;
    Ref<Graphic> graphic;
    Ref<CanvasGroup> canvasGroup;
};

/// Colours every vertex of the target's mesh.
class TintMeshTo final : public ColorTween {
public:
    static std::shared_ptr<TintMeshTo> Get(Color color, float duration, bool noAlpha = false);

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;

    Ref<MeshFilter> mesh;
};

/// Colours the shadow of the target's text or, when it has only that, its outline.
class TintEffect final : public ColorTween {
public:
    static std::shared_ptr<TintEffect> Get(Color color, float duration, bool noAlpha = false);

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    Color& EffectColor() const;

    Ref<Text> text;
    bool tintsOutline = false;
};

/// Colours the first that the target has of: a colour widget, a material, a light, a colour widget further down.
class ColorWidgetObject final : public ColorTween {
public:
    static std::shared_ptr<ColorWidgetObject> Get(Color color, float duration);
    static void OnEnterDebug();

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;

    Ref<IColorWidget> targetWidget;
    Ref<Material> targetMaterial;
    Ref<Light> targetLight;
};

}  // namespace Norvane
