/*
 * Checks colour conversions, directions and angles, and the textures that are generated or resized
 * in code. The texture tests avoid comparing images: RowsOf turns a two-coloured texture into rows
 * of letters, while Numbered writes each pixel's index into its colour and IndexesOf reads it
 * back, so a resized texture tells which source pixel each of its pixels came from.
 */
#include "engine/render/texture.h"
#include "framework/data/colors.h"
#include "framework/data/direction.h"
#include "framework/data/texture_extensions.h"
#include "framework/data/vector_extensions.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

/// One letter a pixel, row by row from the first pixel: 'a' for the first colour, 'b' for the second.
std::vector<std::string> RowsOf(const Texture& texture, Color first) {
    // Whatever is not exactly the first colour becomes 'b', so a wrong third colour would pass as
    // the second.
    std::vector<std::string> rows;
    for (int y = 0; y < texture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < texture.Width(); ++x) row += texture.GetPixel(x, y) == Color32::From(first) ? 'a' : 'b';
        rows.push_back(row);
    }
    return rows;
}

/// Every pixel's colour bytes hold its index in the source.
Texture Numbered(int width, int height) {
    // The index is spread over red, green and blue, lowest byte first, which leaves room for 2^24
    // pixels. Pixel 4099 has the bytes 3, 16, 0, since 16 * 256 + 3 = 4099. Alpha stays at 255 and
    // carries nothing.
    Bytes pixels;
    for (int i = 0; i < width * height; ++i) {
        const auto byte = [i](int shift) { return static_cast<std::uint8_t>(i >> shift); };
        pixels.insert(pixels.end(), {byte(0), byte(8), byte(16), 255});
    }
    return Texture(width, height, std::move(pixels));
}

