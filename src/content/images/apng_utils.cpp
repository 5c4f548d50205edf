#include "content/images/apng_utils.h"

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"

namespace Brisko::APNGUtils {
namespace {

std::shared_ptr<AnimatedTexture> Create(const std::string& name, const auto& readBytes) {
    try {
        return std::make_shared<AnimatedTexture>(Apng::Decode(readBytes()), name);
    } catch (const std::exception& error) {
        Log::Error("Asset '{0}' corrupted or unsupported. Only PNG and APNG files are supported. Error: {1}", name,
                   error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(ByteView data, const std::string& assetName) {
    return Create(assetName, [data] { return data; });
}

std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(const std::filesystem::path& filePath) {
    return Create(filePath.string(), [&] { return ReadFile(filePath); });
}

}  // namespace Brisko::APNGUtils
