/*
 * Checks that pictures survive PNG and JPEG, that large ones are shrunk or refused, and that
 * animated PNGs give the right frames. Most tests start from a small gradient whose pixels all
 * differ, so a shifted or swapped one shows. Animated files are put together chunk by chunk, with
 * the header and pixel data taken out of ordinary encoded PNGs. Cut, oversized or contradictory
 * files must end as Format errors.
 */
#include "engine/storage/picture.h"

#include "support/world_test.h"

using namespace Engine;
using namespace std::string_literals;

namespace {

// Red grows by 4 a column and green by 4 a row, so colours stay distinct up to 64 by 64, after
// which the bytes wrap round.
Picture Gradient(int width, int height, std::uint8_t alpha = 255) {
    auto picture = Picture::Transparent(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::ranges::copy(Bytes{std::uint8_t(x * 4), std::uint8_t(y * 4), 128, alpha},
                              &picture.rgba[picture.Offset(x, y)]);
        }
    }
    return picture;
}

// PNG stores its numbers highest byte first. A negative int passed here keeps its low 32 bits, so
// -1 is written as FF FF FF FF.
std::string Number(std::size_t n) { return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)}; }

std::string Chunk(const std::string& type, const std::string& data) {
    // The checksum is written as 0, so these tests need a decoder that takes such chunks without
    // holding them to it.
    return Number(data.size()) + type + data + Number(0);
}

std::string ChunkData(const Picture& picture, const std::string& type) {
    const std::string png(AsText(EncodePng(picture)));
    const std::size_t at = png.find(type);
    // The length stands in the four bytes before the type. Only the lower two are read, so the
    // data must stay below 65536 bytes; of several chunks of a type the first is taken.
    return png.substr(at + 4, std::uint8_t(png[at - 2]) * 256 + std::uint8_t(png[at - 1]));
}

/// Shown for 3/0 seconds, then restored; blended.
std::string Control(int width, int height, int left, int top) {
    return Chunk("fcTL", Number(0) + Number(width) + Number(height) + Number(left) + Number(top) + "\0\3\0\0\2\1"s);
}

std::string Animation(const Picture& canvas, const std::string& chunks) {
    // The animation header announces 2 frames and 5 plays, whatever chunks follow.
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", ChunkData(canvas, "IHDR")) + Chunk("acTL", Number(2) + Number(5)) +
           chunks + Chunk("IEND", "");
}

}  // namespace

TEST(Picture, SurvivesPngExactlyAndJpegClosely) {
    EXPECT_EQ(DecodePicture(EncodePng(Gradient(33, 17, 77))), Gradient(33, 17, 77));

    const Picture original = Gradient(33, 17);
    const Picture photo = DecodePicture(EncodeJpeg(original, 95));
    ASSERT_EQ(photo.width, 33);
    ASSERT_EQ(photo.height, 17);
    // JPEG loses detail, so each channel may be off by up to 8 steps; PNG above must match
    // exactly, alpha included.
    for (std::size_t i = 0; i < original.rgba.size(); ++i) ASSERT_NEAR(photo.rgba[i], original.rgba[i], 8) << i;
}

TEST(Picture, APhotoTooLargeToDrawIsScaledDown) {
    // A JPEG is halved here, from 9000 by 16 to 4500 by 8, while a PNG of that width is refused in
    // a later test.
    const Picture photo = DecodePicture(EncodeJpeg({9000, 16, Bytes(9000 * 16 * 4)}));
    EXPECT_EQ(std::pair(photo.width, photo.height), std::pair(4500, 8));
}

TEST(Picture, APictureLargerThanAnyScreenIsShrunkToFitAsItIsRead) {
    // The long side may be 3200 and the short one 1440, whichever way the picture is turned. The
    // divisor is whole and rounded up: 8192 / 1440 is about 5.7, which gives 6.
    EXPECT_EQ(ShrinkToShow(3200, 1440), 1);
    EXPECT_EQ(ShrinkToShow(1440, 3200), 1);
    EXPECT_EQ(ShrinkToShow(3201, 10), 2);
    EXPECT_EQ(ShrinkToShow(1441, 1441), 2) << "both sides are short ones";
    EXPECT_EQ(ShrinkToShow(8192, 8192), 6);

    // Each block's colour is weighed by its alpha, so a clear pixel's colour does not bleed into its neighbours.
    Picture picture = Picture::Transparent(5, 3);
    const auto paint = [&picture](int x, int y, Bytes rgba) {
        std::ranges::copy(rgba, &picture.rgba[picture.Offset(x, y)]);
    };
    paint(0, 0, {200, 0, 0, 255});
    paint(1, 0, {0, 255, 0, 0});
    paint(0, 1, {100, 0, 0, 255});
    paint(1, 1, {0, 0, 0, 255});
    paint(4, 2, {10, 20, 30, 40});
    const Picture shrunk = DecodeShrunkPng(EncodePng(picture), 2);
    ASSERT_EQ(std::pair(shrunk.width, shrunk.height), std::pair(3, 2));
    // Of the four pixels one is clear, so alpha is 3 * 255 / 4 = 191 and red is (200 + 100 + 0) /
    // 3 = 100. The clear pixel's green adds nothing.
    EXPECT_EQ(Bytes(shrunk.rgba.begin(), shrunk.rgba.begin() + 4), (Bytes{100, 0, 0, 191}));
    // Five by three halved gives three by two, so the last block holds one pixel and must be
    // averaged over one, not four.
    EXPECT_EQ(Bytes(shrunk.rgba.end() - 4, shrunk.rgba.end()), (Bytes{10, 20, 30, 40})) << "a corner of one pixel";
    EXPECT_EQ(DecodeShrunkPng(EncodePng(Gradient(33, 17, 77)), 1), Gradient(33, 17, 77));

    const Bytes png = EncodePng(Gradient(8, 8));
    EXPECT_ERROR(DecodeShrunkPng(Bytes(png.begin(), png.end() - 30), 2), Format);
    EXPECT_ERROR(DecodeShrunkPng(Bytes(40, 7), 2), Format);
}

