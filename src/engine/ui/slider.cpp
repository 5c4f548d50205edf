/*
 * Keeps a number within its limits and shows it through the anchors of the fill and the handle.
 */
#include "engine/ui/slider.h"

namespace Engine {

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before) onValueChanged(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    // NaN differs even from itself, so once stored it would make `SetValue` report a change every
    // time.
    if (std::isnan(newValue)) return;
    value = Clamp(wholeNumbers ? std::round(newValue) : newValue, minValue, maxValue);
    ShowValue();
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    if (!AcceptsInput()) return;
    const auto track = handleRect ? handleRect->Parent() : Owner();
    const Rect& rect = track->GetRect();
    const float x = track->InverseTransformPoint({event.position, 0}).x;
    // On a track from x = -100 to 100 with values from 0 to 10, x = 50 is 0.75 of the way and
    // gives 7.5, or 8 in whole numbers.
    SetValue(Lerp(minValue, maxValue, InverseLerp(rect.Min().x, rect.Max().x, x)));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    ShowValue();
}

void Slider::ShowValue() const {
    const float x = NormalizedValue();
    if (fillRect) fillRect->SetAnchors({0, fillRect->AnchorMin().y}, {x, fillRect->AnchorMax().y});
    if (handleRect) handleRect->SetAnchors({x, handleRect->AnchorMin().y}, {x, handleRect->AnchorMax().y});
}

}  // namespace Engine
