/*
 * Checks how stored photos are stood upright and which formats are let through. Pictures are built
 * from letters, one per pixel, so that a turned result reads back as rows of text. The first test
 * runs them through the EXIF rotations, the second sends whole encoded files through the
 * correction.
 */
#include "content/images/image_utils.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brisko;
using namespace std::string_literals;

namespace {

/// A picture whose pixels are named by letters, row by row; each row is one text.
Picture Named(const std::vector<std::string>& rows) {
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    Picture picture = Picture::Transparent(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.rgba[picture.Offset(x, y)] = static_cast<std::uint8_t>(rows[y][x]);
            picture.rgba[picture.Offset(x, y) + 3] = 255;
        }
    }
    return picture;
}

// Reads the byte that Named filled; the sizes come from the picture, so a 3x2 picture turned a
// quarter gives three rows of two letters.
std::vector<std::string> Letters(const Picture& picture) {
    std::vector<std::string> rows(picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) rows[y] += static_cast<char>(picture.rgba[picture.Offset(x, y)]);
    }
    return rows;
}

TEST(ImageUtilsTest, EachExifOrientationStandsThePhotoUpright) {
    // What the camera stored, and how it must look for every orientation a camera writes.
    const Picture stored = Named({"abc", "def"});
    // With orientation 6 the left column, read from the bottom as d then a, becomes the first row.
    // 0 and 9 lie outside EXIF's 1 to 8 and turn nothing.
    const std::vector<std::pair<int, std::vector<std::string>>> upright = {
        {1, {"abc", "def"}},     {2, {"cba", "fed"}},     {3, {"fed", "cba"}},     {4, {"def", "abc"}},
        {5, {"ad", "be", "cf"}}, {6, {"da", "eb", "fc"}}, {7, {"fc", "eb", "da"}}, {8, {"cf", "be", "ad"}},
        {0, {"abc", "def"}},     {9, {"abc", "def"}},
    };
    for (const auto& [orientation, expected] : upright) {
        EXPECT_EQ(Letters(ImageUtils::Rotate(stored, ImageUtils::GetRotation(orientation))), expected) << orientation;
    }
}

TEST(ImageUtilsTest, APngPassesAsItIsAJpegBecomesAnUprightPngAndAnythingElseIsRefused) {
    const Bytes png = EncodePng(Named({"abc", "def"}));
    EXPECT_EQ(ImageUtils::CorrectImageOrientation(png, "cover.png"), png);

    // A 16x8 photo taken with the phone turned: EXIF orientation 6 means it must be turned a quarter clockwise.
    const std::string plain(AsText(EncodeJpeg(Picture::Transparent(16, 8))));
    const std::string exif = "Exif\0\0MM\0*\0\0\0\x08\0\1\x01\x12\0\3\0\0\0\1\0\x06\0\0\0\0\0\0"s;
    // The EXIF segment must follow the two bytes that open a JPEG, so the encoder's own pair is
    // cut off. The segment's length counts its own two bytes: 32 of data give 34.
    const Bytes turned = ToBytes("\xFF\xD8\xFF\xE1\0"s + char(exif.size() + 2) + exif + plain.substr(2));
    const Bytes corrected = ImageUtils::CorrectImageOrientation(turned, "photo.jpg");
    ASSERT_TRUE(IsPng(corrected));
    const Picture upright = DecodePicture(corrected);
    EXPECT_EQ(std::pair(upright.width, upright.height), std::pair(8, 16));

    try {
        ImageUtils::CorrectImageOrientation(ToBytes("GIF89a, not a photo"s), "party.gif");
        ADD_FAILURE() << "a GIF was taken";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), "File extension 'party.gif' is not supported");
    }
}

}  // namespace
