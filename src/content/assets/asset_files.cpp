/*
 * Names, writes and decodes the local copies of downloaded media. `ClaimName` keeps two addresses
 * from sharing a file, and `Store` writes the bytes and then their date. `StorePicture` puts a
 * disk budget in front of `Store`; its running total lives in `RunLocal` and is counted from the
 * folders at the first picture of a run.
 */
#include "content/assets/asset_files.h"

#include <algorithm>
#include <optional>

#include "content/remote/game_statics.h"
#include "content/remote/last_modified.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/storage/files.h"

namespace Brisko::AssetFiles {

std::string FlatName(const std::string& url) { return ReplaceAll(GameStatics::GetAssetCacheName(url), "/", "_"); }

std::string ClaimName(const std::string& cacheDirectory, const std::string& url, const std::string& preferred) {
    const auto claim = [&](const std::string& name) {
        const std::string key = Format("address_{0}/{1}", cacheDirectory, name);
        // An unclaimed key reads back as `url`, the default, so one test covers both a free name
        // and one that this address already owns.
        if (Preferences::GetString(key, url) != url) return false;
        Preferences::SetString(key, url);
        return true;
    };
    if (claim(preferred)) return preferred;
    const std::string flat = GameStatics::SplitAssetAddress(url) ? FlatName(url) : preferred;
    std::string name = flat;
    // If another address owns the flat name `a_b.png`, the loop tries `2_a_b.png`, then
    // `3_a_b.png`, until one is free or already ours.
    for (int number = 2; !claim(name); ++number) name = Format("{0}_{1}", number, flat);
    return name;
}

bool Store(const std::filesystem::path& path, ByteView bytes, const std::string& url, const std::string& lastModified) {
    try {
        std::filesystem::create_directories(path.parent_path());
        WriteFileAtomically(path, bytes);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return false;
    }
    // The date goes last: a failed write has returned by now, so no date is noted for bytes that
    // never reached the disk.
    LastModified::Store(url, lastModified);
    return true;
}

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t diskBlock = 4096;  // bytes: what the smallest file takes

// A file of 100 bytes counts as 4096, one of 5000 as 5000.
std::uintmax_t RoomTaken(std::uintmax_t fileBytes) { return std::max(fileBytes, diskBlock); }

/// What the folders of the kept copies take, counted once a run and then kept up to date.
struct KeptCopies {
    std::optional<std::uintmax_t> bytes;
    bool hasSaid = false;
};

std::uintmax_t FoldersTaken() {
    std::uintmax_t taken = 0;
    for (const char* folder : {"assets", "downloads"}) {
        std::error_code error;
        const fs::path root = Application::PersistentDataPath() / folder;
        if (!fs::is_directory(root, error)) continue;
        for (auto entry = fs::recursive_directory_iterator(root, error); !error && entry != fs::end(entry);
             entry.increment(error)) {
            std::error_code ignored;
            if (entry->is_regular_file(ignored)) taken += RoomTaken(entry->file_size(ignored));
        }
    }
    return taken;
}

}  // namespace

bool StorePicture(const std::filesystem::path& path, ByteView bytes, const std::string& url,
                  const std::string& lastModified) {
    KeptCopies& kept = RunLocal<KeptCopies>();
    if (!kept.bytes) kept.bytes = FoldersTaken();
    std::error_code error;
    const std::uintmax_t replaced = fs::is_regular_file(path, error) ? RoomTaken(fs::file_size(path, error)) : 0;
    // A picture that replaces its older copy gives that room back first. With 10000 bytes kept, an
    // old copy of 6000 and a new one of 5000, `others` is 4000 and the total becomes 9000.
    // `std::min` keeps the unsigned subtraction from wrapping below zero.
    const std::uintmax_t others = *kept.bytes - std::min(*kept.bytes, replaced);
    if (others + RoomTaken(bytes.size()) > keptPicturesBytes) {
        if (!std::exchange(kept.hasSaid, true)) {
            Log::Warning(
                "The copies of the host's pictures would take more than {0} MB of the disk; '{1}' and those "
                "beyond are not kept.",
                keptPicturesBytes >> 20, url);
        }
        return false;
    }
    if (!Store(path, bytes, url, lastModified)) return false;
    // Changed only after the write, so a failed one leaves the total as it was.
    kept.bytes = others + RoomTaken(bytes.size());
    return true;
}

std::shared_ptr<AudioClip> DecodeSound(ByteView bytes, const std::string& name) {
    try {
        return AudioClip::FromBytes(bytes, name);
    } catch (const Error& error) {
        Log::Error("Sound '{0}' corrupted or unsupported. Error: {1}", name, error.Message());
        return nullptr;
    }
}

}  // namespace Brisko::AssetFiles
