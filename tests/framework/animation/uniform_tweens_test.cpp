/*
 * Enters actions that write one material property and updates them at chosen fractions, without
 * any frames. The last argument of Get decides whether an action writes into the graphic's present
 * material or first gives the graphic a copy of its own. The shared material is what several
 * graphics can draw with, so reading it afterwards shows whether a write reached it or stayed in a
 * copy.
 */
#include "framework/animation/uniform_tweens.h"

#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class UniformTweensTest : public Testing::WorldTest {
protected:
    Ref<Image> Drawn(std::shared_ptr<Material> material) {
        const auto image = Spawn<Image>();
        image->material = std::move(material);
        return image;
    }

    std::shared_ptr<Material> shared = std::make_shared<Material>();
};

TEST_F(UniformTweensTest, WholeNumbersRoundHalvesToEvenAndStopAtTheirEnd) {
    struct Case {
        int from, to;
        float t;
        int written;
    };
    const auto image = Drawn(shared);
    // From 0 to 3 half-way is 1.5 and becomes 2; from 0 to 5 it is 2.5 and also becomes 2, where
    // rounding halves up would give 3. At 1.4 the value would be 7, but it is held at 5.
    for (const Case& c : {Case{0, 3, 0.5f, 2}, {0, 5, 0.5f, 2}, {0, 5, 1, 5}, {0, 5, 1.4f, 5}, {4, -4, 0.5f, 0}}) {
        const auto tween = UniformInt::Get(c.from, c.to, 1, "_Steps", false);
        tween->OnEnter(image->Owner());
        tween->Update(c.t);
        EXPECT_EQ(shared->GetInt("_Steps"), c.written) << c.from << " to " << c.to << " at " << c.t;
    }
    const auto size = UniformFloat::Get(2, 4, 1, "_Size", false);
    size->OnEnter(image->Owner());
    size->Update(-0.5f);
    // Carried on below its start, the value at -0.5 would be 1; it is held at 2.
    EXPECT_EQ(shared->GetFloat("_Size"), 2);
    const auto offset = UniformVector4::Get({0, 0, 0, 0}, {2, 4, 6, 8}, 1, "_Offset", false);
    offset->OnEnter(image->Owner());
    offset->Update(0.5f);
    EXPECT_EQ(shared->GetVector("_Offset"), Vec4(1, 2, 3, 4));
}

TEST_F(UniformTweensTest, EachCopyingStartCopiesWhatTheGraphicThenDrawsWith) {
    const auto image = Drawn(shared);
    const auto neighbour = Drawn(shared);
    const auto first = UniformColor::Get(Color::White(), {1, 0, 0, 1}, 1, "_Color", true);
    first->OnEnter(image->Owner());
    // The second action puts another material on the image, and this pointer keeps the first copy
    // alive so that it can still be written and read.
    const auto firstCopy = image->material;
    const auto second = UniformColor::Get(Color::White(), {0, 0, 1, 1}, 1, "_Color", true);
    first->Update(0.5f);
    // The second action enters only after the first has written its half-way colour, white mixed
    // with red. Its copy must hold that mix, and not the white of the shared material.
    second->OnEnter(image->Owner());
    EXPECT_NE(image->material, firstCopy);
    EXPECT_EQ(image->material->GetColor(), firstCopy->GetColor()) << "the second copies the first's copy";

    first->Update(1);
    second->Update(1);
    EXPECT_EQ(firstCopy->GetColor(), Color(1, 0, 0, 1)) << "the first goes on writing its own copy";
    EXPECT_EQ(image->material->GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(neighbour->material, shared);
    EXPECT_EQ(shared->GetColor(), Color::White());
}

TEST_F(UniformTweensTest, WithoutTargetOrMaterialNothingIsWritten) {
    const auto lost = UniformColor::Get({1, 0, 0, 1}, {0, 1, 0, 0}, 1, "_Color", false);
    lost->OnEnter({});
    lost->Update(1);
    EXPECT_EQ(lost->sourceValue, Color{});
    // The red start and green end given to Get have been replaced by defaults, so not even the
    // alpha of 0 is left.
    EXPECT_EQ(lost->targetValue, Color(0, 0, 0, 1));
    EXPECT_THAT(log.Take(LogKind::Error), testing::ElementsAre("UniformColor action require game object target."));

    const auto bare = Spawn<Image>();
    bare->material = nullptr;
    const auto tween = UniformFloat::Get(0, 1, 1, "_Size", true);
    tween->OnEnter(bare->Owner());
    // Copying was asked for, but there is nothing to copy: the action holds no material and its
    // update leaves the image as it was.
    EXPECT_FALSE(tween->material);
    EXPECT_NO_THROW(tween->Update(1));
    EXPECT_EQ(bare->material, nullptr);

    const auto image = Drawn(shared);
    const auto copying = UniformFloat::Get(0, 1, 1, "_Size", true);
    copying->OnEnter(image->Owner());
    image->material = nullptr;  // the copy is gone with its only owner
    // The action does not keep its copy alive, so it has to notice here that the copy is gone.
    EXPECT_NO_THROW(copying->Update(1));
    // Losing the copy does not send the write back to the shared material.
    EXPECT_EQ(shared->GetFloat("_Size"), 0);
}

}  // namespace
