/*
 * Keeps the two advertising switches in step with the choices stored in BriskoLocalData. Init
 * copies the stored values into the controls silently; a later toggle goes the other way, through
 * the store, then the slider, then an event for the rest of the product.
 */
#include "analytics/ui_ads_information_panel.h"

#include "framework/core/event_dispatcher.h"
#include "product/brisko_local_data.h"
#include "product/product_events.h"

namespace Brisko {

void UIAdsInformationPanel::Init() {
    Owner()->SetActive(false);
    const auto localData = componentsProvider->Get<BriskoLocalData>();
    // Showing a stored choice is no new choice, so nothing is stored or announced.
    const auto show = [](const Ref<Toggle>& toggle, const Ref<Slider>& slider, bool value) {
        toggle->SetIsOnWithoutNotify(value);
        slider->SetValueWithoutNotify(value ? 1 : 0);
    };
    show(tailoredAdsToggle, tailoredAdsSlider, localData->GetTailoredAdsInfo());
    show(affiliatesAdsInfoToggle, affiliatesAdsInfoSlider, localData->GetAffiliatesAdsInfo());
}

// The choice is stored before Announce dispatches the event, so a listener that reads
// BriskoLocalData finds the new value.
void UIAdsInformationPanel::OnTailoredAdsToggle(bool value) {
    componentsProvider->Get<BriskoLocalData>()->SetTailoredAdsInfo(value);
    Announce(UIEvent::TAILORED_ADS_STATUS_CHANGED, tailoredAdsSlider, value);
}

void UIAdsInformationPanel::OnAffiliatesAdsToggle(bool value) {
    componentsProvider->Get<BriskoLocalData>()->SetAffiliatesAdsInfo(value);
    Announce(UIEvent::AFFILIATES_ADS_STATUS_CHANGED, affiliatesAdsInfoSlider, value);
}

// The slider serves as a two-position switch, 1 for on and 0 for off.
void UIAdsInformationPanel::Announce(const char* eventName, const Ref<Slider>& slider, bool value) const {
    slider->SetValue(value ? 1 : 0);
    componentsProvider->Get<IEventDispatcher>()->Dispatch(UIEvent(eventName, UIEvent::BoolParam(value)));
}

}  // namespace Brisko
