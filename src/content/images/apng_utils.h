#pragma once

#include <filesystem>

#include "content/images/animated_texture.h"
#include "engine/base/bytes.h"

/// Decodes PNG and APNG, on any thread. What cannot be read is logged and gives null.
namespace Brisko::APNGUtils {

std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(ByteView data, const std::string& assetName);
std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(const std::filesystem::path& filePath);

}  // namespace Brisko::APNGUtils
