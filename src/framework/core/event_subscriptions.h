#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/norvane.h"

namespace Norvane {

class Event;
class IEventDispatcher;

/// The listeners that one owner keeps on one bus, written once: `Clear` unsubscribes every one of them, in the order
/// they were added, when the owner is disabled or leaves its state, and the holder's end does so when the owner dies.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    explicit EventSubscriptions(Ref<IEventDispatcher> bus) : dispatcher(std::move(bus)) {}
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { Clear(); }

    /// The bus that later listeners go to. What is held on another bus is let go first.
    void Use(Ref<IEventDispatcher> bus);
    const Ref<IEventDispatcher>& Dispatcher() const { return dispatcher; }

    /// Registers the listener, unless it is already held under that name: an owner that listens again is still called
    /// once. Lower priorities run first, as on the bus.
    void Listen(const std::string& name, Callback<Event&> listener, int priority = 0);
    /// Unregisters what is held under the name.
    void StopListening(const std::string& name);
    /// Unregisters everything that is held.
    void Clear();

    bool IsListening(const std::string& name) const;
    bool IsEmpty() const { return held.empty(); }

private:
    Ref<IEventDispatcher> dispatcher;
    std::vector<std::pair<std::string, Callback<Event&>>> held;
};

}  // namespace Norvane
