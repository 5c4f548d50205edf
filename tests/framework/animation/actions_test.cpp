/*
 * Runs animation actions in quarter-second frames, or by hand through OnEnter and Update, and
 * checks what they leave behind. Callbacks append letters to one string and a watch tween writes
 * its progress to one float, so a test reads both order and timing from the fixture. Started
 * actions advance with the ticks, while hand-driven ones are given a fraction of their length. A
 * small sprite class lets tweens meet a widget beside the engine's own Image and Text.
 */
#include "engine/base/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scenery.h"
#include "engine/ui/text.h"
#include "framework/animation/action_manager.h"
#include "framework/animation/delayed.h"
#include "framework/animation/eases.h"
#include "framework/animation/property_tweens.h"
#include "framework/data/widget_interfaces.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

/// What a widget kit's sprite shows the tweens.
class KitSprite final : public Component, public ISprite {
public:
    Ref<SceneObject> GetSceneObject() const override { return Owner(); }
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    int Depth() const override { return 0; }
    void SetDepth(int /*depth*/) override {}
    void MakePixelPerfect() override {}
    void MarkAsChanged() override { ++changes; }
    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    int Width() const override { return 0; }
    void SetWidth(int /*width*/) override {}
    int Height() const override { return height; }
    void SetHeight(int value) override { height = value; }

    Color color = Color::Black();
    int height = 10;
    int changes = 0;
};

class ActionsTest : public Testing::WorldTest {
protected:
    /// Ticks of a quarter of a second, which floats hold exactly.
    void Tick(int count = 1) { StepFrames(count, 0.25f); }
    Callback<> Note(char letter) {
        return Unowned([this, letter] { calls += letter; });
    }
    std::shared_ptr<UpdateValue> Watch(float duration) {
        return UpdateValue::Get(0, 1, duration, Unowned([this](float now) { value = now; }));
    }

    Ref<ActionManager> manager = Spawn<ActionManager>();
    Ref<SceneObject> object = SceneObject::Create("Target");
    std::string calls;
    // Lies outside the 0 to 1 that Watch covers, so a value nobody wrote can't pass for progress.
    float value = -1;
};

TEST_F(ActionsTest, SequencesAndRepeatsCarryLeftoverTimeExactly) {
    // The first tick covers 0.25 s: 'a' at 0, 'b' at 0.125, and the remaining 0.125 s goes into
    // the watch. Without that carry the watch would still read 0.
    Sequence::Perform({}, {Call::Get(Note('a')), DelayTime::Get(0.125f), Call::Get(Note('b')), Watch(1)});
    // Rounds end at 0.375 s and 0.75 s. The second 'r' makes the third tick only if the 0.125 s
    // left over from the first round counts towards the next.
    Repeat::Get(Sequence::Get({DelayTime::Get(0.375f), Call::Get(Note('r'))}), 2)->Start();
    Tick();
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(value, 0.125f);
    Tick(2);
    EXPECT_EQ(calls, "abrr");
    Tick(2);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(manager->amountActions, 0);
}

TEST_F(ActionsTest, WhatATickStartsWaitsForTheNextAndAbortsSilently) {
    Delayed::Call(0, Unowned([&] {
                      Delayed::Call(0, Note('n'));
                      // Abort(0) skips the on-abort callback, so 'y' is not noted. The eight ticks
                      // below last 2 s, long enough for 'x' to show if its delay were still
                      // running.
                      Delayed::Call(1, Note('x'))->SetOnAbort(Note('y'))->Abort(0);
                  }));
    Tick();
    EXPECT_EQ(calls, "");
    Tick(8);
    EXPECT_EQ(calls, "n");
}

TEST_F(ActionsTest, AStaleHolderLeavesTheNextUserRunning) {
    ActionHolder holder;
    holder.SetAction(Delayed::Call(0, Note('a')));
    Tick(2);
    EXPECT_EQ(holder.Action()->Token(), holder.ActionToken());
    Tick();
    // The same pooled object now serves a new call, so the holder must neither report it as active
    // nor cancel it. The 'b' noted below proves that CancelAction left it alone.
    ASSERT_EQ(Delayed::Call(0, Note('b')), holder.Action());
    EXPECT_FALSE(holder.IsActive());
    holder.CancelAction();
    Tick();
    EXPECT_EQ(calls, "ab");

    holder.StartAction(DelayTime::Get(1)->SetOnAbort(Note('c')));
    holder.StartAction(DelayTime::Get(1));
    EXPECT_EQ(calls, "abc");
}

