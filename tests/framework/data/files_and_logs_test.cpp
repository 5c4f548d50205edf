/*
 * Checks the log file writer and the file helpers that report failure through their result.
 * Loggers are opened on a folder of the test's own, fed through the global Log calls, and their
 * files read back as lines of JSON. The tests depend on lifetimes: a logger takes lines until it
 * is disposed or destroyed, and opening the next one first moves the previous file aside as a
 * dated backup. Synchronize has to come before a file is read while its logger is still open.
 */
#include <atomic>
#include <fstream>
#include <thread>

#include "engine/storage/files.h"
#include "framework/data/engine_log_to_file.h"
#include "framework/data/io_utils.h"
#include "framework/data/json_codec.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// A file that is missing or cannot be opened gives no lines, the same as an empty one.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The line must decode to an object, since the map is used without a check. Keys come in the order
// they were written, not sorted.
std::vector<std::string> KeysOf(const std::string& line) {
    std::vector<std::string> keys;
    const auto map = JSON::Decode(line).AsMap();
    for (const auto& entry : *map) keys.push_back(entry.first.ToString());
    return keys;
}

class FilesAndLogsTest : public Testing::WorldTest {
protected:
    // Set once the base fixture is constructed, so dataFolder must be ready by then and not only
    // in SetUp.
    std::filesystem::path logs = dataFolder / "logs";
    std::filesystem::path LogPath() const { return logs / "gameLog.txt"; }
};

TEST_F(FilesAndLogsTest, TheLoggerKeepsTheChosenKindsOneJsonObjectALine) {
    {
        // ErrorLogs covers errors, exceptions and asserts, so of the five calls below the warning
        // and the info line leave no trace and three lines remain.
        EngineLogToFile logger(LogMaskUtility::ErrorLogs, logs);
        Log::Warning("a warning");
        Log::Info("a line");
        Log::Error("first error");
        Log::Write({LogKind::Exception, "it broke", "Popup.Show"});
        Log::Write(LogKind::Assert, "never");
        logger.Synchronize();

        const auto lines = LinesOf(logger.GetCurrentLogPath());
        ASSERT_THAT(lines, SizeIs(3));
        // The "s" entry is written only when the log entry brings a stack text. The plain error
        // has none, so its object ends after "type".
        EXPECT_THAT(KeysOf(lines[0]), ElementsAre("time", "msg", "type"));
        EXPECT_THAT(KeysOf(lines[1]), ElementsAre("time", "msg", "type", "s"));
        const auto exception = JSON::Decode(lines[1]).AsMap();
        EXPECT_EQ(exception->at(Value("type")), Value("Exception"));
        EXPECT_EQ(exception->at(Value("s")), Value("Popup.Show"));
        EXPECT_EQ(JSON::Decode(lines[2]).AsMap()->at(Value("type")), Value("Assert"));
    }
    log.Take(LogKind::Exception);
    // Values outside the known kinds must give an empty mask. Using them directly as a shift count
    // would be undefined for -1.
    EXPECT_EQ(LogMaskUtility::ToMask(LogKind{-1}), LogMaskUtility::NoLogs);
    EXPECT_EQ(LogMaskUtility::ToMask(LogKind{5}), LogMaskUtility::NoLogs);
}

TEST_F(FilesAndLogsTest, FourThreadsLoggingWhileTheProgramQuitsLoseNoLine) {
    constexpr int threadCount = 4;
    constexpr int linesEach = 400;
    std::atomic<int> logged = 0;
    int loggedBeforeQuit = 0;
    {
        EngineLogToFile logger(LogMaskUtility::ErrorLogs, logs);
        // Declared after the logger and therefore destroyed before it: the threads are joined
        // while the logger still exists.
        std::vector<std::jthread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&logged, t] {
                for (int i = 0; i < linesEach; ++i) {
                    Log::Error("thread {0} line {1}", t, i);
                    // Counted after Log::Error has returned, so the counter never runs ahead of
                    // the lines handed to the logger.
                    ++logged;
                }
            });
        }
        while (logged < threadCount * linesEach / 2) std::this_thread::yield();
        // Read before Dispose, this is the least the file must hold. Lines logged during or after
        // Dispose may be lost, so the total is only bounded by 4 * 400 = 1600.
        loggedBeforeQuit = logged;
        logger.Dispose();      // the threads are still logging
        logger.Synchronize();  // returns at once once disposed
    }
    const auto lines = LinesOf(LogPath());
    EXPECT_GE(std::ssize(lines), loggedBeforeQuit);
    EXPECT_LE(std::ssize(lines), threadCount * linesEach);
    // Two threads writing into each other would leave a line that no longer decodes as an object.
    for (const std::string& line : lines) ASSERT_TRUE(JSON::Decode(line).AsMap()) << line;

    // Once the threads have stopped, quitting writes every line that was logged.
    std::filesystem::remove_all(logs);
    {
        // No Dispose here: at the end of the block the threads are joined first, then the logger's
        // destructor must write out whatever is still waiting, which makes the count exact.
        EngineLogToFile logger(LogMaskUtility::ErrorLogs, logs);
        std::vector<std::jthread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < linesEach; ++i) Log::Error("thread {0} line {1}", t, i);
            });
        }
    }
    EXPECT_THAT(LinesOf(LogPath()), SizeIs(threadCount * linesEach));
}

