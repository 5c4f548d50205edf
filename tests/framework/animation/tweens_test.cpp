/*
 * Steps component tweens through their in, wait and out phases and checks the values they write,
 * the callbacks they raise and when they switch themselves off. Make gives a tween the same length
 * both ways and straight curves, so a value can be worked out from the number of quarter-second
 * frames. Every tween from Make adds to the one completions counter, so an expected count is the
 * sum over all tweens in that test.
 */
#include "framework/animation/tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/scenery.h"
#include "engine/ui/text.h"
#include "support/world_test.h"

using namespace Norvane;
using enum TweenBase::TweenState;
using enum TweenBase::AnimationType;

namespace {

class TweensTest : public Testing::WorldTest {
protected:
    template <class T>
    Ref<T> Make(float seconds) {
        const auto tween = Spawn<T>();
        tween->inDuration = tween->outDuration = seconds;
        tween->animationIn = AnimationCurve::Linear(0, 0, 1, 1);
        // The out curve itself falls from 1 to 0, so going out begins at the end value and returns
        // to the start value.
        tween->animationOut = AnimationCurve::Linear(0, 1, 1, 0);
        tween->onComplete += Unowned([this] { ++completions; });
        return tween;
    }
    // The scale runs from 0 to 1, so the x scale read by Progress is also the share of the way
    // done.
    Ref<TweenScale> Grow(float seconds) {
        const auto tween = Make<TweenScale>(seconds);
        tween->endScale = Vec3(1);
        return tween;
    }
    void Tick(int count = 1) { StepFrames(count, 0.25f); }
    static float Progress(const Ref<TweenScale>& tween) { return tween->Owner()->LocalScale().x; }

    int completions = 0;
};

TEST_F(TweensTest, PingPongReportsEachPhaseAndCompletesOnce) {
    const auto tween = Grow(0.5f);
    tween->type = PING_PONG;
    tween->waitTime = 0.25f;
    std::vector<TweenBase::TweenState> phases;
    tween->onPartComplete = Unowned([&](TweenBase::TweenState phase) { phases.push_back(phase); });
    tween->StartIn();
    // Read before any frame passes, this first entry shows what StartIn has written by itself.
    std::vector<float> path = {Progress(tween)};
    for (int i = 0; i < 6; ++i) {
        Tick();
        path.push_back(Progress(tween));
    }
    // Two frames in, one waiting and two out make five; the sixth shows that the scale then stays
    // at 0.
    EXPECT_THAT(path, testing::ElementsAre(0, 0.5f, 1, 1, 0.5f, 0, 0));
    EXPECT_THAT(phases, testing::ElementsAre(IN, WAIT, OUT));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsEnabled());
}

TEST_F(TweensTest, OnlyAnAllowedReversalTurnsItAround) {
    const auto tween = Grow(1);
    tween->StartOut();
    Tick();
    tween->StartIn(false);
    EXPECT_EQ(tween->CurrentState(), OUT);
    tween->StartIn(true);
    // One frame of going out has brought the scale from 1 to 0.75. The reversal takes only the
    // quarter second already spent to get back to 1, not a whole new second.
    Tick();
    EXPECT_EQ(Progress(tween), 1);
    // The phase that was turned around does not count as completed.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ZeroDurationsEndAndACallbackMayClearItself) {
    const auto loop = Grow(0);
    loop->type = LOOP;
    // A loop whose phases last no time must still give control back in every frame; restarting
    // without end inside one call would hang the test.
    loop->StartIn();
    const auto single = Grow(0);
    // The handler empties the very list it is being called from, so that call has to survive
    // losing the list.
    single->onComplete += Bind(single, [&] { single->onComplete = nullptr; });
    single->StartIn();
    single->StartOut(true);
    Tick(3);
    EXPECT_TRUE(loop->IsPlaying());
    // The one completion belongs to the single tween, since a loop goes on without completing.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Progress(single), 0);
}

