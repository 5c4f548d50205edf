#include "support/world_test.h"

#include "engine/base/application.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/main_thread.h"

using namespace Engine;

namespace Testing {

std::optional<ErrorKind> KindThrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.Kind();
    }
    return std::nullopt;
}

LogRecorder::LogRecorder()
    : subscription([this](const LogEntry& entry) {
          const std::scoped_lock lock(mutex);
          entries.push_back(entry);
      }) {}

LogRecorder::~LogRecorder() {
    const std::scoped_lock lock(mutex);
    for (const LogEntry& entry : entries) {
        if (entry.kind == LogKind::Exception) ADD_FAILURE() << entry.message << " [in " << entry.stackTrace << "]";
    }
}

std::vector<std::string> LogRecorder::Take(LogKind kind) {
    const std::scoped_lock lock(mutex);
    std::vector<std::string> messages;
    for (const LogEntry& entry : entries) {
        if (entry.kind == kind) messages.push_back(entry.message);
    }
    std::erase_if(entries, [kind](const LogEntry& entry) { return entry.kind == kind; });
    return messages;
}

void WorldTest::StartWorld() {
    world.emplace();
    Settings::Set(Application::dataDirSetting.Key(), dataFolder.Path().string());
    Time::Simulate(DateTime(2026, 6, 15, 12));
    Random::Seed(1);
}

void WorldTest::Relaunch() {
    world.reset();
    StartWorld();
}

void WorldTest::StepFrames(int count, float secondsEach) {
    for (int i = 0; i < count; ++i) {
        BackgroundWork::WaitUntilIdle(std::chrono::seconds(60));
        world->Step(secondsEach);
    }
}

void WorldTest::StepSeconds(float seconds) { StepFrames(RoundToInt(seconds / frameSeconds)); }

bool WorldTest::StepUntil(const std::function<bool()>& condition, float seconds) {
    for (int left = RoundToInt(seconds / frameSeconds); !condition(); --left) {
        if (left == 0) return false;
        StepFrames();
    }
    return true;
}

}  // namespace Testing
