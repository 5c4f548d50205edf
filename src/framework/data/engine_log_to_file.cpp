/*
 * Turns the engine log entries that pass the mask into timestamped lines for the writer. The
 * constructor records two opening lines before it subscribes, so they precede the engine's
 * entries; Dispose ends the subscription first, so that no entry reaches a closed writer.
 */
#include "framework/data/engine_log_to_file.h"

#include "engine/base/application.h"
#include "engine/base/type.h"

namespace Norvane {

std::string DebugName::GetDebugName(const Object& object) { return Format("[{0}]: ", object.GetType().Name()); }

EngineLogToFile::EngineLogToFile(LogMask logMask, const std::filesystem::path& directory,
                                 const std::string& logFileName, const std::string& logFileExtension)
    : logMask(logMask),
      writer(LogFile(directory.empty() ? Application::PersistentDataPath() : directory,
                     logFileName.empty() ? "gameLog" : logFileName,
                     logFileExtension.empty() ? ".txt" : logFileExtension)) {
    // The opening lines pass through the mask as well, so a mask without Log leaves them out.
    Record({LogKind::Log, Format("Log Start: {0}.", DateTime::UtcNow().ToString(LogFile::DATE_TIME_FORMAT))});
    Record({LogKind::Log, Format("Application name: '{0}', bundle id: '{1}', version: {2}.", Application::productName,
                                 Application::identifier, Application::version)});
    subscription.emplace([this](const LogEntry& entry) { Record(entry); });
}

void EngineLogToFile::Dispose() {
    subscription.reset();
    writer.Close();
}

void EngineLogToFile::Record(const LogEntry& entry, bool always) {
    if (!always && (LogMaskUtility::ToMask(entry.kind) & logMask) == LogMaskUtility::NoLogs) return;
    const double timestamp = (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalMilliseconds();
    // The callback refers to locals of this call, so Add has to run it before Record returns.
    writer.Add([&](Line& line) {
        line.timestamp = timestamp;
        line.entry = entry;
    });
}

Value EngineLogToFile::Line::ToValue() const {
    // In the order of the values of LogKind, which index it; a kind must have its name here.
    constexpr std::array kindNames = {"Error", "Assert", "Warning", "Log", "Exception"};
    const auto line = MakeMap(
        {{"time", timestamp}, {"msg", entry.message}, {"type", kindNames[static_cast<std::size_t>(entry.kind)]}});
    if (!entry.stackTrace.empty()) line->emplace("s", entry.stackTrace);
    return line;
}

}  // namespace Norvane
