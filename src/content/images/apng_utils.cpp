#include "content/images/apng_utils.h"

#include <mutex>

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
    // A still picture is shrunk as it is decoded when it is larger than any screen shows it.
    if (IsPng(file) && !Apng::IsAnimated(file)) return std::make_shared<AnimatedTexture>(Texture::Decode(file), name);
    return std::make_shared<AnimatedTexture>(Apng::Decode(file), name);
}

std::shared_ptr<AnimatedTexture> WhenDrawn(Bytes file, const std::string& name) {
    if (Apng::IsAnimated(file)) return Decoded(file, name);
    return std::make_shared<AnimatedTexture>(Texture::DecodeWhenNeeded(std::move(file)), name);
}

/// The still pictures of the host that are kept, by the pixels that each holds. Pictures are made on several threads.
class HostPictures {
public:
    /// How much a picture of this size must shrink to fit beside those that are kept.
    int ShrinkFor(const PictureHeader& header) {
        const std::scoped_lock lock(mutex);
        std::erase_if(kept, [](const Kept& entry) { return entry.texture.expired(); });
        std::size_t used = 0;
        for (const Kept& entry : kept) used += entry.pixels;
        int shrink = ShrinkToShow(header.width, header.height);
        while (Pixels(header, shrink) > leastHostPicture && used + Pixels(header, shrink) > hostPicturesBudget)
            ++shrink;
        return shrink;
    }

    void Keep(const std::shared_ptr<Texture>& texture) {
        const std::scoped_lock lock(mutex);
        kept.push_back({texture, static_cast<std::size_t>(texture->Width()) * texture->Height()});
    }

private:
    struct Kept {
        std::weak_ptr<Texture> texture;
        std::size_t pixels;
    };

    static std::size_t Pixels(const PictureHeader& header, int shrink) {
        return static_cast<std::size_t>(ShrunkSide(header.width, shrink)) * ShrunkSide(header.height, shrink);
    }

    std::mutex mutex;
    std::vector<Kept> kept;
};

HostPictures& TheHostPictures() {
    static HostPictures pictures;  // what it holds goes with the textures, which go with each run
    return pictures;
}

}  // namespace

std::shared_ptr<AnimatedTexture> CreateHostPicture(Bytes file, const std::string& assetName, bool whenDrawn) {
    return Create(assetName, [&] {
        const PictureHeader header = ReadPngHeader(file);
        if (Apng::IsAnimated(file)) {
            // Its frames cannot be shrunk apart, and it plays on a canvas of its own size.
            if (ShrinkToShow(header.width, header.height) > 1)
                throw Error(ErrorKind::Format, "An animation larger than the largest screen can't be shown.");
            return Decoded(file, assetName);
        }
        const int shrink = TheHostPictures().ShrinkFor(header);
        auto texture = whenDrawn ? Texture::DecodeWhenNeeded(std::move(file), shrink) : Texture::Decode(file, shrink);
        TheHostPictures().Keep(texture);
        return std::make_shared<AnimatedTexture>(std::move(texture), assetName);
    });
}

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
