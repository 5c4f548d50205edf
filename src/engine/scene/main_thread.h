#pragma once

#include <chrono>
#include <functional>

/// The hand-over from other threads to the main thread, which alone may touch the scene.
namespace Engine::MainThread {

bool IsCurrent();
/// From any thread: runs the work at the start of the next frame, in the order of posting.
void Post(std::function<void()> work);
/// Runs `work` on a thread of its own, then `then` on the main thread. The end of the run waits for `work`.
void RunInBackground(std::function<void()> work, std::function<void()> then = {});

/// Runs what has been posted so far; the `World` calls it.
void Drain();
/// Makes the calling thread the main thread; drops what an earlier run left.
void Reset();

}  // namespace Engine::MainThread

namespace Engine {

/// Marks work outside the main thread that will end by itself, such as a request. A simulated clock waits for it, so
/// that scenarios run the same on any machine. Post the result before letting go of the mark.
class BackgroundWork {
public:
    BackgroundWork();
    BackgroundWork(const BackgroundWork& /*other*/) : BackgroundWork() {}
    BackgroundWork& operator=(const BackgroundWork&) = default;
    ~BackgroundWork();

    /// False when some is still left after `limit`.
    static bool WaitUntilIdle(std::chrono::milliseconds limit);
};

}  // namespace Engine
