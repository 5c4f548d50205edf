#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/ui/aspect_fitters.h"
#include "gameplay/screen_fit_components.h"
#include "gameplay_fixture.h"
#include "product/product_events.h"

namespace Testing {
namespace {

/// Components made on an object that waits inactive until their fields are set, as a template does.
class ScreenFitTest : public GameplayTest {
protected:
    template <class T>
    Ref<T> Place(const std::function<void(T&)>& setUp = nullptr) {
        const auto object = SceneObject::Create("Element");
        object->SetActive(false);
        const auto component = object->Add<T>();
        if (setUp) setUp(*component);
        object->SetActive(true);
        return component;
    }

    static std::shared_ptr<Sprite> Picture(int width, int height) {
        return Sprite::Create(std::make_shared<Texture>(width, height));
    }
};

// Phones at most half as wide as they are high count as narrow; the bounds are inclusive.
TEST_F(ScreenFitTest, EachAdjusterChangesItsOnePropertyOnlyOnTheScreensItNames) {
    struct Case {
        int width, height;
        bool narrow;   // the default test: width / height <= 0.5
        bool inRange;  // 0.5 <= width / height <= 0.6
    };
    for (const Case& screen : {Case{1080, 2160, true, true}, Case{1080, 2340, true, false},
                               Case{1080, 1920, false, true}, Case{768, 1024, false, false}}) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        Screen::SetSize(screen.width, screen.height);

        const auto tall = SceneObject::Create("Tall");
        const auto usual = SceneObject::Create("Usual");
        Place<IPhoneObjectSwitcher>([&](auto& switcher) {
            switcher.iPhoneObject = tall;
            switcher.defaultObject = usual;
        });
        EXPECT_EQ(tall->IsActiveSelf(), screen.narrow);
        EXPECT_EQ(usual->IsActiveSelf(), !screen.narrow);

        const auto moved = Place<IPhonePositionAdjust>([](auto& adjust) {
            adjust.Owner()->SetAnchoredPosition({5, 7});
            adjust.anchoredPosition = {0, -40};
        });
        EXPECT_EQ(moved->Owner()->AnchoredPosition(), screen.narrow ? Vec2(0, -40) : Vec2(5, 7));

        const auto scaled = Place<IPhoneScaleAdjust>();
        EXPECT_EQ(scaled->Owner()->LocalScale(), Vec3(screen.narrow ? 0.85f : 1));

        const auto anchored = Place<IPhoneAdjustRectSize>([](auto& adjust) {
            adjust.ratioRange = true;
            adjust.minAnchor = {0.1f, 0.2f};
            adjust.maxAnchor = {0.9f, 0.8f};
        });
        EXPECT_EQ(anchored->Owner()->AnchorMin() == Vec2(0.1f, 0.2f), screen.inRange);

        const auto fitted = Place<AdjustAspectRatioFitter>([](auto& adjust) {
            adjust.Owner()->template Add<AspectRatioFitter>(AspectRatioFitter::Mode::FitInParent, 0.75f);
            adjust.targetRatio = 0.46f;
        });
        EXPECT_EQ(fitted->Owner()->template Get<AspectRatioFitter>()->aspectRatio, screen.narrow ? 0.46f : 0.75f);
    }
}

TEST_F(ScreenFitTest, ARawImageCoversOrFitsACanvas1280High) {
    struct Case {
        int width, height;
        bool overflow, invertAxis;
        Vec2 size;
    };
    // A 9:16 cover picture and a square texture: on a 1080x2340 phone the canvas is 590.8 wide, narrower than the
    // picture's 720, so covering keeps the picture's 1280 height and fitting shrinks it to the canvas's share.
    for (const Case& shown :
         {Case{1080, 2340, true, false, {1280, 1280}}, Case{1080, 2340, false, false, {1050.26f, 1050.26f}},
          Case{768, 1024, true, false, {1706.67f, 1706.67f}}, Case{768, 1024, false, false, {1280, 1280}}}) {
        SCOPED_TRACE(testing::Message() << shown.width << "x" << shown.height << " overflow " << shown.overflow);
        Screen::SetSize(shown.width, shown.height);
        const auto fit = Place<AdjustRawImageWithRatio>([&](auto& adjust) {
            adjust.Owner()->template Add<RawImage>()->texture = std::make_shared<Texture>(64, 64);
            adjust.overflow = shown.overflow;
            adjust.invertAxis = shown.invertAxis;
        });
        fit->SetTargetSprite(Picture(9, 16));
        EXPECT_NEAR(fit->Owner()->SizeDelta().x, shown.size.x, 0.01f);
        EXPECT_NEAR(fit->Owner()->SizeDelta().y, shown.size.y, 0.01f);
    }

    // A wide texture on a covering picture: the size keeps the texture's shape, turned for a quarter-turned texture.
    Screen::SetSize(1080, 2340);
    const auto turned = Place<AdjustRawImageWithRatio>([](auto& adjust) {
        adjust.Owner()->template Add<RawImage>()->texture = std::make_shared<Texture>(128, 64);
        adjust.overflow = true;
        adjust.invertAxis = true;
    });
    turned->SetTargetSprite(Picture(9, 16));
    EXPECT_EQ(turned->Owner()->SizeDelta(), Vec2(1440, 720));
}

TEST_F(ScreenFitTest, TheSwappersShowTheNarrowPictureAndTheLanguagesOwn) {
    const auto english = Picture(9, 19);
    const auto spanish = Picture(9, 19);
    const auto regularSpanish = Picture(9, 16);
    const auto make = [&]() {
        return Place<IPhoneLocalisedRatioImageSwapper>([&](auto& swapper) {
            swapper.Owner()->template Add<Image>()->sprite = Picture(9, 16);
            swapper.Owner()->template Add<KeepSpriteAspectRatio>();
            swapper.overrideSprite = english;
            swapper.overrideSpanishSprite = spanish;
            swapper.regularSpanishSprite = regularSpanish;
        });
    };

    Screen::SetSize(1080, 2340);
    const auto swapper = make();
    StepFrames();
    const auto image = swapper->Owner()->Get<Image>();
    EXPECT_EQ(image->overrideSprite, english);  // the game's language was known when it was made
    EXPECT_EQ(swapper->Owner()->Get<KeepSpriteAspectRatio>()->targetSprite, english);
    dispatcher->Dispatch(LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, Language::SPANISH));
    StepFrames();
    EXPECT_EQ(image->overrideSprite, spanish);

