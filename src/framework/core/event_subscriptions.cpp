/*
 * Records each name and listener it puts on the bus, so that they can be taken off again without
 * the owner naming them. Listen adds to the bus and then to the record, while removal empties the
 * record first and then tells the bus. The record covers the current bus only, which is why Use
 * must clear before it switches.
 */
#include "framework/core/event_subscriptions.h"

#include <algorithm>
#include <iterator>

#include "framework/core/event_dispatcher.h"

namespace Norvane {

void EventSubscriptions::Use(Ref<IEventDispatcher> bus) {
    if (bus == dispatcher) return;
    Clear();
    dispatcher = std::move(bus);
}

void EventSubscriptions::Listen(const std::string& name, EventListener listener, int priority) {
    const std::pair<std::string, EventListener> entry(name, std::move(listener));
    // The priority is not compared, so listening again with another one keeps the first.
    if (std::ranges::find(held, entry) != held.end()) return;
    // Comes before the record, so that a Register that throws leaves nothing held.
    dispatcher->Register(entry.first, entry.second, priority);
    held.push_back(entry);
}

void EventSubscriptions::StopListening(const std::string& name) {
    // Taken out before unregistering, so that a listener that the dispatcher calls meanwhile finds the list settled.
    std::vector<std::pair<std::string, EventListener>> stopped;
    std::ranges::copy_if(held, std::back_inserter(stopped), [&](const auto& entry) { return entry.first == name; });
    std::erase_if(held, [&](const auto& entry) { return entry.first == name; });
    if (!dispatcher) return;
    for (const auto& [eventName, listener] : stopped) dispatcher->Unregister(eventName, listener);
}

void EventSubscriptions::Clear() {
    const auto all = std::exchange(held, {});
    if (!dispatcher) return;
    for (const auto& [name, listener] : all) dispatcher->Unregister(name, listener);
}

bool EventSubscriptions::IsListening(const std::string& name) const {
    return std::ranges::any_of(held, [&](const auto& entry) { return entry.first == name; });
}

}  // namespace Norvane
