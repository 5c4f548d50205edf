/*
 * Plays animations and particle effects on a canvas of 200 by 200 pixels and checks the colours
 * that end up in the picture. The fixture covers the screen with a blue backdrop, and tests put
 * objects over it, start an action or particle system and step time. Expected pixels follow from
 * the geometry: they lie inside the shape where it should be and on the backdrop where it should
 * have gone.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_system.h"
#include "framework/animation/action_manager.h"
#include "framework/animation/fades.h"
#include "framework/animation/path_moves.h"
#include "framework/animation/uniform_tweens.h"
#include "framework/ui/screen/particle_adaptation.h"
#include "support/screen_camera.h"

using namespace Norvane;
using Testing::LooksLike;

namespace {

const Color backdrop{0, 0, 1, 1};
const Color red{1, 0, 0, 1};
const Color white{1, 1, 1, 1};
const Color black{0, 0, 0, 1};

/// Scene objects on a canvas, drawn by the real renderer; pixels count from the lower left corner.
class RenderedAnimationTest : public Testing::WorldTest {
protected:
    // The backdrop is the first box on the canvas, so whatever a test adds later is drawn over it.
    RenderedAnimationTest() {
        Screen::SetSize(200, 200);
        Box({0, 0, 200, 200}, backdrop);
    }

    Ref<Image> Box(Rect rect, Color color) {
        const auto object = SceneObject::Create("Box", canvas->Owner());
        // Both anchors at the lower left corner make the offsets plain canvas coordinates,
        // matching the pixels that are read back.
        object->SetAnchors({}, {});
        object->SetOffsets(rect.Min(), rect.Max());
        const auto image = object->Add<Image>();
        image->color = color;
        return image;
    }

    Color32 Pixel(int x, int y) { return camera.Shot()->GetPixel(x, y); }

    int PixelsLike(Color color) {
        // One picture serves the whole count; asking for pixels singly would take a new one for
        // each of the 40000.
        const auto shot = camera.Shot();
        int count = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (testing::Matches(LooksLike(color))(shot->GetPixel(x, y))) ++count;
            }
        }
        return count;
    }

    Ref<Canvas> canvas = Spawn<Canvas>();
    Ref<ActionManager> manager = Spawn<ActionManager>();
    Testing::ScreenCamera camera;
};

TEST_F(RenderedAnimationTest, ABoxTravelsItsCurveAndLandsOnItsEnd) {
    const auto box = Box({0, 0, 20, 20}, red)->Owner();
    const Vec3 start = box->LocalPosition();
    const Vec3 end = start + Vec3(150, 0, 0);
    const Vec3 lift(0, 120, 0);
    // Both inner control points are lifted by 120. At half time they weigh 3/8 each, so the box is
    // 0.75 * 120 = 90 up, and by symmetry 75 across.
    BezierLocalMoveCubic::Get(start, start + lift, end + lift, end, 1)->Start(box);
    StepSeconds(0.5f);
    const Vec3 midway = box->LocalPosition() - start;
    EXPECT_NEAR(midway.y, 90, 3) << "the curve bows upwards";
    // Adding 10 leads from the corner of the 20 pixel box to its centre.
    EXPECT_THAT(Pixel(static_cast<int>(midway.x) + 10, static_cast<int>(midway.y) + 10), LooksLike(red));
    EXPECT_THAT(Pixel(10, 10), LooksLike(backdrop));
    // Makes 1.1 seconds in all, past the duration of 1. The box then covers 150 to 170 across, and
    // its old place near the top of the curve must show the backdrop.
    StepSeconds(0.6f);
    EXPECT_THAT(Pixel(160, 10), LooksLike(red));
    EXPECT_THAT(Pixel(80, 100), LooksLike(backdrop));
}

TEST_F(RenderedAnimationTest, AFadeAndAShaderTweenChangeWhatIsDrawn) {
    const auto faded = Box({100, 100, 40, 40}, red)->Owner();
    FadeTo::Get(0, 0.5f)->Start(faded);

    const auto shared = std::make_shared<Material>();
    const auto first = Box({10, 150, 30, 30}, white);
    const auto second = Box({50, 150, 30, 30}, white);
    const auto alone = Box({10, 100, 30, 30}, white);
    // All three start with the same material. The last argument of the tween decides whether it
    // changes that one or a copy for its own object.
    first->material = second->material = alone->material = shared;
    UniformColor::Get(white, black, 0.5f, "_Color", false)->Start(first->Owner());
    UniformColor::Get(white, red, 0.5f, "_Color", true)->Start(alone->Owner());

    StepSeconds(0.6f);
    EXPECT_THAT(Pixel(120, 120), LooksLike(backdrop)) << "faded out";
    EXPECT_THAT(Pixel(25, 165), LooksLike(black));
    EXPECT_THAT(Pixel(65, 165), LooksLike(black)) << "the shared material changed both";
    EXPECT_THAT(Pixel(25, 115), LooksLike(red)) << "the copy changed only its own";
    // The copy stays on the image after the tween has ended.
    EXPECT_NE(alone->material, shared);
}

TEST_F(RenderedAnimationTest, ParticlesGrowWithTheirObjectsScale) {
    const auto holder = SceneObject::Create("Effect", canvas->Owner());
    holder->SetAnchors({}, {});
    holder->SetOffsets({90, 90}, {110, 110});
    const auto system = holder->Add<ParticleSystem>();
    system->startColors = {white};
    system->startSpeed = {0, 0};
    // With a single particle that stands still and lives far longer than the test, the white area
    // depends on size alone.
    system->startSize = {6, 6};
    system->emissionRate = 0;
    system->burst = 1;
    system->startLifetime = {100, 100};
    const auto fix = holder->Add<ParticleScaleFix>();
    StepFrames(2);
    ASSERT_EQ(system->particles.size(), 1u);
    const int before = PixelsLike(white);
    // Guards the later comparison, which would mean little if hardly anything had been drawn.
    EXPECT_GT(before, 10);

    holder->SetLocalScale(Vec3(2));
    fix->Fix();
    EXPECT_EQ(system->startSize.max, 12);
    // The particle already in flight has to grow too, not just those born later.
    EXPECT_EQ(system->particles.front().size, 12);
    StepFrames(1);
    // Doubling the width once gives about four times the pixels. More than eight needs the doubled
    // size and the object's scale together: 6 becomes 24 wide, about sixteen times the area.
    EXPECT_GT(PixelsLike(white), 8 * before);
}

TEST_F(RenderedAnimationTest, ParticlesFollowTheirPathRoundItsCorner) {
    const auto holder = SceneObject::Create("Trail", canvas->Owner());
    holder->SetAnchors({}, {});
    holder->SetOffsets({20, 20}, {30, 30});
    const auto system = holder->Add<ParticleSystem>();
    system->startSize = ParticleSystem::MinMaxCurve::Constant(8);
    system->shape.scale = Vec3(0);  // all born on the centre
    system->emissionRate = 0;
    system->burst = 1;
    const auto path = holder->Add<ParticleSystemPath>();
    // From the centre at 25, 25 the path runs 120 to the right and then 100 up, 220 in all.
    for (const Vec3& offset : {Vec3(0, 0, 0), Vec3(120, 0, 0), Vec3(120, 100, 0)}) {
        const auto point = SceneObject::Create("Point", canvas->Owner());
        point->SetPosition(holder->Position() + offset);
        path->path.push_back(point);
    }
    // Called once the points are in the list.
    path->Initialize();
    constexpr float step = 0.25f;  // seconds, which floats hold exactly
    // Dividing by the step gives a whole number of frames, so the cast cuts nothing off: 60
    // seconds are 240 frames.
    const auto walk = [&](float seconds) { StepFrames(static_cast<int>(seconds / step), step); };
    walk(step);
    EXPECT_THAT(Pixel(25, 25), LooksLike(white));
    walk(60);
    // The particle has covered 60 in about 60 seconds, one unit a second. At 170 seconds it is 50
    // up the second leg, and at 230 it is past the end at 220.
    EXPECT_THAT(Pixel(85, 25), LooksLike(white)) << "along the first leg";
    EXPECT_THAT(Pixel(25, 25), LooksLike(backdrop));
    walk(110);
    EXPECT_THAT(Pixel(145, 75), LooksLike(white)) << "up the second";
    walk(60);
    EXPECT_TRUE(system->particles.empty()) << "gone at the end of the path";
}

}  // namespace
