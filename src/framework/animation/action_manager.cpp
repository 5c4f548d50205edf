/*
 * Advances the registered actions once per tick and gives finished ones back for reuse after a
 * delay. A registered action knows its slot in currentActions; leaving only nulls that slot, and
 * CloseGaps renumbers the rest once the loop is over. The static functions forward to the single
 * instance, and bulk operations walk a copy because aborting changes the list.
 */
#include "framework/animation/action_manager.h"

#include "engine/base/time.h"

namespace Norvane {

void ActionManager::addAction(const std::shared_ptr<BaseAction>& action) {
    if (Exists()) TryInstance()->AddAction(action);
}

bool ActionManager::removeAction(const std::shared_ptr<BaseAction>& action) {
    return Exists() && TryInstance()->RemoveAction(action);
}

void ActionManager::AbortTarget(const Ref<SceneObject>& target, std::string_view tag) {
    if (Exists()) TryInstance()->Abort(target, tag);
}

void ActionManager::AbortAllActions() {
    if (!Exists()) return;
    // Token 0 matches whatever token the action has now.
    for (const auto& action : TryInstance()->CloneActionsCollection()) action->Abort(0);
}

void ActionManager::LockTarget(const Ref<SceneObject>& target) {
    if (Exists()) TryInstance()->lockTarget(target);
}

void ActionManager::UnlockTarget(const Ref<SceneObject>& target) {
    if (Exists()) TryInstance()->unlockTarget(target);
}

void ActionManager::SetPaused(const Type& type, bool paused) {
    if (!Exists()) return;
    for (const auto& action : TryInstance()->CloneActionsCollection()) {
        if (action->target && action->target->Get(type)) action->pause = paused;
    }
}

void ActionManager::AddAction(const std::shared_ptr<BaseAction>& action) {
    if (!action || !action->IsRunning() || action->slot != BaseAction::noSlot) return;
    action->slot = currentActions.size();
    // An action restarted while it waits in a give-back list must not be returned to its pool in
    // the middle of its new run.
    action->awaitingGiveBack = false;
    currentActions.push_back(action);
}

bool ActionManager::RemoveAction(const std::shared_ptr<BaseAction>& action) {
    if (!action || action->slot >= currentActions.size() || currentActions[action->slot] != action) return false;
    const std::size_t slot = std::exchange(action->slot, BaseAction::noSlot);
    action->awaitingGiveBack = true;
    actionsToGiveBack.push_back(std::exchange(currentActions[slot], nullptr));
    // If a tick begins with 3 actions, one started in it gets slot 3 or higher and, removed in the
    // same tick, yields false, so Abort skips its callbacks.
    return slot < firstDeferredSlot;
}

void ActionManager::Abort(const Ref<SceneObject>& target, std::string_view tag) {
    if (!target) throw Error::NullArgument("target", "target can't be null");
    for (const auto& action : CloneActionsCollection()) {
        // An action already ended by an earlier callback has lost its target and no longer
        // matches.
        if (action->target == target && (tag.empty() || action->tag == tag)) action->Abort(0);
    }
}

void ActionManager::lockTarget(const Ref<SceneObject>& target) {
    if (target) ++lockedTargets[target];
}

void ActionManager::unlockTarget(const Ref<SceneObject>& target) {
    if (!target) return;
    const auto lock = lockedTargets.find(target);
    if (lock == lockedTargets.end()) throw Error::KeyNotFound("The target is not locked.");
    // Two locks need two unlocks before the entry goes.
    if (--lock->second == 0) lockedTargets.erase(lock);
}

std::vector<std::shared_ptr<BaseAction>> ActionManager::CloneActionsCollection() const {
    auto copy = currentActions;
    std::erase(copy, nullptr);
    return copy;
}

void ActionManager::Update() {
    if (pause) return;
    GiveBackFinished();
    const float dt = Time::DeltaTime();
    firstDeferredSlot = currentActions.size();
    for (std::size_t slot = 0; slot < firstDeferredSlot; ++slot) {
        // One that leaves during its own step is kept alive by the give-back list.
        if (currentActions[slot]) StepAction(*currentActions[slot], dt);
    }
    firstDeferredSlot = BaseAction::noSlot;
    CloseGaps();
    amountActions = static_cast<int>(currentActions.size());
}

// An action that ends in tick 5 moves to the older list in tick 6 and is given back in tick 7. The
// flag is cleared as it is read, so one listed twice is given back once.
void ActionManager::GiveBackFinished() {
    for (const auto& action : actionsToGiveBack2) {
        if (std::exchange(action->awaitingGiveBack, false)) action->GiveBack();
    }
    actionsToGiveBack2.clear();
    actionsToGiveBack.swap(actionsToGiveBack2);
}

void ActionManager::StepAction(BaseAction& action, float dt) {
    if (action.active && !action.pause) Guarded([&] { action.Step(dt); }, "an action");
    // Tested again because the step itself may have ended the action. A paused action that is
    // already done still finishes.
    if (action.active && action.IsDone()) action.Finish();
}

void ActionManager::CloseGaps() {
    if (std::erase(currentActions, nullptr) == 0) return;
    // With A, null, C the last one moves from slot 2 to slot 1.
    for (std::size_t slot = 0; slot < currentActions.size(); ++slot) currentActions[slot]->slot = slot;
}

}  // namespace Norvane
