/*
 * Drives one coroutine to its end by stepping a private world at a fixed frame length, and hands
 * an exception that escapes it back as text. A host component wraps the routine, which gives the
 * world something to resume and the loop a flag to watch.
 */
#include "tools/task_runner.h"

#include <chrono>
#include <exception>

#include "engine/base/error.h"
#include "engine/scene/component.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/world.h"

namespace Brisko::Tools {
namespace {

using namespace Engine;

constexpr float frameSeconds = 1.0f / 60;
constexpr std::chrono::milliseconds idleWait(5);

/// Carries the routine, so that the world resumes it, and remembers how it ended.
class TaskHost final : public Component {
public:
    Routine Run(Routine routine) {
        try {
            co_await routine;
        } catch (...) {
            failure = DescribeException(std::current_exception());
        }
        // Reached after a failure too, because the catch ends the exception here; without that the
        // stepping loop would go on forever.
        finished = true;
    }

    bool finished = false;
    std::optional<std::string> failure;
};

}  // namespace

std::optional<std::string> RunToCompletion(Routine routine) {
    MainThread::Reset();
    World world;
    const auto host = SceneObject::Create("Tool")->Add<TaskHost>();
    host->StartRoutine(host->Run(std::move(routine)));
    while (!host->finished) {
        BackgroundWork::WaitUntilIdle(idleWait);
        world.Step(frameSeconds);
    }
    auto failure = host->failure;
    world.Quit();
    return failure;
}

}  // namespace Brisko::Tools
