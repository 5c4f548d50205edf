/*
 * Turns PNG and JPEG bytes into RGBA pixels and back with libpng and TurboJPEG, and reads a JPEG's
 * orientation through libexif. `DecodePicture` picks a decoder by signature and builds the pixels
 * in one go. `DecodeShrunkPng` instead pulls rows through libpng's callbacks into `AddRow`, so it
 * holds one source row and one row of sums besides the result. Failures that the libraries report
 * as fatal become format errors, while `JpegOrientation` falls back to `topLeft`. No state
 * outlives a call.
 */
#include "engine/storage/picture.h"

#include <libexif/exif-data.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

constexpr std::int64_t maxPhotoPixels = 210'000'000;
// Gives 512 pixels per byte, so a file of 1,000 bytes may claim at most 512,000 pixels.
constexpr std::int64_t mostJpegPixelsPerByte = std::int64_t{8} * 64;  // every block of 8x8 takes at least one bit

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

Error Damaged(std::string_view kind, std::string_view reason) {
    return {ErrorKind::Format, Format("Unusable {0} picture: {1}", kind, reason)};
}

/// libpng's state, which must be freed on every way out.
struct PngImage : png_image {
    // libpng requires a zeroed structure with its version set before reading or writing starts;
    // the zeroed state also lets the destructor run when nothing was begun.
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    // A copy would free the same libpng state twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }
};

Picture DecodePng(ByteView file) {
    PngImage image;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) throw Damaged("PNG", image.message);
    image.format = PNG_FORMAT_RGBA;
    // Matters only for 16-bit files that don't state their gamma: they are read as sRGB rather
    // than as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Checks the size from the header before the pixel memory is allocated.
    auto picture = Picture::Transparent(static_cast<int>(image.width), static_cast<int>(image.height));
    // A stride of 0 means tightly packed rows, top first. No background is needed because the
    // output format keeps the alpha.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) throw Damaged("PNG", image.message);
    return picture;
}

PictureHeader ReadHeader(PngImage& image) {
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // The same limits as in `Picture::Transparent`, so a size that decoding would refuse is
    // refused here too.
    if (std::min(width, height) < 1 || std::max(width, height) > Picture::maxSide) {
        throw Error(ErrorKind::Format, Format("A picture can't be {0}x{1} pixels.", width, height));
    }
    // Right after the header is read, `format` still describes the file, and a transparency chunk
    // counts as alpha there. `DecodePng` overwrites the field, so this must run on an image whose
    // format is untouched.
    return {width, height, (image.format & PNG_FORMAT_FLAG_ALPHA) != 0};
}

Picture DecodeJpeg(ByteView file) {
    const JpegCodec codec(tjInitDecompress(), &tjDestroy);
    // Cameras write small oddities that only draw a warning; a file that ends early is not one of them.
    const auto check = [&codec](int result) {
        // Warnings also give a nonzero result, so the error code has to be asked for before
        // deciding to throw.
        if (result == 0) return;
        const std::string reason = tjGetErrorStr2(codec.get());
        if (tjGetErrorCode(codec.get()) == TJERR_FATAL || Contains(ToLower(reason), "premature end")) {
            throw Damaged("JPEG", reason);
        }
    };

    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorSpace = 0;
    check(tjDecompressHeader3(codec.get(), file.data(), file.size(), &width, &height, &subsampling, &colorSpace));
    // The product is taken in 64 bits, as two JPEG sides can overflow an int. By the size of the
    // file, 1,000 bytes may hold 800x600 (480,000 pixels) but not 1000x1000.
    if (std::int64_t{width} * height > std::min(maxPhotoPixels, std::ssize(file) * mostJpegPixelsPerByte)) {
        throw Damaged("JPEG", "it claims too many pixels");
    }

    // Halves until the long side fits: 12000x9000 becomes 6000x4500 at 1/2. A JPEG side is at most
    // 65,535, which at 1/8 rounds up to exactly 8192, so the loop never goes past 1/8, a factor
    // that TurboJPEG supports.
    tjscalingfactor scale = {1, 1};
    while (TJSCALED(std::max(width, height), scale) > Picture::maxSide) scale.denom *= 2;
    auto picture = Picture::Transparent(TJSCALED(width, scale), TJSCALED(height, scale));
    // TurboJPEG picks its scaling from the size asked for, so that size must come from `TJSCALED`.
    // The scan limit stops a small progressive file from costing huge decoding time.
    check(tjDecompress2(codec.get(), file.data(), file.size(), picture.rgba.data(), picture.width, 0, picture.height,
                        TJPF_RGBA, TJFLAG_LIMITSCANS));
    return picture;
}

