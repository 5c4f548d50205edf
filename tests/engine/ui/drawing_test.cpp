#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/resources.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "support/screen_camera.h"

namespace Engine {
namespace {

using Testing::LooksLike;

constexpr Color red{1, 0, 0};
constexpr Color green{0, 1, 0};
constexpr Color blue{0, 0, 1};
constexpr Color black = Color::Black();

/// A screen of 200x200 with one canvas.
class CanvasTest : public Testing::WorldTest {
protected:
    CanvasTest() { Screen::SetSize(200, 200); }

    /// `rect` is counted from the parent's lower left corner.
    template <class T>
    Ref<T> Place(Rect rect, const Ref<SceneObject>& parent = {}) {
        const auto object = SceneObject::Create("Placed", parent ? parent : canvas->Owner());
        object->SetAnchors({}, {});
        object->SetOffsets(rect.Min(), rect.Max());
        return object->Add<T>();
    }

    Ref<Image> Box(Rect rect, Color color, const Ref<SceneObject>& parent = {}) {
        const auto image = Place<Image>(rect, parent);
        image->color = color;
        return image;
    }

    Ref<Text> Label(Rect rect, std::string text) {
        const auto label = Place<Text>(rect);
        label->text = std::move(text);
        return label;
    }

    Ref<Canvas> canvas = Spawn<Canvas>();
};

class DrawingTest : public CanvasTest {
protected:
    struct Probe {
        int x;
        int y;
        Color color;
    };

    void ExpectPixels(std::initializer_list<Probe> probes) {
        const auto shot = camera.Shot();
        for (const auto& [x, y, color] : probes) EXPECT_THAT(shot->GetPixel(x, y), LooksLike(color)) << x << ", " << y;
    }

    /// 8x8: a red frame, two pixels wide, around green; the top rows are blue.
    static std::shared_ptr<Texture> Framed() {
        auto texture = std::make_shared<Texture>(8, 8);
        texture->filterMode = FilterMode::Point;
        for (int i = 0; i < 64; ++i) {
            const int x = i % 8;
            const int y = i / 8;
            texture->SetPixel(x, y, Color32::From(y >= 6 ? blue : x < 2 || x >= 6 || y < 2 ? red : green));
        }
        return texture;
    }

    Testing::ScreenCamera camera;
};

TEST_F(CanvasTest, FollowsTheScreenAtItsScalersRatio) {
    canvas->Owner()->Add<CanvasScaler>();
    Screen::SetSize(540, 1200);
    EXPECT_EQ(canvas->ScaleFactor(), 0.75f);
    EXPECT_EQ(canvas->Owner()->Size(), Vec2(720, 1600));
    EXPECT_EQ(canvas->Owner()->WorldBounds(), (Rect{0, 0, 540, 1200}));
}

TEST_F(CanvasTest, TouchesReachTheTopmostGraphicThatMasksAndGroupsLetThrough) {
    const auto back = Box({0, 0, 200, 200}, red);
    const auto mask = Place<Mask>({0, 0, 100, 100});
    mask->cornerRadius = 50;
    const auto front = Box({0, 0, 200, 200}, Color::Clear(), mask->Owner());
    front->Owner()->SetLocalScale({1, 1, 0});
    front->Owner()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Canvas::GraphicAt({50, 50}), front);
    EXPECT_EQ(Canvas::GraphicAt({5, 5}), back);
    EXPECT_EQ(Canvas::GraphicAt({150, 50}), back);
    EXPECT_THAT(Canvas::VisibleGraphics(), testing::ElementsAre(back));

    const auto lifted = front->Owner()->Add<Canvas>();
    lifted->overrideSorting = true;
    EXPECT_EQ(Canvas::GraphicAt({150, 50}), front);
    lifted->sortingOrder = -1;
    EXPECT_EQ(Canvas::GraphicAt({50, 50}), back);
    canvas->Owner()->Add<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(Canvas::GraphicAt({50, 50}));
}

TEST_F(CanvasTest, TextWrapsFitsAndTruncates) {
    const auto label = Label({0, 0, 150, 60}, "one two three four five");
    const float unwrapped = label->PreferredWidth();
    EXPECT_EQ(label->LineCount(), 3);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 3 * label->LineHeight());

