#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "framework/animation/base_action.h"

// The actions that animate nothing themselves: instants, delays, composites, repeaters and time transformers.
namespace Norvane {

/// Runs a callback, once.
class Call final : public ActionInstant {
public:
    using Delegate = Callback<>;
    static std::shared_ptr<Call> Get(Delegate callback);

    bool IsDone() const override { return isPerformed; }
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Update(float timeRate) override;

private:
    void Clean() override;

    Delegate callback;
    bool isPerformed = false;
};

/// Switches the target's graphic on or off.
template <bool visible>
class SetRendererEnabled final : public ActionInstant {
public:
    static std::shared_ptr<SetRendererEnabled> Get();
    void Update(float timeRate) override;
};
using Show = SetRendererEnabled<true>;
using Hide = SetRendererEnabled<false>;

/// Puts the target at a place in the world.
class Place final : public ActionInstant {
public:
    static std::shared_ptr<Place> Get(Vec3 position);
    void Update(float timeRate) override;

    Vec3 placeTo;
};

/// Lets time pass. (`Engine::Wait` is the routines' counterpart.)
class DelayTime final : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> Get(float duration);
};

namespace Actions {
using Wait = DelayTime;
}

using ActionList = std::vector<std::shared_ptr<FiniteTimeAction>>;
using ActionArray = std::initializer_list<std::shared_ptr<FiniteTimeAction>>;

/// An interval that owns a list of actions.
class CompositeAction : public ActionInterval {
public:
    int Amount() const { return static_cast<int>(actions.size()); }
    void OnExit() override;

protected:
    void Clean() override;

    ActionList actions;
};

/// Runs its children one after another, handing each the time that the one before left over.
class Sequence final : public CompositeAction {
public:
    static std::shared_ptr<Sequence> Get(std::span<const ActionList::value_type> children = {});
    static std::shared_ptr<Sequence> Get(ActionArray children) {
        return Get(std::span(children.begin(), children.end()));
    }
    static std::shared_ptr<Sequence> Perform(const Ref<SceneObject>& target, ActionArray children);

    std::shared_ptr<Sequence> AddAction(std::shared_ptr<FiniteTimeAction> action);
    /// Leaves the duration as it is.
    void ReplaceActionAtIndex(int index, std::shared_ptr<FiniteTimeAction> action);

    using BaseAction::Step;
    bool IsDone() const override { return allActionsAreDone; }
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Step(float dt) override;

private:
    void Clean() override;

    int currentIndex = -1;
    bool allActionsAreDone = false;
};

/// Runs its children side by side, for as long as the longest takes.
class Simultaneity final : public CompositeAction {
public:
    static std::shared_ptr<Simultaneity> Get(std::span<const ActionList::value_type> children = {});
    static std::shared_ptr<Simultaneity> Get(ActionArray children) {
        return Get(std::span(children.begin(), children.end()));
    }

    std::shared_ptr<Simultaneity> AddAction(std::shared_ptr<FiniteTimeAction> action);

    using BaseAction::Step;
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Step(float dt) override;

private:
    bool stepped = false;
};

/// An action that owns one other, enters and exits it with itself, and gives it back with itself.
template <class Base, class Inner = ActionInterval>
class ActionWrapper : public Base {
public:
    void OnEnter(const Ref<SceneObject>& newTarget) override {
        Base::OnEnter(newTarget);
        if (innerAction) innerAction->OnEnter(this->target);
    }
    void OnExit() override {
        Base::OnExit();
        if (innerAction) innerAction->OnExit();
    }

    std::shared_ptr<Inner> innerAction;

protected:
    void Clean() override {
        Base::Clean();
        if (const auto inner = std::exchange(innerAction, nullptr)) inner->GiveBack();
    }
    float InnerDuration() const { return innerAction ? innerAction->duration : 0; }
};

class Repeat final : public ActionWrapper<ActionInterval> {
public:
    static std::shared_ptr<Repeat> Get(std::shared_ptr<ActionInterval> action, int num);

    using BaseAction::Step;
    bool IsDone() const override { return count >= amount || !innerAction; }
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Step(float dt) override;

    int amount = 0;

private:
    int count = 0;
};

class RepeatForever final : public ActionWrapper<BaseAction> {
public:
    /// Two repetitions shorter than this many seconds end a tick's work, so that an empty action cannot spin.
    static constexpr float MIN_INTERVAL = 1e-4f;

    static std::shared_ptr<RepeatForever> Get(std::shared_ptr<ActionInterval> action);
    static void GiveDebug(const ActionInterval& action);

    using BaseAction::Step;
    bool IsDone() const override { return false; }
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Step(float dt) override;

private:
    void GiveUp(std::string_view reason);
};

/// Plays its inner action backwards.
class ReverseTime final : public ActionWrapper<ActionInterval> {
public:
    static std::shared_ptr<ReverseTime> Get(std::shared_ptr<ActionInterval> action);
    void Update(float timeRate) override;
};

/// Plays its inner action at a speed that may change, and ends with it.
class Speed final : public ActionWrapper<BaseAction> {
public:
    static std::shared_ptr<Speed> Get(std::shared_ptr<ActionInterval> action, float newSpeed);

    using BaseAction::Step;
    bool IsDone() const override { return !innerAction || innerAction->IsDone(); }
    void Step(float dt) override;

    float speed = 0;
};

/// The same with a duration of its own, fixed by the first speed, so that it can be part of a composite.
class SpeedConst final : public ActionWrapper<ActionInterval> {
public:
    static std::shared_ptr<SpeedConst> Get(std::shared_ptr<ActionInterval> action, float newSpeed);

    using BaseAction::Step;
    void Step(float dt) override;

    float speed = 0;
};

/// Steps its inner action with the frame time until it is aborted.
class Schedule final : public ActionWrapper<BaseAction, BaseAction> {
public:
    static std::shared_ptr<Schedule> Get(std::shared_ptr<BaseAction> action);

    using BaseAction::Step;
    bool IsDone() const override { return false; }
    void Step(float dt) override;
};

}  // namespace Norvane
