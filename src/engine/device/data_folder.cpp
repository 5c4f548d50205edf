#include "engine/device/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

/// Holds the lock that a running game holds on its data folder, as long as it lives.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor < 0) throw Error(ErrorKind::Io, Format("can't open '{0}'", folder.string()));
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
            std::this_thread::sleep_for(pauseBetweenAttempts);
        }
        ::close(descriptor);
        throw Error(ErrorKind::Io, Format("a game still runs on '{0}': quit it, so that its files can move to '{1}'",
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

/// Whole or not at all: a rename, or where the two lie on different disks a copy that is flushed before the original
/// goes. A copy cut short is made again, since the original stays until the copy is whole.
void Move(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code error;
    if (fs::symlink_status(to, error).type() != fs::file_type::not_found) fs::remove_all(to);
    fs::rename(from, to, error);
    if (!error) return;
    if (error != std::errc::cross_device_link) throw fs::filesystem_error("can't move", from, to, error);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    ::sync();
    fs::remove_all(from);
}

}  // namespace

void CarryOverFormerDataFolder() {
    if (!Application::dataDirSetting.Get().empty()) return;
    const fs::path former = Application::FormerDataPath();
    const fs::path usual = Application::UsualDataPath();
    const fs::path gathering = usual.parent_path() / ("." + usual.filename().string() + ".moving");
    std::error_code ignored;
    const bool hasFormer = fs::is_directory(former, ignored);
    if (fs::exists(usual, ignored) || (!hasFormer && !fs::exists(gathering, ignored))) return;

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
        for (const auto& relative : players) Move(former / relative, gathering / relative);
        fs::rename(gathering, usual);
        fs::remove(former, ignored);  // only when nothing else is left in it
        Log::Info("Moved {0} files and folders of the player's from {1} to {2}", players.size(), former.string(),
                  usual.string());
    } catch (const fs::filesystem_error& error) {
        throw Error(ErrorKind::Io, Format("can't move the player's files from '{0}' to '{1}': {2}", former.string(),
                                          usual.string(), error.code().message()));
    }
}

}  // namespace Engine
