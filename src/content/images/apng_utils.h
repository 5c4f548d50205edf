#pragma once

#include <filesystem>

#include "content/images/animated_texture.h"
#include "engine/base/bytes.h"

/// Decodes PNG and APNG, on any thread. What cannot be read is logged and gives null.
namespace Brisko::APNGUtils {

std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(ByteView data, const std::string& assetName);
std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(const std::filesystem::path& filePath);

/// The same for art that may never be shown: a still PNG keeps only its file and header until it is first drawn
/// (pixels that then turn out damaged are logged and drawn transparent); an animation is decoded now.
std::shared_ptr<AnimatedTexture> CreateWhenDrawn(Bytes file, const std::string& assetName);
std::shared_ptr<AnimatedTexture> CreateWhenDrawn(const std::filesystem::path& filePath);

/// The bytes that the pictures of the host's configs and campaigns may hold together in memory: their pixels (four
/// bytes each) and the files of those still to be decoded. Two and a half times what all that we ship would hold
/// (37 MB of pixels and 1.4 MB of files). The host chooses their number and sizes: a picture larger than its screen
/// is only shrunk to fit that screen, and a file may be large for the pixels it holds.
inline constexpr std::size_t hostPicturesBytes = std::size_t{96} << 20;
/// A still picture of the host is shrunk for the budget down to no fewer pixels than this, and left out beyond.
inline constexpr std::size_t leastHostPicture = 256 * 256;

/// A picture of the host's configs or campaigns, as `CreateWhenDrawn` or (unless `whenDrawn`) `CreateAnimatedTexture`
/// makes it. A still one that would take those that are kept beyond `hostPicturesBytes` is shrunk until it fits, down
/// to `leastHostPicture`; an animation cannot shrink, as its frames cannot be shrunk apart, and is counted from its
/// chunks before any frame is decoded. One that does not fit
/// then is left out: null, with `*leftOut` set, and once a run a log line that says so. An animation larger than the
/// largest screen is refused. A still picture whose file is larger than its pixels is decoded at once, since its
/// file would hold more until it is drawn; only what is kept is copied.
std::shared_ptr<AnimatedTexture> CreateHostPicture(ByteView file, const std::string& assetName, bool whenDrawn,
                                                   bool* leftOut = nullptr);

}  // namespace Brisko::APNGUtils