TEST_F(FilesAndLogsTest, DisposingAnIdleLoggerReturnsAndClosesTheFile) {
    EngineLogToFile logger(LogMaskUtility::AllLogs, logs);
    // Nothing has been logged yet, so Synchronize and Dispose must not wait for a line to arrive.
    // A second Dispose and a later Synchronize must return as well.
    logger.Synchronize();
    logger.Dispose();
    logger.Dispose();
    Log::Error("after the end");
    logger.Synchronize();
    const auto lines = LinesOf(LogPath());
    ASSERT_THAT(lines, SizeIs(2));
    // With all kinds chosen the file opens with a start line, stamped with the simulated time
    // instead of the real one. The loggers above that keep only errors write no such line.
    EXPECT_TRUE(lines[0].find("Log Start: 2026.06.15_12.00.00.") != std::string::npos) << lines[0];
}

TEST_F(FilesAndLogsTest, ThePreviousRunBecomesABackupAndThirtyAreKept) {
    IOUtils::CreateDirectory(logs);
    // 31 dated files and the last run make 32 candidates, and opening another logger below adds
    // "this run" as the 33rd, so the oldest have to go while "last run" stays.
    for (int i = 0; i < 31; ++i) WriteFileAtomically(logs / Format("gameLog_2020.01.01_00.00.00_{0}.txt", i + 1), "");
    WriteFileAtomically(LogPath(), "last run\n");
    {
        EngineLogToFile logger(LogMaskUtility::ErrorLogs, logs);
        Log::Error("this run");
    }
    // Opening this temporary logger moves "this run" aside too. It is destroyed at the end of the
    // statement, so the current log is closed before it is read below.
    const auto backups = EngineLogToFile(LogMaskUtility::NoLogs, logs).GetAllLogsPaths();
    EXPECT_THAT(backups, SizeIs(LogFile::LOG_FILES_MAX_BACKUPS_COUNT));
    bool keptLastRun = false;
    for (const auto& backup : backups) keptLastRun |= LinesOf(backup) == std::vector<std::string>{"last run"};
    EXPECT_TRUE(keptLastRun);
    EXPECT_THAT(LinesOf(LogPath()), IsEmpty());  // the run before wrote no error
}

TEST_F(FilesAndLogsTest, ALogThatCannotBeMovedAsideIsContinued) {
    // The dated backup name of so long a log name is beyond what the file system takes.
    const std::string name(240, 'g');
    // File names are commonly limited to 255 bytes. The log itself needs 240 + 4 and fits, but a
    // stamp such as "_2026.06.15_12.00.00" adds 20 more and takes the backup to at least 264.
    IOUtils::CreateDirectory(logs);
    WriteFileAtomically(logs / (name + ".txt"), "last run\n");
    {
        EngineLogToFile logger(LogMaskUtility::ErrorLogs, logs, name);
        Log::Error("this run");
        logger.Synchronize();
        // The failed backup is reported to the program's log but not in the file, which is why the
        // file has just two lines below.
        EXPECT_THAT(log.Take(LogKind::Error), testing::Contains(testing::HasSubstr("could not be backed up")));
    }
    const auto lines = LinesOf(logs / (name + ".txt"));
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_EQ(lines[0], "last run");
    EXPECT_NE(lines[1].find("this run"), std::string::npos);
}

TEST_F(FilesAndLogsTest, SavingBytesWritesThemAndFailuresAreResults) {
    const Bytes content = {0, 1, 2, 255};
    EXPECT_TRUE(IOUtils::SafeSaveFile(dataFolder / "a.bin", ByteView(content)));
    EXPECT_EQ(IOUtils::SafeLoadFile(dataFolder / "a.bin"), content);
    // Given lines instead of bytes, the helper ends each one with a newline, the last included.
    EXPECT_TRUE(IOUtils::SafeSaveFile(dataFolder / "lines.txt", std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(AsText(ReadFile(dataFolder / "lines.txt")), "one\ntwo\n");

    EXPECT_EQ(IOUtils::SafeLoadFile(dataFolder / "missing.bin"), std::nullopt);
    // "a.bin" is a file, so nothing can be created beneath it, and the call answers false instead
    // of throwing.
    EXPECT_FALSE(IOUtils::SafeSaveFile(dataFolder / "a.bin" / "inside", ByteView(content)));
    // Deleting succeeds when the file is gone afterwards, so one that never existed counts as
    // deleted.
    EXPECT_TRUE(IOUtils::SafeFileDelete(dataFolder / "missing.bin"));
}

}  // namespace
