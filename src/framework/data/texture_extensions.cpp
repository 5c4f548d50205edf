/*
 * Makes plain and checkered textures, and resizes existing ones by sampling. A resize reads the
 * old pixels through a bare pointer and writes to a separate buffer, which goes into the texture
 * once the last row is done. With threads, bands of rows fill disjoint parts of that one buffer.
 * New sizes are checked before they serve as a buffer size or divisor.
 */
#include "framework/data/texture_extensions.h"

#include <cstring>
#include <thread>

namespace Norvane {
namespace {

constexpr int channels = 4;

/// One resize. Slices of rows do not touch each other's results, so they may run side by side.
class Resampler {
public:
    Resampler(const Texture& texture, int newWidth, int newHeight, bool bilinear)
        : result(static_cast<std::size_t>(newWidth) * newHeight * channels),
          source(texture.Pixels().data()),
          width(texture.Width()),
          height(texture.Height()),
          newWidth(newWidth),
          bilinear(bilinear),
          ratioX(Ratio(width, newWidth)),
          ratioY(Ratio(height, newHeight)) {}

    void Rows(int start, int end) {
        // Rows run from `start` up to but not including `end`. The pointer begins at the band's
        // own first byte: row 3 at width 100 starts at 1200.
        std::uint8_t* pixel = result.data() + static_cast<std::size_t>(start) * newWidth * channels;
        for (int y = start; y < end; ++y) {
            for (int x = 0; x < newWidth; ++x, pixel += channels)
                Sample(ratioX * static_cast<float>(x), ratioY * static_cast<float>(y), pixel);
        }
    }

    Bytes result;

private:
    float Ratio(int size, int newSize) const {
        // Bilinear sampling spreads the gaps between pixels, point sampling the pixels themselves.
        // From 4 to 8 the ratios are 0.375 and 0.5, so the last column samples at 2.625 or 3.5.
        return static_cast<float>(bilinear ? size - 1 : size) / static_cast<float>(newSize);
    }

    const std::uint8_t* At(int x, int y) const {
        // Blending asks for the neighbour at x + 1 and y + 1, which lies outside at the last
        // column or row; the edge pixel stands in for it. Coordinates are never negative, so no
        // lower bound is needed.
        return source + (static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * channels;
    }

    void Sample(float exactX, float exactY, std::uint8_t* pixel) const {
        const int x = static_cast<int>(exactX);
        const int y = static_cast<int>(exactY);
        if (!bilinear) {
            std::memcpy(pixel, At(x, y), channels);
            return;
        }
        for (int channel = 0; channel < channels; ++channel) {
            // Blends along two neighbouring rows, then between the results. At 2.625 a row gives
            // 37.5% of column 2 and 62.5% of column 3.
            const auto along = [&](int row) {
                return LerpUnclamped<float>(At(x, row)[channel], At(x + 1, row)[channel],
                                            exactX - static_cast<float>(x));
            };
            pixel[channel] =
                SaturateTo<std::uint8_t>(LerpUnclamped(along(y), along(y + 1), exactY - static_cast<float>(y)) + 0.5f);
        }
    }

    // Not owned: the texture must keep its pixels in place until the last call of `Rows` has
    // ended.
    const std::uint8_t* source;
    int width;
    int height;
    int newWidth;
    // Must stay declared before the ratios, whose initialisers read it.
    bool bilinear;
    float ratioX;
    float ratioY;
};

}  // namespace

void TextureExtensions::CheckTextureSize(int width, int height) {
    constexpr const char* message = "value bellow valid minimum";
    if (width < MIN_TEXTURE_DIMENSION) throw Error::ArgumentOutOfRange("width", message);
    if (height < MIN_TEXTURE_DIMENSION) throw Error::ArgumentOutOfRange("height", message);
}

std::shared_ptr<Texture> TextureExtensions::GetColorTexture(int width, int height, Color color) {
    CheckTextureSize(width, height);
    auto texture = std::make_shared<Texture>(width, height);
    texture->mipmaps = false;
    texture->Fill(Color32::From(color));
    return texture;
}

std::shared_ptr<Texture> TextureExtensions::GetCheckerTexture(int width, int height, int columns, int rows, Color first,
                                                              Color second) {
    auto texture = GetColorTexture(width, height, first);
    constexpr const char* message = "value can't be less than 1";
    if (columns < 1) throw Error::ArgumentOutOfRange("columns", message);
    if (rows < 1) throw Error::ArgumentOutOfRange("rows", message);
    // With more columns than pixels the division gives 0, which the loop below could not divide
    // by. A remainder opens a further, narrower cell: 10 pixels in 3 columns make cells of 3, 3, 3
    // and 1.
    const int cellWidth = std::max(width / columns, 1);
    const int cellHeight = std::max(height / rows, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x / cellWidth + y / cellHeight) % 2 == 1) texture->SetPixel(x, y, Color32::From(second));
        }
    }
    return texture;
}

void TextureScale::PerformScale(Texture& texture, int newWidth, int newHeight, bool bilinear, bool threaded) {
    TextureExtensions::CheckTextureSize(newWidth, newHeight);
    // The sampler steps through the source four bytes at a time, so other formats are refused.
    if (texture.GetFormat() != PixelFormat::Rgba || texture.Pixels().empty())
        throw Error::InvalidOperation("Only a readable RGBA texture can be resized.");
    Resampler resampler(texture, newWidth, newHeight, bilinear);
    // The core count may be reported as 0, hence the lower bound; the upper one gives each slice
    // at least one row.
    const int slices = threaded ? Clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, newHeight) : 1;
    const int rowsEach = newHeight / slices;
    {
        // The threads join when this block ends, before the buffer is moved out below. Without the
        // block they could still be writing to it.
        std::vector<std::jthread> workers;
        workers.reserve(static_cast<std::size_t>(slices - 1));
        for (int i = 0; i < slices - 1; ++i)
            workers.emplace_back([&, i] { resampler.Rows(i * rowsEach, (i + 1) * rowsEach); });
        // The calling thread takes the last slice with the remainder: 10 rows in 4 slices give the
        // workers 2 each and this call 4.
        resampler.Rows((slices - 1) * rowsEach, newHeight);
    }
    texture.SetPixels(newWidth, newHeight, std::move(resampler.result));
}

}  // namespace Norvane
