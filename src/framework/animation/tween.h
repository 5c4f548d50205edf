#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/animation/action_holder.h"
#include "framework/animation/eases.h"

namespace Norvane {

/// Builds a tree of actions from a list of plain entries, and plays it on its own object.
class Tween final : public Component {
public:
    enum class Container { sequence, simultaneity };
    enum class Type {
        Move,
        Scale,
        Rotate,
        Tint,
        Delay,
        Call,
        Show,
        Hide,
        Update,
        TintMesh,
        Event,
        MoveBy,
        ScaleBy,
        RotateBy,
        ShaderInt,
        ShaderFloat,
        ShaderVector,
        ShaderColor,
        TintEffect,
        FadeTo,
        FadeToRecursive,
    };

    struct ActionSettings {
        Type type = Type::Move;
        EaseEnum ease = EaseEnum::Linear;
        /// Only the shader kinds have a start, and `ShaderColor` runs the other way. `Update` runs from the end
        /// value's x to its y.
        Vec4 fromValue;
        Vec4 toValue;
        float duration = 1;  // seconds
        /// Whose method `Call` and `Update` call (see reflection.h).
        Ref<Component> target;
        /// What `Show` and `Hide` switch; without it, the graphic of the object that the tween plays on.
        Ref<SceneObject> targetGo;
        /// The name of a method, an event or a uniform.
        std::string call;
        /// The shader kinds work on a copy of the material.
        bool copy = false;
    };

    /// Both abort the run before.
    void Play() { PlayWithCallback({}); }
    void PlayWithCallback(const Callback<>& onFinish);
    /// `Stop` does not reach this run; the result does.
    ActionHolder PlayWithTarget(const Ref<SceneObject>& target, const Callback<>& onFinish = {});
    void Stop() { action.CancelAction(); }

    /// Empty when no entry yields an action. What repeats forever never calls `onFinish`.
    std::shared_ptr<BaseAction> Create(const Callback<>& onFinish = {}) const;
    /// Has an action wait for the next play. One that is waiting already serves, unless it would miss the callback.
    void Construct(const Callback<>& onFinish = {});
    static std::shared_ptr<FiniteTimeAction> GetAction(const ActionSettings& entry);

    std::vector<ActionSettings> actions;
    Container containerType = Container::sequence;
    bool repeatForever = false;
    int repeatCount = 1;
    bool prewarm = true;
    bool playAtStart = true;
    bool playOnEnable = false;
    bool stopOnDisable = false;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }
    std::shared_ptr<FiniteTimeAction> Combine() const;

    ActionHolder action;
    std::shared_ptr<BaseAction> newAction;
};

}  // namespace Norvane
