#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "framework/core/tagged_game_log.h"

namespace Norvane {

constexpr LogPriority operator|(LogPriority a, LogPriority b) {
    return LogPriority{static_cast<int>(a) | static_cast<int>(b)};
}
constexpr bool SharesBit(LogPriority a, int mask) { return (static_cast<int>(a) & mask) != 0; }

/// The file names and the switches that decide what the tagged log records. The switches may be set from any thread.
class GameLogConstants {
public:
    static constexpr std::string_view LOG_FILE_NAME = "game_log";
    static constexpr std::string_view LOG_FILE_EXT = "txt";
    static constexpr std::string_view LOG_FILE_NAME_WITH_EXT = "game_log.txt";

    // Masks of priorities, a bit each.
    static constexpr int defaultIgnoredPriorities = static_cast<int>(LogPriority::Debug | LogPriority::Verbose);
    static constexpr int defaultStackTracePriorities =
        static_cast<int>(LogPriority::Assert | LogPriority::Exception | LogPriority::Error);
    static constexpr int allPriorities = 0xFFFF;  // with room for priorities added later

    static inline std::atomic<int> ignoreLogWithPriority = defaultIgnoredPriorities;
    static inline std::atomic<int> keepStackTraceForPriority = defaultStackTracePriorities;
    static inline std::atomic<bool> isDisabled = true;  // until the log starts

    static bool IsLoggerDisabled() { return isDisabled; }
    /// Enabled is sharing no bit with the priorities that are never recorded.
    static bool IsLogPriorityEnabled(LogPriority priority) { return !SharesBit(priority, ignoreLogWithPriority); }
    static bool IsLogPriorityDisabled(LogPriority priority) { return !IsLogPriorityEnabled(priority); }
    static void EnableStackTraceForAllPriorities() { keepStackTraceForPriority = allPriorities; }
    static void EnableStackTraceForDefaultPriorities() { keepStackTraceForPriority = defaultStackTracePriorities; }
    static void DisableStackTraceForAllPriorities() { keepStackTraceForPriority = 0; }
    static void SetIgnoreLogWithPriority(int value) { ignoreLogWithPriority = value; }

    static std::filesystem::path SharedLogPath();
    static std::vector<std::filesystem::path> AllSharedLogBackupPaths();
    /// There is no editor to keep a copy beside.
    static std::filesystem::path EditorLogPath() { return {}; }
};

/// A second JSON-lines log, each entry with tags and a priority, which also records the engine log's own messages
/// under the tag "engine". It starts on first use, writes on a thread of its own, and is saved every half second;
/// it ends with the run, after writing what is left.
class GameLog {
public:
    /// Returns when everything recorded so far is in the file. Like every operation, starts the log.
    static void Synchronize();
    /// Has it written, without waiting.
    static void Flush();

    static void Log(int stackFramesToSkip, const std::vector<std::string>& tags, LogPriority priority,
                    std::string_view message);
    /// Recorded as an exception, whatever the priority, with the chain of causes in the message.
    static void Log(int stackFramesToSkip, const std::vector<std::string>& tags, LogPriority priority,
                    const std::exception_ptr& exception);
    static void Log(int stackFramesToSkip, const std::vector<std::string>& tags, const std::exception_ptr& exception);

    /// The convenience forms record nothing; they only start the log.
    template <class... Args>
    static void Log(const std::vector<std::string>& /*tags*/, const Args&... /*entry*/) {
        Start();
    }

    static bool IsStarted();
    static std::filesystem::path CurrentLogPath();

    /// What the engine log's kinds are recorded as.
    static LogPriority PriorityOf(LogKind kind);

    /// Records one of the engine log's messages, under the tag "engine".
    static void HandleEngineLog(std::string_view message, std::string_view stackTrace, LogKind kind);

private:
    static void Start();
    static void Save(bool sync);
    static void Record(const std::vector<std::string>& tags, LogPriority priority, std::string message,
                       std::string stackTrace);
};

/// A base for per-area loggers with tags and a priority of their own. Its forms record nothing.
template <class T>
class GameLogGeneric {
public:
    template <class... Args>
    static void Log(const Args&... /*entry*/) {}

protected:
    static void SetDefaultTags(std::vector<std::string> value) { defaultTags = std::move(value); }
    static void SetDefaultPriority(LogPriority value) { defaultPriority = value; }

    static inline std::vector<std::string> defaultTags;
    static inline LogPriority defaultPriority = LogPriority::Info;

private:
    /// Makes one logger, so that a deriving class's own set-up of its tags and priority runs.
    static void GameLogGeneric_Conditional() { [[maybe_unused]] const T logger{}; }
};

}  // namespace Norvane

/// Hands the engine's log messages, from whichever thread logs them, to registered callbacks.
class ConsoleLogPropagator {
public:
    using Listener = Engine::Function<void(std::string_view message, std::string_view stackTrace, Engine::LogKind)>;
    static void Register(Listener callback);
    static void Unregister(const Listener& callback);
};
