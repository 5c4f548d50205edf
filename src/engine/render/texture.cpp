#include "engine/render/texture.h"

#include <cstring>

#include "engine/base/error.h"
#include "engine/storage/picture.h"

namespace Engine {
namespace {

std::size_t CheckedArea(int width, int height) {
    if (width < 1 || width > Texture::maxSize) throw Error::ArgumentOutOfRange("width");
    if (height < 1 || height > Texture::maxSize) throw Error::ArgumentOutOfRange("height");
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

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

Texture::Texture(int width, int height, WithoutPixels) : mipmaps(false), width(width), height(height) {
    CheckedArea(width, height);
}

std::shared_ptr<Texture> Texture::Decode(ByteView file) {
    auto picture = DecodePicture(file);
    return std::make_shared<Texture>(picture.width, picture.height, std::move(picture.rgba));
}

void Texture::SetPixels(int newWidth, int newHeight, Bytes newPixels) {
    if (newPixels.size() != CheckedArea(newWidth, newHeight) * BytesPerPixel())
        throw Error::InvalidArgument("The pixels do not match the size.", "pixels");
    width = newWidth;
    height = newHeight;
    pixels = std::move(newPixels);
    opaque = format == PixelFormat::Rgba && AllOpaque(pixels);
    firstChangedRow = 0;
    endChangedRow = height;
}

void Texture::SetBlock(int left, int top, int blockWidth, int blockHeight, ByteView block) {
    if (pixels.empty()) throw Error::InvalidOperation("The texture is not readable.");
    if (left < 0 || top < 0 || blockWidth > width - left || blockHeight > height - top ||
        block.size() != CheckedArea(blockWidth, blockHeight) * BytesPerPixel())
        throw Error::ArgumentOutOfRange("block");
    const int rowBytes = blockWidth * BytesPerPixel();
    for (int row = 0; row < blockHeight; ++row)
        std::memcpy(&pixels[(static_cast<std::size_t>(top + row) * width + left) * BytesPerPixel()],
                    &block[static_cast<std::size_t>(row) * rowBytes], rowBytes);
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
    if (pixels.empty()) throw Error::InvalidOperation("The texture is not readable.");
    const int row = height - 1 - Clamp(y, 0, height - 1);
    const std::uint8_t* pixel =
        &pixels[(static_cast<std::size_t>(row) * width + Clamp(x, 0, width - 1)) * BytesPerPixel()];
    if (format == PixelFormat::Coverage) return {255, 255, 255, pixel[0]};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Texture::SetPixel(int x, int y, Color32 color) {
    const std::uint8_t channels[] = {color.r, color.g, color.b, color.a};
    SetBlock(Clamp(x, 0, width - 1), height - 1 - Clamp(y, 0, height - 1), 1, 1,
             ByteView(channels).last(BytesPerPixel()));
}

void Texture::MarkChanged(int firstRow, int endRow) {
    firstChangedRow = endChangedRow == 0 ? firstRow : std::min(firstChangedRow, firstRow);
    endChangedRow = std::max(endChangedRow, endRow);
}

}  // namespace Engine
