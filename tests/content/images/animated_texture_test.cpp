/*
 * Checks animated pictures from their frames up to the graphics that show them: playback, decoding
 * on demand, the byte budget for host pictures and the composing of frames. The playback tests
 * build frames in memory, attach them to a graphic, advance time with Play and tell from a pixel's
 * red value which frame is showing. The decoding and budget tests make PNG bytes instead, pass
 * them to APNGUtils and read the outcome from the returned pointer, its size and the log.
 */
#include "content/images/animated_texture.h"

#include "content/images/apng_utils.h"
#include "content/images/frame_canvas.h"
#include "engine/storage/picture.h"
#include "support/padded_png.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

/// Frames of one colour each over a 4x4 canvas, `delay` hundredths of a second apart.
Apng Frames(int count, int delay, int playCount) {
    // Frame i has red i * 60, so three frames read 0, 60 and 120. A playCount of 0 repeats without
    // end, as in the APNG format.
    Apng apng{.width = 4, .height = 4, .playCount = playCount, .isPlainPng = false, .frames = {}};
    for (int i = 0; i < count; ++i) {
        Picture picture = Picture::Transparent(4, 4);
        for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
            picture.rgba[at] = static_cast<std::uint8_t>(i * 60);
            picture.rgba[at + 3] = 255;
        }
        apng.frames.push_back({.picture = std::move(picture), .delayNumerator = delay, .delayDenominator = 100});
    }
    return apng;
}

class AnimatedTextureTest : public Testing::WorldTest {
protected:
    // Update has to follow each world step, or the animations stand still. The cast drops a part
    // frame, so a length may play slightly short; the tests keep their checks away from frame
    // boundaries.
    void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / Testing::frameSeconds); ++frame) {
            StepFrames();
            AnimatedTexture::Update();
        }
    }

    Ref<RawImage> raw = Spawn<RawImage>();
    Ref<Image> still = Spawn<Image>();
};

TEST_F(AnimatedTextureTest, FramesWithoutDelayNeitherFreezeNorRunOff) {
    // Three frames of no length: a player that steps until the elapsed time is used up would never
    // leave its loop.
    const auto texture = std::make_shared<AnimatedTexture>(Frames(3, 0, 0), "zero");
    texture->AttachTo(raw);
    Play(0.5f);
    EXPECT_FALSE(texture->IsComplete());
    EXPECT_TRUE(raw->texture);
}

TEST_F(AnimatedTextureTest, APlayOnceAnimationPlaysOnceEachTimeItIsShown) {
    const auto texture = std::make_shared<AnimatedTexture>(Frames(2, 10, 1), "once");
    for (int showing = 0; showing < 2; ++showing) {
        texture->AttachTo(raw);
        // One pass is 2 * 0.1 s. The player is noted partway through, and the second that follows
        // runs far past the end, so the comparison shows that finishing does not swap the texture.
        Play(0.1f);
        const auto player = raw->texture;
        Play(1);
        EXPECT_EQ(raw->texture, player);
        EXPECT_EQ(raw->texture->GetPixel(0, 0).r, 60) << "it rests on its last frame, showing " << showing;
        EXPECT_TRUE(texture->IsComplete()) << showing;
        // Detaching ends this showing, so that the next AttachTo has to start the pass again.
        AnimatedTexture::Detach(raw);
        EXPECT_FALSE(raw->texture);
    }
}

TEST_F(AnimatedTextureTest, EachGraphicPlaysOnItsOwnAndOnlyWhileItIsShown) {
    const auto texture = std::make_shared<AnimatedTexture>(Frames(3, 10, 2), "twice");
    const auto other = Spawn<RawImage>();
    texture->AttachTo(raw);
    texture->AttachTo(other);  // through a second player of the same frames
    const auto red = [](const Ref<RawImage>& image) { return static_cast<int>(image->texture->GetPixel(0, 0).r); };
    AnimatedTexture::StopAnimating(other);
    // 0.15 s falls in the second frame, which lasts from 0.1 to 0.2 s, hence red 60.
    Play(0.15f);
    EXPECT_EQ(red(raw), 60);
    EXPECT_EQ(red(other), 0) << "paused";

    AnimatedTexture::StartAnimating(other);
    // Hidden at 0.15 s, raw must resume there: two more steps stay within the second frame. Had
    // the 0.5 s counted, it would be past its whole run of 2 * 3 * 0.1 = 0.6 s and show 120.
    // Meanwhile the other graphic gets about 0.5 s into its run, beyond the first frame of its
    // second pass.
    raw->Owner()->SetActive(false);
    Play(0.5f);
    raw->Owner()->SetActive(true);
    Play(2 * Testing::frameSeconds);
    EXPECT_EQ(red(raw), 60) << "the time it was hidden is not caught up";
    EXPECT_NE(red(other), 0);

    Play(1);
    EXPECT_TRUE(texture->IsComplete()) << "after two passes";
    EXPECT_EQ(red(raw), 120) << "on its last frame";

    // This local hides the fixture's Image of the same name. It is attached over the finished
    // animation with no Detach between, so AttachTo also has to replace what a graphic shows.
    const auto still = std::make_shared<AnimatedTexture>(Frames(1, 10, 0), "still");
    still->AttachTo(raw);
    EXPECT_TRUE(still->IsComplete()) << "a picture of one frame has nothing to play";
    AnimatedTexture::Detach(raw);
    EXPECT_FALSE(raw->texture);
    AnimatedTexture::Detach(raw);  // showing nothing
}

