#pragma once

#include <vector>

#include "scenes/widgets.h"

namespace Brisko::Scenes {

/// The starters of the reporting clients and the campaign queue. The result is what the scene's registerer offers.
std::vector<Ref<Component>> BuildReporting();

Node BuildPromotionPopup(const Node& parent);

}  // namespace Brisko::Scenes