TEST_F(ActionsTest, AThrowingCallbackRunsOnceAndLaterTimersStillFire) {
    const auto fails = Unowned([] { throw Error::InvalidOperation(); });
    // The sequence goes on after the throw at 0.125 s, so 'b' is due at 0.125 + 0.375 = 0.5 s, the
    // end of the second tick.
    Sequence::Perform({}, {DelayTime::Get(0.125f), Call::Get(fails), DelayTime::Get(0.375f), Call::Get(Note('b'))});
    Delayed::Call(0, Note('a'));
    Sequence::Perform({}, {Watch(0.25f), UpdateValue::Get(0, 1, 0.25f, fails), Call::Get(Note('c'))});
    Tick();
    EXPECT_EQ(calls, "a");
    Tick();
    EXPECT_EQ(calls, "abc") << "the interval after the failed call ends on time";
    Tick(4);
    EXPECT_EQ(calls, "abc");
    EXPECT_EQ(log.Take(LogKind::Exception).size(), 3u) << "once for the call, and at each of the tween's two steps";
    EXPECT_EQ(manager->amountActions, 0);
}

TEST_F(ActionsTest, ZeroLengthsWriteTheEndValueAndNeverSpin) {
    Sequence::Perform({}, {DelayTime::Get(0.25f), Simultaneity::Get({Watch(0)})});
    // A round of this repeat takes no time, so a loop that waits for the tick's time to be used up
    // would never return. Two calls are expected from the first tick.
    RepeatForever::Get(Sequence::Get({Call::Get(Note('z'))}))->Start();
    Tick();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(calls, "zz");
}

TEST_F(ActionsTest, TargetsAreLockedPausedAndAborted) {
    object->Add<CanvasGroup>();
    // Locks are counted: after two locks and one unlock the target still refuses actions. The
    // second unlock frees it, and a third raises KeyNotFound.
    ActionManager::LockTarget(object);
    ActionManager::LockTarget(object);
    ActionManager::UnlockTarget(object);
    EXPECT_FALSE(Watch(1)->Start(object)->IsActive());
    ActionManager::UnlockTarget(object);
    EXPECT_ERROR(ActionManager::UnlockTarget(object), KeyNotFound);

    const auto action = Watch(1)->SetOnAbort(Note('a'))->Start(object);
    // Pausing by component type reaches this action because its target has a CanvasGroup. The
    // first tick is lost to it, so two ticks give 0.25 and not 0.5.
    ActionManager::Pause<CanvasGroup>();
    Tick();
    ActionManager::Resume<CanvasGroup>();
    Tick();
    EXPECT_EQ(value, 0.25f);
    ActionManager::AbortTarget(object, "other");
    EXPECT_TRUE(action->IsActive());
    ActionManager::AbortTarget(object);
    EXPECT_EQ(calls, "a");
}

