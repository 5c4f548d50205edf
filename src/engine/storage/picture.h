#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/bytes.h"

// Decoding throws the format error for damaged, unknown or oversized data. All of this may run on any thread.
namespace Engine {

/// Pixels in memory: four bytes each (RGBA, alpha not premultiplied), the top row first.
struct Picture {
    static constexpr int maxSide = 8192;
    /// The largest screen the game is made for, a tall phone's of 1440x3200 (for which it has a splash of its own). A
    /// picture is shown either way round (a round turns its card), and never larger than the whole screen.
    static constexpr int largestShownLongSide = 3200;
    static constexpr int largestShownShortSide = 1440;

    int width = 0;
    int height = 0;
    Bytes rgba;

    /// Throws the format error for a side below 1 or above `maxSide`.
    static Picture Transparent(int width, int height);

    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
    bool operator==(const Picture&) const = default;
};

/// What a picture's header tells without decoding its pixels.
struct PictureHeader {
    int width = 0;
    int height = 0;
    /// False only when the file holds no alpha at all, so every pixel is opaque.
    bool hasAlpha = true;
};

/// By the signature alone.
bool IsPng(ByteView file);
bool IsJpeg(ByteView file);

/// A PNG (of an APNG, its default image) or a JPEG as it is stored, whatever its orientation says. A photo with a
/// side above `Picture::maxSide` is scaled down to fit.
Picture DecodePicture(ByteView file);
/// How many pixels each way of a picture of this size make one pixel on the largest screen: 1 for any picture that
/// fits it, whichever way round, else the least whole number that makes it fit.
int ShrinkToShow(int width, int height);
/// The size of a picture once it is shrunk so: each side divided, rounded up.
int ShrunkSide(int side, int shrink);
/// A PNG whose every block of `shrink` x `shrink` pixels (fewer at the right and bottom edges) becomes one pixel, read
/// row by row, so that the whole picture is never held. Throws the format error for an interlaced PNG that would have
/// to shrink, as its rows come in several passes.
Picture DecodeShrunkPng(ByteView file, int shrink);
/// The size of a PNG, read from its header alone; throws the format error as decoding would for a bad header.
PictureHeader ReadPngHeader(ByteView file);
/// The EXIF orientations, named for where the stored first row and first column stand when the picture is upright.
namespace ExifOrientation {
inline constexpr int topLeft = 1;  // upright already
inline constexpr int topRight = 2;
inline constexpr int bottomRight = 3;
inline constexpr int bottomLeft = 4;
inline constexpr int leftTop = 5;  // this and the three after it store rows as columns
inline constexpr int rightTop = 6;
inline constexpr int rightBottom = 7;
inline constexpr int leftBottom = 8;
}  // namespace ExifOrientation
/// The EXIF orientation of a JPEG; `ExifOrientation::topLeft` when it has none.
int JpegOrientation(ByteView file);

Bytes EncodePng(const Picture& picture);
/// `quality` runs from 1 to 100; the alpha is dropped.
Bytes EncodeJpeg(const Picture& picture, int quality = 75);

/// What happens to a frame's region before the next frame is drawn.
enum class ApngDispose { None = 0, Background = 1, Previous = 2 };
enum class ApngBlend { Source = 0, Over = 1 };

/// A PNG or APNG file as a list of frames, each holding only its own region of the canvas.
struct Apng {
    struct Frame {
        Picture picture;
        int left = 0;
        int top = 0;
        int delayNumerator = 0;
        int delayDenominator = 0;
        ApngDispose dispose = ApngDispose::None;
        ApngBlend blend = ApngBlend::Source;

        double DelaySeconds() const { return delayNumerator / (delayDenominator == 0 ? 100.0 : delayDenominator); }
    };

    int width = 0;
    int height = 0;
    int playCount = 0;  // 0 is endless
    bool isPlainPng = true;
    /// Never empty, and each lies inside the canvas. A plain PNG is one frame.
    std::vector<Frame> frames;

    static Apng Decode(ByteView file);
    /// Whether a PNG file holds an animation, from its chunk list alone; throws as `Decode` would for a file that is
    /// no PNG or whose chunks end early.
    static bool IsAnimated(ByteView file);
    /// The pixels that the frames of an animation hold together once decoded, from its chunk list alone; throws as
    /// `IsAnimated` does.
    static std::int64_t PixelsOfAllFrames(ByteView file);
};

}  // namespace Engine
