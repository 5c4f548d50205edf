/*
 * Keeps two kinds of tasks: those that count down the frame time, and precise ones sorted by
 * wall-clock time. Update merges the new precise tasks, advances the countdowns, runs the precise
 * tasks that are due and only then removes finished entries. Actions run inside Update and may
 * call back into the scheduler, so during it countdown tasks are blanked rather than erased. Each
 * cancelling or rescheduling method builds a filter by action, target or tag and applies it to the
 * lists.
 */
#include "framework/core/scheduler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/scene/world.h"
#include "framework/core/shared_scene_object.h"
#include "framework/core/time_utils.h"
#include "framework/data/transform_extensions.h"

namespace Norvane {
namespace {

struct SharedScheduler {
    Ref<Scheduler> instance;
};

constexpr const char* missingAction = "Action argument can't be null.";
constexpr const char* origin = "a scheduled task";

template <class T>
const T& Present(const T& argument, const char* complaint) {
    if (!argument) throw Error::NullArgument(complaint);
    return argument;
}

}  // namespace

Ref<Scheduler> Scheduler::Instance() {
    auto& instance = RunLocal<SharedScheduler>().instance;
    // An existing scheduler is returned even while quitting; only the making of a new one is held
    // back.
    if (instance || !World::Exists() || World::Current().IsQuitting()) return instance;
    if (const auto host = SharedSceneObject::Instance()) {
        instance = TransformExtension::GetOrCreateComponent<Scheduler>(host);
    }
    return instance;
}

// The filters hold a reference to their argument, so they must not outlive the call that makes
// them.
Scheduler::Filter Scheduler::WithAction(const Callback<>& action) {
    return [&action](const Entry& entry) { return entry.action == action; };
}

Scheduler::Filter Scheduler::WithTarget(const Ref<Object>& target) {
    return [&target](const Entry& entry) { return entry.action.Target() == target; };
}

Scheduler::Filter Scheduler::WithTag(const Tag& tag) {
    return [&tag](const Entry& entry) { return entry.tag == tag; };
}

void Scheduler::Schedule(Callback<> action, float delay, int repeats, Tag tag) {
    Schedule(std::move(action), delay, 0, repeats, std::move(tag));
}

void Scheduler::Schedule(Callback<> action, float delay, Tag tag) {
    Schedule(std::move(action), delay, 0, CALL_ONLY_ONCE, std::move(tag));
}

void Scheduler::Schedule(Callback<> action, float delay, unsigned minFramesCount, int repeats, Tag tag) {
    Present(action, missingAction);
    // The delay is stored twice: as the period to restore after each call, and as the time left
    // now.
    tasks.push_back({{std::move(action), std::move(tag)}, delay, delay, minFramesCount, repeats});
}

void Scheduler::Reschedule(const Callback<>& action, float delay, int repeats) {
    Restart(WithAction(Present(action, missingAction)), delay, repeats);
}

void Scheduler::RescheduleForTarget(const Ref<Object>& target, float delay, int repeats) {
    Restart(WithTarget(Present(target, "Target object can't be null.")), delay, repeats);
}

void Scheduler::RescheduleForTag(const Tag& tag, float delay, int repeats) {
    Restart(WithTag(Present(tag, "Tag object can't be null.")), delay, repeats);
}

void Scheduler::Restart(const Filter& matches, float delay, int repeats) {
    for (Task& task : tasks) {
        if (!matches(task)) continue;
        // Frames still to be waited for are kept, and so is an action that was blanked.
        task.totalTime = task.timeLeft = delay;
        task.repeats = repeats;
    }
}

void Scheduler::Unschedule(const Callback<>& action) { Cancel(WithAction(Present(action, missingAction))); }

void Scheduler::UnscheduleAllForTarget(const Ref<Object>& target) {
    Cancel(WithTarget(Present(target, "Object argument can't be null.")));
}

void Scheduler::UnscheduleAllForTag(const Tag& tag) { Cancel(WithTag(Present(tag, "Object tag can't be null."))); }

void Scheduler::UnscheduleAll() {
    Cancel([](const Entry&) { return true; });
}

// Blanking keeps the indices valid that Update and Advance work with. Outside an update the tasks
// are erased at once, otherwise Update does it at its end.
void Scheduler::Cancel(const Filter& matches) {
    for (Task& task : tasks) {
        if (matches(task)) task.action = nullptr;
    }
    if (!isUpdating) std::erase_if(tasks, [](const Task& task) { return !task.action; });
}

void Scheduler::PreciseSchedule(Callback<> action, DateTime utcDateTime, Tag tag) {
    Present(action, missingAction);
    preciseTasksToAdd.push_back({{std::move(action), std::move(tag)}, utcDateTime});
}

void Scheduler::PreciseUnschedule(const Callback<>& action) { CancelPrecise(WithAction(action)); }

void Scheduler::PreciseUnscheduleAllForTarget(const Ref<Object>& target) {
    if (target) CancelPrecise(WithTarget(target));
}

void Scheduler::PreciseUnscheduleAllForTag(const Tag& tag) {
    // An empty tag would match every task that was scheduled without one.
    if (tag) CancelPrecise(WithTag(tag));
}

void Scheduler::PreciseUnscheduleAll() {
    preciseTasks.clear();
    preciseTasksToAdd.clear();
}

void Scheduler::CancelPrecise(const Filter& matches) {
    std::erase_if(preciseTasks, matches);
    std::erase_if(preciseTasksToAdd, matches);
}

void Scheduler::Update() {
    // Sets the flag and tests its old value in one step, so an Update called from within an action
    // throws.
    if (std::exchange(isUpdating, true)) throw Error::InvalidOperation("Other update in progress.");
    for (PreciseTask& task : preciseTasksToAdd) {
        // Behind all entries of the same time, so equal times run in the order in which they were
        // scheduled.
        const auto place = std::ranges::upper_bound(preciseTasks, task.fireTime, {}, &PreciseTask::fireTime);
        preciseTasks.insert(place, std::move(task));
    }
    preciseTasksToAdd.clear();

    const float seconds = Time::DeltaTime();
    // The count is taken before the loop, so tasks that actions append are not advanced in this
    // frame.
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) Advance(i, seconds);
    RunPreciseTasks();

