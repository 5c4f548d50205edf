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

/// The pixels that the pictures of the host's configs and campaigns may keep together: two and a half times what all
/// that we ship hold. The host chooses their number and sizes, and a picture larger than its screen is only shrunk to
/// fit that screen, so many such pictures could each hold all a screen has.
inline constexpr std::size_t hostPicturesBudget = 24'000'000;
/// What a still picture of the host may keep at least, however much the others have taken.
inline constexpr std::size_t leastHostPicture = 256 * 256;

/// A picture of the host's configs or campaigns, as `CreateWhenDrawn` or (unless `whenDrawn`) `CreateAnimatedTexture`
/// makes it. A still one that would take those that are kept beyond `hostPicturesBudget` is shrunk until it fits, or
/// down to `leastHostPicture`. An animation is decoded whole, as its frames cannot be shrunk apart, and refused when
/// it is larger than the largest screen.
std::shared_ptr<AnimatedTexture> CreateHostPicture(Bytes file, const std::string& assetName, bool whenDrawn);

}  // namespace Brisko::APNGUtils
