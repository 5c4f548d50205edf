/*
 * Finds the player's group in an A/B test, the key by which GetVariant picks an item and its
 * overrides.
 */
#include "content/config/generic_config.h"

#include "product/ab_resources.h"
#include "product/components_provider.h"

namespace Brisko {

std::string ABTestItemBase::GroupOfPlayer() const {
    const std::string control = "control";
    const auto resources = ComponentsProvider::Shared()->TryGet<IAbResources>();
    // Without the service, the player counts as "control" too.
    return resources ? resources->GetResource(ResourceID, "value", control) : control;
}

}  // namespace Brisko
