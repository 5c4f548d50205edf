/*
 * Works through queued commands one at a time in a routine hosted by a component, either the one
 * handed in or a runner added to a shared persistent object. Starting sets the processing flag and
 * launches a routine only if none is live. The routine looks at that flag between commands, so a
 * stop takes hold once the current command has finished, and a restart before then keeps the same
 * routine.
 */
#include "framework/core/coroutine_command_queue.h"

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"

namespace Norvane {
namespace {

class CommandCoroutineRunner final : public Component {};

struct DefaultCoroutineTarget {
    Ref<SceneObject> host;
};

Ref<Component> AddRunner() {
    auto& host = RunLocal<DefaultCoroutineTarget>().host;
    // The queues without a target share this host, but each gets a runner of its own, so
    // destroying one runner leaves the others in place.
    if (!host) {
        host = SceneObject::Create("Coroutine Queue Target");
        host->KeepAcrossScenes();
    }
    return host->Add<CommandCoroutineRunner>();
}

/// Notices the next report of a command, whatever the command reported before.
class WaitForCommandDone final : public Object {
public:
    explicit WaitForCommandDone(BaseCommand& command) {
        const Callback<BaseCommand&> finish = Bind(this, [this] { isFinished = true; });
        command.onSuccess += finish;
        command.onFail += finish;
        command.onAbort += finish;
    }

    bool isFinished = false;
};

}  // namespace

CoroutineCommandQueue::~CoroutineCommandQueue() {
    if (liveRoutine && routine) routine->Stop();
    if (ownTarget) ownTarget->Destroy();
}

void CoroutineCommandQueue::StartProcessing() {
    const auto pin = Pin(this);
    SetProcessing(true);
    // A routine that was suspended when the queue stopped simply carries on.
    if (liveRoutine) return;
    // ownTarget is filled only here, so the destructor never destroys a component that was handed
    // in.
    if (!coroutineTarget) coroutineTarget = ownTarget = AddRunner();
    if (const auto started = coroutineTarget->StartRoutine(ProcessQueue())) routine = started;
}

Routine CoroutineCommandQueue::ProcessQueue() {
    const auto pin = Pin(this);
    const auto mark = std::make_shared<Object>();
    liveRoutine = mark;

    double budgetStart = Time::RealtimeSinceStartup();
    while (IsProcessing() && CommandCount() > 0) {
        auto step = Process(TakeNext());
        co_await step;
        // The budget is checked between commands only. With 0.010 s and commands of 4 ms, the
        // frame is handed back after the third, at 12 ms.
        if (Time::RealtimeSinceStartup() - budgetStart <= maxFrameTime) continue;
        co_await EndOfFrame();
        budgetStart = Time::RealtimeSinceStartup();
    }
    // Emptied before Complete, so that a listener that starts the queue again gets a new routine
    // instead of relying on this one.
    liveRoutine = nullptr;
    Complete();
}

Routine CoroutineCommandQueue::Process(CommandPtr command) {
    if (!command->IsValid()) {
        LogInvalid(*command);
        co_return;
    }
    // Subscribed ahead of the queue, so that a listener of the queue that throws cannot hide the report.
    WaitForCommandDone done(*command);
    Listen(*command);
    const std::string where = command->ToString();
    const auto before = command->result;
    if (!Guarded([&] { command->Run(); }, where)) {
        // A command that reported or changed its result before throwing is not failed on top of
        // that.
        if (!done.isFinished && command->result == before) Guarded([&] { command->NotifyFail(); }, where);
        co_return;
    }
    if (!done.isFinished) co_await WaitUntil([&done] { return done.isFinished; });
}

}  // namespace Norvane
