/*
 * Climbs from an object through its parents; a single enabled group that is not interactable
 * blocks everything below it.
 */
#include "engine/ui/canvas_group.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(const Ref<SceneObject>& object) {
    for (auto node = object; node; node = node->Parent()) {
        const auto group = node->Get<CanvasGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}

}  // namespace Engine
