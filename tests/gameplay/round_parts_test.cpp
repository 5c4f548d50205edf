/*
 * Tests single parts of a round without playing one: the held tilt, the clock, the round's length,
 * fitting to the parent, camera permissions, and the look of cards and results. A component under
 * test is spawned bare and given by hand just the child objects that the called method touches.
 * Screen size and Settings are shared inputs that the tested code reads, so they are set right
 * before the call that depends on them. Several tests run a table of cases on one object, which
 * also shows that a later call undoes what an earlier one left.
 */
#include "content/config/event_config.h"
#include "content/images/animated_texture.h"
#include "engine/base/setting.h"
#include "engine/device/permissions.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/storage/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "gameplay/debug_settings.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/screen_fit_components.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_result_screen.h"
#include "gameplay_fixture.h"

namespace Testing {
namespace {

using RoundPartsTest = GameplayTest;

TEST_F(RoundPartsTest, TheOrientationChangesOnlyAfterAReadingHasHeld) {
    Input::FeedOrientation(DeviceOrientation::LandscapeLeft);
    // Long enough for the first reading to count, which gives the test a known start.
    StepSeconds(0.2f);
    ASSERT_EQ(orientation->Orientation(), DeviceOrientation::LandscapeLeft);

    Input::FeedOrientation(DeviceOrientation::FaceDown);
    StepSeconds(0.05f);
    Input::FeedOrientation(DeviceOrientation::LandscapeLeft);
    StepSeconds(0.05f);
    Input::FeedOrientation(DeviceOrientation::FaceDown);
    // The second face-down reading has now held for 0.08 seconds, although 0.18 have passed since
    // the first one.
    StepSeconds(0.08f);
    // The flick back started the wait afresh.
    EXPECT_EQ(orientation->Orientation(), DeviceOrientation::LandscapeLeft);
    // Together 0.08 + 0.07 = 0.15 seconds without a break, which is enough for the change.
    StepSeconds(0.07f);
    EXPECT_EQ(orientation->Orientation(), DeviceOrientation::FaceDown);
}

TEST_F(RoundPartsTest, TheCardsClockWritesWholeSecondsAndPulsesInTheLastTen) {
    const auto card = Spawn<UICard>();
    // The text, its tween and the warning are the parts that SetTime works on; no template
    // supplies them here.
    card->timeText = SceneObject::Create("Time", card->Owner())->Add<Text>();
    card->timeTween = card->timeText->Owner()->Add<TweenScale>();
    card->timeWarning = SceneObject::Create("Warning", card->Owner());
    struct Case {
        float seconds;
        const char* shown;
        float pulse;  // 0 for none
    };
    // The clock rounds to the nearest second: 59.5 still shows 1:00 and 59.4 shows 0:59. The pulse
    // grows towards the end, from 1.125 at 0:09 to 1.35 at 0:00.
    for (const Case& step : {Case{60, "1:00", 0}, Case{59.5f, "1:00", 0}, Case{59.4f, "0:59", 0}, Case{75, "1:15", 0},
                             Case{10.4f, "0:10", 0}, Case{9.4f, "0:09", 1.125f}, Case{0, "0:00", 1.35f}}) {
        SCOPED_TRACE(step.seconds);
        // Without the stop, the pulse of the case before could still be playing and pass for this
        // one's.
        card->timeTween->Stop();
        card->SetTime(step.seconds);
        EXPECT_EQ(card->timeText->text, step.shown);
        EXPECT_EQ(card->timeTween->IsPlaying(), step.pulse > 0);
        // The warning goes by the exact time and not by the text: 10.4 shows 0:10 but does not
        // warn yet.
        EXPECT_EQ(card->timeWarning->IsActiveSelf(), step.seconds <= 10);
        if (step.pulse > 0) {
            EXPECT_NEAR(card->timeTween->endScale.x, step.pulse, 1e-5f);
        }
    }
}

TEST_F(RoundPartsTest, TheRoundsLengthFollowsTheDeckTheEventAndTheDebugSettings) {
    const auto deck = MakeDeck("d.Long", {"Cat"});
    // One object goes through all the Init calls, so each of them has to replace what the last one
    // set.
    GameplayManager settings;
    deck->customRoundLength = 90;
    settings.Init(deck, components);
    EXPECT_EQ(settings.gameTime, 90);

    deck->eventDetails = std::make_shared<EventConfigItem>();
    deck->eventDetails->GameplayMode = "jarnick";
    // `customRoundLength` is still 90 here; the 60 below shows that an event deck does not use it.
    settings.Init(deck, components);
    EXPECT_EQ(settings.gameTime, 60);  // an event without settings keeps the default
    EXPECT_EQ(settings.videoSize, settings.DEFAULT_VIDEO_SIZE);

    EventGameplayModeSettings event;
    event.RoundLengthSeconds = 45;
    deck->eventDetails->GameplayModeSettings = event;  // and no video size
    settings.Init(deck, components);
    EXPECT_EQ(settings.gameTime, 45);
    // Settings that name no video size must still leave a usable one, not a width of zero.
    EXPECT_GT(settings.videoSize.x, 0);

    deck->eventDetails = nullptr;
    // With the event and the deck's own length gone, the 20 can come only from the debug settings.
    deck->customRoundLength = 0;
    components->Register(Spawn<DebugSettings>());
    components->Get<DebugSettings>()->gameplayTime = 20;
    settings.Init(deck, components);
    EXPECT_EQ(settings.gameTime, 20);
}

TEST_F(RoundPartsTest, TheVideoIsSmallOnScreensUpTo1400PixelsHigh) {
    Screen::SetSize(700, 1400);
    // A new object is made after each change of screen size, so its default is worked out for the
    // size just set. 1400 still counts as small, 1401 no longer does.
    EXPECT_EQ(GameplayManager().DEFAULT_VIDEO_SIZE, Vec2(640, 320));
    Screen::SetSize(700, 1401);
    EXPECT_EQ(GameplayManager().DEFAULT_VIDEO_SIZE, Vec2(1280, 720));
}

// The scale falls as the overhang grows: in a parent of 500, a width of 550 gives 0.85, 600 gives
// 0.75 and 650 gives 0.65. An element that only just fits shrinks too, 495 to 0.9, while 480 keeps
// its size. Very wide ones stop at 0.05 and so don't vanish. A parent without width gives no scale
// at all.
TEST_F(RoundPartsTest, AnElementWiderThanItsParentShrinksInSteps) {
    struct Case {
        float width;
        float parent;
        std::optional<float> scale;
    };
    for (const Case& fit : {Case{600, 500, 0.75f}, Case{550, 500, 0.85f}, Case{650, 500, 0.65f}, Case{495, 500, 0.9f},
                            Case{500, 500, 0.9f}, Case{480, 500, 1.0f}, Case{1000, 500, 0.05f}, Case{5000, 500, 0.05f},
                            Case{100, 0, std::nullopt}}) {
        SCOPED_TRACE(fit.width);
        const auto scale = FitObjectToParentFitter::ScaleFor(fit.width, fit.parent, 2, 0.05f);
        // Compared first, because reading an empty optional below would be undefined.
        ASSERT_EQ(scale.has_value(), fit.scale.has_value());
        if (scale) {
            EXPECT_NEAR(scale->x, *fit.scale, 1e-5f);
        }
    }
}

TEST_F(RoundPartsTest, TheScreenTestIncludesItsBound) {
    Screen::SetSize(1080, 2160);
    // 1080 / 2160 is exactly 0.5 and still passes with `true`. 1080 / 1920 is 0.5625, above the
    // bound, so it passes only with `false`.
    EXPECT_TRUE(MatchesScreenRatio(0.5f, true));
    Screen::SetSize(1080, 1920);
    EXPECT_FALSE(MatchesScreenRatio(0.5f, true));
    EXPECT_TRUE(MatchesScreenRatio(0.5f, false));
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

// From level 33 the two media permissions take the place of the one for writing to storage.
// Filming itself needs level 26 or later.
TEST_F(RoundPartsTest, TheCameraPermissionsFollowTheSystemsVersion) {
    Settings::Set("device.api-level", std::int64_t{33});
    EXPECT_EQ(AndroidPermissionManager::GetCameraPermissionsToRequest(),
              (std::vector<std::string>{Permissions::camera, Permissions::recordAudio, Permissions::readMediaImages,
                                        Permissions::readMediaVideo}));
    Settings::Set("device.api-level", std::int64_t{32});
    EXPECT_EQ(
        AndroidPermissionManager::GetCameraPermissionsToRequest(),
        (std::vector<std::string>{Permissions::camera, Permissions::recordAudio, Permissions::writeExternalStorage}));
    // A partial grant is no grant.
    Settings::Set("permissions.camera", true);
    // Only the camera has been granted at this point; the list asked for above has more entries,
    // and all of them must be there.
    EXPECT_FALSE(AndroidPermissionManager::HasCameraPermissions());
    Settings::Set("device.api-level", std::int64_t{25});
    EXPECT_FALSE(AndroidUtils::IsCameraCaptureCompatible());
    Settings::Set("device.api-level", std::int64_t{26});
    EXPECT_TRUE(AndroidUtils::IsCameraCaptureCompatible());
}

TEST_F(RoundPartsTest, TheCardTakesTheDecksColoursAndLettering) {
    const auto card = Spawn<UICard>();
    card->colorOverlay = SceneObject::Create("Panel", card->Owner())->Add<Image>();
    card->cardText = SceneObject::Create("Word", card->Owner())->Add<Text>();
    card->cardText->fontSize = 80;
    card->normalColor = Color::White();
    // Of the five colours only the first, for the normal face, is given. The empty ones leave the
    // card its own defaults.
    card->OverrideColors(ColorWrapper(Color::Black()), {}, {}, {}, {});
    card->SetEventColor();
    EXPECT_EQ(card->colorOverlay->color, Color::White());  // the default, not the deck's normal colour
    card->SetNormal();
    EXPECT_EQ(card->colorOverlay->color, Color::Black());

    const auto deck = MakeDeck("com.brisko.SkyfarerTales", {"Cat"});
    ColorSetData attributes;
    attributes.shadowColor = ColorWrapper(Color(1, 0, 0, 1));
    attributes.strokeColor = ColorWrapper(Color(0, 0, 1, 1));
    attributes.strokeWidth = 2;
    deck->cardTextAttributes = attributes;
    deck->cardCopyFontSizePad = 120;
    card->SetFont(nullptr, deck);
    // The deck's size of 120 replaces the 80 that the text was set up with.
    EXPECT_EQ(card->cardText->fontSize, 120);
    EXPECT_EQ(card->cardText->shadowColor, Color::Clear());  // only the outline, at a third of the shadow's strength
    // The red comes from `shadowColor`; the blue `strokeColor` does not appear.
    EXPECT_EQ(card->cardText->outlineColor, Color(1, 0, 0, 0.3f));

    deck->cardTextAttributes = std::nullopt;
    // Zero means that the deck asks for no size. The card must then return to 80, so it has to
    // remember the size it had before the first deck changed it.
    deck->cardCopyFontSizePad = 0;
    card->SetFont(nullptr, deck);
    EXPECT_EQ(card->cardText->fontSize, 80);
    EXPECT_EQ(card->cardText->outlineColor, Color::Clear());
}

TEST_F(RoundPartsTest, AnEventPictureCoversThePanelAlsoOnTheTurnedFaceOfACardHeldSideways) {
    Apng still{.width = 4, .height = 4, .playCount = 0, .isPlainPng = true, .frames = {}};
    still.frames.push_back({.picture = Picture::Transparent(4, 4), .delayNumerator = 0, .delayDenominator = 100});
    const auto picture = std::make_shared<AnimatedTexture>(std::move(still), "event");
    struct Case {
        const char* what;
        Vec2 image;
        Vec3 scale;
    };
    // The panel stands 600 x 1100; the picture lies upright beside it, or on the face turned a quarter.
    for (const Case& step : {Case{"upright", {300, 550}, {2, 2, 0}}, Case{"turned", {1100, 300}, {1, 2, 0}}}) {
        SCOPED_TRACE(step.what);
        const auto card = Spawn<UICard>();
        card->colorOverlay = SceneObject::Create("Panel", card->Owner())->Add<Image>();
        card->colorOverlay->Owner()->SetSizeDelta({600, 1100});
        card->animationImage = SceneObject::Create("Animation", card->Owner())->Add<RawImage>();
        card->animationImage->Owner()->SetSizeDelta(step.image);
        // Each side of the panel is divided by the picture's side that lies along it. Upright, 600
        // / 300 and 1100 / 550 both give 2. Turned, the picture's width of 1100 runs along the
        // panel's height and gives 1, and its height of 300 runs along the width of 600 and gives
        // 2.
        card->SetAnimation(picture);
        EXPECT_EQ(card->animationImage->Owner()->LocalScale(), step.scale);
    }
}

TEST_F(RoundPartsTest, BothCardsShowTheDecksEffectAndADeckWithoutOneClearsIt) {
    const auto manager = Spawn<UICardParticleManager>();
    const auto effect = SceneObject::Create("Stars", manager->Owner())->Add<ParticleSystem>();
    effect->emissionRate = 40;
    effect->Owner()->SetActive(false);
    // The key is the last part of the deck's id, as in "com.brisko.Space".
    manager->particles = {{"Space", effect}};
    const auto space = MakeDeck("com.brisko.Space", {"Moon"});

    std::vector<Ref<UICard>> cards;
    for (const char* name : {"Card1", "Card2"}) {
        const auto card = Spawn<UICard>();
        card->particleHolder = SceneObject::Create(name, card->Owner());
        card->particleHolder->SetSizeDelta({200, 300});
        // Both cards are given the same pattern, and each has to end up with a running system in
        // its own holder.
        card->SetParticle(manager->GetParticleSystem(space));
        cards.push_back(card);
    }
    // At 40 particles a second, half a second is enough for some to be alive.
    StepSeconds(0.5f);
    for (const auto& card : cards) {
        const auto shown = card->particleHolder->Get<ParticleSystem>();
        ASSERT_TRUE(shown);
        EXPECT_FLOAT_EQ(shown->emissionRate, 40);
        EXPECT_FALSE(shown->particles.empty());
    }
    EXPECT_FALSE(effect->Owner()->IsActiveSelf());  // the deck's own system is only the pattern

    EXPECT_FALSE(manager->GetParticleSystem(MakeDeck("com.brisko.Animals", {"Cat"})));
    // An empty reference switches the holder off, so an effect from the deck before does not stay
    // on the card.
    cards[0]->SetParticle({});
    EXPECT_FALSE(cards[0]->particleHolder->IsActiveSelf());
}

TEST_F(RoundPartsTest, TheResultsShowTheDecksCoverOnWhiteWhenItAsksForNoColourAtAll) {
    const auto screen = Spawn<UIResultScreen>();
    screen->background = SceneObject::Create("Face", screen->Owner())->Add<Image>();
    const auto picture = [](const char* name) {
        Apng still{.width = 4, .height = 4, .playCount = 0, .isPlainPng = true, .frames = {}};
        still.frames.push_back({.picture = Picture::Transparent(4, 4), .delayNumerator = 0, .delayDenominator = 100});
        return std::make_shared<AnimatedTexture>(std::move(still), name);
    };
    const auto faceTexture = picture("face");
    const auto face = Sprite::Create(faceTexture->FirstFrameTexture());
    // The sprite the screen starts with; it must come back whenever the cover is not wanted.
    screen->background->sprite = face;
    screen->defaultColor = Color(1, 0.9f, 0.8f, 1);
    const auto deck = MakeDeck("com.brisko.Animals", {"Cat"});
    deck->cover = picture("cover");

    // A colour that is set but fully transparent asks for the cover on white. A wrapper without a
    // colour is something else and gives the screen's default colour with its usual face.
    struct Case {
        const char* what;
        ColorWrapper colour;
        Color shown;
        bool cover;
    };
    // All cases run on one screen, in this order, so the cover has to come, go, come again and go
    // again.
    for (const Case& step : {Case{"clear", ColorWrapper(Color(0, 0, 0, 0)), Color::White(), true},
                             Case{"coloured", ColorWrapper(Color(0, 0, 1, 1)), Color(0, 0, 1, 1), false},
                             Case{"clear again", ColorWrapper(Color(0, 0, 0, 0)), Color::White(), true},
                             Case{"none", ColorWrapper(), Color(1, 0.9f, 0.8f, 1), false}}) {
        SCOPED_TRACE(step.what);
        deck->scoreCardBackgroundColor = step.colour;
        // The background depends on the deck alone, so no results are passed.
        screen->Init(nullptr, deck);
        EXPECT_EQ(screen->background->color, step.shown);
        ASSERT_TRUE(screen->background->sprite);
        EXPECT_EQ(screen->background->sprite == face, !step.cover);
    }
}

}  // namespace
}  // namespace Testing
