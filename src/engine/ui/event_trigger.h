#pragma once

#include <vector>

#include "engine/ui/pointer_events.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, PointerExit };

/// Lets an object without a control of its own answer touches: each entry names a kind of pointer event and what
/// it calls. Like any handler, it takes that kind of event from the controls of the objects above it.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerExitHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        CallbackList<PointerEvent&> callback;
    };

    std::vector<Entry> triggers;

    void OnPointerDown(PointerEvent& event) override { Raise(EventTriggerType::PointerDown, event); }
    void OnPointerUp(PointerEvent& event) override { Raise(EventTriggerType::PointerUp, event); }
    void OnPointerClick(PointerEvent& event) override { Raise(EventTriggerType::PointerClick, event); }
    void OnPointerExit(PointerEvent& event) override { Raise(EventTriggerType::PointerExit, event); }

private:
    void Raise(EventTriggerType type, PointerEvent& event) {
        // A listener may add entries, so the list is walked by index and each entry raised from its own snapshot.
        for (std::size_t i = 0; i < triggers.size(); ++i) {  // NOLINT(modernize-loop-convert): the list may grow
            if (triggers[i].eventID != type) continue;
            const CallbackList<PointerEvent&> callback = triggers[i].callback;
            callback(event);
        }
    }
};

}  // namespace Engine