/// What the row-by-row reader works on. libpng leaves by a long jump on an error, so nothing on the way between the
/// jump's start and libpng may have a destructor: all that owns memory lives here, outside.
struct ShrinkingRead {
    ByteView file;
    std::size_t at = 0;
    int shrink = 1;
    std::vector<std::uint8_t> row;    // one row of the file, as RGBA
    std::vector<std::uint64_t> sums;  // per pixel of a row of the result: alpha-weighted red, green, blue, and alpha
    Picture* picture = nullptr;
    char message[128] = {};
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t count) {
    auto& read = *static_cast<ShrinkingRead*>(png_get_io_ptr(png));
    // `png_error` doesn't return, so the copy below never runs short. As `at` never passes the
    // file's size, the subtraction can't wrap.
    if (count > read.file.size() - read.at) png_error(png, "the file ends early");
    std::memcpy(into, read.file.data() + read.at, count);
    read.at += count;
}

void OnPngError(png_structp png, png_const_charp message) {
    auto& read = *static_cast<ShrinkingRead*>(png_get_error_ptr(png));
    // Copies one byte less than the buffer holds, so the zero that `message` started with still
    // ends a long text.
    std::strncpy(read.message, message, sizeof(read.message) - 1);
    // libpng forbids its error handler to return; this lands at the `setjmp` in `ReadShrunk`,
    // which then gives false.
    png_longjmp(png, 1);
}

// Without a handler of our own, libpng would print its warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

/// Adds the row into `sums`, and writes a row of the result once the last row of its blocks is in.
void AddRow(ShrinkingRead& read, int y, int width, int height) {
    const int shrink = read.shrink;
    Picture& picture = *read.picture;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* pixel = &read.row[static_cast<std::size_t>(x) * 4];
        std::uint64_t* sum = &read.sums[static_cast<std::size_t>(x / shrink) * 4];
        // Weighting by alpha keeps the hidden colour of transparent pixels out of the average. One
        // opaque red pixel and three transparent ones sum to red 65,025 and alpha 255, which gives
        // red 255 and alpha 64. A block of the largest size needs more than 32 bits for this.
        for (int channel = 0; channel < 3; ++channel) sum[channel] += std::uint64_t{pixel[channel]} * pixel[3];
        sum[3] += pixel[3];
    }
    // The last block may have fewer rows: with 5 rows and a shrink of 2, row 4 ends a block by
    // itself, with `rowsIn` 1 and `outY` 2.
    const bool blockEnds = (y + 1) % shrink == 0 || y + 1 == height;
    if (!blockEnds) return;
    const int rowsIn = y % shrink + 1;
    const int outY = y / shrink;
    for (int outX = 0; outX < picture.width; ++outX) {
        const int columnsIn = std::min(shrink, width - outX * shrink);
        const std::uint64_t* sum = &read.sums[static_cast<std::size_t>(outX) * 4];
        std::uint8_t* out = &picture.rgba[picture.Offset(outX, outY)];
        for (int channel = 0; channel < 3; ++channel)
            out[channel] = static_cast<std::uint8_t>(sum[3] == 0 ? 0 : (sum[channel] + sum[3] / 2) / sum[3]);
        // Divides by the pixels really present, so that a partial block at the right or bottom
        // edge doesn't fade.
        const auto count = static_cast<std::uint64_t>(rowsIn) * columnsIn;
        out[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
    }
    // The next block of rows starts from zero.
    std::fill(read.sums.begin(), read.sums.end(), 0);
}

/// False, with the reason in `read.message`, when the file cannot be read so.
bool ReadShrunk(ShrinkingRead& read, png_structp png, png_infop info, Picture& picture) {
    // Must precede the libpng calls below, as an error in any of them jumps back here. This
    // function's frame has to be alive then, so the jump can't be set up in a helper that returns.
    if (setjmp(png_jmpbuf(png))) return false;  // NOLINT(cert-err52-cpp): libpng's way to report
    png_set_read_fn(png, &read, &ReadFromMemory);
    png_read_info(png, info);
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    if (std::min(width, height) < 1 || std::max(width, height) > Picture::maxSide)
        png_error(png, "a side is out of range");
    if (read.shrink > 1 && png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_error(png, "an interlaced picture can't be shrunk as it is read");
    // Together these four bring each colour type to 8-bit RGBA: palettes, low depths and
    // transparency chunks are expanded, 16 bits cut to 8, grey spread over three channels, and
    // opaque alpha added where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // Holds only after the update above, which makes libpng report the converted row. `row` gets
    // exactly this many bytes, so a longer row would be written past its end.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "the rows are not RGBA");
    picture.width = ShrunkSide(width, read.shrink);
    picture.height = ShrunkSide(height, read.shrink);
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
    read.row.resize(static_cast<std::size_t>(width) * 4);
    read.sums.assign(static_cast<std::size_t>(picture.width) * 4, 0);
    read.picture = &picture;
    for (int y = 0; y < height; ++y) {
        png_read_row(png, read.row.data(), nullptr);
        AddRow(read, y, width, height);
    }
    return true;
}

// The encoders get a bare pointer to the pixels and trust the size, so the buffer must match it
// exactly: 3x2 pixels need 24 bytes.
void RequireWhole(const Picture& picture) {
    if (picture.width < 1 || picture.height < 1 || picture.rgba.size() != picture.Offset(0, picture.height)) {
        throw Error::InvalidArgument("The pixels do not fit the size.", "picture");
    }
}

}  // namespace

