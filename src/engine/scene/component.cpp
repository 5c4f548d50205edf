/*
 * Takes a component through creation, enabling, disabling and destruction, and ends its routines
 * and timers with it. Reconcile compares what should hold now with `created` and `running` and
 * calls the hooks that are due; SetEnabled and the first step of destruction both rely on it.
 * Timers are routines too, kept in a list of their own so that they can be cancelled by callback.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/base/type.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

Routine RunTimer(Callback<> callback, float delay, float interval) {
    double due = Time::GameTime() + delay;
    do {
        co_await WaitSeconds(static_cast<float>(due - Time::GameTime()));
        Guarded(callback, "a timer");
        // Counting from the due time keeps lateness from adding up: with an interval of 1, a call
        // due at 10 and made at 10.2 is followed by one at 11. If it is already 13.5, the next is
        // due at once, and the missed ones are not made up for.
        due = std::max(due + interval, Time::GameTime());
    } while (interval > 0);
}

}  // namespace

void Component::SetEnabled(bool value) {
    enabled = value;
    Reconcile();
}

void Component::Reconcile() {
    if (beingWired) return;
    const auto isLive = [this] { return !destroyed && owner && owner->IsActiveInHierarchy(); };
    if (!created && isLive()) {
        created = true;
        // Its own SetEnabled or SetActive must not enable it before the creation is through.
        beingWired = true;
        CallHook(&Component::OnCreate);
        beingWired = false;
    }
    // Asked afresh, because OnCreate may have deactivated the object or destroyed the component.
    const bool shouldRun = enabled && isLive();
    if (shouldRun == running) return;
    // Set before the hook runs, so a hook that calls SetEnabled comes back into Reconcile with the
    // true state and gets the opposite hook.
    running = shouldRun;
    if (running) {
        World::Current().AddToUpdates(*this);
    } else {
        World::Current().RemoveFromUpdates(*this);
    }
    CallHook(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::CallHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        LogHookFailure();
    }
}

// Has to be called from inside a catch block, where there is a current exception.
void Component::LogHookFailure() const {
    Log::Exception(std::current_exception(), Format("{0} on '{1}'", GetType().FullName(), owner ? owner->Name() : ""));
}

void Component::Destroy() {
    // The component stays alive until then. A second call in the same frame queues another
    // destruction, which finds `destroyed` set and returns.
    if (!destroyed) World::Current().AtEndOfFrame(Bind(this, &Component::DestroyImmediate));
}

void Component::DestroyImmediate() {
    if (destroyed) return;
    BeginDestruction();
    FinishDestruction();
    if (owner) owner->Detach(*this);
}

void Component::BeginDestruction() {
    if (destroyed) return;
    // Set first, so that Reconcile sees the component as not live: it disables a running one
    // before OnDestroy and does not create one that never was.
    destroyed = true;
    Reconcile();
    if (created) CallHook(&Component::OnDestroy);
}

void Component::FinishDestruction() {
    // Comes first so that StartRoutine and InvokeRepeating refuse new work while the old is being
    // stopped.
    Expire();
    StopAllRoutines();
    CancelInvoke();
}

Ref<RunningRoutine> Component::StartRoutine(Routine routine) {
    if (!Ref(this)) return {};
    const auto started = World::Current().AddRoutine(std::move(routine), *this);
    std::erase(routines, nullptr);
    // Listed before it runs, so that a StopAllRoutines during its first stretch reaches it too.
    routines.emplace_back(started);
    started->Resume();
    return started;
}

void Component::StopRoutine(const Ref<RunningRoutine>& routine) {
    if (routine) routine->Stop();
}

void Component::StopAllRoutines() {
    // The list is emptied before the loop, so code that runs while a routine is stopped can change
    // `routines` without disturbing it.
    for (const auto& routine : std::exchange(routines, {})) StopRoutine(routine);
}

void Component::Invoke(Callback<> callback, float delay) { InvokeRepeating(std::move(callback), delay, 0); }

void Component::InvokeRepeating(Callback<> callback, float delay, float interval) {
    if (!Ref(this)) return;
    const auto started = World::Current().AddRoutine(RunTimer(callback, delay, interval), *this);
    std::erase_if(timers, [](const Timer& timer) { return !timer.routine; });
    timers.push_back({std::move(callback), started});
    started->Resume();
}

// Stops all timers with an equal callback. Their entries stay until the next InvokeRepeating
// clears out those whose routine has ended.
void Component::CancelInvoke(const Callback<>& callback) {
    for (const Timer& timer : timers) {
        if (timer.callback == callback) StopRoutine(timer.routine);
    }
}

void Component::CancelInvoke() {
    for (const Timer& timer : std::exchange(timers, {})) StopRoutine(timer.routine);
}

}  // namespace Engine
