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

}  // namespace Brisko::APNGUtils
