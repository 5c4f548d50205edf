#pragma once

#include <vector>

#include "framework/core/command_queue.h"

namespace Norvane {

/// A sequential queue as one command, so that queues nest. It succeeds when the queue runs empty, whatever the
/// outcomes were. With `stopProcessingOnFail` it fails at the first failure instead, and executing it again retries
/// the failed command.
class ExecuteCommandQueueCommand : public BaseCommand {
public:
    explicit ExecuteCommandQueueCommand(bool stopProcessingOnFail = false,
                                        const std::vector<CommandPtr>& commands = {});

    void PushCommand(CommandPtr command) { commandQueue->PushCommand(std::move(command)); }

    bool IsValid() override { return true; }
    void Execute() override;
    /// The running nested commands are not aborted, only no longer listened to.
    void Abort() override;

    CallbackList<> onExecutionStart;
    /// The reports of the nested commands.
    CallbackList<BaseCommand&> onCommandSuccess;
    CallbackList<BaseCommand&> onCommandFail;
    CallbackList<BaseCommand&> onCommandAbort;
    const std::shared_ptr<CommandQueue> commandQueue;

protected:
    ExecuteCommandQueueCommand(std::shared_ptr<CommandQueue> queue, bool stopProcessingOnFail,
                               const std::vector<CommandPtr>& commands);

    void PreNotifyClean() override;
    virtual void PutBack(CommandPtr failed) { commandQueue->AddCommandAsFirst(std::move(failed)); }

private:
    void OnNestedSuccess(BaseCommand& command) { onCommandSuccess(command); }
    void OnNestedAbort(BaseCommand& command) { onCommandAbort(command); }
    void OnNestedFail(BaseCommand& command);

    bool stopProcessingOnFail;
};

/// The same over a parallel queue. A failed command is retried last.
class ExecuteParallelCommandQueueCommand : public ExecuteCommandQueueCommand {
public:
    explicit ExecuteParallelCommandQueueCommand(int parallelCommandCount, bool stopProcessingOnFail = false,
                                                const std::vector<CommandPtr>& commands = {});

protected:
    void PutBack(CommandPtr failed) override { PushCommand(std::move(failed)); }
};

}  // namespace Norvane