    label->truncate = true;
    EXPECT_EQ(label->LineCount(), 1);
    label->bestFit = true;
    EXPECT_EQ(label->LineCount(), 2);
    label->fontSize = label->FittedFontSize() + 1;
    EXPECT_GT(label->PreferredHeight(), 60) << "one size larger would not have fitted";
    label->fontSize = 32;

    label->Owner()->SetSize({unwrapped, 200});
    EXPECT_EQ(label->LineCount(), 1);
    EXPECT_EQ(label->FittedFontSize(), label->fontSize);

    label->Owner()->SetWidth(150);
    label->text = "Hippopotamus";
    EXPECT_EQ(label->LineCount(), 1) << "best fit shrinks a word sooner than it breaks it";
    label->bestFit = false;
    EXPECT_EQ(label->LineCount(), 2);
}

TEST_F(CanvasTest, TextFindsItsCaretAndItsLinks) {
    const auto label = Label({0, 0, 200, 200}, "añb 😀\n\ncd\n");
    for (int index = 0; index <= 10; ++index) EXPECT_EQ(label->CaretIndexAt(label->CaretRect(index).Center()), index);
    EXPECT_EQ(label->RangeRects(1, 8).size(), 2u);

    label->text = "<link=a>one</link> 1<2 <link>two</link>";
    label->richText = true;
    EXPECT_EQ(label->PlainText(), "one 1<2 two");
    const auto linkOver = [&](int index) {
        return label->LinkAt(label->Owner()->TransformPoint({label->RangeRects(index, index + 1)[0].Center(), 0}));
    };
    EXPECT_EQ(linkOver(1), 0);
    EXPECT_EQ(linkOver(5), -1);
    EXPECT_EQ(linkOver(9), 1);
}

