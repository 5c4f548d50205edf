/*
 * Holds an event's completion back until two conditions are met, in either order: the dispatch has
 * ended, and the count of listeners still at work is back to zero.
 */
#include "framework/core/event.h"

#include "engine/base/type.h"

namespace Norvane {

Event::Event(std::string name, bool cancelable, bool dontLog) : Event(std::move(name), nullptr, cancelable, dontLog) {}

Event::Event(std::string name, Callback<Event&> onHandle, bool cancelable, bool dontLog)
    : cancelable(cancelable), dontLog(dontLog), onHandle(std::move(onHandle)), name(std::move(name)) {}

const std::string& Event::Name() const { return name.empty() ? GetType().FullName() : name; }

void Event::Cancel() {
    if (!cancelable) throw Error::InvalidOperation("Event is not cancelable.");
    canceled = true;
}

void Event::HandleExit() {
    --handleCounter;
    TryHandle();
}

void Event::OnFinishDispatch() {
    dispatchFinished = true;
    TryHandle();
}

void Event::TryHandle() {
    // With one deferring listener, OnFinishDispatch finds the counter at 1 and nothing happens;
    // the later HandleExit brings it to 0 and calls onHandle from there.
    if (dispatchFinished && handleCounter == 0) onHandle(*this);
}

}  // namespace Norvane
