#pragma once

#include <deque>
#include <vector>

#include "framework/core/base_command.h"

namespace Norvane {

/// Runs commands one after another. A failure does not stop it, and an invalid command is logged and dropped without
/// a report. A queue that a `shared_ptr` owns keeps itself alive while it is processing.
class CommandQueue : public Object {
public:
    virtual void PushCommand(CommandPtr command);
    virtual void AddCommandAsFirst(CommandPtr command);

    virtual void StartProcessing();
    /// The running command is not aborted, only no longer listened to. `onComplete` is not raised.
    virtual void StopProcessing();
    /// Stops, and drops the waiting commands.
    virtual void Clear();

    bool IsProcessing() const { return isProcessing; }
    /// Of the waiting commands.
    int CommandCount() const { return static_cast<int>(commands.size()); }
    /// The one that was taken from the queue last.
    const CommandPtr& CurrentCommand() const { return currentCommand; }

    CallbackList<> onComplete;
    CallbackList<BaseCommand&> onCommandSuccess;
    CallbackList<BaseCommand&> onCommandFail;
    CallbackList<BaseCommand&> onCommandAbort;

protected:
    virtual void StartNextCommand();
    /// Reacts to a report; `listeners` is the queue's own list for that outcome.
    virtual void OnReport(BaseCommand& command, const CallbackList<BaseCommand&>& listeners);
    /// Stops listening to the command.
    virtual void CleanCommand(BaseCommand& command);
    /// Whether the queue must stay alive although nobody keeps it.
    virtual bool IsBusy() const { return isProcessing; }

    /// Makes the first waiting command the current one.
    CommandPtr TakeNext();
    void Listen(BaseCommand& command);
    /// The caller pins the queue: these may let go of its last owner.
    void SetProcessing(bool value);
    void UpdateHold();
    void Complete();
    static void LogInvalid(const BaseCommand& command);

private:
    void OnCommandSuccess(BaseCommand& command) { OnReport(command, onCommandSuccess); }
    void OnCommandFail(BaseCommand& command) { OnReport(command, onCommandFail); }
    void OnCommandAbort(BaseCommand& command) { OnReport(command, onCommandAbort); }

    std::deque<CommandPtr> commands;
    CommandPtr currentCommand;
    Ref<BaseCommand> awaited;  // started and listened to, but yet to report
    bool isProcessing = false;
};

/// Runs up to a fixed number of commands at once.
class ParallelCommandQueue : public CommandQueue {
public:
    explicit ParallelCommandQueue(int parallelCommandCount);

    /// Starts the command at once when there is room.
    void PushCommand(CommandPtr command) override;
    void StartProcessing() override;
    /// The running commands are still reported, but no other starts.
    void StopProcessing() override;
    void Clear() override;

    int CurrentCommandExecutingCount() const { return static_cast<int>(running.size()); }
    bool CanStartNextCommand() const { return IsProcessing() && CurrentCommandExecutingCount() < parallelCommandCount; }

    const int parallelCommandCount;

protected:
    void StartNextCommand() override;
    void CleanCommand(BaseCommand& command) override;
    bool IsBusy() const override { return IsProcessing() || !running.empty(); }

private:
    std::vector<CommandPtr> running;
};

}  // namespace Norvane
