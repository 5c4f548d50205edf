#include "engine/device/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/storage/files.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A launch of the same version may be moving the files just now; it has three seconds to finish.
constexpr int attempts = 100;
constexpr auto pauseBetweenAttempts = std::chrono::milliseconds(30);
constexpr std::string_view manifestName = ".manifest";  // the list of an install's files
constexpr std::string_view socketName = ".links";       // a game's own socket, which goes with the game
constexpr std::string_view versionInfoName = "Data/VersionInfo.json";
constexpr std::string_view reportName = ".moved";  // what the move did, until the game's log has told of it

/// Closes a file when it goes.
struct FileDescriptor {
    explicit FileDescriptor(int number) : number(number) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (number >= 0) ::close(number);
    }
    const int number;
};

/// Holds the lock that a running game holds on its data folder, as long as it lives.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor < 0) {
            throw fs::filesystem_error("can't open", folder, std::error_code(errno, std::generic_category()));
        }
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
            std::this_thread::sleep_for(pauseBetweenAttempts);
        }
        ::close(descriptor);
        throw CarryOverError(std::make_error_code(std::errc::device_or_resource_busy), folder,
                             Application::UsualDataPath(),
                             Format("a game still runs on '{0}': quit it, so that its files can move to '{1}'",
                                    folder.string(), Application::UsualDataPath().string()));
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { ::close(descriptor); }

private:
    int descriptor;
};

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

/// What an install put into the folder, and every folder above one of those files.
struct Installed {
    explicit Installed(const fs::path& folder) {
        std::string listing;
        try {
            listing = ReadTextFile(folder / manifestName);
        } catch (const Error&) {
            return;  // no install
        }
        files.emplace(manifestName);
        // The build writes what it says of itself beside the asset tree, which lists only its own files.
        for (const auto& line : Split(listing + "\n" + std::string(versionInfoName), "\n", EmptyPieces::Drop)) {
            const fs::path file = fs::path(line).lexically_normal();
            files.insert(file.generic_string());
            for (fs::path above = file.parent_path(); !above.empty(); above = above.parent_path()) {
                folders.insert(above.generic_string());
            }
        }
    }

    std::set<std::string> files;
    std::set<std::string> folders;
};

/// The player's entries below `folder`, as paths relative to it: all but the install's.
void CollectPlayers(const fs::path& folder, const fs::path& below, const Installed& installed,
                    std::vector<fs::path>& found) {
    const bool isConfigFolder =
        below.empty() && SameFolder(folder, Application::UserFolder("XDG_CONFIG_HOME", ".config") / "brisko");
    for (const auto& entry : fs::directory_iterator(folder / below)) {
        const fs::path relative = below / entry.path().filename();
        const std::string name = relative.generic_string();
        if (installed.files.contains(name) || entry.is_socket()) continue;
        if (below.empty() && (name == socketName || (isConfigFolder && name == "config.toml"))) continue;
        if (installed.folders.contains(name) && entry.is_directory() && !entry.is_symlink()) {
            CollectPlayers(folder, relative, installed, found);
        } else {
            found.push_back(relative);
        }
    }
}

