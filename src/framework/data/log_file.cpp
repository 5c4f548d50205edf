#include "framework/data/log_file.h"

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "framework/data/io_utils.h"

namespace Norvane {
namespace {

/// A full or read-only data folder leaves the run without its log file, which is worth an error and no more.
template <class F>
void Attempt(std::string_view what, F&& work) {
    try {
        work();
    } catch (const std::filesystem::filesystem_error& error) {
        Log::Error("The log file could not be {0}: {1}", what, error.what());
    } catch (const Error& error) {
        if (error.Kind() != ErrorKind::Io && error.Kind() != ErrorKind::AccessDenied) throw;
        Log::Error("The log file could not be {0}: {1}", what, DescribeException(std::current_exception()));
    }
}

}  // namespace

LogFile::LogFile(std::filesystem::path folder, std::string name, std::string extension)
    : folder(std::move(folder)), name(std::move(name)), extension(std::move(extension)) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(Path(), ignored)) {
        Guarded([this] { Attempt("backed up", [this] { BackUp(); }); });
        Guarded([this] { Attempt("trimmed", [this] { TrimBackups(); }); });
    } else if (std::filesystem::exists(std::filesystem::symlink_status(Path(), ignored))) {
        const auto aside = SetAside(Path());
        Log::Error("The log file's place holds no regular file{0}",
                   aside ? ", which is set aside as " + aside->string() : "");
    }
    Guarded([this] { Attempt("opened", [this] { Open(); }); });
}

std::vector<std::filesystem::path> LogFile::BackupPaths() const {
    return IOUtils::SafeGetDirectoryFiles(folder, name + "_*" + extension);
}

void LogFile::BackUp() const {
    const std::string created = IOUtils::CreationTime(Path()).ToString(DATE_TIME_FORMAT);
    for (int number = 1;; ++number) {
        const auto backup = folder / Format("{0}_{1}_{2}{3}", name, created, number, extension);
        if (!std::filesystem::exists(backup)) return std::filesystem::rename(Path(), backup);
    }
}

void LogFile::TrimBackups() const {
    auto backups = BackupPaths();
    IOUtils::LimitFilesToLatest(backups, LOG_FILES_MAX_BACKUPS_COUNT, true);
}

void LogFile::Open() {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Appending saves the last run's lines when they could not be moved away.
    try {
        stream = OpenForAppending(Path());
    } catch (const Error&) {
        throw Error(ErrorKind::Io, "Can't initialize log file.", {}, std::current_exception());
    }
}

void LogFile::WriteLine(std::string_view line) {
    if (!stream) return;
    std::fwrite(line.data(), 1, line.size(), stream.get());
    std::fputc('\n', stream.get());
}

void LogFile::Flush() {
    if (stream) std::fflush(stream.get());
}

}  // namespace Norvane
