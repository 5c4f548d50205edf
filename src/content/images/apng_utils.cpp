#include "content/images/apng_utils.h"

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"

namespace Brisko::APNGUtils {
namespace {

std::shared_ptr<AnimatedTexture> Create(const std::string& name, const auto& make) {
    try {
        return make();
    } catch (const std::exception& error) {
        Log::Error("Asset '{0}' corrupted or unsupported. Only PNG and APNG files are supported. Error: {1}", name,
                   error.what());
        return nullptr;
    }
}

std::shared_ptr<AnimatedTexture> Decoded(ByteView file, const std::string& name) {
    return std::make_shared<AnimatedTexture>(Apng::Decode(file), name);
}

std::shared_ptr<AnimatedTexture> WhenDrawn(Bytes file, const std::string& name) {
    if (Apng::IsAnimated(file)) return Decoded(file, name);
    return std::make_shared<AnimatedTexture>(Texture::DecodeWhenNeeded(std::move(file)), name);
}

}  // namespace

std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(ByteView data, const std::string& assetName) {
    return Create(assetName, [&] { return Decoded(data, assetName); });
}

std::shared_ptr<AnimatedTexture> CreateAnimatedTexture(const std::filesystem::path& filePath) {
    return Create(filePath.string(), [&] { return Decoded(ReadFile(filePath), filePath.string()); });
}

std::shared_ptr<AnimatedTexture> CreateWhenDrawn(Bytes file, const std::string& assetName) {
    return Create(assetName, [&] { return WhenDrawn(std::move(file), assetName); });
}

std::shared_ptr<AnimatedTexture> CreateWhenDrawn(const std::filesystem::path& filePath) {
    return Create(filePath.string(), [&] { return WhenDrawn(ReadFile(filePath), filePath.string()); });
}

}  // namespace Brisko::APNGUtils
