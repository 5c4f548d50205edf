/*
 * Checks how a fade picks what to write to: a component with a writable float "alpha", or else one
 * with a "color" whose alpha it moves. Small components described to the reflection system cover
 * the cases where "alpha" is read-only or of another type. The single fade stops at the first
 * match in the hierarchy, while the recursive one collects the matches on entry and moves them
 * together. Actions are driven by hand, so no frames pass.
 */
#include "framework/animation/fades.h"

#include "engine/base/reflection.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scenery.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

/// Opens a read-only "alpha" and a writable "color".
class Badge final : public Component {
public:
    float Alpha() const { return 0.25f; }

    Color color = Color::White();
};

/// Opens a writable "alpha" beside a writable "color".
class Glow final : public Component {
public:
    float alpha = 1;
    Color color = Color::White();
};

/// Opens an "alpha" that is no float.
class Counter final : public Component {
public:
    int alpha = 1;
};

// Describing a member is what lets a fade find it by name. Badge gives "alpha" a getter alone,
// which makes it read-only, so a fade has to use the colour instead.
const auto badges = Describe<Badge>().Base<Component>().Property("alpha", &Badge::Alpha).Field("color", &Badge::color);
const auto glows = Describe<Glow>().Base<Component>().Field("alpha", &Glow::alpha).Field("color", &Glow::color);
const auto counters = Describe<Counter>().Base<Component>().Field("alpha", &Counter::alpha);

class FadesTest : public Testing::WorldTest {
protected:
    Ref<SceneObject> Child(const Ref<SceneObject>& parent, const char* name) {
        return SceneObject::Create(name, parent);
    }

    /// Runs an action by hand to the given fractions.
    template <class Action>
    void Run(const std::shared_ptr<Action>& action, const Ref<SceneObject>& target, std::initializer_list<float> ts) {
        // The numbers are fractions of the fade, not seconds, and OnExit is not called, so what
        // the action collected stays with it.
        action->OnEnter(target);
        for (const float t : ts) action->Update(t);
    }

    Ref<SceneObject> root = SceneObject::Create("Root");
};

TEST_F(FadesTest, TheFirstQualifyingComponentInOrderIsFaded) {
    const auto groupFirst = Child(root, "GroupFirst");
    const auto group = groupFirst->Add<CanvasGroup>();
    const auto behind = groupFirst->Add<Image>();
    Run(FadeTo::Get(0, 1), groupFirst, {1});
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(behind->color.a, 1);

    const auto imageFirst = Child(root, "ImageFirst");
    const auto image = imageFirst->Add<Image>();
    const auto after = imageFirst->Add<CanvasGroup>();
    image->color = {1, 0, 0, 0.8f};
    Run(FadeTo::Get(0.4f, 1), imageFirst, {0.5f});
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    EXPECT_EQ(image->color.r, 1) << "only the alpha of a colour moves";
    EXPECT_EQ(after->alpha, 1);
}

TEST_F(FadesTest, AWritableFloatAlphaWinsAndOthersFallBackToTheColour) {
    const auto glow = root->Add<Glow>();
    EXPECT_TRUE(FadeTo::TryCacheSetterAndGetter(root)->useAlphaProp);
    FadeTo::SetAlpha(root, 0.5f);
    EXPECT_EQ(glow->alpha, 0.5f);
    EXPECT_EQ(glow->color.a, 1);

    for (const auto& object : {Child(root, "Badge"), Child(root, "Counter")}) {
        if (object->Name() == "Badge") object->Add<Badge>();
        if (object->Name() == "Counter") {
            object->Add<Counter>();
            // Counter has no colour of its own, so the search must move on to the Light on the
            // same object.
            object->Add<Light>();
        }
        const auto found = FadeTo::TryCacheSetterAndGetter(object);
        ASSERT_TRUE(found) << object->Name();
        EXPECT_FALSE(found->useAlphaProp) << object->Name();
        // Badge's alpha is fixed at 0.25, so reading back 0.3 shows that both the setter and the
        // getter go to the colour.
        found->SetAlpha(0.3f);
        EXPECT_FLOAT_EQ(found->GetAlpha(), 0.3f) << object->Name();
    }
}