TEST_F(AnimatedTextureTest, DestroyEmptiesEveryGraphicAndADestroyedGraphicIsForgotten) {
    const auto texture = std::make_shared<AnimatedTexture>(Frames(2, 10, 0), "shared");
    texture->AttachTo(raw);
    // An Image shows the frames through a sprite and a RawImage through a texture, so the two are
    // checked by different fields below.
    texture->AttachTo(still);
    const auto gone = Spawn<RawImage>();
    texture->AttachTo(gone);
    gone->Owner()->Destroy();
    Play(0.2f);  // the dead graphic is dropped, not followed

    texture->Destroy();
    EXPECT_FALSE(raw->texture);
    EXPECT_FALSE(still->sprite);
    EXPECT_FALSE(texture->FirstFrameTexture());
    texture->AttachTo(raw);
    EXPECT_FALSE(raw->texture) << "nothing is left to show";
}

TEST_F(AnimatedTextureTest, WhatIsNoPictureGivesNothingAndSaysWhy) {
    EXPECT_ERROR(
        AnimatedTexture(Apng{.width = 4, .height = 4, .playCount = 0, .isPlainPng = false, .frames = {}}, "none"),
        Format);
    // The eight signature bytes are genuine, so the data has to be refused for what follows them.
    // Unlike the constructor above, this call returns null and logs one error.
    const std::string garbage = "\x89PNG\r\n\x1a\n not really";
    EXPECT_FALSE(APNGUtils::CreateAnimatedTexture(AsBytes(garbage), "garbage"));
    const auto errors = log.Take(LogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr("corrupted or unsupported"));
}

TEST_F(AnimatedTextureTest, ArtThatMayNeverBeShownIsDecodedWhenFirstNeeded) {
    Picture picture = Picture::Transparent(3, 2);
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) picture.rgba[at] = picture.rgba[at + 3] = 200;
    const Bytes png = EncodePng(picture);

    const auto still = APNGUtils::CreateWhenDrawn(png, "still");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->Size(), Vec2(3, 2)) << "the size comes from the header";
    EXPECT_EQ(still->FrameCount(), 1);
    EXPECT_EQ(still->FirstFrameTexture()->Pixels(), picture.rgba);

    // 40 bytes are the signature (8), the whole IHDR chunk (25) and 7 bytes of the next chunk, too
    // few even for its length and type.
    EXPECT_FALSE(APNGUtils::CreateWhenDrawn(Bytes(png.begin(), png.begin() + 40), "cut short"));
    EXPECT_EQ(log.Take(LogKind::Error).size(), 1u) << "a file whose chunks end early is refused at once";

    Bytes damaged = png;
    const auto data = std::ranges::search(damaged, AsBytes(std::string_view("IDAT")));
    ASSERT_FALSE(data.empty());
    data.begin()[6] ^= 0xFF;
    const auto late = APNGUtils::CreateWhenDrawn(damaged, "damaged");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->FirstFrameTexture()->Pixels(), Bytes(3 * 2 * 4)) << "damaged pixels are drawn transparent";
    EXPECT_EQ(log.Take(LogKind::Warning).size(), 1u);
}

