#include "engine/storage/picture.h"

#include <libexif/exif-data.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

constexpr std::int64_t maxPhotoPixels = 210'000'000;
constexpr std::int64_t mostJpegPixelsPerByte = std::int64_t{8} * 64;  // every block of 8x8 takes at least one bit

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

Error Damaged(std::string_view kind, std::string_view reason) {
    return {ErrorKind::Format, Format("Unusable {0} picture: {1}", kind, reason)};
}

/// libpng's state, which must be freed on every way out.
struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }
};

Picture DecodePng(ByteView file) {
    PngImage image;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) throw Damaged("PNG", image.message);
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    auto picture = Picture::Transparent(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) throw Damaged("PNG", image.message);
    return picture;
}

PictureHeader ReadHeader(PngImage& image) {
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    if (std::min(width, height) < 1 || std::max(width, height) > Picture::maxSide) {
        throw Error(ErrorKind::Format, Format("A picture can't be {0}x{1} pixels.", width, height));
    }
    return {width, height, (image.format & PNG_FORMAT_FLAG_ALPHA) != 0};
}

Picture DecodeJpeg(ByteView file) {
    const JpegCodec codec(tjInitDecompress(), &tjDestroy);
    // Cameras write small oddities that only draw a warning; a file that ends early is not one of them.
    const auto check = [&codec](int result) {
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
    if (std::int64_t{width} * height > std::min(maxPhotoPixels, std::ssize(file) * mostJpegPixelsPerByte)) {
        throw Damaged("JPEG", "it claims too many pixels");
    }

    tjscalingfactor scale = {1, 1};
    while (TJSCALED(std::max(width, height), scale) > Picture::maxSide) scale.denom *= 2;
    auto picture = Picture::Transparent(TJSCALED(width, scale), TJSCALED(height, scale));
    check(tjDecompress2(codec.get(), file.data(), file.size(), picture.rgba.data(), picture.width, 0, picture.height,
                        TJPF_RGBA, TJFLAG_LIMITSCANS));
    return picture;
}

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
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < 2) return ExifOrientation::topLeft;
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
