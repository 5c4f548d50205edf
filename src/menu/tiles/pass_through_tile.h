#pragma once

#include "engine/ui/pointer_events.h"
#include "product/brisko.h"

namespace Brisko {

/// Something to tap inside a scroll view. It passes presses and releases on, so that the views around it see them.
class PassThroughTile : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    void OnPointerDown(PointerEvent& event) override {
        PointerEvents::Bubble(Owner()->Parent(), &IPointerDownHandler::OnPointerDown, event);
    }
    void OnPointerUp(PointerEvent& event) override {
        PointerEvents::Bubble(Owner()->Parent(), &IPointerUpHandler::OnPointerUp, event);
    }
};

}  // namespace Brisko
