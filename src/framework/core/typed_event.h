#pragma once

#include <tuple>

#include "engine/base/type.h"
#include "framework/core/event.h"

namespace Norvane {

/// The event name that a class stands for: its own, without the namespace.
template <class Tag>
const std::string& EventName() {
    static const std::string name = TypeOf<Tag>().Name();
    return name;
}

/// An event that needs no class of its own: `TypedEvent<Scored, int>(3)` is named "Scored" and carries a 3.
template <class Tag, class... Payload>
class TypedEvent : public Event {
public:
    explicit TypedEvent(Payload... values, bool cancelable = false)
        : Event(EventName<Tag>(), cancelable), payload(std::move(values)...) {}

    std::tuple<Payload...> payload;
};

}  // namespace Norvane
