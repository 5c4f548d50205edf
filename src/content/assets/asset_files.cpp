#include "content/assets/asset_files.h"

#include "content/remote/game_statics.h"
#include "content/remote/last_modified.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko::AssetFiles {

std::string FlatName(const std::string& url) { return ReplaceAll(GameStatics::GetAssetCacheName(url), "/", "_"); }

std::string ClaimName(const std::string& cacheDirectory, const std::string& url, const std::string& preferred) {
    const auto claim = [&](const std::string& name) {
        const std::string key = Format("address_{0}/{1}", cacheDirectory, name);
        if (Preferences::GetString(key, url) != url) return false;
        Preferences::SetString(key, url);
        return true;
    };
    if (claim(preferred)) return preferred;
    const std::string flat = GameStatics::SplitAssetAddress(url) ? FlatName(url) : preferred;
    std::string name = flat;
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
    LastModified::Store(url, lastModified);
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
