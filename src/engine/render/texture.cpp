/*
 * Keeps a picture's pixels in memory, or the PNG file that stands in for them until they are
 * needed, and notes which rows have changed. DecodeWhenNeeded starts with the file in `encoded`;
 * DecodeBeside can hand it to another thread, and Unpack turns whichever of the two exists into
 * pixels by way of SetPixels. New pixels bring a new version and widen or reset the range of
 * changed rows, from which the device's copy is updated. Rows are stored from the top, while
 * GetPixel and SetPixel count from the bottom.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/storage/picture.h"

namespace Engine {
namespace {

// Both sides are checked before they are multiplied, so the area is at most 8192 * 8192 =
// 67108864, and a negative side never reaches the cast to an unsigned type.
std::size_t CheckedArea(int width, int height) {
    if (width < 1 || width > Texture::maxSize) throw Error::ArgumentOutOfRange("width");
    if (height < 1 || height > Texture::maxSize) throw Error::ArgumentOutOfRange("height");
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// One counter serves all textures, which keeps versions apart between them; it is atomic because
// textures can be made on any thread.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Picture DecodeShrunk(ByteView file, int shrink) {
    return shrink == 1 ? DecodePicture(file) : DecodeShrunkPng(file, shrink);
}

// Expects four bytes a pixel, with the alpha at 3, 7, 11 and so on. An empty view counts as
// opaque.
bool AllOpaque(ByteView rgba) {
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255) return false;
    }
    return true;
}

}  // namespace

Texture::Texture(int width, int height, PixelFormat format) : format(format) {
    SetPixels(width, height, Bytes(CheckedArea(width, height) * BytesPerPixel()));
}

Texture::Texture(int width, int height, Bytes rgba) { SetPixels(width, height, std::move(rgba)); }

// `pixels` stays empty and no row is marked as changed, so the store has nothing to upload for
// such a texture.
Texture::Texture(int width, int height, WithoutPixels)
    : mipmaps(false), width(width), height(height), version(NextVersion()) {
    CheckedArea(width, height);
}

std::shared_ptr<Texture> Texture::Decode(ByteView file, int leastShrink) {
    int shrinkToShow = 1;
    if (IsPng(file)) {
        const PictureHeader header = ReadPngHeader(file);
        // The larger factor wins: a picture that needs 2 to fit, with a `leastShrink` of 4, is
        // shrunk by 4. Anything but a PNG stays at 1.
        shrinkToShow = std::max(ShrinkToShow(header.width, header.height), leastShrink);
    }
    auto picture = DecodeShrunk(file, shrinkToShow);
    auto texture = std::make_shared<Texture>(picture.width, picture.height, std::move(picture.rgba));
    texture->shrink = shrinkToShow;
    return texture;
}

struct Texture::Decoding {
    std::shared_future<Picture> picture;  // copies of the texture share it
};

std::shared_ptr<Texture> Texture::DecodeWhenNeeded(Bytes png, int leastShrink) {
    const PictureHeader header = ReadPngHeader(png);
    return std::make_shared<Texture>(header, std::move(png), leastShrink);
}

Texture::Texture(const PictureHeader& header, Bytes png, int leastShrink)
    : width(header.width),
      height(header.height),
      encoded(std::move(png)),
      shrink(std::max(ShrinkToShow(header.width, header.height), leastShrink)),
      opaque(!header.hasAlpha) {
    // The members hold the file's size until here. From now on they hold the size the decoder has
    // to deliver, which Unpack compares with the decoded picture.
    width = ShrunkSide(width, shrink);
    height = ShrunkSide(height, shrink);
    CheckedArea(width, height);
    // Marks all rows as changed although there are no pixels yet. Until the decoding, `opaque`
    // rests on the header alone; SetPixels then settles it from the pixels.
    endChangedRow = height;
}

void Texture::DecodeBeside() {
    if (encoded.empty() || decoding) return;
    decoding = std::make_shared<Decoding>();
    // The task owns the file's bytes and its own copy of the factor, and holds no pointer to the
    // texture. With `encoded` emptied, `decoding` is what tells Unpack that pixels are still to
    // come.
    decoding->picture = std::async(std::launch::async, [file = std::exchange(encoded, Bytes()), shrink = shrink] {
        return DecodeShrunk(file, shrink);
    });
}

void Texture::Unpack() const {
    if (encoded.empty() && !decoding) return;
    // Decoding late changes what the texture holds in memory, never what it shows.
    auto& self = const_cast<Texture&>(*this);
    // Both sources are taken out before decoding, so a damaged file is tried once and not at each
    // access. The local `file` keeps the bytes alive while they are read.
    const Bytes file = std::exchange(self.encoded, Bytes());
    const auto started = std::exchange(self.decoding, nullptr);
    try {
        // Waits for the other thread if it has not finished, and rethrows here what it threw. The
        // shared future gives a reference, so the picture is copied and stays whole for other
        // textures that share it.
        Picture picture = started ? started->picture.get() : DecodeShrunk(file, shrink);
        // Width and Height have answered from the header until now, so a picture of another size
        // is treated as damaged rather than changing them.
        if (picture.width != width || picture.height != height)
            throw Error(ErrorKind::Format, "The picture's size differs from its header's.");
        self.SetPixels(width, height, std::move(picture.rgba));
    } catch (const Error& error) {
        Log::Warning("Cannot decode the picture '{0}': {1}", name, error.Message());
        self.SetPixels(width, height, Bytes(CheckedArea(width, height) * BytesPerPixel()));
    }
}

const Bytes& Texture::Pixels() const {
    Unpack();
    return pixels;
}

void Texture::SetPixels(int newWidth, int newHeight, Bytes newPixels) {
    // Checked before any member changes, so a refused call leaves the texture as it was. A size of
    // 2 by 3 takes 24 bytes as Rgba and 6 as Coverage.
    if (newPixels.size() != CheckedArea(newWidth, newHeight) * BytesPerPixel())
        throw Error::InvalidArgument("The pixels do not match the size.", "pixels");
    width = newWidth;
    height = newHeight;
    pixels = std::move(newPixels);
    encoded = Bytes();
    opaque = format == PixelFormat::Rgba && AllOpaque(pixels);
    firstChangedRow = 0;
    endChangedRow = height;
    version = NextVersion();
}

void Texture::SetBlock(int left, int top, int blockWidth, int blockHeight, ByteView block) {
    // The block must land on decoded pixels; a later decoding would overwrite it.
    Unpack();
    if (pixels.empty()) throw Error::InvalidOperation("The texture is not readable.");
    // `left` and `top` are known not to be negative when they are subtracted, so the subtraction
    // cannot overflow, as `left + blockWidth` could.
    if (left < 0 || top < 0 || blockWidth > width - left || blockHeight > height - top ||
        block.size() != CheckedArea(blockWidth, blockHeight) * BytesPerPixel())
        throw Error::ArgumentOutOfRange("block");
    const int rowBytes = blockWidth * BytesPerPixel();
    // Rows of the block are contiguous, but in the texture they lie a full width apart. With a
    // width of 10, `left` 2 and `top` 3, an Rgba block starts at byte (3 * 10 + 2) * 4 = 128.
    for (int row = 0; row < blockHeight; ++row)
        std::memcpy(&pixels[(static_cast<std::size_t>(top + row) * width + left) * BytesPerPixel()],
                    &block[static_cast<std::size_t>(row) * rowBytes], rowBytes);
    // A block can take opaqueness away but not bring it back; that takes SetPixels, which looks at
    // all pixels. Coverage is never opaque, so its single bytes are not read as RGBA here.
    opaque = opaque && AllOpaque(block);
    MarkChanged(top, top + blockHeight);
}

void Texture::Fill(Color32 color) {
    const std::uint8_t channels[] = {color.r, color.g, color.b, color.a};
    Bytes filled(CheckedArea(width, height) * BytesPerPixel());
    for (std::size_t i = 0; i < filled.size(); ++i) filled[i] = format == PixelFormat::Rgba ? channels[i % 4] : color.a;
    SetPixels(width, height, std::move(filled));
}

Color32 Texture::GetPixel(int x, int y) const {
    Unpack();
    if (pixels.empty()) throw Error::InvalidOperation("The texture is not readable.");
    // Turns the count from the bottom into a stored row: with a height of 10, `y` 0 is row 9, and
    // `y` 12 is clamped to 9 and gives row 0.
    const int row = height - 1 - Clamp(y, 0, height - 1);
    const std::uint8_t* pixel =
        &pixels[(static_cast<std::size_t>(row) * width + Clamp(x, 0, width - 1)) * BytesPerPixel()];
    if (format == PixelFormat::Coverage) return {255, 255, 255, pixel[0]};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Texture::SetPixel(int x, int y, Color32 color) {
    const std::uint8_t channels[] = {color.r, color.g, color.b, color.a};
    // The last four bytes are the whole colour for Rgba; the last one is the alpha, which is all
    // that Coverage keeps.
    SetBlock(Clamp(x, 0, width - 1), height - 1 - Clamp(y, 0, height - 1), 1, 1,
             ByteView(channels).last(BytesPerPixel()));
}

void Texture::MarkChanged(int firstRow, int endRow) {
    // An end of 0 means that nothing has changed since the upload, so the old first row is stale
    // and must not enter the minimum. Otherwise the range grows to span both changes: rows 2 to 4
    // and 7 to 9 give 2 to 9, with those between uploaded too.
    firstChangedRow = endChangedRow == 0 ? firstRow : std::min(firstChangedRow, firstRow);
    endChangedRow = std::max(endChangedRow, endRow);
    version = NextVersion();
}

}  // namespace Engine
