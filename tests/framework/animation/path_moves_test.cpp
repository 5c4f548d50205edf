/*
 * Drives path-following moves by hand and checks where one object lands and how far it is turned
 * about z. Run enters an action and then updates it at each given fraction, so no frames pass. It
 * adds one entry per fraction to turns and positions, which keep growing from one Run to the next,
 * so a test clears a list before it reads from index 0 again. The magnetic moves are entered and
 * updated without Run, because the object is pushed about between their updates.
 */
#include "framework/animation/path_moves.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class PathMovesTest : public Testing::WorldTest {
protected:
    /// Runs an action by hand to the given fractions, and notes the z turn and position after each.
    template <class Action>
    void Run(const std::shared_ptr<Action>& action, std::initializer_list<float> fractions) {
        // Entering comes first because it hands the action its object; an empty list of fractions
        // therefore shows what entering alone does.
        action->OnEnter(object);
        for (const float t : fractions) {
            action->Update(t);
            turns.push_back(object->LocalEulerAngles().z);
            positions.push_back(object->LocalPosition());
        }
    }

    // Control points at even thirds make the curve run at an even pace: from y 0 to 30 they lie at
    // 0, 10, 20 and 30, so half-way is y 15. The length is worked out after the segment is added,
    // since it is measured from the segments.
    static std::shared_ptr<BezierSplineCubic> Straight(Vec3 from, Vec3 to) {
        auto spline = std::make_shared<BezierSplineCubic>();
        spline->spline.push_back({from, from + (to - from) / 3.0f, from + (to - from) * 2.0f / 3.0f, to});
        MathUtils::FastUpdateBezierSplineLength(*spline, 20);
        return spline;
    }

    /// Angles as the engine reports them, in 0 to 360.
    static float Facing(float degrees) { return std::fmod(degrees + 720, 360); }

    Ref<SceneObject> object = SceneObject::Create("Mover");
    std::vector<float> turns;
    std::vector<Vec3> positions;
};