/// Whether the two hold the same: the same bytes, or links to the same place.
bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const auto kind = fs::symlink_status(a, error).type();
    if (kind != fs::symlink_status(b, error).type() || error) return false;
    if (kind == fs::file_type::symlink) return fs::read_symlink(a, error) == fs::read_symlink(b, error) && !error;
    if (kind != fs::file_type::regular || fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    constexpr std::size_t blockSize = 65536;
    std::vector<char> one(blockSize);
    std::vector<char> other(blockSize);
    while (first && second) {
        first.read(one.data(), blockSize);
        second.read(other.data(), blockSize);
        if (first.gcount() != second.gcount() || !std::equal(one.begin(), one.begin() + first.gcount(), other.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

/// Under a temporary name of the kind that start-up clears when a kill leaves one, with its time and rights, flushed,
/// then renamed into place. Throws the file system's error, which says what stopped it.
void CopyWhole(const fs::path& from, const fs::path& to) {
    static std::atomic<unsigned> serial = 0;
    const fs::path temporary = to.parent_path() / Format(".{0}-{1}.tmp", ::getpid(), serial++);
    const auto fail = [&](const char* what, const fs::path& path) {
        const std::error_code error(errno, std::generic_category());
        ::unlink(temporary.c_str());
        throw fs::filesystem_error(what, path, error);
    };
    const FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status = {};
    if (source.number < 0 || ::fstat(source.number, &status) != 0) fail("can't read", from);
    const FileDescriptor copy(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, status.st_mode & 07777));
    if (copy.number < 0) fail("can't write", temporary);
    constexpr std::size_t blockSize = 65536;
    std::vector<char> block(blockSize);
    for (;;) {
        const ssize_t count = ::read(source.number, block.data(), block.size());
        if (count < 0) fail("can't read", from);
        if (count == 0) break;
        for (ssize_t written = 0; written < count;) {
            const ssize_t step = ::write(copy.number, block.data() + written, count - written);
            if (step < 0) fail("can't write", temporary);
            written += step;
        }
    }
    const std::array<timespec, 2> times = {status.st_atim, status.st_mtim};
    if (::futimens(copy.number, times.data()) != 0 || ::fdatasync(copy.number) != 0) fail("can't write", temporary);
    if (::rename(temporary.c_str(), to.c_str()) != 0) fail("can't rename", temporary);
}

/// Moves the player's entries so that at every moment each file is whole in at least one of the two places. Where the
/// two folders share a disk a rename moves an entry at once. Elsewhere each file is copied under a temporary name,
/// flushed and renamed into place, and the originals go only once every copy is in. Nothing is ever written to the
/// old folder, so whatever is left there is whole: a copy found in both places after a launch was cut short is kept
/// when it holds the same, and made again from the original when it does not.
class Mover {
public:
    void Move(const fs::path& from, const fs::path& to) {
        std::error_code error;
        const auto kind = fs::symlink_status(from).type();
        const bool isFolder = kind == fs::file_type::directory;
        // A socket, a pipe or a device is of a running program, not a file to keep.
        if (!isFolder && kind != fs::file_type::regular && kind != fs::file_type::symlink) return;
        fs::create_directories(to.parent_path());
        const bool arrived = fs::symlink_status(to, error).type() != fs::file_type::not_found;
        if (!isFolder && arrived && SameContent(from, to)) return goes.push_back(from);
        if (!isFolder || !arrived) {
            fs::rename(from, to, error);
            if (!error) return;
            if (error != std::errc::cross_device_link) throw fs::filesystem_error("can't move", from, to, error);
        }
        if (isFolder) {
            if (!arrived) fs::create_directory(to);
            for (const auto& entry : fs::directory_iterator(from)) Move(entry.path(), to / entry.path().filename());
            emptied.push_back(from);
        } else if (kind == fs::file_type::symlink) {
            const fs::path temporary = to.parent_path() / ("." + to.filename().string() + ".link");
            fs::remove(temporary, error);
            fs::create_symlink(fs::read_symlink(from), temporary);
            fs::rename(temporary, to);
            goes.push_back(from);
        } else {
            CopyWhole(from, to);
            goes.push_back(from);
        }
    }

    /// Once every copy is in and on the disk.
    void RemoveOriginals() {
        if (goes.empty() && emptied.empty()) return;
        ::sync();
        for (const auto& file : goes) fs::remove(file);
        // Each was listed after the folders in it; one that still holds a socket stays.
        for (const auto& folder : emptied) ::rmdir(folder.c_str());
    }

private:
    std::vector<fs::path> goes;     // the originals of files copied from another disk
    std::vector<fs::path> emptied;  // the folders they lay in
};

/// How many files (and links) of the player's the gathering folder holds, in it and below it.
std::size_t CountFiles(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += (!entry.is_directory() || entry.is_symlink()) && entry.path() != folder / reportName;
    }
    return count;
}

/// The old folder goes once nothing is left in it. Where it is a link, the folder it leads to goes first, and the link
/// only with it, since an install may lie behind it.
void RemoveIfEmpty(const fs::path& folder) {
    std::error_code error;
    if (fs::is_symlink(folder, error)) {
        const fs::path target = fs::canonical(folder, error);
        if (error || !fs::remove(target, error)) return;
    }
    fs::remove(folder, error);
}

}  // namespace

void CarryOverFormerDataFolder() {
    if (!Application::dataDirSetting.Get().empty()) return;
    const fs::path former = Application::FormerDataPath();
    const fs::path usual = Application::UsualDataPath();
    const fs::path gathering = usual.parent_path() / ("." + usual.filename().string() + ".moving");
    std::error_code ignored;
    const bool hasFormer = fs::is_directory(former, ignored);
    // A launch cut short right after the new folder took its name leaves the old one empty.
    if (fs::exists(usual, ignored)) return hasFormer ? RemoveIfEmpty(former) : void();
    if (!hasFormer && !fs::exists(gathering, ignored)) return;

    try {
        std::optional<FolderLock> lock;
        std::vector<fs::path> players;
        if (hasFormer) {
            lock.emplace(former);
            if (fs::exists(usual, ignored)) return;  // another launch has just moved them
            CollectPlayers(former, {}, Installed(former), players);
        }
        if (players.empty() && !fs::exists(gathering, ignored)) return;

        fs::create_directories(gathering);
        Mover mover;
        for (const auto& relative : players) mover.Move(former / relative, gathering / relative);
        mover.RemoveOriginals();
        RemoveLeftoverTemporaries(gathering);  // of copies that were cut short
        // All that the gathering folder holds has moved, in this launch or in those that were cut short before it.
        const std::size_t moved = CountFiles(gathering);
        const std::string report = Format("Moved {0} file{1} of the player's from {2} to {3}", moved,
                                          moved == 1 ? "" : "s", former.string(), usual.string());
        WriteFileAtomically(gathering / reportName, report);
        fs::rename(gathering, usual);
        if (hasFormer) RemoveIfEmpty(former);
        Log::Info(report);
    } catch (const fs::filesystem_error& error) {
        throw CarryOverError(error.code(), former, usual,
                             Format("can't move the player's files from '{0}' to '{1}': {2}", former.string(),
                                    usual.string(), error.code().message()));
    } catch (const CarryOverError&) {
        throw;
    } catch (const Error& error) {
        throw CarryOverError(std::make_error_code(std::errc::io_error), former, usual,
                             Format("can't move the player's files from '{0}' to '{1}': {2}", former.string(),
                                    usual.string(), error.Message()));
    }
}

std::optional<std::string> TakeCarryOverReport(const fs::path& dataFolder) {
    const fs::path file = dataFolder / reportName;
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored)) return std::nullopt;
    try {
        std::string report = ReadTextFile(file);
        fs::remove(file, ignored);
        return report;
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace Engine
