/*
 * Decodes a PNG, animated or not, into frames with their position, delay and operations. `Decode`
 * splits the file into chunks, groups the compressed data by frame, and wraps each group with the
 * file's signature, an adapted header and the shared colour chunks, so that `DecodePicture` can
 * read it. Chunks are only views, so the bytes they point into must outlive them. Frames are not
 * drawn over each other here: dispose and blend are just recorded.
 */
#include <zlib.h>

#include <algorithm>

#include "engine/base/text.h"
#include "engine/storage/big_endian.h"
#include "engine/storage/picture.h"

// libpng knows nothing of animation, so each frame is cut out as a PNG of its own and decoded as one.
namespace Engine {
namespace {

constexpr std::size_t signatureSize = 8;
constexpr std::size_t sequenceNumberSize = 4;
constexpr std::size_t chunkOverhead = 12;  // length, type and checksum
constexpr std::int64_t maxPixelsOfAllFrames = std::int64_t{Picture::maxSide} * Picture::maxSide;

struct Chunk {
    std::string_view type;
    ByteView data;

    // Caps the value so that it stays positive as an int: 4294967295 becomes 2147483647 instead of
    // -1. A field that reaches past the chunk's data throws the format error.
    int Number(std::size_t offset, std::size_t size) const {
        return static_cast<int>(std::min<std::uint64_t>(ReadBigEndian(data, offset, size), INT32_MAX));
    }
};

struct EncodedFrame {
    Chunk control;
    Bytes data;
};

Error Damaged(std::string_view reason) { return {ErrorKind::Format, Format("Unusable PNG animation: {0}", reason)}; }

std::vector<Chunk> SplitChunks(ByteView file) {
    std::vector<Chunk> chunks;
    // The callers check `IsPng` first, as the signature is cut off unseen. The empty test must
    // come first, because `back()` needs an element; it also means that the result holds at least
    // one chunk. Bytes after "IEND" are ignored.
    for (auto rest = file.subspan(signatureSize); chunks.empty() || chunks.back().type != "IEND";) {
        const std::uint64_t length = ReadBigEndian(rest, 0, 4);
        // The sum is made in 64 bits, so even the largest four-byte length cannot wrap. A chunk
        // with 13 data bytes needs 25 in all; once that fits, the cuts below stay in range.
        if (length + chunkOverhead > rest.size()) throw Damaged("it ends early");
        chunks.push_back({AsText(rest.subspan(4, 4)), rest.subspan(8, length)});
        rest = rest.subspan(length + chunkOverhead);
    }
    return chunks;
}

void Append(Bytes& file, ByteView bytes) { file.insert(file.end(), bytes.begin(), bytes.end()); }

void AppendNumber(Bytes& file, std::uint64_t number) {
    for (const int shift : {24, 16, 8, 0}) file.push_back(static_cast<std::uint8_t>(number >> shift));
}

void AppendChunk(Bytes& file, const Chunk& chunk) {
    AppendNumber(file, chunk.data.size());
    // The checksum covers the type and the data but not the length, so the start is noted after
    // the length is written.
    const std::size_t start = file.size();
    Append(file, AsBytes(chunk.type));
    Append(file, chunk.data);
    AppendNumber(file, crc32_z(0, &file[start], file.size() - start));
}

std::vector<EncodedFrame> CollectFrames(const std::vector<Chunk>& chunks) {
    std::vector<EncodedFrame> frames;
    for (const Chunk& chunk : chunks) {
        // Each "fcTL" opens a frame, and the data chunks up to the next one are joined in file
        // order, since one compressed stream may be split over several chunks.
        if (chunk.type == "fcTL") frames.push_back({chunk, {}});
        if (frames.empty()) continue;  // a default image that is no part of the animation
        if (chunk.type == "IDAT") Append(frames.back().data, chunk.data);
        // "fdAT" is "IDAT" with a sequence number in front, which must go before the parts are
        // joined.
        if (chunk.type == "fdAT" && chunk.data.size() > sequenceNumberSize) {
            Append(frames.back().data, chunk.data.subspan(sequenceNumberSize));
        }
    }
    return frames;
}

/// The chunks that say what the pixel values of every frame mean.
Bytes ColorChunks(const std::vector<Chunk>& chunks) {
    constexpr std::size_t largestPalette = 768;
    Bytes copy;
    // The order matters in a PNG: gamma and colour space come before the palette, and transparency
    // after it. The first chunk of each type is taken.
    for (const std::string_view type : {"gAMA", "sRGB", "PLTE", "tRNS"}) {
        const auto chunk = std::ranges::find(chunks, type, &Chunk::type);
        if (chunk != chunks.end() && chunk->data.size() <= largestPalette) AppendChunk(copy, *chunk);
    }
    return copy;
}

Bytes StandAlonePng(ByteView file, const Chunk& header, ByteView colorChunks, const EncodedFrame& frame) {
    Bytes frameHeader;
    Append(frameHeader, frame.control.data.subspan(sequenceNumberSize, 8));  // width and height
    // From byte 8 on, the header holds bit depth, colour type and the like, which all frames
    // share; only the size differs from frame to frame.
    Append(frameHeader, header.data.subspan(8));

    Bytes png;
    Append(png, file.first(signatureSize));
    AppendChunk(png, {"IHDR", frameHeader});
    Append(png, colorChunks);
    AppendChunk(png, {"IDAT", frame.data});
    AppendChunk(png, {"IEND", {}});
    return png;
}

// Fills in only the size of the picture, which lets `Decode` check it before any pixels are
// decoded.
Apng::Frame ReadControl(const Chunk& control, const Apng& canvas) {
    Apng::Frame frame;
    frame.picture.width = control.Number(4, 4);
    frame.picture.height = control.Number(8, 4);
    frame.left = control.Number(12, 4);
    frame.top = control.Number(16, 4);
    frame.delayNumerator = control.Number(20, 2);
    frame.delayDenominator = control.Number(22, 2);
    frame.dispose = static_cast<ApngDispose>(control.Number(24, 1));
    frame.blend = static_cast<ApngBlend>(control.Number(25, 1));
    if (frame.dispose > ApngDispose::Previous || frame.blend > ApngBlend::Over) throw Damaged("unknown operation");
    // Subtracting from the canvas avoids an overflow that `left + width` could have, as both may
    // be 2147483647. On a canvas 100 wide, a frame at 90 with width 20 is refused because 20 > 10.
    if (frame.picture.width > canvas.width - frame.left || frame.picture.height > canvas.height - frame.top) {
        throw Damaged("a frame lies outside the canvas");
    }
    return frame;
}

}  // namespace

bool Apng::IsAnimated(ByteView file) {
    if (!IsPng(file)) throw Error(ErrorKind::Format, "The data is not a PNG picture.");
    const auto chunks = SplitChunks(file);
    return std::ranges::find(chunks, "acTL", &Chunk::type) != chunks.end();
}

// Adds up the declared sizes without decoding anything. A PNG without frame controls gives 0, and
// a result above the limit is only a lower bound, since counting stops there.
std::int64_t Apng::PixelsOfAllFrames(ByteView file) {
    if (!IsPng(file)) throw Error(ErrorKind::Format, "The data is not a PNG picture.");
    std::int64_t pixels = 0;
    for (const Chunk& chunk : SplitChunks(file)) {
        if (chunk.type != "fcTL") continue;
        pixels += std::int64_t{chunk.Number(4, 4)} * chunk.Number(8, 4);
        if (pixels > maxPixelsOfAllFrames) break;  // more than `Decode` takes, and no sum can overflow
    }
    return pixels;
}

Apng Apng::Decode(ByteView file) {
    if (!IsPng(file)) throw Error(ErrorKind::Format, "The data is not a PNG picture.");
    const auto chunks = SplitChunks(file);
    const Chunk& header = chunks.front();
    if (header.type != "IHDR") throw Damaged("it has no header");

    Apng apng;
    apng.width = header.Number(0, 4);
    apng.height = header.Number(4, 4);
    // Checked before any decoding; it also bounds the canvas against which `ReadControl` measures
    // each frame.
    if (std::max(apng.width, apng.height) > Picture::maxSide) throw Damaged("it is too large");

    const auto animation = std::ranges::find(chunks, "acTL", &Chunk::type);
    if (animation == chunks.end()) {
        // A plain PNG becomes a single frame with default control values, and `isPlainPng` keeps
        // its default.
        apng.frames.push_back({DecodePicture(file)});
        return apng;
    }

    apng.isPlainPng = false;
    // The play count follows the frame count in "acTL". The latter is not read: the frames are
    // those that `CollectFrames` finds.
    apng.playCount = animation->Number(4, 4);
    const Bytes colorChunks = ColorChunks(chunks);
    std::int64_t pixels = 0;
    for (const EncodedFrame& encoded : CollectFrames(chunks)) {
        Frame& frame = apng.frames.emplace_back(ReadControl(encoded.control, apng));
        // The total is checked before this frame is decoded, so many large frames are refused
        // before memory is spent on their pixels.
        pixels += std::int64_t{frame.picture.width} * frame.picture.height;
        if (pixels > maxPixelsOfAllFrames) throw Damaged("it is too large");
        frame.picture = DecodePicture(StandAlonePng(file, header, colorChunks, encoded));
    }
    if (apng.frames.empty()) throw Damaged("it has no frames");
    return apng;
}

}  // namespace Engine
