/*
 * Plays Tween components in frames of a quarter second and checks what their entries do to an
 * object, to methods and events found by name, and to a graphic's material. MakeTween adds the
 * component and fills in its entries, Play or PlayWithCallback starts it, and Tick lets the time
 * pass. Expected values follow from counting frames: four of them make a second. Event callbacks
 * write to locals of a test, so each test that registers one also unregisters it.
 */
#include "engine/base/reflection.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/animation/action_manager.h"
#include "framework/animation/tween.h"
#include "framework/core/evt.h"
#include "support/world_test.h"

using namespace Norvane;
using Entry = Tween::ActionSettings;

namespace {

class Counter final : public Component {
public:
    void Knock() { ++knocks; }
    void Feed(float value) { values.push_back(value); }

    int knocks = 0;
    std::vector<float> values;
};

// Entries find methods by the names given here. "NoSuchMethod" is left out of them, which lets the
// tests ask for a name that cannot be found.
const auto counterReflection =
    Describe<Counter>().Base<Component>().Method("Knock", &Counter::Knock).Method("Feed", &Counter::Feed);

class TweenComponentTest : public Testing::WorldTest {
protected:
    /// Quarter seconds, which floats hold exactly.
    void Tick(int count = 1) { StepFrames(count, 0.25f); }
    float X() const { return object->LocalPosition().x; }

    /// Made before its entries are filled in, as a scene makes it, so the prewarm finds nothing yet.
    Ref<Tween> MakeTween(std::vector<Entry> entries) {
        const auto tween = object->Add<Tween>();
        tween->playAtStart = false;
        tween->actions = std::move(entries);
        // Exactly one error comes from adding the component while it is still empty. Taking it
        // here leaves the log clear, so a test that counts errors later counts only its own.
        EXPECT_THAT(log.Take(LogKind::Error), testing::ElementsAre(testing::HasSubstr("nothing to play")));
        return tween;
    }

    // The move is relative, so repeats add up: three of them end at x 3.
    static Entry MoveRight(float seconds) {
        return {.type = Tween::Type::MoveBy, .toValue = {1, 0, 0, 0}, .duration = seconds};
    }