TEST_F(AnimatedTextureTest, TheHostsPicturesKeepNoMoreBytesTogetherThanTheirBudget) {
    const Bytes png = EncodePng(Picture::Transparent(2000, 1200));  // fits any screen, so only the budget shrinks it
    // 9,600,000 bytes for one picture.
    constexpr std::size_t pixelBytes = std::size_t{2000} * 1200 * 4;
    std::vector<std::shared_ptr<AnimatedTexture>> kept;
    std::size_t held = 0;
    // A picture decoded at once holds its pixels; one still to be decoded holds its file besides.
    for (bool whenDrawn = false; held + pixelBytes + png.size() <= APNGUtils::hostPicturesBytes;
         whenDrawn = !whenDrawn) {
        kept.push_back(APNGUtils::CreateHostPicture(png, "whole", whenDrawn));
        ASSERT_TRUE(kept.back());
        EXPECT_EQ(kept.back()->Size(), Vec2(2000, 1200)) << kept.size();
        held += pixelBytes + (whenDrawn ? png.size() : 0);
    }
    // Beyond the budget each is shrunk to what is left, as far as it may be, and then left out, with one line.
    Vec2 last(2000, 1200);
    bool leftOut = false;
    for (int i = 0; i < 20 && !leftOut; ++i) {
        // The first try is one still to be decoded, which also needs room for its file. Decoded at
        // once, it might still fit whole in the remainder and would not shrink.
        const auto shrunk = APNGUtils::CreateHostPicture(png, "beyond", i % 2 == 0, &leftOut);
        if (leftOut) {
            EXPECT_FALSE(shrunk);
            break;
        }
        ASSERT_TRUE(shrunk);
        EXPECT_LT(shrunk->Size().x, 2000) << i;
        EXPECT_LE(shrunk->Size().x, last.x) << i;
        // 256 * 256 pixels less a tenth for rounding, about 58,982.
        EXPECT_GE(shrunk->Size().x * shrunk->Size().y, 256.0f * 256.0f * 0.9f) << "no smaller than it may be";
        last = shrunk->Size();
        shrunk->AttachTo(still);
        // Within the shrink: the last block of a row or column may be a part of one.
        EXPECT_NEAR(still->sprite->NativeSize().x, 2000, 8) << "it takes the room of its file";
        EXPECT_NEAR(still->sprite->NativeSize().y, 1200, 8);
        AnimatedTexture::Detach(still);
        // Kept alive so that its bytes leave less for the next try; otherwise the budget would
        // never run out.
        kept.push_back(shrunk);
    }
    EXPECT_TRUE(leftOut);
    EXPECT_THAT(log.Take(LogKind::Warning), testing::ElementsAre(testing::HasSubstr("are shrunk, or left out")));
    EXPECT_FALSE(APNGUtils::CreateHostPicture(png, "and another", true)) << "said once";
    EXPECT_THAT(log.Take(LogKind::Warning), testing::IsEmpty());

    // The first picture was decoded at once, so it gives back its 9,600,000 bytes of pixels, as
    // much as the replacement needs.
    kept.front()->Destroy();
    kept.erase(kept.begin());
    EXPECT_EQ(APNGUtils::CreateHostPicture(png, "in its place", false)->Size(), Vec2(2000, 1200));

    // A file that is larger than its pixels is decoded at once, and holds no more than its pixels.
    kept.clear();
    // Each picture is 3 * 2 * 4 = 24 bytes of pixels. With 8 MiB of padding in the file, fifty
    // held files would take about 400 MiB.
    const Bytes padded = ToBytes(Testing::PaddedPng(std::size_t{8} << 20));
    for (int i = 0; i < 50; ++i) {
        kept.push_back(APNGUtils::CreateHostPicture(padded, "padded", true, &leftOut));
        ASSERT_TRUE(kept.back()) << i;
        EXPECT_EQ(kept.back()->Size(), Vec2(3, 2));
    }
    EXPECT_THAT(log.Take(LogKind::Warning), testing::IsEmpty());
}