Picture Picture::Transparent(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > maxSide) {
        throw Error(ErrorKind::Format, Format("A picture can't be {0}x{1} pixels.", width, height));
    }
    return {width, height, Bytes(static_cast<std::size_t>(width) * height * 4)};
}

bool IsPng(ByteView file) { return AsText(file).starts_with("\x89PNG\r\n\x1A\n"); }

bool IsJpeg(ByteView file) { return AsText(file).starts_with("\xFF\xD8\xFF"); }

Picture DecodePicture(ByteView file) {
    if (IsPng(file)) return DecodePng(file);
    if (IsJpeg(file)) return DecodeJpeg(file);
    throw Error(ErrorKind::Format, "The data is neither a PNG nor a JPEG picture.");
}

// Each side is divided by its limit, rounded up, and the larger result wins. For 4000x3000 the
// long side needs 2 and the short side 3, so the answer is 3, which gives 1334x1000.
int ShrinkToShow(int width, int height) {
    const auto longSide = std::max(width, height);
    const auto shortSide = std::min(width, height);
    const auto over = [](int side, int limit) { return (side + limit - 1) / limit; };
    return std::max(
        {1, over(longSide, Picture::largestShownLongSide), over(shortSide, Picture::largestShownShortSide)});
}

// Rounding up gives a partial block its own pixel: 5 by 2 is 3, matching the indexes 0 to 2 that
// `AddRow` gets from `x / shrink`.
int ShrunkSide(int side, int shrink) { return (side + shrink - 1) / shrink; }

Picture DecodeShrunkPng(ByteView file, int shrink) {
    if (shrink < 1) throw Error::ArgumentOutOfRange("shrink");
    if (!IsPng(file)) throw Error(ErrorKind::Format, "The data is not a PNG picture.");
    ShrinkingRead read{.file = file, .shrink = shrink};
    Picture picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, &OnPngError, &OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool read_ = png && info && ReadShrunk(read, png, info, picture);
    // Runs on success and failure alike, before the throw below, since nothing else owns these
    // structures.
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    // An empty message means that `OnPngError` never ran, so reading had not begun.
    if (!read_) throw Damaged("PNG", read.message[0] ? read.message : "libpng can't start");
    return picture;
}

PictureHeader ReadPngHeader(ByteView file) {
    if (!IsPng(file)) throw Error(ErrorKind::Format, "The data is not a PNG picture.");
    PngImage image;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) throw Damaged("PNG", image.message);
    return ReadHeader(image);
}

int JpegOrientation(ByteView file) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(
        exif_data_new_from_data(file.data(), static_cast<unsigned>(file.size())), &exif_data_unref);
    const ExifEntry* entry = exif ? exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
    // The two bytes must be there before `exif_get_short` reads them.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < 2) return ExifOrientation::topLeft;
    // EXIF data may be in either byte order: the bytes 00 06 mean 6 in big-endian but would read
    // as 1536 in the other.
    const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
    const bool known = orientation >= ExifOrientation::topLeft && orientation <= ExifOrientation::leftBottom;
    return known ? orientation : ExifOrientation::topLeft;
}

Bytes EncodePng(const Picture& picture) {
    RequireWhole(picture);
    PngImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;  // the player waits for these, and they never leave the device
    // An upper bound for the encoded file, whatever the pixels. The writer takes `size` as the
    // room available and sets it to the bytes used, to which the buffer is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, picture.rgba.data(), 0, nullptr)) {
        throw Damaged("PNG", image.message);
    }
    file.resize(size);
    file.shrink_to_fit();
    return file;
}

Bytes EncodeJpeg(const Picture& picture, int quality) {
    RequireWhole(picture);
    const JpegCodec codec(tjInitCompress(), &tjDestroy);
    // The largest size for this subsampling, which must be the one passed to `tjCompress2`.
    // `TJFLAG_NOREALLOC` keeps TurboJPEG writing into `file` instead of swapping in a buffer of
    // its own.
    unsigned long size = tjBufSize(picture.width, picture.height, TJSAMP_420);
    Bytes file(size);
    std::uint8_t* buffer = file.data();
    if (tjCompress2(codec.get(), picture.rgba.data(), picture.width, 0, picture.height, TJPF_RGBA, &buffer, &size,
                    TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_NOREALLOC) != 0) {
        throw Damaged("JPEG", tjGetErrorStr2(codec.get()));
    }
    file.resize(size);
    file.shrink_to_fit();
    return file;
}

}  // namespace Engine
