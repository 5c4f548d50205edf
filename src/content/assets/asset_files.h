#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/bytes.h"
#include "product/brisko.h"

namespace Engine {
class AudioClip;
}

/// The copies of downloaded pictures and sounds on the device.
namespace Brisko::AssetFiles {

/// An address below its category's folder as one file name: music/theme.mp3 is "music_theme.mp3".
std::string FlatName(const std::string& url);

/// The name under which the folder keeps this address: `preferred`, unless another address had it first. The answer
/// stays the same from run to run.
std::string ClaimName(const std::string& cacheDirectory, const std::string& url, const std::string& preferred);

/// Writes a copy and then notes its date; false, after logging why, when the file can't be written.
bool Store(const std::filesystem::path& path, ByteView bytes, const std::string& url, const std::string& lastModified);

/// What the copies of the host's pictures may take on the disk, together with the other files of the folders that
/// hold them ("assets" and "downloads"), each file counted as at least a block of the disk: over twenty times what
/// all the pictures that we ship take (1.4 MB). The host chooses their number and sizes, up to 8 MB each.
inline constexpr std::uintmax_t keptPicturesBytes = std::uintmax_t{32} << 20;
/// As `Store`, for a picture: one that would take those folders beyond `keptPicturesBytes` is not kept, and once a
/// run a log line says so.
bool StorePicture(const std::filesystem::path& path, ByteView bytes, const std::string& url,
                  const std::string& lastModified);

/// Null, after logging why, for bytes that are no sound.
std::shared_ptr<AudioClip> DecodeSound(ByteView bytes, const std::string& name);

}  // namespace Brisko::AssetFiles