TEST_F(TweensTest, AGroupSharesItsDurationAndSkipsInactiveChildren) {
    const auto group = Make<TweenGroup>(0);
    // The group's duration of 0 replaces the children's own, or the one of 5 seconds could not end
    // within a frame. The count of 3 is the group and its two active children.
    group->tweens = {Grow(0.25f), Grow(5), Grow(5)};
    group->startOnlyOnActiveObjects = true;
    group->tweens[2]->Owner()->SetActive(false);
    group->StartIn();
    Tick();
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(group->IsPlaying());
}

TEST_F(TweensTest, OffsetsKeepTheirSignsAndAMissingPartIsSkipped) {
    const auto size = Make<TweenRectTransformSize>(1);
    size->endRight = size->endTop = 10;
    size->FastForwardIn();
    // The right offset is counted inwards, so 10 becomes -10 in x, while the top keeps its sign.
    EXPECT_EQ(size->Owner()->OffsetMax(), Vec2(-10, 10));

    const auto fade = Make<TweenCanvasGroupAlpha>(0.5f);
    fade->endAlpha = 0.5f;
    fade->StartIn();
    Tick();
    // The canvas group arrives while the tween is already running. The tween must look for it
    // again in a later frame, and the second frame writes the end value of 0.5.
    const auto group = fade->Owner()->Add<CanvasGroup>();
    Tick();
    EXPECT_EQ(group->alpha, 0.5f);
}

/// Counts how often its object comes back into the scene.
struct Reenabled final : Component {
    void OnEnable() override { ++count; }
    int count = 0;
};

TEST_F(TweensTest, TextShaderAndColliderTweensWriteTheirOwnPartOnly) {
    const Color red = {1, 0, 0, 1};
    const Color blue = {0, 0, 1, 1};
    const Color halfway = {0.5f, 0, 0.5f, 1};

    const auto text = Make<TweenTextColor>(0.5f);
    const auto label = text->Owner()->Add<Text>();
    text->startColor = red;
    text->endColor = blue;

    const auto shader = Make<TweenShaderColor>(0.5f);
    const auto shared = std::make_shared<Material>();
    shared->SetColor("_Glow", red);
    const auto glowing = shader->Owner()->Add<Text>();
    glowing->material = shared;
    const auto neighbour = Spawn<Text>();
    neighbour->material = shared;
    shader->proprtyName = "_Glow";
    shader->startColor = red;
    shader->endColor = blue;

    const auto collider = Make<TweenSphereCollider>(0.5f);
    const auto sphere = collider->Owner()->Add<SphereCollider>();
    const auto watcher = collider->Owner()->Add<Reenabled>();
    collider->startRadius = 1;
    collider->endRadius = 3;

    text->StartIn();
    shader->StartIn();
    collider->StartIn();
    Tick();
    EXPECT_EQ(label->color, halfway);
    EXPECT_EQ(glowing->material->GetColor("_Glow"), halfway);
    // One frame is half of the 0.5 s, and half-way from radius 1 to 3 is 2.
    EXPECT_EQ(sphere->radius, 2);
    // Being added may already count as one enabling, so the later check compares with this number
    // and not with zero.
    const int comebacks = watcher->count;
    EXPECT_GE(comebacks, 1);  // each write takes the object out of the scene and back

    Tick();
    EXPECT_EQ(label->color, blue);
    EXPECT_EQ(glowing->material->GetColor("_Glow"), blue);
    EXPECT_EQ(shared->GetColor("_Glow"), red);  // the neighbour that shares the material keeps its glow
    EXPECT_EQ(neighbour->material->GetColor("_Glow"), red);
    EXPECT_EQ(sphere->radius, 3);
    EXPECT_GT(watcher->count, comebacks);
    EXPECT_EQ(completions, 3);

    // Without a collider to size, the tween turns itself off at once.
    const auto idle = Make<TweenSphereCollider>(0.5f);
    idle->StartIn();
    EXPECT_FALSE(idle->IsEnabled());
}

}  // namespace
