/*
 * Keeps hold of actions so that they can be cancelled later, singly or through lists of holders.
 * The token recorded by SetAction goes back to Abort in CancelAction, and Abort ignores it once
 * the action has been given back and taken by someone else. The helpers that cancel empty the
 * list, or take the holder out of it, before they abort.
 */
#include "framework/animation/action_holder.h"

#include <algorithm>

namespace Norvane {
namespace {

// An action that is not listed yields an empty holder, on which CancelAction does nothing.
ActionHolder TakeHolder(std::vector<ActionHolder>& list, const std::shared_ptr<BaseAction>& action) {
    const auto found = std::ranges::find(list, action, &ActionHolder::Action);
    if (found == list.end()) return {};
    ActionHolder holder = std::move(*found);
    list.erase(found);
    return holder;
}

}  // namespace

void ActionHolder::SetAction(std::shared_ptr<BaseAction> newAction) {
    CancelAction();
    action = std::move(newAction);
    actionToken = action ? action->Token() : 0;
}

void ActionHolder::StartAction(const std::shared_ptr<BaseAction>& newAction, const Ref<SceneObject>& target) {
    // Checked before SetAction, so that a null argument throws while the held action still runs.
    SetActionDebug(newAction);
    SetAction(newAction);
    newAction->Start(target);
}

void ActionHolder::CancelAction() {
    // The member is emptied before Abort, so that an abort callback may set a new action here.
    if (const auto held = std::exchange(action, nullptr)) held->Abort(actionToken);
}

void ActionHolder::SetActionDebug(const std::shared_ptr<BaseAction>& action) {
    if (!action) throw Error::NullArgument("action");
}

namespace ActionHolderExtensions {

std::shared_ptr<BaseAction> AddAction(std::vector<ActionHolder>& list, std::shared_ptr<BaseAction> action) {
    list.emplace_back().SetAction(action);
    return action;
}

std::shared_ptr<BaseAction> StartAction(std::vector<ActionHolder>& list, std::shared_ptr<BaseAction> action,
                                        const Ref<SceneObject>& target) {
    ActionHolder::SetActionDebug(action);
    return AddAction(list, std::move(action))->Start(target);
}

void CancelAction(std::vector<ActionHolder>& list, const std::shared_ptr<BaseAction>& action) {
    TakeHolder(list, action).CancelAction();
}

void CleanupAction(std::vector<ActionHolder>& list, const std::shared_ptr<BaseAction>& action) {
    TakeHolder(list, action);
}

void CancelAllActions(std::vector<ActionHolder>& list) {
    // The loop owns the old list, so callbacks may add to the emptied one.
    for (ActionHolder& holder : std::exchange(list, {})) holder.CancelAction();
}

void CleanupAllActions(std::vector<ActionHolder>& list) { list.clear(); }

}  // namespace ActionHolderExtensions
}  // namespace Norvane
