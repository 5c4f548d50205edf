#pragma once

#include <vector>

#include "scenes/widgets.h"

namespace Brisko {
class UIAdsInformationPanel;
}

namespace Brisko::Scenes {

/// The starters of the reporting clients and the campaign queue. The result is what the scene's registerer offers.
std::vector<Ref<Component>> BuildReporting();

Node BuildPromotionPopup(const Node& parent);

/// The legal card's advertising choices: a sheet over the card with a switch for each, hidden until it is opened.
Ref<UIAdsInformationPanel> BuildAdsInformationPanel(const Node& parent);
/// What the legal card holds of the advertising choices: the button in `buttonParent`, and the sheet over `card`.
Ref<UIAdsInformationPanel> BuildAdsChoices(const Node& buttonParent, const Node& card);

}  // namespace Brisko::Scenes
