/*
 * Checks three ways of adapting content to the screen: choosing a resolution variant, rescaling a
 * particle system with its object, and bending particles along a path of points. Each test sets
 * plain fields, calls the component's entry point (Detect, Fix or Initialize) and reads back what
 * changed. The detector's result is static, so a run overwrites what the last one chose, and a
 * failed run leaves it standing. The particle tests also step frames, to show that a resize
 * triggers the fix and that live particles obey the path's curves.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/particle_system.h"
#include "framework/ui/screen/particle_adaptation.h"
#include "framework/ui/screen/resolution_detector.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class ScreenAdaptationTest : public Testing::WorldTest {
protected:
    /// A detector that has not run yet, over variants made for these heights.
    Ref<ResolutionDetector> Detector(std::vector<int> heights, int memory = 0) {
        const auto detector = Spawn<ResolutionDetector>();  // runs once against this machine
        ResolutionDescriptionSet set{GeneralPlatformUtils::GetActivePlatform(), {}};
        // The name carries the height, so the prefix that Chosen returns, such as h1080, tells
        // which variant won.
        for (const int height : heights)
            set.descriptions.push_back({"h" + std::to_string(height), 0, memory, height, {}});
        detector->setList = {set};
        return detector;
    }
    // Reads the choice straight after Detect, because the prefix is static and the next detector's
    // run replaces it.
    static std::string Chosen(const Ref<ResolutionDetector>& detector, int shortSide,
                              ResolutionDetector::MatchStrategy strategy) {
        detector->matchStrategy = strategy;
        detector->Detect({4096, 2048, shortSide});
        return ResolutionDetector::resolutionPrefix();
    }
};

TEST_F(ScreenAdaptationTest, ResolutionDetectorPicksTheVariantThatSuits) {
    log.Take(LogKind::Error);  // the first run found no set for this platform
    using enum ResolutionDetector::MatchStrategy;
    EXPECT_EQ(Chosen(Detector({2160, 720, 1440, 1080}), 1080, ClosestTargetHeight), "h1080");
    EXPECT_EQ(Chosen(Detector({2160, 720, 1440, 1080}), 1080, ClosestBiggerTargetHeight), "h1080");
    // The distances from 1200 are 480, 120 and 240, so 1080 is nearest; the next check passes over
    // it for being below 1200 and lands on 1440.
    EXPECT_EQ(Chosen(Detector({720, 1080, 1440}), 1200, ClosestTargetHeight), "h1080");
    EXPECT_EQ(Chosen(Detector({720, 1080, 1440}), 1200, ClosestBiggerTargetHeight), "h1440");
    // 700 minus the lowest int does not fit in an int, and a wrapped result could pass for a small
    // distance. 720 is just 20 above and has to win.
    EXPECT_EQ(Chosen(Detector({std::numeric_limits<int>::min(), 720, std::numeric_limits<int>::max()}), 700,
                     ClosestBiggerTargetHeight),
              "h720")
        << "extreme heights neither overflow nor win";
    // Both variants ask for 999999, far above the 4096 and 2048 given to Detect, so 1440 loses
    // despite its exact height.
    EXPECT_EQ(Chosen(Detector({1440, 720}, 999999), 1440, ClosestTargetHeight), "h720") << "none is met";
    EXPECT_EQ(ResolutionDetector::resolutionPrefixWithSeparator(), "-h720");
    EXPECT_EQ(ResolutionDetector::fallbackPrefixes(), std::vector<std::string>{"h720"});
    EXPECT_EQ(ResolutionDetector::fallbackPrefixesWithSeparator(), std::vector<std::string>{"-h720"});

    const auto empty = Spawn<ResolutionDetector>();
    // Drops what the run at spawning logged, so that the Take below sees what follows from the
    // empty set alone.
    log.Take(LogKind::Error);
    empty->setList = {{GeneralPlatformUtils::GetActivePlatform(), {}}};
    empty->SetEnabled(true);
    empty->Detect({4096, 2048, 1080});
    EXPECT_THAT(log.Take(LogKind::Error),
                testing::ElementsAre("Missing resolution descriptions for currrent platform."));
    EXPECT_FALSE(empty->IsEnabled());
    // The failed run leaves the static prefix that the last successful one chose.
    EXPECT_EQ(ResolutionDetector::resolutionPrefix(), "h720");
}

TEST_F(ScreenAdaptationTest, ScaleFixFollowsTheObjectsScale) {
    const auto object = SceneObject::Create("Effect");
    object->SetSizeDelta({10, 10});
    const auto system = object->Add<ParticleSystem>();
    system->startSize = ParticleSystem::MinMaxCurve::Constant(0.5f);
    system->startSpeed = {1, 3};
    system->gravityModifier.mode = ParticleSystem::MinMaxCurve::Mode::Curve;
    system->shape.radius = 3;
    system->Emit(1);
    system->particles.front().position = {1, 1};
    system->particles.front().velocity = {0, 4};
    system->particles.front().size = 5;
    const auto fix = object->Add<ParticleScaleFix>();
    // The scale doubles, so sizes, speeds, the radius and the gravity curve's multiplier double
    // too: 0.5 becomes 1, and the range 1 to 3 becomes 2 to 6.
    object->SetLocalScale(Vec3(2));
    fix->Fix();
    EXPECT_EQ(system->startSize.max, 1);
    EXPECT_EQ(system->startSpeed.min, 2);
    EXPECT_EQ(system->startSpeed.max, 6);
    EXPECT_EQ(system->gravityModifier.curveMultiplier, 2);
    EXPECT_EQ(system->shape.scale, Vec3(2));
    EXPECT_EQ(system->shape.radius, 6);
    EXPECT_EQ(object->SizeDelta(), Vec2(10, 10)) << "the layout is not the fix's";
    // Particles already in flight are rescaled as well; otherwise they would live on at half the
    // size and speed of the new ones.
    const auto& live = system->particles.front();
    EXPECT_EQ(live.position, Vec2(2, 2));
    EXPECT_EQ(live.velocity, Vec2(0, 8));
    EXPECT_EQ(live.size, 10);
    EXPECT_FALSE(system->IsPaused());

    object->SetLocalScale(Vec3(0));  // reads as designed
    fix->Fix();
    EXPECT_EQ(system->startSize.max, 0.5f);

    // A change of the camera's picture triggers it too.
    SceneObject::Create("Camera")->Add<Camera>();
    object->SetLocalScale(Vec3(4));
    // Nothing calls Fix here: the new screen size is noticed during the frame, and 0.5 × 4 gives
    // 2.
    Screen::SetSize(300, 300);
    StepFrames(1);
    EXPECT_EQ(system->startSize.max, 2);

    // The current scale is measured against the designed one, so zero gives no usable ratio and
    // Fix raises InvalidOperation.
    fix->designedGlobalScale = 0;
    object->SetLocalScale(Vec3(3));
    EXPECT_ERROR(fix->Fix(), InvalidOperation);
}

TEST_F(ScreenAdaptationTest, PathTurnsParticlesAtItsCorners) {
    using Curve = ParticleSystem::MinMaxCurve;
    const auto effect = SceneObject::Create("Effect");
    effect->Add<ParticleSystem>();
    const auto path = effect->Add<ParticleSystemPath>();
    const auto point = [](Vec3 at) {
        const auto object = SceneObject::Create("Point");
        object->SetPosition(at);
        return object;
    };
    // A path without length, or of one point, changes nothing.
    for (const auto& points : {std::vector{point({1, 1, 0}), point({1, 1, 0})}, std::vector{point({1, 1, 0})}}) {
        path->path = points;
        path->Initialize();
        EXPECT_FALSE(path->ps()->velocityOverLifetime.enabled);
        EXPECT_EQ(path->ps()->startLifetime.max, 1);
    }
    // Legs of 3 and 4 units make a length of 7. The lifetime goes from 1 to 7, so a particle
    // moving one unit a second arrives as it dies, and the start speed drops to 0 to leave the
    // movement to the velocity curves.
    path->path = {point({0, 0, 0}), point({3, 0, 0}), point({3, 4, 0})};
    const auto& system = path->ps();
    system->rotationOverLifetime = {
        .enabled = true, .separateAxes = true, .x = {2, 3}, .z = {.mode = Curve::Mode::Curve}};
    path->Initialize();
    EXPECT_EQ(system->startLifetime.max, 7);
    EXPECT_EQ(system->startSpeed.max, 0);
    EXPECT_EQ(system->startSpeed.mode, Curve::Mode::Constant);
    // Rotation is stretched by the same factor: 3 × 7 = 21 for the constant, 1 × 7 for the curve's
    // multiplier.
    EXPECT_EQ(system->rotationOverLifetime.x.max, 21);
    EXPECT_EQ(system->rotationOverLifetime.z.curveMultiplier, 7);
    // Half the width of a turn, as a fraction of the lifetime. The corner lies at 3/7, about
    // 0.429, so x holds 1 until 0.357 and is 0 from 0.5 on, where y reaches 1.
    const float half = 1.0f / 14;
    std::vector<std::pair<float, float>> x, y;
    for (const auto& key : system->velocityOverLifetime.x.curveMax.keys) x.emplace_back(key.time, key.value);
    for (const auto& key : system->velocityOverLifetime.y.curveMax.keys) y.emplace_back(key.time, key.value);
    EXPECT_THAT(x, testing::ElementsAre(std::pair(0.0f, 1.0f), std::pair(3.0f / 7 - half, 1.0f),
                                        std::pair(3.0f / 7 + half, 0.0f), std::pair(1.0f, 0.0f)));
    EXPECT_EQ(y[2], std::pair(3.0f / 7 + half, 1.0f));

    path->slope = 0.0001f;
    path->multiplyRotationOverLifetime = false;
    path->Initialize();
    // A tiny slope still leaves 0.0005 before the corner, more than the slope itself, so the keys
    // around it stay apart in time.
    EXPECT_FLOAT_EQ(system->velocityOverLifetime.x.curveMax.keys[1].time, 3.0f / 7 - 0.0005f);
    // With multiplying turned off, the second Initialize leaves the 21 of the first.
    EXPECT_EQ(system->rotationOverLifetime.x.max, 21);

    // Particles take their direction from the path as they age.
    system->Emit(1);
    // At age 6 of 7 the particle is past the corner at 3/7, so its measured speed must be that of
    // the second leg, (0, 1).
    system->particles.front().age = 6;
    const Vec2 before = system->particles.front().position;
    StepFrames(1);
    const Vec2 speed = (system->particles.front().position - before) / Testing::frameSeconds;
    EXPECT_NEAR(speed.x, 0, 1e-3f);
    EXPECT_NEAR(speed.y, 1, 1e-3f);
}

}  // namespace
