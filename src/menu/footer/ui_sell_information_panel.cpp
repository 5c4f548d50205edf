/*
 * Runs a two-way switch whose choice is stored after a short countdown. ToggleButton flips
 * `pendingState` and sets the knob's target; Update slides the knob and, when the countdown ends,
 * hands the choice to SetSellInfo. Where CCPA does not apply, OnCreate hides the content and
 * fetches no services, so both methods return at once.
 */
#include "menu/footer/ui_sell_information_panel.h"

#include "engine/base/numeric.h"
#include "engine/base/time.h"
#include "engine/services/reporting_clients.h"
#include "engine/ui/image.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/brisko_local_data.h"
#include "product/ccpa_util.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

constexpr float arrivalDistance = 0.01f;  // units

}  // namespace

void UISellInformationPanel::OnCreate() {
    applies = CCPAUtil::IsCCPAValid();
    if (!applies) {
        content->SetActive(false);
        return;
    }
    const Vec2 track = slider->Size();
    // The knob's centre stops half the track's height short of each end: a track of 100 by 40
    // gives 30, so selling rests at -30 and refusal at 30.
    const float travel = track.x / 2 - track.y / 2;
    sellPosition = {-travel, 0};
    dontSellPosition = {travel, 0};
    localData = componentsProvider->Get<BriskoLocalData>();
    soundManager = componentsProvider->TryGet<SoundManager>();
    eventDispatcher = componentsProvider->TryGet<EventDispatcher>();
    pendingState = localData->IsSellInfo();
    destinationPoitionX = PositionOf(pendingState);
    PlaceKnob(destinationPoitionX);
}

void UISellInformationPanel::PlaceKnob(float x) {
    const float low = std::min(sellPosition.x, dontSellPosition.x);
    const float high = std::max(sellPosition.x, dontSellPosition.x);
    x = std::clamp(x, low, high);
    Vec3 place = button->LocalPosition();
    place.x = x;
    button->SetLocalPosition(place);
    const float span = high - low;
    const float fromRefusal = std::abs(x - dontSellPosition.x);
    // Full at the refusal end, gone at the selling end, 0.5 halfway.
    if (activeBackground) activeBackground->color.a = span > 0 ? 1 - fromRefusal / span : 1;
}

void UISellInformationPanel::ToggleButton() {
    if (!applies) return;
    trackDelay = false;
    pendingState = !pendingState;
    destinationPoitionX = PositionOf(pendingState);
    // A second toggle before the countdown ends is back at the stored value, so nothing is left to
    // write.
    if (pendingState == localData->IsSellInfo()) return;
    // Counted from the toggle, not from the knob's arrival.
    delayLeft = changeDelay;
    trackDelay = true;
    if (soundManager) soundManager->PlaySound(SoundID::ButtonDown);
}

void UISellInformationPanel::Update() {
    if (!applies) return;
    const float knob = button->LocalPosition().x;
    if (std::abs(destinationPoitionX - knob) > arrivalDistance) {
        PlaceKnob(MoveTowards(knob, destinationPoitionX, correctionSpeed * Time::DeltaTime()));
    }
    if (!trackDelay) return;
    delayLeft -= Time::DeltaTime();
    if (delayLeft > 0) return;
    trackDelay = false;
    SetSellInfo(pendingState);
    destinationPoitionX = PositionOf(pendingState);
}

void UISellInformationPanel::SetSellInfo(bool value) {
    // Stored first, so a listener that reads the local data finds the new value.
    localData->SetSellInfo(value);
    if (eventDispatcher) {
        eventDispatcher->Dispatch(UIEvent(UIEvent::SELL_INFO_STATUS_CHANGED, UIEvent::BoolParam(value)));
    }
    AttributionClient::Shared().SetEnabled(value);
}

}  // namespace Brisko
