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

/// The legal card's advertising choices: a sheet over the card with a switch for each. It starts hidden once its
/// `Init` has run; `AdsChoicesButton` opens it.
Ref<UIAdsInformationPanel> BuildAdsInformationPanel(const Node& parent);
Ref<Button> AdsChoicesButton(const Node& parent, const Ref<UIAdsInformationPanel>& panel);

}  // namespace Brisko::Scenes
