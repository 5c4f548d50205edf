/*
 * Drives the game log from outside and then reads the log file back as text, so the checks see
 * what reached the disk. Entries are queued and saved on a writer thread, which is why the tests
 * either call Synchronize before reading or poll the file until a deadline. The priority mask and
 * the stack trace switch are static, so they outlive a test, and the fixture puts both back to
 * their defaults. Several tests depend on which call is the first to start the log.
 */
#include "framework/core/game_log.h"

#include <fstream>
#include <sstream>

#include "support/world_test.h"

using namespace Norvane;

namespace {

class GameLogTest : public Testing::WorldTest {
protected:
    // Tests here clear the ignore mask and turn stack traces on for every priority; without this
    // reset the next test in the process would inherit those settings.
    ~GameLogTest() override {
        GameLogConstants::SetIgnoreLogWithPriority(GameLogConstants::defaultIgnoredPriorities);
        GameLogConstants::EnableStackTraceForDefaultPriorities();
    }

    /// The lines written so far that contain the text.
    std::vector<std::string> Lines(std::string_view containing) {
        // Queued entries must be on disk before the file is opened, or the count would depend on
        // how far the writer thread has come.
        GameLog::Synchronize();
        std::ifstream file(GameLog::CurrentLogPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            if (line.find(containing) != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(GameLogTest, RecordsTaggedEntriesAndTheEngineLog) {
    // This call leaves the log started, with one start line in the file, but its own text is not
    // written.
    GameLog::Log(std::vector<std::string>{"ui"}, LogPriority::Info, "only starts it");
    ASSERT_TRUE(GameLog::IsStarted());
    EXPECT_EQ(Lines("Game Log Start: ").size(), 1u);
    EXPECT_TRUE(Lines("only starts it").empty());

    Log::Error("broken pipe");
    Log::Info("plain words");
    log.Take(LogKind::Error);
    const auto errors = Lines("broken pipe");
    // Stops the test here when the entry is missing, since errors[0] below would otherwise read
    // past the end of an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(R"("tags":["engine"],"prio":4)"), std::string::npos) << errors[0];
    EXPECT_TRUE(Lines("plain words").empty());
    // A mask of 0 ignores no priority, so the same kind of info message that was dropped above is
    // now written, with prio 64.
    GameLogConstants::SetIgnoreLogWithPriority(0);
    Log::Info("now kept");
    EXPECT_NE(Lines("now kept").at(0).find(R"("prio":64)"), std::string::npos);

    GameLog::Log(2, {"net"}, LogPriority::Warning, "slow reply");
    EXPECT_EQ(Lines("slow reply").at(0).find("\"stack\""), std::string::npos);
    GameLogConstants::EnableStackTraceForAllPriorities();
    GameLog::Log(0, {"net"}, LogPriority::Warning, "slower reply");
    EXPECT_NE(Lines("slower reply").at(0).find("\"stack\""), std::string::npos);
}

TEST_F(GameLogTest, ExceptionsCarryTheirCausesAndPriorityTwo) {
    const auto inner = std::make_exception_ptr(Error::InvalidOperation("disk full"));
    const auto outer = std::make_exception_ptr(Error(ErrorKind::Io, "save failed", {}, inner));
    GameLog::Log(0, {"store"}, LogPriority::Info, outer);
    const auto lines = Lines("save failed");
    ASSERT_EQ(lines.size(), 1u);
    // In the raw string \n is a backslash and an n, not a line break: the cause chain is escaped,
    // so the whole exception stays on one line of the file.
    EXPECT_NE(lines[0].find(R"(Error: save failed\nCaused by Error: disk full)"), std::string::npos) << lines[0];
    // The entry was logged as Info, yet it carries prio 2: an exception sets its own priority.
    EXPECT_NE(lines[0].find(R"("prio":2)"), std::string::npos);
}

TEST_F(GameLogTest, SavingStartsTheLogAndTheSixtyFourthEntryAsksForASaveItself) {
    GameLog::Synchronize();
    ASSERT_TRUE(GameLog::IsStarted());
    EXPECT_EQ(Lines("Game Log Start: ").size(), 1u);

    // Reads the file without Synchronize, which would force the very save this test waits for.
    const auto inFile = [](std::string_view text) {
        std::ifstream file(GameLog::CurrentLogPath());
        return std::string(std::istreambuf_iterator<char>(file), {}).find(text) != std::string::npos;
    };
    // Queues 63 entries, one short of the count that triggers a save.
    for (int i = 1; i < 64; ++i) GameLog::Log(0, {}, LogPriority::Info, "queued " + std::to_string(i));
    // Logging never writes on the caller's thread; a save asked for too early shows below, as entries that reached
    // the file before the sixty-fourth was even logged.
    EXPECT_FALSE(inFile("queued 1\"")) << "no frame has passed, and nobody asked";
    GameLog::Log(0, {}, LogPriority::Info, "queued 64");
    // The minute is only an upper limit for a slow machine; the loop ends as soon as the text
    // appears.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!inFile("queued 64") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(inFile("queued 64")) << "the sixty-fourth entry asks for a save by itself";
}

TEST_F(GameLogTest, PrioritySwitchesAnswerTheRightWayRound) {
    EXPECT_TRUE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Error));
    EXPECT_FALSE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Debug));
    // Error alone is enabled, as checked above, but that does not make a combination containing it
    // count as enabled.
    EXPECT_TRUE(GameLogConstants::IsLogPriorityDisabled(LogPriority::Verbose | LogPriority::Error));
    GameLogGeneric<int>::Log("never starts the log");
}

TEST_F(GameLogTest, EngineMessagesFromOtherThreadsAreWrittenBeforeSynchronizeReturns) {
    GameLog::Log(0, {}, LogPriority::Info, "start");
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) GameLog::Log(0, {"thread"}, LogPriority::Info, "line " + std::to_string(t));
        });
    }
    // Joining first ensures that all 3 * 50 = 150 entries have been logged before Lines
    // synchronizes.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Lines("line ").size(), 150u);
}

TEST_F(GameLogTest, AStartOnAnotherThreadIsStillSavedEveryHalfSecond) {
    std::thread([] { GameLog::Log(0, {"worker"}, LogPriority::Info, "from a worker"); }).join();
    // Steps 0.6 seconds, just past the half-second save interval.
    StepSeconds(0.6f);
    // The save runs on the writer's own thread; nothing here asks it to hurry.
    const auto written = [] {
        std::ifstream file(GameLog::CurrentLogPath());
        return std::string(std::istreambuf_iterator<char>(file), {}).find("from a worker") != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!written() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(written());
}

}  // namespace