    Ref<ActionManager> manager = Spawn<ActionManager>();
    Ref<SceneObject> object = SceneObject::Create("Target");
    int finishes = 0;
    Callback<> onFinish = Unowned([this] { ++finishes; });
};

TEST_F(TweenComponentTest, ARepeatedSequenceMovesAndPausesEachTimeAndThenFinishesOnce) {
    const auto tween = MakeTween({MoveRight(1), {.type = Tween::Type::Delay, .duration = 1}});
    tween->repeatCount = 3;
    tween->PlayWithCallback(onFinish);

    std::vector<float> duringPauses;
    for (int pause = 0; pause < 3; ++pause) {
        // A round is one second of moving and one of pausing, so the pauses last from 1 to 2, 3 to
        // 4 and 5 to 6 seconds. Each sample falls in the middle of one, half a second from either
        // edge.
        Tick(pause == 0 ? 6 : 8);  // 1.5 s, 3.5 s, 5.5 s
        duringPauses.push_back(X());
    }
    EXPECT_THAT(duringPauses, testing::ElementsAre(testing::FloatEq(1), testing::FloatEq(2), testing::FloatEq(3)));
    EXPECT_EQ(finishes, 0);
    // Twenty more frames reach 10.5 s, far past the end at 6 s, so a fourth move or a second
    // finish would show up.
    Tick(20);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenComponentTest, EntriesCallTheirTargetsMethodsAndEventsByName) {
    const auto counter = object->Add<Counter>();
    int events = 0;
    const Callback<> onEvent = Unowned([&events] { ++events; });
    Evt<>::Register("TweenKnocked", onEvent);
    // The entries run one after another and need 2 + 1 = 3 seconds, within the 4 that are ticked.
    // Those with an unknown method must not hold up what follows: the event and the finish come
    // after both.
    const auto tween = MakeTween({
        {.type = Tween::Type::Update, .toValue = {0, 10, 0, 0}, .duration = 2, .target = counter, .call = "Feed"},
        {.type = Tween::Type::Call, .target = counter, .call = "Knock"},
        {.type = Tween::Type::Call, .target = counter, .call = "NoSuchMethod"},
        {.type = Tween::Type::Update, .duration = 1, .target = counter, .call = "NoSuchMethod"},
        {.type = Tween::Type::Event, .call = "TweenKnocked"},
    });
    tween->PlayWithCallback(onFinish);
    Tick(16);
    // This stands before the ASSERT below, which leaves the test when it fails; the callback would
    // then stay registered with a reference to a dead local.
    Evt<>::Unregister("TweenKnocked", onEvent);

    ASSERT_FALSE(counter->values.empty());
    EXPECT_TRUE(std::ranges::is_sorted(counter->values));
    EXPECT_GE(counter->values.front(), 0);
    // The last value fed is the 10 in the y of the entry's toValue.
    EXPECT_FLOAT_EQ(counter->values.back(), 10);
    EXPECT_EQ(counter->knocks, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenComponentTest, StepsReadTheirEntryWhenTheyRun) {
    const auto first = object->Add<Counter>();
    const auto second = SceneObject::Create("Other")->Add<Counter>();
    const auto hidden = SceneObject::Create("Hidden");
    const auto later = SceneObject::Create("Later");
    later->SetActive(false);
    int events = 0;
    const Callback<> onEvent = Unowned([&events] { ++events; });
    Evt<>::Register("TweenRetargeted", onEvent);
    const auto tween = MakeTween({
        {.type = Tween::Type::Call, .target = first, .call = "Knock"},
        {.type = Tween::Type::Hide, .targetGo = hidden},
        {.type = Tween::Type::Show, .targetGo = hidden},
        {.type = Tween::Type::Event, .call = "TweenBuilt"},
    });
    // The steps are built from the old entries and the entries are changed afterwards. If a step
    // kept a copy of its target or name, the first counter would be knocked and the later object
    // would stay inactive.
    tween->Construct();
    tween->actions[0].target = second;
    tween->actions[2].targetGo = later;
    // This test registers nothing for "TweenBuilt", so the one event counted must come from the
    // name written after building.
    tween->actions[3].call = "TweenRetargeted";
    tween->Play();
    Tick();
    EXPECT_EQ(first->knocks, 0);
    EXPECT_EQ(second->knocks, 1);
    // The Hide entry is unchanged and the Show entry now points elsewhere, so nothing brings this
    // object back.
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_TRUE(later->IsActiveSelf());
    EXPECT_EQ(events, 1);

    // A method found on one class is never called on an object of another.
    tween->Construct();
    tween->actions[0].target = object->Add<Image>();
    tween->Play();
    Tick();
    EXPECT_EQ(second->knocks, 1);
    Evt<>::Unregister("TweenRetargeted", onEvent);
}

TEST_F(TweenComponentTest, AForeverTweenNeverFinishesAndEnablingPlaysAfresh) {
    const auto forever = MakeTween({MoveRight(1)});
    forever->repeatForever = true;
    forever->PlayWithCallback(onFinish);
    Tick(40);
    // Forty frames are 10 seconds, ten moves of one unit. The tolerance leaves room for one frame,
    // 0.25, more or less.
    EXPECT_NEAR(X(), 10, 0.3f);
    EXPECT_EQ(finishes, 0);
    // Both tweens move the same object, so this one has to stop before the next is measured.
    forever->Stop();

    const auto again = MakeTween({MoveRight(1)});
    again->playOnEnable = again->stopOnDisable = true;
    const float start = X();
    // The component starts out enabled, so it is switched off first to make the enabling a real
    // change.
    again->SetEnabled(false);
    again->SetEnabled(true);
    Tick(2);
    again->SetEnabled(false);  // stopped half-way
    Tick(8);
    EXPECT_NEAR(X() - start, 0.5f, 0.3f);
    again->SetEnabled(true);  // a whole new move from there
    Tick(8);
    // Half a move plus a whole one gives 1.5. Carrying on with the interrupted move would give
    // only 1, outside the tolerance.
    EXPECT_NEAR(X() - start, 1.5f, 0.3f);
}

TEST_F(TweenComponentTest, ATweenWithoutEntriesPlaysNothing) {
    const auto empty = MakeTween({});
    EXPECT_FALSE(empty->Create());
    empty->PlayWithCallback(onFinish);
    Tick(4);
    EXPECT_EQ(X(), 0);
    // One error comes from Create and one from the attempt to play; the error from adding the
    // component was already taken in MakeTween.
    EXPECT_THAT(log.Take(LogKind::Error), testing::SizeIs(2));
}

TEST_F(TweenComponentTest, ShaderAndFadeEntriesRunSideBySideOnTheObjectsGraphic) {
    const auto image = object->Add<Image>();
    image->material = std::make_shared<Material>();
    const auto tween = MakeTween({
        {.type = Tween::Type::FadeTo, .toValue = {0.5f, 0, 0, 0}, .duration = 1},
        // Colours run from the end value to the start value.
        {.type = Tween::Type::ShaderColor,
         .fromValue = {0, 0, 1, 1},
         .toValue = {1, 0, 0, 1},
         .duration = 2,
         .call = "_Color"},
        {.type = Tween::Type::ShaderInt, .fromValue = {1.9f, 0, 0, 0}, .toValue = {-2.9f, 0, 0, 0}, .call = "_Steps"},
    });
    tween->containerType = Tween::Container::simultaneity;
    tween->Play();
    Tick();
    // One frame is an eighth of the 2 seconds, so the colour is seven eighths red, the toValue,
    // and one eighth blue. Eighths are exact in floats, which allows an exact comparison.
    EXPECT_EQ(image->material->GetColor(), Color(0.875f, 0, 0.125f, 1));
    Tick(8);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(image->material->GetColor(), Color(0, 0, 1, 1));
    // The number, unlike the colour, ends at its toValue: -2.9 is cut to -2, where rounding would
    // give -3.
    EXPECT_EQ(image->material->GetInt("_Steps"), -2) << "both ends are cut towards zero";

    // A container that this build does not know builds nothing.
    tween->containerType = static_cast<Tween::Container>(7);
    EXPECT_FALSE(tween->Create());
    log.Take(LogKind::Error);
}

}  // namespace