// Undoes Numbered by joining the three colour bytes and skipping alpha. After a bilinear resize
// the result is a source index only where a single source pixel decided the colour.
std::vector<int> IndexesOf(const Texture& texture) {
    const Bytes& pixels = texture.Pixels();
    std::vector<int> indexes;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        indexes.push_back(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
    return indexes;
}

TEST(Colors, ConvertToAndFromNumbersAndTexts) {
    EXPECT_EQ(Colors::ToARGB({1, 0.5f, 0, 1}), 0xFFFF8000u);
    // Channels wrap instead of clamping: 1.5 * 255 = 382.5 rounds to 383 = 0x17F, and the low byte
    // 0x7F is what stays. A clamp would give 0xFF.
    EXPECT_EQ(Colors::ToARGB({1.5f, 0, 0, 1}) >> 16 & 0xFF, 0x7Fu);
    EXPECT_EQ(Colors::FromARGB(0x80FF0000), Color(1, 0, 0, 128.0f / 255));
    // ToHex cuts off where ToARGB rounds: 0.5 * 255 = 127.5 becomes 7F here and 80 above. Alpha is
    // left out of the text.
    EXPECT_EQ(ColorExtensions::ToHex({1, 0.5f, 0, 0.3f}), "FF7F00");
    EXPECT_EQ(ColorExtensions::ToColor("#FF8000"), Color(1, 128.0f / 255, 0, 1));
    // The section sign is two bytes in UTF-8 but must count as one leading sign, just like '#'.
    EXPECT_EQ(ColorExtensions::ToColor("\u00a7FF8000"), Color(1, 128.0f / 255, 0, 1));
    // A text of the wrong length gives a marker colour whose alpha of 2 lies outside the usual
    // range, whereas six characters that are not all hex digits are an error.
    EXPECT_EQ(ColorExtensions::ToColor("12345"), Color(1, 0, 1, 2));
    EXPECT_ERROR(ColorExtensions::ToColor("FF80G0"), Format);
    EXPECT_ERROR(ColorExtensions::ToColor("-12345"), Format);

    using namespace DirectionExtensions;
    EXPECT_EQ(ToDirection(0, 0), Direction::None);
    EXPECT_EQ(ToDirection(-3, 7), Direction::UpLeft);
    EXPECT_EQ(ToVector2i(Direction::None), Vector2i());

    // Angles run clockwise from the positive y axis, so (1, 0) is a quarter turn and (-1, 0) three
    // quarters. A vector as short as 1e-6 counts as having no direction and gives 0. One a hair
    // left of the axis must also give 0, not a full turn.
    const std::vector<std::pair<Vec2, float>> angles = {
        {{0, 1}, 0},           {{1, 0}, pi / 2}, {{0, -1}, pi},     {{-1, 0}, 3 * pi / 2}, {{1, 1}, pi / 4},
        {{-1, 1}, 7 * pi / 4}, {{1e-6f, 0}, 0},  {{-1e-44f, 1}, 0}, {{1, -1}, 3 * pi / 4}, {{-1, -1}, 5 * pi / 4}};
    for (const auto& [vector, angle] : angles)
        EXPECT_NEAR(Vector2Extensions::FullAngleFromYAxis(vector), angle, 1e-5f) << vector.x << ", " << vector.y;
}

TEST(Textures, CheckersAlternateFromTheFirstPixel) {
    const Color a = Colors::red;
    const Color b = Colors::blue;
    // The third and fourth arguments are how many squares go across and down, not their size: 4
    // pixels over 2 squares makes squares 2 pixels wide.
    EXPECT_EQ(RowsOf(*TextureExtensions::GetCheckerTexture(4, 4, 2, 2, a, b), a),
              (std::vector<std::string>{"aabb", "aabb", "bbaa", "bbaa"}));
    EXPECT_EQ(RowsOf(*TextureExtensions::GetCheckerTexture(3, 2, 3, 2, a, b), a),
              (std::vector<std::string>{"aba", "bab"}));
    // With more squares than pixels, 4 / 8 would round down to a width of 0, so a square is at
    // least one pixel.
    EXPECT_EQ(RowsOf(*TextureExtensions::GetCheckerTexture(4, 4, 8, 8, a, b), a),
              (std::vector<std::string>{"abab", "baba", "abab", "baba"}));
    EXPECT_ERROR(TextureExtensions::GetCheckerTexture(4, 4, 0, 1, a, b), ArgumentOutOfRange);
    EXPECT_ERROR(TextureExtensions::GetColorTexture(0, 4, a), ArgumentOutOfRange);
}

TEST(Textures, ResizesStayInsideTheSource) {
    Texture point = Numbered(4, 4);
    TextureScale::Point(point, 3, 3);
    // Each target pixel takes source column x * 4 / 3 rounded down, so columns 0, 1, 2 are read
    // and column 3 is not. Rows go the same way.
    EXPECT_EQ(IndexesOf(point), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9, 10}));

    Texture threaded = Numbered(16, 9);
    // The copy has to be taken before the first resize, because resizing replaces the texture's
    // own pixels.
    Texture single = threaded;
    TextureScale::AsyncBilinear(threaded, 7, 23);
    TextureScale::Bilinear(single, 7, 23);
    EXPECT_EQ(threaded.Pixels(), single.Pixels());

    // One pixel wide or high has no neighbour to blend with: the edge stands in for it.
    Texture line = Numbered(1, 3);
    TextureScale::Bilinear(line, 4, 5);
    EXPECT_EQ(IndexesOf(line).front(), 0);
    EXPECT_EQ(IndexesOf(line).back(), 2);

    // Steps that single precision cannot hold exactly must neither leave a row nor drift along it.
    constexpr int width = 4099;
    constexpr int newWidth = 4097;
    Texture wide = Numbered(width, 3);
    TextureScale::AsyncPoint(wide, newWidth, 2);
    const auto indexes = IndexesOf(wide);
    ASSERT_EQ(indexes.size(), 2u * newWidth);
    // Dividing an index by the source width gives its row, the remainder its column. A column that
    // ran past 4098 would show up as the next row. The last target column, 4096, maps to 4096 *
    // 4099 / 4097, which is 4097 rounded down, and one column of deviation is allowed.
    for (int i = 0; i < std::ssize(indexes); ++i) {
        const int x = i % newWidth;
        const int y = i / newWidth;
        ASSERT_EQ(indexes[i] / width, y * 3 / 2) << i;
        ASSERT_NEAR(indexes[i] % width, static_cast<std::int64_t>(x) * width / newWidth, 1) << i;
    }
}

}  // namespace
