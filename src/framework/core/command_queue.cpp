/*
 * Moves commands from a waiting list through validation, listening and running; each report then
 * stops the listening, raises the queue's own callbacks and starts the next command. The
 * sequential queue waits on one awaited command, while the parallel one tracks a list of running
 * commands and overrides the steps that depend on it. The hold that keeps a queue alive follows
 * `IsBusy` and is refreshed whenever that may change.
 */
#include "framework/core/command_queue.h"

#include "engine/base/log.h"

namespace Norvane {

void CommandQueue::PushCommand(CommandPtr command) {
    if (!command) throw Error::NullArgument("command");
    commands.push_back(std::move(command));
}

void CommandQueue::AddCommandAsFirst(CommandPtr command) {
    if (!command) throw Error::NullArgument("command");
    commands.push_front(std::move(command));
}

// An empty queue completes at once and raises `onComplete`.
void CommandQueue::StartProcessing() {
    if (isProcessing) return;
    const auto pin = Pin(this);
    SetProcessing(true);
    StartNextCommand();
}

void CommandQueue::StopProcessing() {
    const auto pin = Pin(this);
    SetProcessing(false);
    if (const auto command = std::exchange(currentCommand, nullptr)) CleanCommand(*command);
}

void CommandQueue::Clear() {
    const auto pin = Pin(this);
    // Named explicitly, since the parallel override would go on listening to the current command.
    CommandQueue::StopProcessing();
    commands.clear();
}

void CommandQueue::StartNextCommand() {
    // A callback that restarted the queue has started the next command already.
    while (isProcessing && !awaited) {
        if (commands.empty()) return Complete();
        const auto command = TakeNext();
        if (command->IsValid()) {
            // Comes before `Run`, because the command may report from inside it.
            Listen(*command);
            return command->Run();
        }
        if (!command->silenceErrors) LogInvalid(*command);
    }
}

void CommandQueue::OnReport(BaseCommand& command, const CallbackList<BaseCommand&>& listeners) {
    // Cleaned first: while `awaited` is set, neither a callback that restarts the queue nor the
    // last line here could start a command.
    CleanCommand(command);
    listeners(command);
    StartNextCommand();
}

CommandPtr CommandQueue::TakeNext() {
    currentCommand = std::move(commands.front());
    commands.pop_front();
    return currentCommand;
}

void CommandQueue::Listen(BaseCommand& command) {
    awaited = &command;
    command.onSuccess.AddOnce(Bind(this, &CommandQueue::OnCommandSuccess));
    command.onFail.AddOnce(Bind(this, &CommandQueue::OnCommandFail));
    command.onAbort.AddOnce(Bind(this, &CommandQueue::OnCommandAbort));
}

// `AddOnce` drops just the callback that fires. The other two must go as well, or a later run of
// the same command would still report here.
void CommandQueue::CleanCommand(BaseCommand& command) {
    if (awaited == &command) awaited = nullptr;
    command.onSuccess -= Bind(this, &CommandQueue::OnCommandSuccess);
    command.onFail -= Bind(this, &CommandQueue::OnCommandFail);
    command.onAbort -= Bind(this, &CommandQueue::OnCommandAbort);
}

void CommandQueue::SetProcessing(bool value) {
    isProcessing = value;
    UpdateHold();
}

void CommandQueue::UpdateHold() {
    if (IsBusy()) return InFlight::Hold(*this);
    const auto hold = InFlight::Release(*this);
}

void CommandQueue::Complete() {
    // Processing is off before the callbacks, so a listener can start the queue again.
    SetProcessing(false);
    onComplete();
}

void CommandQueue::LogInvalid(const BaseCommand& command) {
    Log::Error("Invalid command detected: " + command.ToString());
}

ParallelCommandQueue::ParallelCommandQueue(int parallelCommandCount) : parallelCommandCount(parallelCommandCount) {
    if (parallelCommandCount < 1) throw Error::ArgumentOutOfRange("parallelCommandCount", "must be at least 1");
}

void ParallelCommandQueue::PushCommand(CommandPtr command) {
    const auto pin = Pin(this);
    CommandQueue::PushCommand(std::move(command));
    StartNextCommand();
}

// One call of `StartNextCommand` starts at most one command, so the loop fills the other places:
// with a limit of 3 and five waiting, the base starts one and the loop two. Without the count
// check it would spin once nothing waits but something runs.
void ParallelCommandQueue::StartProcessing() {
    const auto pin = Pin(this);
    CommandQueue::StartProcessing();
    while (CanStartNextCommand() && CommandCount() > 0) StartNextCommand();
}

void ParallelCommandQueue::StopProcessing() {
    const auto pin = Pin(this);
    SetProcessing(false);
}

void ParallelCommandQueue::Clear() {
    const auto pin = Pin(this);
    // Emptied first, because `CleanCommand` erases from `running`.
    for (const auto& command : std::exchange(running, {})) CleanCommand(*command);
    CommandQueue::Clear();
}

void ParallelCommandQueue::StartNextCommand() {
    while (CanStartNextCommand()) {
        if (CommandCount() == 0) {
            if (running.empty()) Complete();
            return;
        }
        const auto command = TakeNext();
        if (command->IsValid()) {
            // Listed before it runs, so that an immediate report finds the entry to erase.
            running.push_back(command);
            Listen(*command);
            return command->Run();
        }
        LogInvalid(*command);
    }
}

void ParallelCommandQueue::CleanCommand(BaseCommand& command) {
    CommandQueue::CleanCommand(command);
    std::erase_if(running, [&](const CommandPtr& entry) { return entry.get() == &command; });
    // After a stop, the last running command to leave ends the hold.
    UpdateHold();
}

}  // namespace Norvane