TEST_F(AnimatedTextureTest, AnAnimationOfTheHostIsHeldWholeOrNotAtAll) {
    // An animation cannot shrink: one larger than the largest screen is refused.
    const auto animation = [](int width, int height = 1, bool damaged = false) {
        std::string still(AsText(EncodePng(Picture::Transparent(width, height))));
        const auto number = [](std::uint32_t n) {
            return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        };
        // Length, type, data and checksum. The checksum is written as zero, so these files load
        // only in a reader that does not refuse a wrong one.
        const auto chunk = [&](const std::string& type, const std::string& data) {
            return number(static_cast<std::uint32_t>(data.size())) + type + data + number(0);
        };
        // Sequence number, width, height and the two offsets take 20 bytes; the last 6 are the
        // delay's two halves, dispose and blend, all zero.
        const std::string control =
            number(0) + number(width) + number(height) + number(0) + number(0) + std::string(6, '\0');
        // The signature's 8 bytes, then IHDR: 4 length, 4 type, 13 data and 4 checksum.
        const std::size_t afterHeader = 8 + 25;
        if (damaged) still = still.substr(0, afterHeader) + chunk("IDAT", "no pixels") + chunk("IEND", "");
        return ToBytes(still.substr(0, afterHeader) + chunk("acTL", number(1) + number(0)) + chunk("fcTL", control) +
                       still.substr(afterHeader));
    };
    EXPECT_TRUE(APNGUtils::CreateHostPicture(animation(3200), "fits", true));
    EXPECT_FALSE(APNGUtils::CreateHostPicture(animation(3201), "too wide", true));
    EXPECT_EQ(log.Take(LogKind::Error).size(), 1u);

    // Its frames count whole in the budget, and one that does not fit beside the others is left out.
    const Bytes screenful = animation(1440, 3200);
    constexpr std::size_t frameBytes = std::size_t{1440} * 3200 * 4;
    std::vector<std::shared_ptr<AnimatedTexture>> kept;
    bool leftOut = false;
    // The division rounds down, so what remains is smaller than one frame of 18,432,000 bytes and
    // the next picture cannot fit.
    for (std::size_t i = 0; i < APNGUtils::hostPicturesBytes / frameBytes; ++i) {
        kept.push_back(APNGUtils::CreateHostPicture(screenful, "screenful", true, &leftOut));
        ASSERT_TRUE(kept.back()) << i;
    }
    EXPECT_FALSE(APNGUtils::CreateHostPicture(screenful, "one more", true, &leftOut));
    EXPECT_TRUE(leftOut);
    EXPECT_THAT(log.Take(LogKind::Warning), testing::ElementsAre(testing::HasSubstr("one more")));
    // Its frames are counted before any is decoded: these are left out as they are, and never found damaged.
    leftOut = false;
    EXPECT_FALSE(APNGUtils::CreateHostPicture(animation(1440, 3200, /*damaged=*/true), "undecoded", true, &leftOut));
    EXPECT_TRUE(leftOut);
    EXPECT_THAT(log.Take(LogKind::Error), testing::IsEmpty());
    // Dropping the last pointer frees room for one frame. The picture made next is a temporary, so
    // its room is free again after that statement.
    kept.pop_back();
    EXPECT_TRUE(APNGUtils::CreateHostPicture(screenful, "in its place", true, &leftOut));
    kept.pop_back();
    // leftOut was true after the undecoded picture, so the check below also needs a later call to
    // have set it back to false.
    EXPECT_FALSE(APNGUtils::CreateHostPicture(animation(1440, 3200, /*damaged=*/true), "damaged", true, &leftOut));
    EXPECT_FALSE(leftOut) << "where it fits, it is decoded, and found damaged";
    EXPECT_EQ(log.Take(LogKind::Error).size(), 1u);
}

TEST_F(AnimatedTextureTest, FramesAreComposedByTheirBlendAndDisposeRules) {
    const auto filled = [](int width, std::array<std::uint8_t, 4> rgba) {
        Picture picture = Picture::Transparent(width, 1);
        for (std::size_t at = 0; at < picture.rgba.size(); ++at) picture.rgba[at] = rgba[at % 4];
        return picture;
    };
    const Apng::Frame red{.picture = filled(4, {255, 0, 0, 255})};
    // Covers x 1 and 2. Previous means that what lay beneath is restored when the following frame
    // is drawn.
    const Apng::Frame halfGreen{
        .picture = filled(2, {0, 255, 0, 128}), .left = 1, .dispose = ApngDispose::Previous, .blend = ApngBlend::Over};
    const Apng::Frame blue{.picture = filled(1, {0, 0, 255, 255}), .left = 3, .dispose = ApngDispose::Background};
    // Fully transparent and blended over, it changes nothing itself; drawing it only brings on the
    // disposal of the blue frame.
    const Apng::Frame nothing{.picture = filled(1, {0, 0, 0, 0}), .blend = ApngBlend::Over};

    FrameCanvas canvas(4, 1);
    const auto pixel = [&](int x) {
        const Color32 c = canvas.Present()->GetPixel(x, 0);
        return std::array<int, 4>{c.r, c.g, c.b, c.a};
    };
    canvas.Draw(red);
    canvas.Draw(halfGreen);
    EXPECT_EQ(pixel(0), (std::array{255, 0, 0, 255}));
    // Alpha 128 of 255 leaves 127 of the red and adds 128 of green. The green is still there
    // because a frame is disposed of by the next Draw, not by its own.
    EXPECT_EQ(pixel(1), (std::array{127, 128, 0, 255})) << "half green over red";
    canvas.Draw(blue);
    EXPECT_EQ(pixel(1), (std::array{255, 0, 0, 255})) << "what was under the green comes back";
    EXPECT_EQ(pixel(3), (std::array{0, 0, 255, 255}));
    canvas.Draw(nothing);
    EXPECT_EQ(pixel(3), (std::array{0, 0, 0, 0})) << "the blue frame's place is cleared";
    // Clearing is limited to the blue frame's own rectangle, so its neighbour stays red.
    EXPECT_EQ(pixel(2), (std::array{255, 0, 0, 255}));
}

}  // namespace
