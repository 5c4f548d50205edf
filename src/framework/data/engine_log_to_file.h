#pragma once

#include <optional>

#include "engine/base/log.h"
#include "framework/data/log_writer.h"

namespace Norvane {

/// Flags, one for each kind of log entry.
enum class LogMask { Error = 1, Assert = 2, Warning = 4, Log = 8, Exception = 16 };

constexpr LogMask operator|(LogMask a, LogMask b) { return LogMask{static_cast<int>(a) | static_cast<int>(b)}; }
constexpr LogMask operator&(LogMask a, LogMask b) { return LogMask{static_cast<int>(a) & static_cast<int>(b)}; }

namespace LogMaskUtility {

inline constexpr LogMask NoLogs{0};
inline constexpr LogMask ErrorLogs = LogMask::Error | LogMask::Assert | LogMask::Exception;
inline constexpr LogMask WarningAndErrorLogs = ErrorLogs | LogMask::Warning;
inline constexpr LogMask AllLogs = WarningAndErrorLogs | LogMask::Log;

constexpr LogMask ToMask(LogKind kind) {
    return kind >= LogKind::Error && kind <= LogKind::Exception ? LogMask{1 << static_cast<int>(kind)} : NoLogs;
}

}  // namespace LogMaskUtility

namespace DebugName {
/// "[Popup]: ", to begin a log line with.
std::string GetDebugName(const Object& object);
}  // namespace DebugName

/// Copies chosen kinds of the engine log into a file, one JSON object a line, so that a run can be read back later.
class EngineLogToFile final : public Object {
public:
    /// Empty texts stand for the persistent data folder, "gameLog" and ".txt".
    explicit EngineLogToFile(LogMask logMask, const std::filesystem::path& directory = {},
                             const std::string& logFileName = {}, const std::string& logFileExtension = {});

    /// Has the queued entries written, without waiting for it.
    void Flush() { writer.Save(false); }
    /// Returns when they are in the file.
    void Synchronize() { writer.Save(true); }
    /// Writes a line whatever the mask: for what happened to the player's files, which the file must tell of.
    void Note(std::string_view message) { Record({LogKind::Log, std::string(message)}, true); }
    /// Stops listening, writes what is left and closes the file, as the destructor does.
    void Dispose();

    std::filesystem::path GetCurrentLogPath() const { return writer.File().Path(); }
    /// The backups only.
    std::vector<std::filesystem::path> GetAllLogsPaths() const { return writer.File().BackupPaths(); }

private:
    struct Line {
        double timestamp = 0;  // milliseconds since 1970, universal time
        LogEntry entry;

        Value ToValue() const;
    };

    void Record(const LogEntry& entry, bool always = false);

    LogMask logMask;
    LogWriter<Line> writer;
    std::optional<LogSubscription> subscription;  // after the writer, so that it ends first
};

}  // namespace Norvane