    isUpdating = false;
    std::erase_if(tasks, [](const Task& task) { return !task.action || task.action.IsExpired(); });
}

void Scheduler::Advance(std::size_t taskIndex, float seconds) {
    Task& task = tasks[taskIndex];
    task.timeLeft -= seconds;
    // Counted down before the test: with 3 frames the first call can come in the third update, and
    // 0 and 1 both allow it in the first.
    if (task.framesToWait > 0) --task.framesToWait;
    if (!task.action || task.timeLeft > 0 || task.framesToWait > 0) return;

    // A copy keeps the callback alive when the action cancels its own task or the vector moves.
    const Callback<> action = task.action;
    // The books are settled before the call, so a change the action makes to its own task is not
    // overwritten. Time overshot is not carried over: with delay 1 and frames of 0.3 the call
    // comes at 1.2, and the next wait is again a full 1.
    task.timeLeft = task.totalTime;
    // With 2 repeats the calls see 2, 1 and 0, and the third ends the task. A negative count never
    // changes, so the task goes on.
    if (task.repeats == 0) task.action = nullptr;
    if (task.repeats > 0) --task.repeats;
    // The action may schedule, which moves the tasks.
    if (!Guarded(action, origin)) tasks[taskIndex].action = nullptr;
}

void Scheduler::RunPreciseTasks() {
    while (!preciseTasks.empty() && preciseTasks.front().fireTime <= TimeUtils::CurrentFrameTime()) {
        // Taken out of the list before it runs, since the action may clear or filter that list.
        // The loop then looks at the front afresh.
        const Callback<> action = std::move(preciseTasks.front().action);
        preciseTasks.erase(preciseTasks.begin());
        Guarded(action, origin);
    }
}

void Scheduler::OnDestroy() {
    if (isUpdating) Log::Error("The scheduler was destroyed while an update had not finished.");
    UnscheduleAll();
}

}  // namespace Norvane