TEST_F(FadesTest, TheSearchGoesDepthFirstAndNamesTheObjectWhenItFindsNothing) {
    Child(root, "First");
    const auto second = Child(root, "Second");
    const auto deep = Child(Child(second, "Inner"), "Deep")->Add<Image>();
    const auto later = Child(root, "Third")->Add<Image>();
    // Third is a direct child and Deep lies three levels down, so a search level by level would
    // have faded Third. First has nothing to fade and is passed over.
    Run(FadeTo::Get(0, 1), root, {1});
    EXPECT_EQ(deep->color.a, 0);
    EXPECT_EQ(later->color.a, 1);

    const auto bare = SceneObject::Create("Bare");
    Child(bare, "Empty");
    try {
        FadeTo::GetAlpha(bare);
        ADD_FAILURE() << "no alpha to read";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), "Missin alpha or color property in 'Bare''s hierarchy.");
    }
    EXPECT_THROW(FadeTo::SetAlpha(bare, 0), Error);
    // Unlike FadeTo, the recursive setter accepts a hierarchy with nothing to fade, and even a
    // null object.
    EXPECT_NO_THROW(FadeToRecursive::SetAlpha(bare, 0.5f));
    EXPECT_NO_THROW(FadeToRecursive::SetAlpha(nullptr, 0.5f));

    // The action forms only log, and write nothing.
    Run(FadeTo::Get(0, 1), bare, {0.5f, 1});
    Run(FadeToRecursive::Get(0, 1), Ref<SceneObject>(), {1});
    // Exactly two entries are expected, one per action, although the first was updated twice.
    EXPECT_THAT(log.Take(LogKind::Error),
                testing::ElementsAre(testing::HasSubstr("FadeTo require game object with attached component"),
                                     testing::StartsWith("FadeToRecursive require game object target.")));
}

TEST_F(FadesTest, ARecursiveFadeTakesEveryObjectFromTheFirstOnesAlpha) {
    const auto top = root->Add<Image>();
    const auto child = Child(root, "Child")->Add<Image>();
    child->color.a = 0.5f;
    const auto gone = Child(root, "Gone")->Add<CanvasGroup>();
    const auto fade = FadeToRecursive::Get(0, 1);
    fade->OnEnter(root);
    // Destroyed after being collected, so the update below meets a dead target and must still
    // reach the others.
    gone->Owner()->DestroyImmediate();
    // The common value runs from the root's alpha of 1 to 0, so a quarter of the way is 0.75. From
    // its own 0.5 the child would have come to 0.375.
    fade->Update(0.25f);
    EXPECT_FLOAT_EQ(top->color.a, 0.75f);
    EXPECT_FLOAT_EQ(child->color.a, 0.75f) << "jumps to the common value";
    fade->Update(1.5f);
    EXPECT_EQ(child->color.a, 0) << "stops at the end";

    // Only the middle object qualifies: its own alpha is the start.
    const auto chain = SceneObject::Create("Chain");
    const auto middle = Child(chain, "Middle");
    Child(middle, "Leaf");
    const auto group = middle->Add<CanvasGroup>();
    group->alpha = 0.4f;
    EXPECT_EQ(FadeToRecursive::TryCacheSettersAndGetters(chain).size(), 1u);
    // Half way from the group's 0.4 to 1 is 0.7; the objects above and below it have no alpha to
    // offer.
    Run(FadeToRecursive::Get(1, 1), chain, {0.5f});
    EXPECT_FLOAT_EQ(group->alpha, 0.7f);

    // What was collected serves until the exit; the next start collects afresh.
    const auto again = FadeToRecursive::Get(0, 1);
    again->OnEnter(chain);
    const auto late = Child(chain, "Late")->Add<Image>();
    // Entering again without an exit keeps the old collection, so the late image is left at 1.
    // After OnExit the next entry finds it too.
    again->OnEnter(chain);
    again->Update(1);
    EXPECT_EQ(late->color.a, 1);
    again->OnExit();
    again->OnEnter(chain);
    again->Update(1);
    EXPECT_EQ(late->color.a, 0);
}

}  // namespace