TEST(Picture, ReadsTheExifOrientation) {
    const std::string plain(AsText(EncodeJpeg(Gradient(8, 8))));
    const auto tagged = [&plain](char orientation) {
        // A big-endian TIFF header followed by a directory of one entry, tag 0x0112, whose value
        // is the orientation.
        const std::string exif = "Exif\0\0MM\0*\0\0\0\x08\0\1\x01\x12\0\3\0\0\0\1\0"s + orientation + "\0\0\0\0\0\0"s;
        // The segment goes right after the two bytes that start a JPEG, and its length counts its
        // own two bytes as well: 32 + 2 = 34.
        return ToBytes("\xFF\xD8\xFF\xE1\0"s + char(exif.size() + 2) + exif + plain.substr(2));
    };
    EXPECT_EQ(JpegOrientation(tagged(6)), 6);
    // Orientations run from 1 to 8; any other value is read as upright, like a file without the
    // tag.
    EXPECT_EQ(JpegOrientation(tagged(9)), 1);
    EXPECT_EQ(JpegOrientation(AsBytes(plain)), 1);
}

TEST(Picture, CutAndOversizedFilesAreErrors) {
    for (const Bytes& file : {EncodePng(Gradient(60, 60)), EncodeJpeg(Gradient(60, 60))}) {
        // Cuts within the last 20 bytes are not tried: a PNG ends in a 12-byte IEND chunk, which
        // holds no pixels.
        for (std::size_t size = 0; size < file.size() - 20; ++size) {
            EXPECT_ERROR(DecodePicture(Bytes(file.data(), file.data() + size)), Format) << size;
        }
    }
    std::string huge(AsText(EncodeJpeg(Gradient(8, 8))));
    // Height and width follow five bytes after the start of the frame header's marker; both become
    // 0x3000, or 12288, with only 8 by 8 pixels behind them.
    huge.replace(huge.find("\xFF\xC0") + 5, 4, "\x30\0\x30\0"s);
    EXPECT_ERROR(DecodePicture(AsBytes(huge)), Format);
    EXPECT_ERROR(DecodePicture(EncodePng({9000, 1, Bytes(9000 * 4)})), Format);
}

TEST(Apng, GivesEachFrameWithItsRegionAndTiming) {
    const Picture canvas = Gradient(8, 6);
    const Picture patch = Gradient(3, 2, 9);
    const std::string first = Chunk("IDAT", ChunkData(canvas, "IDAT"));
    const std::string data = ChunkData(patch, "IDAT");
    // The frame's data is split after 5 bytes, and each piece has a sequence number in front, so
    // the decoder must drop the numbers and join the rest.
    const std::string second = Chunk("fdAT", Number(1) + data.substr(0, 5)) + Chunk("fdAT", Number(2) + data.substr(5));

    // The patch fits exactly into the lower right corner: 5 + 3 = 8 and 4 + 2 = 6.
    const std::string file = Animation(canvas, Control(8, 6, 0, 0) + first + Control(3, 2, 5, 4) + second);
    const Apng apng = Apng::Decode(AsBytes(file));
    EXPECT_EQ(std::tuple(apng.width, apng.height, apng.playCount, apng.isPlainPng), std::tuple(8, 6, 5, false));
    ASSERT_EQ(apng.frames.size(), 2);
    EXPECT_EQ(apng.frames[0].picture, canvas);
    const Apng::Frame& frame = apng.frames[1];
    EXPECT_EQ(frame.picture, patch);
    // A delay with denominator 0 is counted in hundredths, so 3/0 becomes 0.03 seconds.
    EXPECT_EQ(std::tuple(frame.left, frame.top, frame.DelaySeconds(), frame.dispose, frame.blend),
              std::tuple(5, 4, 0.03, ApngDispose::Previous, ApngBlend::Over));

    EXPECT_EQ(Apng::PixelsOfAllFrames(AsBytes(file)), 8 * 6 + 3 * 2) << "counted as they are decoded";

    // Here the image data comes before any frame control, so it belongs to no frame, and one frame
    // results although two are announced.
    const std::string withHiddenDefault = Animation(canvas, first + Control(3, 2, 0, 0) + second);
    const Apng hiddenDefault = Apng::Decode(AsBytes(withHiddenDefault));
    EXPECT_THAT(hiddenDefault.frames, testing::ElementsAre(testing::Field(&Apng::Frame::picture, patch)));
    EXPECT_EQ(Apng::PixelsOfAllFrames(AsBytes(withHiddenDefault)), 3 * 2) << "the default image is no frame";
    EXPECT_EQ(Apng::Decode(EncodePng(patch)).frames.at(0).picture, patch);

    // Among the faults are a region reaching column 9 of 8, a negative offset, an empty region, a
    // control without data and one cut short.
    for (const std::string& chunks : {""s, Control(3, 2, 6, 4) + second, Control(3, 2, -1, 0) + second,
                                      Control(0, 0, 0, 0) + second, Control(3, 2, 0, 0), Chunk("fcTL", "short")}) {
        EXPECT_ERROR(Apng::Decode(AsBytes(Animation(canvas, first + chunks))), Format);
    }
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_ERROR(Apng::Decode(ToBytes(file.substr(0, size))), Format) << size;
    }
}
