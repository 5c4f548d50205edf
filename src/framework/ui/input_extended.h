#pragma once

#include "engine/ui/input.h"
#include "framework/norvane.h"

/// The touches by index, oldest first. The engine reports a held mouse button as a touch too.
namespace Norvane::InputExtended {

inline bool HasJustStartedTouchingOrClicked(int index) {
    return index >= 0 && index < Input::TouchCount() && Input::Touches()[index].phase == TouchPhase::Began;
}

/// (0, 0) when there is no such touch.
inline Vec2 GetTouchOrClickPosition(int index) {
    return index >= 0 && index < Input::TouchCount() ? Input::Touches()[index].position : Vec2(0);
}

}  // namespace Norvane::InputExtended
