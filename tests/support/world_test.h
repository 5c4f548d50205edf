#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "support/test_paths.h"

namespace Testing {

inline constexpr float frameSeconds = 1.0f / 60;

/// The kind of error that a call throws; nothing when it returns.
std::optional<Engine::ErrorKind> KindThrownBy(const std::function<void()>& call);

#define EXPECT_ERROR(statement, kind) EXPECT_EQ(::Testing::KindThrownBy([&] { statement; }), ::Engine::ErrorKind::kind)

/// Records the engine log. An exception that was logged and never taken fails the test.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();

    /// The messages of one kind since it was last taken.
    std::vector<std::string> Take(Engine::LogKind kind);

private:
    std::mutex mutex;
    std::vector<Engine::LogEntry> entries;
    Engine::LogSubscription subscription;
};

/// A running world with an empty data folder, a simulated clock (noon on 15 June 2026) and seeded randomness.
class WorldTest : public testing::Test {
protected:
    WorldTest() { StartWorld(); }

    /// Ends the run and begins another on the same data folder.
    void Relaunch();

    /// Each frame first waits for background work, as a scenario does.
    void StepFrames(int count = 1, float secondsEach = frameSeconds);
    void StepSeconds(float seconds);
    /// False when the condition is still not met after `seconds` of game time.
    bool StepUntil(const std::function<bool()>& condition, float seconds = 30);

    /// A component on an object of its own.
    template <class T, class... Args>
    Engine::Ref<T> Spawn(Args&&... args) {
        return Engine::SceneObject::Create("Object")->Add<T>(std::forward<Args>(args)...);
    }

    TemporaryFolder dataFolder;
    LogRecorder log;
    std::optional<Engine::World> world;

private:
    void StartWorld();
};

}  // namespace Testing
