#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace Engine {

class RunningRoutine;

/// A coroutine that the frames resume. It does nothing until a component starts it or another routine awaits it.
/// Write routines as methods and pass arguments by value: a lambda's captures do not live as long as its coroutine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        RunningRoutine* runner = nullptr;
        std::exception_ptr failure;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    /// Awaiting a routine runs it to its end; what it throws arrives at the `co_await`.
    bool await_ready() const { return false; }
    void await_suspend(Handle caller) const;
    void await_resume() const;

private:
    friend class RunningRoutine;
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

/// The moments of a frame at which routines resume: after every `Update`, and after the frame is drawn.
enum class RoutinePhase { AfterUpdate, EndOfFrame };

/// Something a routine can await: it is polled once a frame. Derive from it and add an `await_resume` for a result.
class Wait {
public:
    explicit Wait(std::function<bool()> isOver, RoutinePhase phase = RoutinePhase::AfterUpdate)
        : isOver(std::move(isOver)), phase(phase) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}

private:
    std::function<bool()> isOver;
    RoutinePhase phase;
};

Wait NextFrame();
Wait EndOfFrame();
/// In game time; at least until the next frame.
Wait WaitSeconds(float seconds);
/// g++ 12 destroys the captures of a lambda twice when it is written inside a `co_await` expression. Capture only
/// `this` and references there, or name the wait first.
Wait WaitUntil(std::function<bool()> condition);

/// A started routine, with the routines that it is awaiting.
class RunningRoutine final : public Object {
public:
    RunningRoutine(Routine routine, std::string hostName);

    /// Runs it to its next wait. What it throws is logged and ends it.
    void Resume();
    void ResumeIfDue(RoutinePhase now);
    /// Also from inside itself, in which case it runs on to its next wait.
    void Stop();
    bool IsRunning() const { return !stopped; }

private:
    friend class Routine;
    friend class Wait;

    Routine root;
    std::string hostName;
    std::vector<Routine::Handle> callStack;
    std::function<bool()> isWaitOver;
    RoutinePhase phase = RoutinePhase::AfterUpdate;
    bool resuming = false;
    bool stopped = false;
};

}  // namespace Engine
