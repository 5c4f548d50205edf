#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// Raises `onClick` when it is tapped. A graphic on or below its object takes the touch.
class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<> onClick;

    void OnPointerClick(PointerEvent& /*event*/) override {
        if (AcceptsInput()) onClick();
    }
};

}  // namespace Engine