TEST_F(ActionsTest, TimeTransformers) {
    const std::vector<std::pair<std::shared_ptr<BaseAction>, float>> cases = {{ReverseTime::Get(Watch(1)), 0.75f},
                                                                              {Speed::Get(Watch(1), 2), 0.5f},
                                                                              {SpeedConst::Get(Watch(1), 0.5f), 0.125f},
                                                                              {Schedule::Get(Watch(1)), 0.25f}};
    for (const auto& [action, expected] : cases) {
        action->Start();
        Tick();
        EXPECT_EQ(value, expected) << action->ToString();
        // The cases share one value, so each action has to end before the next starts.
        action->Finish();
    }
    Time::SetTimeScale(0.5f);
    // The final true makes the tween ignore the time scale: two ticks count as 0.5 s, where scaled
    // time would give 0.25.
    UpdateValue::Get(0, 1, 1, Unowned([&](float now) { value = now; }), true)->Start();
    Tick(2);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(ActionsTest, EasesReachTheirEndsAndKeepTheirShapes) {
    const auto at = [&](const std::shared_ptr<ActionInterval>& ease, float t) {
        // MoveLocalTo starts from where the object stands, so it goes back to the origin first; x
        // then equals the eased fraction.
        object->SetLocalPosition({});
        ease->OnEnter(object);
        ease->Update(t);
        return object->LocalPosition().x;
    };
    const auto move = [] { return MoveLocalTo::Get({1, 0, 0}, 1); };
    for (int number = 0; number <= static_cast<int>(EaseEnum::SineOut); ++number) {
        const auto type = static_cast<EaseEnum>(number);
        // These two run from 1 down to 0, so 1 - end is the right start value for both kinds of
        // ease.
        const float end = type == EaseEnum::Sine10Concave || type == EaseEnum::Sine10Convex ? 0 : 1;
        EXPECT_NEAR(at(ActionEase::GetEase(move(), type), 0), 1 - end, 1e-4) << number;
        EXPECT_NEAR(at(ActionEase::GetEase(move(), type), 1), end, 1e-4) << number;
    }
    EXPECT_NEAR(at(EaseBackOut::Get(move()), 0.8f), 1.0465, 1e-4);
    EXPECT_NEAR(at(EaseBounceIn::Get(move()), 0.2f), -0.0465, 1e-4);
    EXPECT_NEAR(at(EaseElasticOut::Get(move()), 0.25f), 1.140625, 1e-5);
    EXPECT_NEAR(at(EaseCombined::Get(move(), 1, 2, 1), 0.125f), 0.0625, 1e-5);
    EXPECT_EQ(at(EaseExponentialOut::Get(1, move()), 1), 1);
}

TEST_F(ActionsTest, TransformTweensGoHalfWayAndSurviveTheirTarget) {
    object->SetLocalEulerAngles({0, 0, 350});
    // The function bends x alone: half way, x is 8 * 0.25 = 2 while y stays linear at 4. ScaleTo's
    // flags let x change and hold y and z.
    Simultaneity::Get({MoveBy::Get({8, 8, 0}, 1, Unowned([](float t) { return t * t; })),
                       RotateLocalTo::Get({0, 0, 10}, 1), ScaleTo::Get({3, 3, 3}, 1, false, true, false, false)})
        ->Start(object);
    Tick(2);
    EXPECT_EQ(object->Position(), Vec3(2, 4, 0));
    // Angles are interpolated as plain numbers from 350 to 10, so half way is 180; the short way
    // round would pass through 0.
    EXPECT_NEAR(object->LocalEulerAngles().z, 180, 1e-2);
    EXPECT_EQ(object->LocalScale(), Vec3(2, 1, 1));
    object->Destroy();
    Tick(2);
    EXPECT_EQ(manager->amountActions, 0);
}

TEST_F(ActionsTest, ColourTweensFindTheirPartAndSpareASharedMaterial) {
    EXPECT_FALSE(FadeCanvasGroupTo::Get(0, 1)->Start(object)->IsActive());
    const auto shared = std::make_shared<Material>();
    const auto text = object->Add<Text>();
    text->material = shared;
    text->color = Color::White().WithAlpha(0.25f);
    const auto mesh = object->Add<MeshFilter>();
    mesh->colors = {Color::White(), Color::Clear()};
    const Color red = {1, 0, 0, 1};
    Simultaneity::Get(
        {TintTo::Get(red, 1, true), TintMeshTo::Get(red, 1), TintEffect::Get(red, 1), ColorWidgetObject::Get(red, 1)})
        ->Start(object);
    Tick(2);
    const Color pink = {1, 0.5f, 0.5f, 1};
    EXPECT_EQ(text->color, pink.WithAlpha(0.25f));
    EXPECT_THAT(mesh->colors, testing::Each(pink));
    EXPECT_EQ(text->shadowColor, red * 0.5f);
    // The tint gave the text a material of its own, so others that use the shared one would keep
    // their white.
    EXPECT_EQ(text->material->GetColor(), pink);
    EXPECT_EQ(shared->GetColor(), Color::White());
}

TEST_F(ActionsTest, WidgetTweensRoundHalfHeightsToEvenAndTellTheWidget) {
    const auto sprite = object->Add<KitSprite>();
    const auto image = object->Add<Image>();
    // Half way to 13 is 11.5, which becomes 12; half way to 11 is 10.5, which becomes 10, where
    // rounding half up would give 11.
    const std::pair<int, int> heights[] = {{13, 12}, {11, 10}};
    for (const auto& [target, halfWay] : heights) {
        sprite->height = 10;
        const auto tween = HeightTo::Get(target, 1);
        tween->OnEnter(object);
        tween->Update(0.5f);
        EXPECT_EQ(sprite->height, halfWay) << target;
    }

    image->color = Color::White();
    Simultaneity::Get({TintTo::Get({1, 0, 0, 1}, 1), FadeUISpriteTo::Get(0, 1)})->Start(object);
    Tick(2);
    EXPECT_EQ(image->color, Color(0.5f, 0, 0, 1)) << "the graphic starts from the widget's colour too";
    EXPECT_EQ(sprite->color, Color(0.5f, 0, 0, 0.5f));
    // The count is never set back, so it covers the two height updates above as well as these two
    // ticks.
    EXPECT_EQ(sprite->changes, 2);
    // Completes the one-second tweens, so that they don't write to the sprite while the next one
    // runs.
    Tick(2);

    const Color green = {0, 1, 0, 1};
    ColorWidgetObject::Get(green, 0.25f)->Start(object);
    Tick(3);
    EXPECT_EQ(sprite->color, green) << "the widget comes before the material";
    const auto plain = SceneObject::Create("Plain")->Add<Image>();
    plain->material = std::make_shared<Material>();
    ColorWidgetObject::Get({0, 0, 1, 1}, 0.25f)->Start(plain->Owner());
    Tick(3);
    EXPECT_EQ(sprite->color, green) << "a pooled tween forgets the widget it served";
    EXPECT_EQ(plain->material->GetColor(), Color(0, 0, 1, 1));
}

}  // namespace
