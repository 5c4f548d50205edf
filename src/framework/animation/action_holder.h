#pragma once

#include <memory>
#include <vector>

#include "framework/animation/base_action.h"

namespace Norvane {

/// An action together with the token it had when it was taken, so that cancelling it never disturbs its next user.
class ActionHolder {
public:
    /// Both first cancel what is held.
    void SetAction(std::shared_ptr<BaseAction> newAction);
    void StartAction(const std::shared_ptr<BaseAction>& newAction, const Ref<SceneObject>& target = {});
    void CancelAction();
    /// Forgets the action without aborting it.
    void Cleanup() { action = nullptr; }
    static void SetActionDebug(const std::shared_ptr<BaseAction>& action);

    const std::shared_ptr<BaseAction>& Action() const { return action; }
    std::uint64_t ActionToken() const { return actionToken; }
    bool IsSet() const { return action != nullptr; }
    bool IsActive() const { return action && action->Token() == actionToken && action->IsActive(); }

private:
    std::shared_ptr<BaseAction> action;
    std::uint64_t actionToken = 0;
};

namespace ActionHolderExtensions {

std::shared_ptr<BaseAction> AddAction(std::vector<ActionHolder>& list, std::shared_ptr<BaseAction> action);
std::shared_ptr<BaseAction> StartAction(std::vector<ActionHolder>& list, std::shared_ptr<BaseAction> action,
                                        const Ref<SceneObject>& target = {});
/// These two take the first holder of the action out of the list.
void CancelAction(std::vector<ActionHolder>& list, const std::shared_ptr<BaseAction>& action);
void CleanupAction(std::vector<ActionHolder>& list, const std::shared_ptr<BaseAction>& action);
void CancelAllActions(std::vector<ActionHolder>& list);
void CleanupAllActions(std::vector<ActionHolder>& list);

}  // namespace ActionHolderExtensions
}  // namespace Norvane