    // Back on a usual screen, the regular picture of the language stands in for the narrow one.
    Screen::SetSize(1080, 1920);
    StepFrames();
    EXPECT_EQ(image->overrideSprite, regularSpanish);
    EXPECT_EQ(swapper->Owner()->Get<KeepSpriteAspectRatio>()->targetSprite, image->sprite);

    // The plain swapper has one narrow picture for every language.
    Screen::SetSize(1080, 2160);
    const auto plain = Place<IPhoneRatioImageSwapper>([&](auto& swapper) {
        swapper.Owner()->template Add<Image>();
        swapper.overrideSprite = english;
    });
    EXPECT_EQ(plain->Owner()->Get<Image>()->overrideSprite, english);
}

TEST_F(ScreenFitTest, ALanguageTextKeepsItsEditorTextUntilALanguageIsKnown) {
    gameData->language = Language::NONE;
    const auto text = Place<UILanguageText>([](auto& label) {
        label.text = label.Owner()->template Add<Text>();
        label.text->text = "Press";
        label.english = "Tap";
        label.spanish = "Toca";
    });
    EXPECT_EQ(text->text->text, "Press");
    dispatcher->Dispatch(LanguageEvent(LanguageEvent::INITIAL_LANGUAGE_SET, Language::SPANISH));
    EXPECT_EQ(text->text->text, "Toca");
    dispatcher->Dispatch(LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, Language::ENGLISH));
    EXPECT_EQ(text->text->text, "Tap");
}

}  // namespace
}  // namespace Testing