TEST_F(PathMovesTest, SingleCurvesStartOnTheirPathAndFaceTheWayTheyGo) {
    object->SetLocalPosition({50, 50, 0});
    Run(BezierLocalMoveCubic::Get({0, 0, 0}, {0, 5, 0}, {0, 10, 0}, {0, 15, 0}, 1, true), {});
    EXPECT_EQ(object->LocalPosition(), Vec3(0, 0, 0));  // placed at the start when it begins
    Run(BezierLocalMoveCubic::Get({0, 0, 0}, {0, 5, 0}, {0, 10, 0}, {0, 15, 0}, 1, true), {0.5f, 1});
    // A turn of 0 faces +y. Facing is needed because the same direction can be written as -90 or
    // 270.
    EXPECT_NEAR(Facing(turns[0]), 0, 0.01f);
    EXPECT_NEAR(positions[1].y, 15, 1e-4f);

    turns.clear();
    Run(BezierLocalMoveQuadratic::Get({0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 1, true), {0.5f, 0.5f});
    EXPECT_NEAR(Facing(turns[0]), 270, 0.01f);  // along +x: -90
    EXPECT_EQ(turns[0], turns[1]);              // a step that does not move keeps the facing
    turns.clear();
    Run(BezierLocalMoveQuadratic::Get({0, 0, 0}, {-5, 0, 0}, {-10, 0, 0}, 1, true), {0.5f});
    EXPECT_NEAR(Facing(turns[0]), 90, 0.01f);  // along -x: -270

    positions.clear();
    // With control points at 0, 5 and 10, x is simply 10 times the fraction, so 1.2 gives 12.
    Run(BezierLocalMoveQuadratic::Get({0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 1), {1.2f});
    EXPECT_GT(positions[0].x, 10);  // an ease past the end carries it on
}

TEST_F(PathMovesTest, SplinesStopAtTheirEndAndTurnWithTheirOffset) {
    const auto spline = Straight({0, 0, 0}, {0, 30, 0});
    // Unlike the single curves, a spline holds the fraction 1.2 at its end, y 30. The path runs
    // along +y, a turn of 0, so the offset of 30 is the whole turn.
    Run(BezierSplineLocalMoveCubic::Get(spline, 1, true, 30), {0.5f, 1.2f});
    EXPECT_NEAR(Facing(turns[0]), 30, 0.01f);
    EXPECT_NEAR(positions[0].y, 15, 0.5f);
    EXPECT_NEAR(positions[1].y, 30, 1e-3f);
    // This action is never entered, so its starting rotation has to come from the spline and the
    // offset alone.
    EXPECT_NEAR(Facing(ToEuler(BezierSplineLocalMoveCubic::Get(spline, 1, true, 30)->GetStartingRotation()).z), 30,
                0.01f);

    // In world space under a turned parent the rotation is still set relative to the parent.
    const auto parent = SceneObject::Create("Parent");
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalPosition({100, 0, 0});
    object->SetParent(parent);
    Run(BezierSplineMoveCubic::Get(Straight({0, 0, 0}, {10, 0, 0}), 1, true), {1});
    EXPECT_NEAR(object->Position().x, 10, 1e-3f);
    // Travel along +x is a turn of -90. Converted to the parent's space, which is turned by 90, it
    // would be -180; the 270 shows that -90 is written as the local angle unchanged.
    EXPECT_NEAR(Facing(object->LocalEulerAngles().z), 270, 0.01f);

    // An empty spline puts the target at zero; a missing one leaves it alone.
    object->SetParent(nullptr);
    Run(BezierSplineLocalMoveQuadratic::Get(std::make_shared<BezierSplineQuadratic>(), 1, true), {0.5f});
    EXPECT_EQ(object->LocalPosition(), Vec3());
    object->SetLocalPosition({3, 3, 3});
    Run(BezierSplineLocalMoveCubic::Get(nullptr, 1), {0.5f});
    EXPECT_EQ(object->LocalPosition(), Vec3(3, 3, 3));
    log.Take(LogKind::Error);
}

TEST_F(PathMovesTest, MagneticMoveArrivesOnTimeWhenPushedAside) {
    const auto pull = MoveLocalMagnetic::Get({10, 0, 0}, 1);
    pull->OnEnter(object);
    pull->Update(0.5f);
    EXPECT_NEAR(object->LocalPosition().x, 5, 1e-5f);
    object->SetLocalPosition({0, 4, 0});
    pull->Update(0.75f);
    const Vec3 midway = object->LocalPosition();
    // These bounds are loose on purpose of scale: they ask that the object has left the place it
    // was pushed to, towards the target, and not how far it has come.
    EXPECT_GT(midway.x, 0);
    EXPECT_LT(midway.y, 4);
    pull->Update(1);
    EXPECT_NEAR(glm::length(object->LocalPosition() - Vec3(10, 0, 0)), 0, 1e-4f);

    object->SetLocalPosition({0, 0, 0});
    // A third has no exact float, so adding up steps could miss it by the last digit. The
    // comparison below is exact, where the one above allows a small distance.
    const auto strict = MoveLocalMagnetic::Get({1.0f / 3, 0, 0}, 1, true);
    strict->OnEnter(object);
    strict->Update(0.3f);
    strict->Update(1);
    EXPECT_EQ(object->LocalPosition(), Vec3(1.0f / 3, 0, 0));

    // The target is where the object already stands, so the distance is zero; a direction made by
    // dividing by it would not be a number and would fail the comparison.
    const auto standing = MoveLocalMagnetic::Get(object->LocalPosition(), 1);
    standing->OnEnter(object);
    standing->Update(0.5f);
    EXPECT_EQ(object->LocalPosition(), Vec3(1.0f / 3, 0, 0));
}

TEST_F(PathMovesTest, ThroughPointsGivesEachLegTheSameTime) {
    const auto points = std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 100, 0}});
    object->SetLocalPosition({-5, -5, 0});
    // Two legs share the time equally, so 0.25 is the middle of the first, x 1, and 0.5 is the
    // second point, though only 2 of the 102 units are done. Fractions of 1.5 and -1 stop at the
    // last and first points. The object's own place at -5, -5 is no part of the path.
    Run(MoveLocalThroughPoints::Get(points, 2), {0.25f, 0.5f, 1, 1.5f, -1});
    EXPECT_EQ(positions[0], Vec3(1, 0, 0));
    EXPECT_EQ(positions[1], Vec3(2, 0, 0));
    EXPECT_EQ(positions[2], Vec3(2, 100, 0));
    EXPECT_EQ(positions[3], Vec3(2, 100, 0));
    EXPECT_EQ(positions[4], Vec3(0, 0, 0));

    positions.clear();
    // A single point makes no leg to spread the time over, and the object is just put there.
    Run(MoveLocalThroughPoints::Get(std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{7, 7, 0}}), 1), {0.1f});
    EXPECT_EQ(positions[0], Vec3(7, 7, 0));
    Run(MoveLocalThroughPoints::Get(nullptr, 1), {0.5f});
    EXPECT_EQ(object->LocalPosition(), Vec3(7, 7, 0));
}

}  // namespace
