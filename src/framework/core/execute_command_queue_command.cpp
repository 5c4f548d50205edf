/*
 * Runs a queue of commands as a single command. Execute hooks its handlers onto the queue and
 * starts it; the queue's completion becomes this command's success, and nested outcomes are passed
 * on to its own callback lists. OnNestedFail may instead stop the queue, put the failed command
 * back and report failure. PreNotifyClean takes the hooks off the queue again.
 */
#include "framework/core/execute_command_queue_command.h"

namespace Norvane {

ExecuteCommandQueueCommand::ExecuteCommandQueueCommand(bool stopProcessingOnFail,
                                                       const std::vector<CommandPtr>& commands)
    : ExecuteCommandQueueCommand(std::make_shared<CommandQueue>(), stopProcessingOnFail, commands) {}

ExecuteCommandQueueCommand::ExecuteCommandQueueCommand(std::shared_ptr<CommandQueue> queue, bool stopProcessingOnFail,
                                                       const std::vector<CommandPtr>& commands)
    : commandQueue(std::move(queue)), stopProcessingOnFail(stopProcessingOnFail) {
    for (const auto& command : commands) PushCommand(command);
}

void ExecuteCommandQueueCommand::Execute() {
    const auto pin = Pin(this);
    InFlight::Hold(*this);
    commandQueue->onComplete.AddOnce(Bind(this, &BaseCommand::NotifySuccess));
    commandQueue->onCommandSuccess.AddOnce(Bind(this, &ExecuteCommandQueueCommand::OnNestedSuccess));
    commandQueue->onCommandFail.AddOnce(Bind(this, &ExecuteCommandQueueCommand::OnNestedFail));
    commandQueue->onCommandAbort.AddOnce(Bind(this, &ExecuteCommandQueueCommand::OnNestedAbort));
    // The hooks are in place by now, because nested commands may already report while
    // StartProcessing is running.
    onExecutionStart();
    commandQueue->StartProcessing();
}

void ExecuteCommandQueueCommand::Abort() {
    commandQueue->StopProcessing();
    NotifyAbort();
}

void ExecuteCommandQueueCommand::OnNestedFail(BaseCommand& command) {
    onCommandFail(command);
    // PreNotifyClean empties onComplete, so an empty list here means that a listener of
    // onCommandFail has already ended this command, for example through Abort. Going on would
    // report a second outcome.
    const bool hasReportedMeanwhile = !commandQueue->onComplete;
    if (!stopProcessingOnFail || hasReportedMeanwhile) return;
    commandQueue->StopProcessing();
    // Done before NotifyFail, so that a listener that executes this command again at once finds
    // the failed one queued. If A fails with B and C waiting, the sequential queue becomes A, B, C
    // and the parallel one B, C, A.
    PutBack(Pin(&command));
    NotifyFail();
}

void ExecuteCommandQueueCommand::PreNotifyClean() {
    // Clears whole lists, including what others hooked directly onto the public queue; observers
    // that must outlast a run belong on this command's own lists.
    commandQueue->onComplete.Clear();
    commandQueue->onCommandSuccess.Clear();
    commandQueue->onCommandFail.Clear();
    commandQueue->onCommandAbort.Clear();
}

// Only the queue object and PutBack differ from the sequential form.
ExecuteParallelCommandQueueCommand::ExecuteParallelCommandQueueCommand(int parallelCommandCount,
                                                                       bool stopProcessingOnFail,
                                                                       const std::vector<CommandPtr>& commands)
    : ExecuteCommandQueueCommand(std::make_shared<ParallelCommandQueue>(parallelCommandCount), stopProcessingOnFail,
                                 commands) {}

}  // namespace Norvane
