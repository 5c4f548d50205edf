#pragma once

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "product/components_provider.h"

namespace Brisko {

/// The player's two advertising choices. Each is a toggle, with a slider that shows it as a switch.
class UIAdsInformationPanel final : public Component {
public:
    /// Hides the panel and sets the switches to the stored choices.
    void Init();
    void OnTailoredAdsToggle(bool value);
    void OnAffiliatesAdsToggle(bool value);

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<Toggle> tailoredAdsToggle;
    Ref<Slider> tailoredAdsSlider;
    Ref<Toggle> affiliatesAdsInfoToggle;
    Ref<Slider> affiliatesAdsInfoSlider;

private:
    void Announce(const char* eventName, const Ref<Slider>& slider, bool value) const;
};

}  // namespace Brisko
