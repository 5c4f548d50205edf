#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace Engine {

struct PictureHeader;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
enum class PixelFormat {
    Rgba,      // four bytes a pixel, alpha not premultiplied
    Coverage,  // one byte a pixel: the alpha of white
};

/// A picture that can be drawn. Its pixels live in memory and reach the graphics device when it is first drawn after a
/// change, so it can be made on any thread and needs no device. Always owned by a `shared_ptr`.
class Texture : public Object {
public:
    static constexpr int maxSize = 8192;

    /// Transparent. A side below 1 or above `maxSize` throws the out-of-range error.
    Texture(int width, int height, PixelFormat format = PixelFormat::Rgba);
    /// From RGBA bytes, the top row first.
    Texture(int width, int height, Bytes rgba);
    /// From a PNG or JPEG file's content; throws when it is neither. A PNG is shrunk as `DecodeWhenNeeded` says, and
    /// at least by `leastShrink`.
    static std::shared_ptr<Texture> Decode(ByteView file, int leastShrink = 1);
    /// From a PNG file's content whose header is read now and whose pixels are decoded when they are first needed, so
    /// art that is loaded but never shown costs no more than its file. Throws when the header is not a PNG's; pixels
    /// that then turn out damaged are logged and left transparent. A picture larger than the largest screen the game
    /// is made for is shrunk to fit it while it is decoded (`ShrinkToShow`), and never held at its file's size; any
    /// picture is shrunk at least by `leastShrink`.
    static std::shared_ptr<Texture> DecodeWhenNeeded(Bytes png, int leastShrink = 1);
    /// What `DecodeWhenNeeded` makes.
    Texture(const PictureHeader& header, Bytes png, int leastShrink = 1);
    /// For art that is about to be shown: its pixels are decoded beside the main thread from now, and the first use
    /// of them waits for the rest. Does nothing to a texture that has its pixels.
    void DecodeBeside();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    /// Whether smaller copies are made once it is drawn at well below its size. Off for pixels that change often.
    bool mipmaps = true;
    /// When off, the pixels in memory are given up as soon as the device has them.
    bool readable = true;

    /// How many pixels of its file, each way, make one of its own: above 1 for a picture shrunk to be shown.
    int Shrink() const { return shrink; }
    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return {width, height}; }
    PixelFormat GetFormat() const { return format; }
    bool IsOpaque() const { return opaque; }
    /// Differs after every change to the pixels, and between any two textures, so that what was made from a texture
    /// can tell when it is out of date.
    std::uint64_t Version() const { return version; }

    /// The top row first.
    const Bytes& Pixels() const;
    /// Replaces all pixels, and with them the size.
    void SetPixels(int newWidth, int newHeight, Bytes newPixels);
    /// Replaces a block whose corner is counted from the top left.
    void SetBlock(int left, int top, int blockWidth, int blockHeight, ByteView block);
    void Fill(Color32 color);
    /// Counted from the lower left; a place outside is the nearest one inside.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

protected:
    struct WithoutPixels {};
    Texture(int width, int height, WithoutPixels);

private:
    friend class TextureStore;

    int BytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    void MarkChanged(int firstRow, int endRow);
    /// Decodes the file that stands in for the pixels, if there is one.
    void Unpack() const;

    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    Bytes pixels;
    Bytes encoded;  // a PNG not yet decoded into `pixels`
    int shrink = 1;
    struct Decoding;
    std::shared_ptr<Decoding> decoding;  // of `encoded`, on another thread
    bool opaque = false;
    int firstChangedRow = 0;  // since the last upload
    int endChangedRow = 0;
    std::uint64_t version = 0;
};

}  // namespace Engine
