#pragma once

#include <functional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// Calls actions after a delay in game time, or at a time of the wall clock. What an action throws is logged and ends
/// its task. Actions may schedule and cancel anything; what they schedule waits for the next frame.
class Scheduler final : public Component {
public:
    static constexpr int CALL_ONLY_ONCE = 0;
    static constexpr int REPEATS_INFINITELY = -1;

    /// Any object by which a group of tasks is found again.
    using Tag = Ref<Object>;

    /// Made on first use; empty once the application quits and it is gone.
    static Ref<Scheduler> Instance();
    /// Names the dependency where a caller wants it seen; the scheduler needs no preparation.
    static void Required() {}

    /// `repeats` counts the calls after the first; `delay` is also the time between them.
    void Schedule(Callback<> action, float delay, int repeats = CALL_ONLY_ONCE, Tag tag = {});
    void Schedule(Callback<> action, float delay, Tag tag);
    /// The first call also waits for `minFramesCount` frames.
    void Schedule(Callback<> action, float delay, unsigned minFramesCount, int repeats, Tag tag);

    /// These start the countdown of every matching task anew.
    void Reschedule(const Callback<>& action, float delay, int repeats);
    void RescheduleForTarget(const Ref<Object>& target, float delay, int repeats);
    void RescheduleForTag(const Tag& tag, float delay, int repeats);

    void Unschedule(const Callback<>& action);
    void UnscheduleAllForTarget(const Ref<Object>& target);
    void UnscheduleAllForTag(const Tag& tag);
    void UnscheduleAll();

    /// Once, in the first frame at or after that time, whatever the time scale.
    void PreciseSchedule(Callback<> action, DateTime utcDateTime, Tag tag = {});
    void PreciseUnschedule(const Callback<>& action);
    void PreciseUnscheduleAllForTarget(const Ref<Object>& target);
    void PreciseUnscheduleAllForTag(const Tag& tag);
    void PreciseUnscheduleAll();

private:
    struct Entry {
        Callback<> action;  // empty once the task is over
        Tag tag;
    };
    struct Task : Entry {
        float totalTime = 0;
        float timeLeft = 0;
        unsigned framesToWait = 0;
        int repeats = 0;
    };
    struct PreciseTask : Entry {
        DateTime fireTime;
    };
    using Filter = std::function<bool(const Entry&)>;

    static Filter WithAction(const Callback<>& action);
    static Filter WithTarget(const Ref<Object>& target);
    static Filter WithTag(const Tag& tag);

    void Update() override;
    void OnDestroy() override;
    void Advance(std::size_t taskIndex, float seconds);
    void RunPreciseTasks();
    void Restart(const Filter& matches, float delay, int repeats);
    void Cancel(const Filter& matches);
    void CancelPrecise(const Filter& matches);

    std::vector<Task> tasks;                     // only grows during an update
    std::vector<PreciseTask> preciseTasks;       // earliest first
    std::vector<PreciseTask> preciseTasksToAdd;  // they join at the next update
    bool isUpdating = false;
};

}  // namespace Norvane
