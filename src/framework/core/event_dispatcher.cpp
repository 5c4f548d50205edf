/*
 * Keeps a priority-ordered list of subscriptions for each event name and runs an event through its
 * list. A running Dispatch holds its own shared pointer to that list, and the other methods read
 * the reference count to notice it. Register then works on a copy and Unregister only empties the
 * callback, so entries do not move under the loop.
 */
#include "framework/core/event_dispatcher.h"

#include <algorithm>

namespace Norvane {
namespace {

void CheckName(const std::string& name) {
    if (name.empty()) throw Error::InvalidArgument("null or empty", "name");
}

void CheckArguments(const std::string& name, const EventListener& listener) {
    CheckName(name);
    if (!listener) throw Error::NullArgument("listener");
}

}  // namespace

void EventDispatcher::DropDead(Subscriptions& list) {
    std::erase_if(list, [](const auto& entry) { return !entry->callback || entry->callback.IsExpired(); });
}

void EventDispatcher::Register(const std::string& name, EventListener listener, int priority) {
    CheckArguments(name, listener);
    auto& list = listeners[name];
    // The count is 0 for a new name and above 1 while a dispatch runs. The copy shares its
    // Subscription objects with the old list, so a callback emptied through the new list is empty
    // for the running dispatch too.
    if (list.use_count() != 1) list = std::make_shared<Subscriptions>(list ? *list : Subscriptions());
    DropDead(*list);
    // Lands behind equal priorities: adding 0 to 0, 0, 5 inserts at index 2, before the 5.
    const auto place = std::ranges::upper_bound(*list, priority, {}, &Subscription::priority);
    list->insert(place, std::make_shared<Subscription>(Subscription{std::move(listener), priority}));
}

void EventDispatcher::Unregister(const std::string& name, const EventListener& listener) {
    CheckArguments(name, listener);
    const auto found = listeners.find(name);
    if (found == listeners.end()) return;
    Subscriptions& list = *found->second;
    const auto entry = std::ranges::find(list, listener, &Subscription::callback);
    if (entry != list.end()) (*entry)->callback = nullptr;

    // The emptied entry stays in the list until a later Register or Unregister of this name drops
    // it.
    const bool isBeingDispatched = found->second.use_count() > 1;
    if (isBeingDispatched) return;
    DropDead(list);
    if (list.empty()) listeners.erase(found);
}

void EventDispatcher::Dispatch(Event& value) {
    const auto pin = Pin(this);
    onDispatch(value);
    if (const auto found = listeners.find(value.Name()); found != listeners.end()) {
        const auto list = found->second;
        for (const auto& entry : *list) {
            // Checked before each call, so an event canceled during onDispatch reaches no
            // listener, yet OnFinishDispatch still runs.
            if (value.IsCanceled()) break;
            entry->callback(value);
        }
    }
    value.OnFinishDispatch();
}

void EventDispatcher::RegisterPriority(const std::string& name, int priority, const Value& key) {
    CheckName(name);
    if (key.IsAbsent()) throw Error::NullArgument("key");
    priorities[key] = priority;
}

void EventDispatcher::RegisterWithPriorityKey(const std::string& name, EventListener listener,
                                              const Value& priorityKey) {
    if (priorityKey.IsAbsent()) throw Error::NullArgument("priorityKey");
    const auto found = priorities.find(priorityKey);
    if (found == priorities.end()) throw Error::NullArgument("priorityKey has not been registered");
    // The priority is copied now; giving the key another one later does not move this
    // subscription.
    Register(name, std::move(listener), found->second);
}

}  // namespace Norvane
