/*
 * Queues work for the main thread and counts the work still going on elsewhere. RunInBackground
 * gives a task its own thread; the task posts its follow-up, which waits in the queue until Drain
 * runs it. One mutex guards both the queue and the count, while the main thread's id is atomic and
 * read without it.
 */
#include "engine/scene/main_thread.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/run_local.h"

namespace Engine {
namespace {

struct Shared {
    // Until Reset is called, the main thread is whichever thread first reaches State.
    std::atomic<std::thread::id> mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    int backgroundWork = 0;
    std::condition_variable idle;
};

Shared& State() {
    static Shared state;
    return state;
}

struct Workers {
    std::vector<std::future<void>> running;  // each waits for its thread when it is destroyed
};

// Empties the queue under the lock but lets the caller run the work without it. Work can therefore
// post again without a deadlock, and what it posts waits for the next Drain.
std::vector<std::function<void()>> TakePosted() {
    const std::scoped_lock lock(State().mutex);
    return std::exchange(State().posted, {});
}

}  // namespace

bool MainThread::IsCurrent() { return State().mainThread == std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> work) {
    const std::scoped_lock lock(State().mutex);
    State().posted.push_back(std::move(work));
}

void MainThread::RunInBackground(std::function<void()> work, std::function<void()> then) {
    auto& running = RunLocal<Workers>().running;
    // A wait of zero seconds just asks whether the task is done, so finished ones are dropped
    // without holding up the caller.
    std::erase_if(running,
                  [](const auto& done) { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    auto task = [work = std::move(work), then = std::move(then), mark = std::make_unique<BackgroundWork>()]() mutable {
        // The exchange destroys `work` and what it captured as soon as it has run. An exception
        // stops at Guarded, so `then` is posted even after a failure.
        Guarded(std::exchange(work, nullptr), "background work");
        if (then) Post(std::move(then));
        // Released after the post, so whoever sees the count reach zero finds the follow-up
        // already in the queue.
        mark.reset();
    };
    running.push_back(std::async(std::launch::async, std::move(task)));
    // The task owns the mark and the future owns the task, which the analyzer does not follow into std::async.
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

void MainThread::Drain() {
    for (const auto& work : TakePosted()) Guarded(work, "work posted to the main thread");
}

void MainThread::Reset() {
    State().mainThread = std::this_thread::get_id();
    TakePosted();
}

BackgroundWork::BackgroundWork() {
    const std::scoped_lock lock(State().mutex);
    ++State().backgroundWork;
}

BackgroundWork::~BackgroundWork() {
    const std::scoped_lock lock(State().mutex);
    if (--State().backgroundWork == 0) State().idle.notify_all();
}

bool BackgroundWork::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(State().mutex);
    // Returns at once when nothing is left. The lock is released during the wait, without which no
    // mark could end.
    return State().idle.wait_for(lock, limit, [] { return State().backgroundWork == 0; });
}

}  // namespace Engine
