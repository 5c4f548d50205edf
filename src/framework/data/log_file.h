#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/norvane.h"

namespace Norvane {

/// A text file that starts anew with every run, and the dated backups of the runs before. Nothing here throws: a log
/// must not be what stops the program.
class LogFile {
public:
    static constexpr std::string_view DATE_TIME_FORMAT = "yyyy.MM.dd_HH.mm.ss";
    static constexpr int LOG_FILES_MAX_BACKUPS_COUNT = 30;

    /// The extension includes its dot.
    LogFile(std::filesystem::path folder, std::string name, std::string extension);

    std::filesystem::path Path() const { return folder / (name + extension); }
    std::vector<std::filesystem::path> BackupPaths() const;

    void WriteLine(std::string_view line);
    void Flush();
    void Close() { stream.reset(); }

private:
    void BackUp() const;
    void TrimBackups() const;
    void Open();

    std::filesystem::path folder;
    std::string name;
    std::string extension;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream{nullptr, &std::fclose};
};

}  // namespace Norvane
