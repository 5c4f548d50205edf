#pragma once

#include "framework/core/event_dispatcher.h"
#include "product/product_events.h"

namespace Brisko {

/// Knows when the details layer drops selections, for those who would otherwise wait for a card that never opens.
class SelectionLock final : public Object {
public:
    void Watch(EventDispatcher& dispatcher) {
        dispatcher.Register(DeckEvent::LOCK_SELECTION, Bind(this, [this] { locked = true; }));
        dispatcher.Register(DeckEvent::UNLOCK_SELECTION, Bind(this, [this] { locked = false; }));
    }
    bool IsLocked() const { return locked; }

private:
    bool locked = false;
};

}  // namespace Brisko
