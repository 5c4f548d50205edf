/*
 * Turns clicks into a switched state, tells listeners only of real changes, and shows the state
 * through the graphic's alpha.
 */
#include "engine/ui/toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (std::exchange(isOn, value) != value) onValueChanged(value);
}

void Toggle::OnPointerClick(PointerEvent& /*event*/) {
    if (AcceptsInput()) SetIsOn(!isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (graphic) graphic->stateTint.a = isOn ? 1 : 0;
}

}  // namespace Engine