TEST_F(CanvasTest, ParticlesComeAtTheirRateAndEndWithTheirLifetime) {
    const auto system = Place<ParticleSystem>({0, 0, 10, 10});
    system->loop = false;
    system->burst = 5;
    StepSeconds(0.55f);
    EXPECT_EQ(system->particles.size(), 10u);
    system->Pause();
    StepSeconds(3);
    EXPECT_EQ(system->particles.size(), 10u);
    system->Play();
    StepSeconds(1.6f);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(CanvasTest, BlendedColoursGiveParticlesShadesBetweenTheirKeysAndNoneBeyond) {
    const auto system = Place<ParticleSystem>({0, 0, 10, 10});
    system->startColors = {Color(1, 0, 0), Color(0, 0, 1)};
    system->blendStartColors = true;
    system->maxParticles = 400;
    system->Emit(400);
    int pureRed = 0, between = 0;
    for (const auto& particle : system->particles) {
        const Color c = particle.color;
        EXPECT_NEAR(c.r + c.b, 1, 1e-4) << "only along the line from one key to the next";
        EXPECT_EQ(c.g, 0);
        if (c.r == 1) ++pureRed;
        if (c.r > 0.05f && c.r < 0.95f) ++between;
    }
    // Half of the gradient lies before its first key at its middle, and is all red.
    EXPECT_NEAR(pureRed, 200, 50);
    EXPECT_GT(between, 100);
}

TEST_F(CanvasTest, ModulesShapeWhereParticlesAreBornAndHowTheyMoveAndTurn) {
    using Curve = ParticleSystem::MinMaxCurve;
    const auto system = Place<ParticleSystem>({0, 0, 100, 100});
    system->playOnEnable = false;
    system->emissionRate = 0;
    system->startSpeed = Curve::Constant(0);
    system->startLifetime = Curve::Constant(10);
    system->shape.scale = {0.2f, 0.5f, 1};
    const Vec2 centre = system->Owner()->GetRect().Center();
    system->Emit(50);
    for (const auto& particle : system->particles) {
        EXPECT_NEAR(particle.position.x, centre.x, 10) << "a box is the rectangle times the scale";
        EXPECT_NEAR(particle.position.y, centre.y, 25);
    }

    system->Clear();
    system->shape = {
        .shapeType = ParticleSystem::ShapeModule::Shape::Circle, .radius = 20, .arc = 90, .normalOffset = 5};
    system->Emit(50);
    for (const auto& particle : system->particles) {
        const Vec2 out = particle.position - centre;
        EXPECT_GE(glm::length(out), 5 - 1e-3f);
        EXPECT_LE(glm::length(out), 25 + 1e-3f);
        EXPECT_GE(std::min(out.x, out.y), -1e-3f) << "within the quarter arc";
    }

    // Over its life a particle follows the velocity module: right in its first half, then up.
    system->Clear();
    system->shape = {};
    system->Emit(1);
    system->velocityOverLifetime.enabled = true;
    system->velocityOverLifetime.x = {
        .mode = Curve::Mode::Curve, .curveMultiplier = 2, .curveMax = {{{0, 1}, {0.5f, 1}, {0.5f, 0}, {1, 0}}}};
    system->velocityOverLifetime.y = {.mode = Curve::Mode::Curve, .curveMax = {{{0, 0}, {0.5f, 0}, {0.5f, 1}}}};
    system->rotationOverLifetime = {
        .enabled = true, .separateAxes = true, .x = Curve::Constant(9), .z = Curve::Constant(18)};
    auto& particle = system->particles.front();
    particle.rotation = particle.spin = 0;
    const Vec2 start = particle.position;
    system->Play();
    StepFrames(99, 0.1f);  // 9.9 s of a life of 10
    ASSERT_EQ(system->particles.size(), 1u);
    const auto& moved = system->particles.front();
    EXPECT_NEAR(moved.position.x - start.x, 10, 0.3f);
    EXPECT_NEAR(moved.position.y - start.y, 4.9f, 0.3f);
    EXPECT_NEAR(moved.rotation, 178.2f, 0.1f);
    EXPECT_NEAR(moved.tilt.x, 89.1f, 0.1f);
}

TEST_F(DrawingTest, ShapesHaveRoundSmoothEdges) {
    Box({0, 100, 100, 100}, red)->cornerRadius = Image::round;
    const auto ring = Box({100, 100, 100, 100}, green);
    ring->cornerRadius = 30;
    ring->strokeWidth = 10;
    const auto pie = Box({0, 0, 100, 100}, blue);
    pie->type = Image::Type::Filled;
    pie->fillAmount = 0.25f;
    Box({120, 20, 60, 60}, red)->softness = 20;
    ExpectPixels({{50, 150, red},
                  {10, 110, black},
                  {105, 150, green},
                  {150, 150, black},
                  {102, 102, black},
                  {90, 90, blue},
                  {25, 75, black},
                  {75, 25, black},
                  {150, 50, red},
                  {105, 50, black}});

    const auto shot = camera.Shot();
    EXPECT_NEAR(shot->GetPixel(14, 114).r, 128, 110) << "on the circle's edge";
    EXPECT_NEAR(shot->GetPixel(120, 50).r, 128, 20) << "on the soft edge";
}

TEST_F(DrawingTest, SpritesAreSlicedTiledAndOverridden) {
    const auto image = Place<Image>({0, 0, 200, 200});
    image->sprite = Sprite::Create(Framed(), Vec4(2));
    ExpectPixels({{100, 190, blue}, {40, 100, red}, {100, 100, green}});
    image->type = Image::Type::Sliced;
    ExpectPixels({{100, 199, blue}, {1, 100, red}, {3, 100, green}, {100, 196, green}});
    image->type = Image::Type::Tiled;
    ExpectPixels({{84, 84, green}, {84, 87, blue}, {80, 84, red}});

    image->overrideSprite = Sprite::Create(std::make_shared<Texture>(8, 8));
    ExpectPixels({{84, 84, black}});
    image->overrideSprite->texture->SetPixel(4, 4, {255, 255, 255, 128});
    ExpectPixels({{84, 84, {0.5f, 0.5f, 0.5f}}});
}

TEST_F(DrawingTest, AShrunkPictureIsAveragedAndNotSampled) {
    const auto image = Place<RawImage>({0, 0, 13, 13});
    image->texture = std::make_shared<Texture>(128, 128);
    for (int i = 0; i < 128 * 128; i += 4) image->texture->SetPixel(i % 128, i / 128, Color32::From(red));
    ExpectPixels({{3, 3, {0.25f, 0, 0}}, {4, 3, {0.25f, 0, 0}}, {8, 3, {0.25f, 0, 0}}});
}

TEST_F(DrawingTest, MasksCutGroupsFadeAndCardsFlip) {
    const auto mask = Place<Mask>({50, 50, 100, 100});
    const auto card = Box({-50, -50, 200, 200}, red, mask->Owner());
    ExpectPixels({{52, 52, red}, {48, 100, black}});
    mask->cornerRadius = 30;
    ExpectPixels({{52, 52, black}, {52, 100, red}});
    mask->cornerRadius = 0;
    mask->Owner()->SetLocalEulerAngles({0, 0, 45});
    ExpectPixels({{55, 55, black}, {40, 100, red}});

    mask->SetEnabled(false);
    mask->Owner()->SetLocalEulerAngles({0, 120, 0});
    mask->Owner()->Add<CanvasGroup>()->alpha = 0.5f;
    ExpectPixels({{55, 100, {0.5f, 0, 0}}, {45, 100, black}});
}

TEST_F(DrawingTest, BlurSmearsWhatIsBehindAndNotWhatIsInFront) {
    Box({0, 0, 100, 200}, red);
    const auto glass = Place<Image>({0, 0, 200, 200});
    glass->material = std::make_shared<Material>(Shader::Blur);
    Box({0, 0, 200, 20}, green);
    ExpectPixels({{99, 100, red}, {100, 100, black}});
    glass->material->SetFloat("_Size", 175);
    ExpectPixels({{20, 100, red}, {180, 100, black}, {100, 19, green}});
    EXPECT_NEAR(camera.Shot()->GetPixel(112, 100).r, 50, 25);
}

TEST_F(DrawingTest, AnOffscreenCameraPaintsItsCanvasIntoATextureOnly) {
    const auto texture = std::make_shared<RenderTexture>(40, 20);
    const auto hidden = Spawn<Canvas>();
    hidden->camera = Spawn<OffscreenCamera>();
    hidden->camera->backgroundColor = blue;
    hidden->camera->SetTargetTexture(texture);
    const auto upperHalf = Box({0, 10, 40, 10}, red, hidden->Owner());
    Place<RawImage>({100, 100, 100, 100})->texture = texture;
    ExpectPixels({{20, 15, black}, {150, 190, red}, {150, 110, blue}});
    EXPECT_FALSE(Canvas::GraphicAt({20, 15}));

    upperHalf->color = green;
    StepFrames();
    EXPECT_THAT(Texture(40, 20, texture->ReadPixels()).GetPixel(20, 15), LooksLike(green));
    hidden->camera->SetEnabled(false);
    upperHalf->color = red;
    StepFrames();
    ExpectPixels({{150, 190, green}});
}

TEST_F(DrawingTest, APhotographKeepsWhatTheLowerCanvasesShowed) {
    const auto subject = Box({0, 100, 200, 100}, red);
    const auto above = Spawn<Canvas>();
    above->sortingOrder = 1;
    const auto frame = Place<RawImage>({0, 0, 200, 200}, above->Owner());
    const auto photo = std::make_shared<RenderTexture>(100, 100);
    Canvas::Photograph(*photo, 0);
    subject->color = green;
    frame->texture = photo;
    for (int shown = 0; shown < 2; ++shown, StepFrames()) ExpectPixels({{100, 150, red}, {100, 50, black}});
}

TEST_F(DrawingTest, TextIsCentredAndHasItsOutlineShadowAndEmoji) {
    const auto letter = Label({0, 0, 200, 200}, "I");
    letter->font = Resources::LoadFont("inter");
    letter->fontSize = 200;
    letter->color = red;
    letter->outlineColor = green;
    letter->outlineWidth = 10;
    letter->shadowColor = blue;
    letter->shadowOffset = {60, 0};
    ExpectPixels({{100, 35, red}, {100, 165, red}, {100, 22, green}, {100, 177, green}, {160, 100, blue}});

    letter->text = "🟦";
    letter->fontSize = 100;
    const Color32 middle = camera.Shot("Emoji")->GetPixel(100, 100);
    EXPECT_GT(middle.b, middle.r + 100);
}

}  // namespace
}  // namespace Engine
