#include "content/images/apng_utils.h"

#include <mutex>
#include <optional>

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

/// The pictures of the host that are kept, by the bytes that each may hold. Pictures are made on several threads.
class HostPictures {
public:
    /// How much a still picture of this size, which holds `fileBytes` until it is decoded, must shrink to fit beside
    /// those that are kept; nothing when even its least size does not fit. Call `Keep` before the next call.
    std::optional<int> ShrinkFor(const PictureHeader& header, std::size_t fileBytes, const std::string& name) {
        const std::size_t used = Used();
        int shrink = ShrinkToShow(header.width, header.height);
        while (Pixels(header, shrink) > leastHostPicture && used + Cost(header, shrink, fileBytes) > hostPicturesBytes)
            ++shrink;
        const bool fits = used + Cost(header, shrink, fileBytes) <= hostPicturesBytes;
        if (!fits || shrink > ShrinkToShow(header.width, header.height)) SayOnce(name);
        if (!fits) return std::nullopt;
        return shrink;
    }

    /// Whether frames of so many bytes fit beside those that are kept.
    bool Fits(std::size_t bytes, const std::string& name) {
        if (Used() + bytes <= hostPicturesBytes) return true;
        SayOnce(name);
        return false;
    }

    void Keep(const std::shared_ptr<Texture>& texture, std::size_t bytes) { kept.push_back({texture, bytes}); }

    /// Taken around each picture's `ShrinkFor` or `Fits` and its `Keep`, so that no two take the same room.
    std::mutex mutex;

private:
    struct Kept {
        std::weak_ptr<Texture> texture;
        std::size_t bytes;
    };

    std::size_t Used() {
        std::erase_if(kept, [](const Kept& entry) { return entry.texture.expired(); });
        // What a run keeps goes with it, and so does what it has said.
        if (kept.empty()) hasSaid = false;
        std::size_t used = 0;
        for (const Kept& entry : kept) used += entry.bytes;
        return used;
    }

    void SayOnce(const std::string& name) {
        if (std::exchange(hasSaid, true)) return;
        Log::Warning(
            "The host's pictures take more than the {0} MB they may hold together; '{1}' and those beyond "
            "are shrunk, or left out.",
            hostPicturesBytes >> 20, name);
    }

    static std::size_t Pixels(const PictureHeader& header, int shrink) {
        return static_cast<std::size_t>(ShrunkSide(header.width, shrink)) * ShrunkSide(header.height, shrink);
    }

    static std::size_t Cost(const PictureHeader& header, int shrink, std::size_t fileBytes) {
        return Pixels(header, shrink) * 4 + fileBytes;
    }

    std::vector<Kept> kept;
    bool hasSaid = false;
};

HostPictures& TheHostPictures() {
    static HostPictures pictures;  // what it holds goes with the textures, which go with each run
    return pictures;
}

std::size_t FrameBytes(const Apng& apng) {
    std::size_t bytes = 0;
    for (const Apng::Frame& frame : apng.frames) bytes += frame.picture.rgba.size();
    return bytes;
}

}  // namespace

std::shared_ptr<AnimatedTexture> CreateHostPicture(ByteView file, const std::string& assetName, bool whenDrawn,
                                                   bool* leftOut) {
    if (leftOut) *leftOut = false;
    return Create(assetName, [&]() -> std::shared_ptr<AnimatedTexture> {
        const PictureHeader header = ReadPngHeader(file);
        HostPictures& pictures = TheHostPictures();
        if (Apng::IsAnimated(file)) {
            // Its frames cannot be shrunk apart, and it plays on a canvas of its own size.
            if (ShrinkToShow(header.width, header.height) > 1)
                throw Error(ErrorKind::Format, "An animation larger than the largest screen can't be shown.");
            // Its frames are counted before they are decoded, so that one which does not fit costs nothing.
            constexpr std::size_t bytesPerPixel = 4;
            const std::scoped_lock lock(pictures.mutex);
            if (!pictures.Fits(static_cast<std::size_t>(Apng::PixelsOfAllFrames(file)) * bytesPerPixel, assetName)) {
                if (leftOut) *leftOut = true;
                return nullptr;
            }
            Apng apng = Apng::Decode(file);
            const std::size_t bytes = FrameBytes(apng);
            auto animation = std::make_shared<AnimatedTexture>(std::move(apng), assetName);
            pictures.Keep(animation->FirstFrameTexture(), bytes);
            return animation;
        }
        // Until it is drawn, it holds its file, unless the file is the larger.
        const std::size_t pixelBytes =
            static_cast<std::size_t>(ShrunkSide(header.width, ShrinkToShow(header.width, header.height))) *
            ShrunkSide(header.height, ShrinkToShow(header.width, header.height)) * 4;
        const bool decodeLate = whenDrawn && file.size() <= pixelBytes;
        const std::size_t heldFile = decodeLate ? file.size() : 0;
        const std::scoped_lock lock(pictures.mutex);
        const auto shrink = pictures.ShrinkFor(header, heldFile, assetName);
        if (!shrink) {
            if (leftOut) *leftOut = true;
            return nullptr;
        }
        auto texture = decodeLate ? Texture::DecodeWhenNeeded(Bytes(file.begin(), file.end()), *shrink)
                                  : Texture::Decode(file, *shrink);
        pictures.Keep(texture, static_cast<std::size_t>(texture->Width()) * texture->Height() * 4 + heldFile);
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
