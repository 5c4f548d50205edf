/*
 * Runs nested coroutines as one routine that pauses at its waits. `callStack` holds them with the
 * innermost last: awaiting a Routine pushes it, awaiting a Wait stores the condition, and Resume
 * loops until there is a condition or the stack is empty. ResumeIfDue tests that condition in the
 * matching phase and then resumes. Stopping from inside the routine just marks it, and its
 * coroutines are destroyed once control is back out.
 */
#include "engine/scene/routine.h"

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace Engine {
namespace {

Wait WaitOnClock(double (*clock)(), float seconds) {
    constexpr double rounding = 1e-6;  // sixty steps of 1/60 s are a second
    // The frame is kept as well, so even a wait of 0 seconds lasts until a later frame.
    return Wait([clock, due = clock() + seconds - rounding, frame = Time::FrameCount()] {
        return Time::FrameCount() > frame && clock() >= due;
    });
}

}  // namespace

void Routine::await_suspend(Handle caller) const {
    handle.promise().runner = caller.promise().runner;
    // Does not start the inner routine itself; control falls back to the loop in Resume, which
    // finds it on top of the stack.
    handle.promise().runner->callStack.push_back(handle);
}

void Routine::await_resume() const {
    // Passes the inner routine's exception to the one awaiting it, which may catch it; one that
    // leaves the root is logged by Resume.
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

void Wait::await_suspend(Routine::Handle routine) {
    routine.promise().runner->isWaitOver = isOver;
    routine.promise().runner->phase = phase;
}

Wait NextFrame() {
    return Wait([frame = Time::FrameCount()] { return Time::FrameCount() > frame; });
}

Wait EndOfFrame() {
    // The condition holds at once, so the phase alone decides when the routine goes on.
    return Wait([] { return true; }, RoutinePhase::EndOfFrame);
}

Wait WaitSeconds(float seconds) { return WaitOnClock(&Time::GameTime, seconds); }

Wait WaitUntil(std::function<bool()> condition) { return Wait(std::move(condition)); }

RunningRoutine::RunningRoutine(Routine routine, std::string hostName)
    : root(std::move(routine)), hostName(std::move(hostName)), callStack{root.handle} {
    root.handle.promise().runner = this;
}

void RunningRoutine::Resume() {
    // The loop takes a stored condition as the sign to pause, so the one just fulfilled must go
    // first.
    isWaitOver = nullptr;
    resuming = true;
    while (!isWaitOver && !callStack.empty()) {
        const Routine::Handle innermost = callStack.back();
        innermost.resume();
        // A finished coroutine makes way for its caller, which the next pass resumes. One that is
        // not done has pushed another or set a wait.
        if (innermost.done()) callStack.pop_back();
    }
    resuming = false;
    if (const auto& failure = root.handle.promise().failure) Log::Exception(failure, "a routine of " + hostName);
    // A Stop during the run has so far just set the mark; this call does the rest.
    if (stopped || callStack.empty()) Stop();
}

void RunningRoutine::ResumeIfDue(RoutinePhase now) {
    if (stopped || resuming || phase != now) return;
    bool due = false;
    resuming = true;  // the condition may stop the routine, and must not be destroyed while it runs
    // A condition that throws stops the routine. `stopped` is read after the condition has run, so
    // a Stop made by the condition itself is kept.
    stopped = !Guarded([&] { due = isWaitOver(); }, hostName) || stopped;
    resuming = false;
    if (stopped) return Stop();
    if (due) Resume();
}

void RunningRoutine::Stop() {
    stopped = true;
    Expire();
    if (resuming) return;
    isWaitOver = nullptr;
    callStack.clear();
    // Taken out of the member before its coroutines are destroyed at the end of this scope, so a
    // destructor that calls Stop again finds nothing left to destroy.
    const Routine finished = std::move(root);
}

}  // namespace Engine
