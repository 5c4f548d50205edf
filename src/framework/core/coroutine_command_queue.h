#pragma once

#include "engine/scene/component.h"
#include "framework/core/command_queue.h"

namespace Norvane {

/// Runs commands one after another inside a routine, and hands the frame back whenever its work has taken longer
/// than its budget. A command that throws is logged and failed. Unlike the other queues it raises `onComplete` also
/// after a stop, when its routine next looks.
class CoroutineCommandQueue : public CommandQueue {
public:
    explicit CoroutineCommandQueue(float maxFrameTime) : maxFrameTime(maxFrameTime) {}
    ~CoroutineCommandQueue() override;

    /// The component that hosts the routine. Without one, the queue adds its own to a persistent scene object.
    void SetCoroutineTarget(Ref<Component> target) { coroutineTarget = std::move(target); }
    void StartProcessing() override;

    float maxFrameTime;  // seconds of real time

protected:
    void OnReport(BaseCommand& command, const CallbackList<BaseCommand&>& listeners) override { listeners(command); }

private:
    Routine ProcessQueue();
    Routine Process(CommandPtr command);

    Ref<Component> coroutineTarget;
    Ref<Component> ownTarget;
    Ref<RunningRoutine> routine;
    Ref<Object> liveRoutine;  // an object in the routine's frame, so it empties however the routine ends
};

}  // namespace Norvane
