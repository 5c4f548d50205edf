#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/type.h"
#include "framework/animation/base_action.h"
#include "framework/core/component_singleton.h"

namespace Norvane {

/// Steps every running action once a frame, and so fires every timer. The start scene holds the one instance; without
/// it the static operations do nothing. What a tick starts takes its first step in the next tick.
class ActionManager final : public ComponentSingleton<ActionManager> {
public:
    static void addAction(const std::shared_ptr<BaseAction>& action);
    static bool removeAction(const std::shared_ptr<BaseAction>& action);
    /// With a tag, only the actions that carry it.
    static void AbortTarget(const Ref<SceneObject>& target, std::string_view tag = {});
    static void AbortAllActions();
    /// A locked target refuses new actions; locks are counted.
    static void LockTarget(const Ref<SceneObject>& target);
    static void UnlockTarget(const Ref<SceneObject>& target);

    /// Pause or resume the actions whose target carries a component of one of these types.
    template <class... Types>
    static void PauseTypes() {
        (SetPaused(TypeOf<Types>(), true), ...);
    }
    template <class... Types>
    static void ResumeTypes() {
        (SetPaused(TypeOf<Types>(), false), ...);
    }
    template <class T>
    static void Pause() {
        PauseTypes<T>();
    }
    template <class T>
    static void Resume() {
        ResumeTypes<T>();
    }

    void AddAction(const std::shared_ptr<BaseAction>& action);
    /// Whether it was registered: not a composite's child, and not started in the running tick.
    bool RemoveAction(const std::shared_ptr<BaseAction>& action);
    void Abort(const Ref<SceneObject>& target, std::string_view tag);
    void lockTarget(const Ref<SceneObject>& target);
    void unlockTarget(const Ref<SceneObject>& target);
    bool TargetIsLocked(const Ref<SceneObject>& target) const { return lockedTargets.contains(target); }
    std::vector<std::shared_ptr<BaseAction>> CloneActionsCollection() const;

    /// Skips the whole tick.
    bool pause = false;
    /// As of the last tick, for inspection.
    int amountActions = 0;

private:
    static void SetPaused(const Type& type, bool paused);

    void Update() override;
    void GiveBackFinished();
    void StepAction(BaseAction& action, float dt);
    void CloseGaps();

    std::vector<std::shared_ptr<BaseAction>> currentActions;  // null where one has left since the last tick
    std::vector<std::shared_ptr<BaseAction>> actionsToGiveBack;
    std::vector<std::shared_ptr<BaseAction>> actionsToGiveBack2;  // one tick older
    std::unordered_map<Ref<SceneObject>, int> lockedTargets;
    std::size_t firstDeferredSlot = BaseAction::noSlot;  // during a tick, where the actions that it started begin
};

}  // namespace Norvane
