/*
 * Checks drawing from the pixels up: textures and their PNG decoding, the draw list, the renderer
 * that puts it on a window, fonts, text layout and the cache of loaded resources. The renderer
 * tests each open a HeadlessContext first, since drawing and glReadPixels need a current GL
 * context, then fill a DrawList, hand it to the Renderer and compare single pixels. Text tests go
 * from a string through StyledText and TextLayout to glyphs and lines, and follow each glyph back
 * to its character by its cluster. Damaged input must end in a Format error or a transparent
 * picture, not in a crash.
 */
#include <GLES3/gl3.h>

#include "engine/base/application.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/resources.h"
#include "engine/render/text_layout.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "support/screen_camera.h"

namespace Engine {
namespace {

using Testing::LooksLike;

constexpr Color red{1, 0, 0};
constexpr Color blue{0, 0, 1};

TEST(Texture, CountsPixelsFromTheLowerLeftAndRefusesWrongSizes) {
    Texture texture(2, 2);
    texture.Fill({1, 2, 3, 255});
    EXPECT_TRUE(texture.IsOpaque());
    texture.SetPixel(0, 0, {9, 9, 9, 9});
    // Rows are stored from the top down while y counts from the bottom. In this 2 by 2 texture a
    // row takes 2 * 4 = 8 bytes, so pixel (0, 0) starts at byte 8.
    EXPECT_EQ(texture.Pixels()[8], 9);
    // Coordinates outside are clamped to the edge. Wrapping round would turn -5 into 1 and give
    // the untouched pixel (1, 1).
    EXPECT_EQ(texture.GetPixel(-5, -5), (Color32{9, 9, 9, 9}));
    EXPECT_FALSE(texture.IsOpaque());

    EXPECT_ERROR(Texture(0, 1), ArgumentOutOfRange);
    EXPECT_ERROR(Texture(100'000, 100'000), ArgumentOutOfRange);
    // Four pixels need 16 bytes, so 15 is one short.
    EXPECT_ERROR(texture.SetPixels(2, 2, Bytes(15)), InvalidArgument);
    // Eight bytes are right for a 2 by 1 block, so it is the place that is refused: from column 1
    // it would reach past the texture's two columns.
    EXPECT_ERROR(texture.SetBlock(1, 1, 2, 1, Bytes(8)), ArgumentOutOfRange);
}

TEST(Texture, DecodesAPngOnlyWhenItsPixelsAreNeeded) {
    Picture picture = Picture::Transparent(3, 2);
    // Every colour byte holds its own index and every alpha is 255, so a swapped row or channel
    // shows up in the comparison.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = i % 4 == 3 ? 255 : static_cast<int>(i);
    const Bytes png = EncodePng(picture);

    const auto texture = Texture::DecodeWhenNeeded(png);
    EXPECT_EQ(texture->Size(), Vec2(3, 2));
    EXPECT_EQ(texture->Pixels(), picture.rgba);
    EXPECT_TRUE(texture->IsOpaque());
    const auto early = Texture::DecodeWhenNeeded(png);
    early->DecodeBeside();
    // With two rows, y = 1 is the top one, which holds the first bytes of the picture: 0, 1, 2 and
    // alpha 255.
    EXPECT_EQ(early->GetPixel(0, 1), (Color32{0, 1, 2, 255}));

    // The header is whole but the pixels are not: the picture stays its size, transparent.
    Bytes damaged = png;
    // A PNG closes with a 12-byte IEND chunk. That stays whole, and the 18 bytes before it are
    // overwritten.
    std::fill(damaged.end() - 30, damaged.end() - 12, std::uint8_t{0x5A});
    // Decoding on first use and decoding ahead through DecodeBeside must both end in the same
    // transparent picture.
    for (const bool beside : {false, true}) {
        const auto broken = Texture::DecodeWhenNeeded(damaged);
        if (beside) broken->DecodeBeside();
        EXPECT_EQ(broken->GetPixel(0, 0), (Color32{0, 0, 0, 0}));
        EXPECT_EQ(broken->Pixels().size(), picture.rgba.size());
    }

    // A PNG has 8 bytes of signature, then 8 of chunk length and type, then the width and height.
    // Twenty bytes stop before the height, so no size can be known and the error comes at once
    // instead of at the first use of the pixels.
    EXPECT_ERROR(Texture::DecodeWhenNeeded(Bytes(png.begin(), png.begin() + 20)), Format);
    EXPECT_ERROR(Texture::DecodeWhenNeeded(Bytes(40, 7)), Format);
}

TEST(Texture, APictureLargerThanTheLargestScreenIsHeldOnlyAtItsSizeThereAndTakesItsFullRoom) {
    const Bytes png = EncodePng(Picture::Transparent(6400, 20));
    for (const bool deferred : {true, false}) {
        const auto texture = deferred ? Texture::DecodeWhenNeeded(png) : Texture::Decode(png);
        // Shrink is the divisor for both sides: 6400 by 20 becomes 3200 by 10. The sprite
        // multiplies it back in, so a layout built on NativeSize does not notice the smaller
        // pixels.
        EXPECT_EQ(texture->Shrink(), 2);
        EXPECT_EQ(texture->Size(), Vec2(3200, 10));
        EXPECT_EQ(texture->Pixels().size(), std::size_t{3200} * 10 * 4);
        EXPECT_EQ(Sprite::Create(texture)->NativeSize(), Vec2(6400, 20));
    }
    EXPECT_EQ(Sprite::Create(Texture::DecodeWhenNeeded(EncodePng(Picture::Transparent(3200, 1440))))->NativeSize(),
              Vec2(3200, 1440));
}

TEST(DrawList, BatchesNeighboursAndLeavesOutWhatCannotBeSeen) {
    DrawList list;
    list.Begin(200, 200);
    for (const float x : {0.0f, 20.0f, 40.0f}) list.AddShape({{x, 0, 10, 10}, 3}, {red});
    EXPECT_EQ(list.Batches().size(), 1u);

    // The number of indices tells whether a quad was taken in. The first quad below starts at x =
    // 300 on a screen 200 wide; the second is on the screen but outside the clip, which ends at
    // 50.
    const std::size_t drawn = list.Indices().size();
    list.AddQuad({300, 0, 10, 10}, {red});
    list.PushClip({{0, 0, 50, 50}});
    list.AddQuad({60, 60, 10, 10}, {red});
    list.PopClip();
    EXPECT_EQ(list.Indices().size(), drawn);

    // At 0.9 alpha the shapes beneath still show through, so the veil has to be drawn and nothing
    // may be dropped for it.
    list.AddQuad({0, 0, 200, 200}, {blue.WithAlpha(0.9f)});
    EXPECT_GT(list.Indices().size(), drawn);
    // An opaque quad over the whole screen hides all that came before. The list throws its batches
    // away and keeps just the colour as the background.
    list.AddQuad({0, 0, 200, 200}, {blue});
    EXPECT_TRUE(list.Batches().empty());
    EXPECT_EQ(list.background, blue);
}

TEST(Renderer, TurnsThePictureCounterClockwiseForALandscapeWindow) {
    const HeadlessContext context(44, 20);
    Renderer renderer;
    DrawList list;
    list.Begin(20, 40);
    list.background = blue;
    list.PushClip({{0, 30, 10, 10}});  // the upper left corner
    list.AddQuad({0, 0, 20, 40}, {red});
    renderer.Draw(list, {2, 0, 40, 20, ScreenTurn::Landscape});

    // Reads from the framebuffer that is bound, so Draw has to leave the window's own bound. GL
    // counts y from the bottom of the window.
    const auto windowPixel = [](int x, int y) {
        Color32 pixel;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    };
    // The picture's up points to the window's left, so a point (x, y) lands at (42 - y, x), where
    // 42 is the viewport's right edge, 2 + 40. The clipped corner, x 0 to 10 and y 30 to 40,
    // covers window x 2 to 12 and y 0 to 10: (6, 4) is inside it, (6, 15) and (38, 4) are not, and
    // (0, 4) lies in the bar.
    EXPECT_THAT(windowPixel(6, 4), LooksLike(red));
    EXPECT_THAT(windowPixel(6, 15), LooksLike(blue));
    EXPECT_THAT(windowPixel(38, 4), LooksLike(blue));
    EXPECT_THAT(windowPixel(0, 4), LooksLike(Color::Black()));
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST(Renderer, BarsTakeTheScreensBackgroundAndThePicturesEdgesFadeIntoThem) {
    const HeadlessContext context(600, 200);
    Renderer renderer;
    DrawList list;
    const Color night = Color::FromRgb(0x2A1A6B);
    const auto windowPixel = [](int x, int y) {
        Color32 pixel;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    };
    const auto draw = [&](const auto& paint) {
        // The picture takes the middle third of the window, x from 200 to 400, with a bar on
        // either side. List and renderer serve both draws, so a bar colour can carry over from one
        // to the next.
        list.Begin(200, 200);
        paint();
        renderer.Draw(list, {200, 0, 200, 200, ScreenTurn::None});
    };

    // The screen's own background, and a row that runs on past the picture's right edge.
    draw([&] {
        list.AddQuad({0, 0, 200, 200}, {night});
        list.AddQuad({0, 80, 200, 40}, {red});
    });
    EXPECT_THAT(windowPixel(100, 100), LooksLike(night));
    EXPECT_THAT(windowPixel(500, 100), LooksLike(night));
    EXPECT_THAT(windowPixel(300, 100), LooksLike(red));
    const auto redness = [&](int x) { return windowPixel(x, 100).r; };
    // Night's red is 0x2A, or 42. The picture's last column, 399, must have come down below 72,
    // while 396 is still on the way, between 62 and 230.
    EXPECT_LT(redness(399), Color32::From(night).r + 30) << "no hard edge where the row meets the bar";
    const Color32 within = windowPixel(396, 100);
    EXPECT_GT(within.r, Color32::From(night).r + 20);
    EXPECT_LT(within.r, 230);

    // A picture with no plain colour of its own keeps the bars of the one before, and a veil darkens them.
    Texture white(1, 1, Bytes{255, 255, 255, 255});
    draw([&] {
        // The texture is plain white, yet a quad with a texture does not count as a plain colour,
        // so the bars stay night until the veil halves them.
        list.AddQuad({0, 0, 200, 200}, {Color::White(), &white});
        list.AddQuad({0, 0, 200, 200}, {Color::Black().WithAlpha(0.5f)});
    });
    EXPECT_THAT(windowPixel(100, 100), LooksLike((Color{night.r / 2, night.g / 2, night.b / 2})));
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST(Renderer, BlursABackdropAgainOnlyWhenItHasChanged) {
    const HeadlessContext context(32, 32);
    Renderer renderer;
    const auto picture = std::make_shared<Texture>(4, 4);
    picture->Fill(Color32::From(red));
    // Builds a new list on each call, so a blur can be reused only by comparing what was drawn,
    // not by knowing the list again.
    const auto blurredCentre = [&](Color tint) {
        DrawList list;
        list.Begin(32, 32);
        list.AddQuad({0, 0, 32, 32}, {tint, picture.get()});
        list.AddBlur({0, 0, 32, 32}, 2, Color::White());
        const Bytes pixels = renderer.Capture(list);
        // The pixel at (16, 16) of 32 by 32, four bytes each, starts at byte 2112.
        const std::uint8_t* centre = &pixels[(16 * 32 + 16) * 4];
        return Color32{centre[0], centre[1], centre[2], centre[3]};
    };

    EXPECT_THAT(blurredCentre(Color::White()), LooksLike(red));
    EXPECT_THAT(blurredCentre(Color::White()), LooksLike(red));
    picture->Fill(Color32::From(blue));  // the same texture and the same shapes, with new pixels
    EXPECT_THAT(blurredCentre(Color::White()), LooksLike(blue));
    EXPECT_THAT(blurredCentre(Color::White()), LooksLike(blue));
    // The pixels stay as they are and only the tint differs, which has to count as a change too.
    EXPECT_THAT(blurredCentre(Color::Black()), LooksLike(Color::Black()));
}

TEST(Renderer, CollectsPixelsAsTheyWereWhenTheirReadingStarted) {
    const HeadlessContext context(8, 8);
    Renderer renderer;
    RenderTexture texture(4, 2);
    Color fill = red;
    // The painter holds fill by reference, so each painting takes the colour of that moment.
    texture.painter = Bind(&texture, [&fill](DrawList& list) { list.background = fill; });
    const auto firstPixel = [](const Bytes& pixels) { return Color32{pixels[0], pixels[1], pixels[2], pixels[3]}; };

    // The reading starts while fill is red. It must stay red although the texture is painted blue
    // and read again before it is collected.
    const int reading = texture.StartReadingPixels();
    fill = blue;
    Time::Advance(1.0f / 60);
    const Bytes later = texture.ReadPixels();
    const Bytes pixels = texture.CollectPixels(reading);
    // The size is asserted first because firstPixel indexes four bytes unchecked.
    ASSERT_EQ(pixels.size(), 4u * 2 * 4);
    EXPECT_THAT(firstPixel(pixels), LooksLike(red));
    EXPECT_THAT(firstPixel(later), LooksLike(blue));
    // A reading can be collected once. After that its number gives empty bytes, as does a number
    // that was never handed out.
    EXPECT_TRUE(texture.CollectPixels(reading).empty());
    EXPECT_TRUE(texture.CollectPixels(reading + 1).empty());
}

TEST(Font, SurvivesDamagedFiles) {
    const Bytes whole = ReadFile(Application::PackagedAssetsPath() / "fonts/body.ttf");
    EXPECT_ERROR(Font{Bytes()}, Format);
    EXPECT_ERROR(Font{Bytes(4000, 0x41)}, Format);
    EXPECT_ERROR(Font{Bytes(whole.begin(), whole.begin() + 200)}, Format);

    Bytes garbled = whole;
    // Every seventh byte changes from 2000 on. The front, with the table directory, stays intact,
    // so the damage is met deeper in the file.
    for (std::size_t i = 2000; i < garbled.size(); i += 7) garbled[i] = static_cast<std::uint8_t>(i);
    const auto outcome = Testing::KindThrownBy([&] {
        Font font(garbled);
        for (const auto& glyph : font.Shape(U"Piñata")) font.Rasterize(glyph.id, 400, 0, 2);
    });
    // Garbled data may still load and draw. No error is turned into Format here, so any other kind
    // of error fails.
    EXPECT_EQ(outcome.value_or(ErrorKind::Format), ErrorKind::Format);
}

TEST(Font, DrawsAGlyphAgainAfterItsPageWasGivenUp) {
    const auto font = Resources::LoadFont("display");
    const unsigned letter = font->Shape(U"M").front().id;
    // A weak pointer, so that the test does not itself keep the page alive.
    const std::weak_ptr firstPage = font->Rasterize(letter, 20).texture;
    // Each size is another drawing of the letter and needs room of its own. The loop stops as soon
    // as the first page is gone, after 200 sizes at the most.
    for (float size = 400; size < 600 && !firstPage.expired(); ++size) font->Rasterize(letter, size);
    EXPECT_TRUE(firstPage.expired());
    EXPECT_TRUE(font->Rasterize(letter, 20).texture);
}

TEST(TextLayout, TakesEmojiWholeFromTheFallbackFont) {
    const auto display = Resources::LoadFont("display");
    const TextLayout layout(StyledText::Parse("ñ👩‍🚀❤️", false), display);
    ASSERT_GE(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[0].font, display.get());
    // Clusters count code points: ñ is 0, the astronaut takes 1 to 3 (woman, joiner, rocket), and
    // the heart with its variation selector starts at 4.
    EXPECT_EQ(layout.Glyphs()[2].cluster, 4);
    for (const auto& glyph : {layout.Glyphs()[1], layout.Glyphs()[2]})
        EXPECT_TRUE(glyph.font->Rasterize(glyph.id, 40).isColored);
}

TEST(TextLayout, BreaksAFolderAfterItsSlashesRatherThanInsideItsNames) {
    const TextLayout layout(StyledText::Parse("in /home/somebody/Videos/Brisko", false), Resources::LoadFont("body"));
    const TextLayout whole(StyledText::Parse("in /home/somebodyVideosBrisko", false), Resources::LoadFont("body"));
    EXPECT_LT(layout.WidestWord(), whole.WidestWord() / 2);
    for (const auto& line : layout.BreakLines(layout.WidestLine() / 2)) {
        // A line's end is one past its last glyph, and the cluster leads from that glyph to its
        // character. The o is there for the last line, which ends with Brisko.
        const char32_t last = layout.Source().characters[layout.Glyphs()[line.end - 1].cluster];
        EXPECT_TRUE(last == U'/' || last == U'o' || last == U' ') << static_cast<int>(last);
    }
}

TEST(TextLayout, KeepsASlashOrHyphenThatOpensAWordWithIt) {
    for (const char* text : {"on the disk of /home/ana/.local/share.", "from -12 to -5 degrees"}) {
        const TextLayout layout(StyledText::Parse(text, false), Resources::LoadFont("body"));
        for (const float share : {0.3F, 0.45F, 0.6F, 0.8F}) {
            for (const auto& line : layout.BreakLines(layout.WidestLine() * share)) {
                const auto& characters = layout.Source().characters;
                const int last = layout.Glyphs()[line.end - 1].cluster;
                // A slash or hyphen opens a word when it stands first or follows a space. In "from
                // -12" the hyphen is character 5, and a line ending there would part the minus
                // from its number.
                const bool alone = (characters[last] == U'/' || characters[last] == U'-') &&
                                   (last == 0 || characters[last - 1] == U' ');
                EXPECT_FALSE(alone) << text << " at " << share << ": a line ends at " << last;
            }
        }
    }
}

TEST(TextLayout, BreaksAWordTooLongForItsLineWithAHyphenAndAPhraseBetweenItsWords) {
    const auto body = Resources::LoadFont("body");
    const TextLayout word(StyledText::Parse("Hippopotomonstrosesquipedaliophobia", false), body);
    // Two and a half lines' worth of word, so at least three lines.
    const float width = word.WidestWord() / 2.5f;
    const auto lines = word.BreakLines(width);
    ASSERT_GE(lines.size(), 3u);
    std::u32string joined;
    for (const auto& line : lines) {
        const auto glyphs = word.GlyphsOf(line);
        // Compares addresses, which works because the loop takes its lines by reference.
        const bool last = &line == &lines.back();
        EXPECT_EQ(line.hyphenated, !last);
        EXPECT_LE(line.width, width + 0.01f);
        ASSERT_FALSE(glyphs.empty());
        // GlyphsOf adds the hyphen as one more glyph, which the range from begin to end does not
        // count. The line's width has to leave room for it.
        EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(line.end - line.begin) + (last ? 0 : 1));
        for (int i = line.begin; i < line.end; ++i) joined += word.Source().characters[word.Glyphs()[i].cluster];
    }
    EXPECT_EQ(joined, U"Hippopotomonstrosesquipedaliophobia") << "every letter once, in order";

    const TextLayout phrase(StyledText::Parse("a long part word", false), body);
    // Each word fits on a line of 1.2 times the widest, so there is no cause to split one.
    for (const auto& line : phrase.BreakLines(phrase.WidestWord() * 1.2f)) EXPECT_FALSE(line.hyphenated);
}

TEST(Resources, SharesWhatIsLoadedAndFreesOnlyWhatIsUnused) {
    const auto held = Resources::LoadTexture("icons/play");
    // The returned pointer is gone by the end of this line, so only the cache still holds the
    // sprite and UnloadUnused may free it. The texture above is held here and must stay the same
    // object.
    const std::weak_ptr dropped = Resources::LoadSprite("icons/back");
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::LoadTexture("icons/play"), held);
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(Resources::LoadSprite("no such picture"));
}

}  // namespace
}  // namespace Engine
