#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"
#include "framework/core/event.h"

namespace Norvane {

using EventListener = Callback<Event&>;

/// A bus of named events.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;

    /// Lower priorities run first, equal ones in the order of registration. Registering twice is being called twice.
    virtual void Register(const std::string& name, EventListener listener, int priority) = 0;
    virtual void Unregister(const std::string& name, const EventListener& listener) = 0;
    /// What a listener throws reaches the sender, and the event stays unfinished.
    virtual void Dispatch(Event& value) = 0;

    void Register(const std::string& name, EventListener listener) { Register(name, std::move(listener), 0); }
    void Dispatch(Event&& value) { Dispatch(value); }
    /// Sends a plain `Event`.
    void Dispatch(std::string name) { Dispatch(Event(std::move(name))); }
};

/// The bus over which the program's components talk. Listeners may register, unregister and dispatch: a running
/// dispatch calls none that was added after it began, and none that has been removed.
class EventDispatcher : public Object, public IEventDispatcher {
public:
    /// The name only tells the reader what the bus is for.
    explicit EventDispatcher(std::string_view /*name*/ = {}) {}

    using IEventDispatcher::Dispatch;
    using IEventDispatcher::Register;
    void Register(const std::string& name, EventListener listener, int priority) override;
    void Unregister(const std::string& name, const EventListener& listener) override;
    void Dispatch(Event& value) override;

    /// Gives a priority a key, which then holds for events of every name.
    void RegisterPriority(const std::string& name, int priority, const Value& key);
    void RegisterWithPriorityKey(const std::string& name, EventListener listener, const Value& priorityKey);

    /// Sees every event before its listeners do.
    CallbackList<const Event&> onDispatch;

private:
    struct Subscription {
        EventListener callback;  // empty once unregistered
        int priority;
    };
    /// In calling order. A running dispatch shares the list, which must then keep its shape.
    using Subscriptions = std::vector<std::shared_ptr<Subscription>>;

    static void DropDead(Subscriptions& list);

    std::unordered_map<Value, int> priorities;
    std::unordered_map<std::string, std::shared_ptr<Subscriptions>> listeners;
};

}  // namespace Norvane
