/*
 * Appends each event as one JSON line, opening, flushing and closing the file within the call, so
 * no handle is held between calls. Making the folder and moving a full file aside report through
 * an error code that stops nothing: only the open and the write decide whether trouble is logged.
 */
#include "engine/services/report_file.h"

#include <cstdio>

#include "engine/base/application.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace Engine {

ReportFile::ReportFile(const std::string& name)
    : path(Application::PersistentDataPath() / "reports" / (name + ".jsonl")) {}

void ReportFile::Append(const std::string& event, const Payload& payload) {
    Json line = {{"time", DateTime::UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'")}, {"event", event}};
    for (const auto& [key, value] : payload) line["payload"][key] = value;

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The size is checked before the new line is added, so a file can end above 524288 bytes. A
    // file that does not exist yet sets the error and skips the move.
    if (const auto size = std::filesystem::file_size(path, error); !error && size >= maxBytes) {
        std::filesystem::rename(path, std::filesystem::path(path).replace_extension(".previous.jsonl"), error);
    }
    const std::string text = WriteJson(line) + "\n";
    bool written = false;
    try {
        const OpenFile file = OpenForAppending(path);
        written = std::fwrite(text.data(), text.size(), 1, file.get()) == 1 && std::fflush(file.get()) == 0;
    } catch (const Error&) {
        // reported below, once
    }
    if (!written && !std::exchange(troubleReported, true))
        Log::Error("Can't write the report file '{0}'.", path.string());
}

}  // namespace Engine
