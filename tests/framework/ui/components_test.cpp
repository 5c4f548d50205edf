/*
 * Drives UI components through simulated touches, keys and frames, then reads back transforms,
 * click counts and messages. The fixture owns one canvas, and its touch helpers feed an event and
 * step the world so that components react before the next event. Tests build boxes under that
 * canvas, attach the component in question and compare its effect with figures worked out from the
 * box sizes.
 */
#include "engine/base/reflection.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "framework/ui/aspect_fitters.h"
#include "framework/ui/buttons.h"
#include "framework/ui/scroll_rect_extension.h"
#include "framework/ui/size_controllers.h"
#include "framework/ui/touch_manipulate_transform.h"
#include "framework/ui/visibility_checker.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class UiComponentsTest : public Testing::WorldTest {
protected:
    // The canvas already exists here, because member initialisers run before the constructor body.
    UiComponentsTest() { canvas->Add<CanvasScaler>(); }

    static Ref<SceneObject> Box(const Ref<SceneObject>& parent, Vec2 size) {
        auto box = SceneObject::Create("Box", parent);
        box->SetSizeDelta(size);
        box->Add<Image>();
        return box;
    }

    void Down(int finger, Vec2 point) { Input::FeedTouchDown(finger, point), StepFrames(); }
    void Move(int finger, Vec2 point) { Input::FeedTouchMove(finger, point), StepFrames(); }
    void Up(int finger, Vec2 point) { Input::FeedTouchUp(finger, point), StepFrames(); }
    // Goes to the target in two moves, half way and then all the way, so a component sees a drag
    // in progress. A zero offset makes it a click.
    void Swipe(Vec2 by) {
        Down(0, middle);
        for (const float part : {0.5f, 1.0f}) Move(0, middle + by * part);
        Up(0, middle + by);
    }

    const Vec2 middle{360, 640};
    Ref<SceneObject> canvas = Spawn<Canvas>()->Owner();
};

TEST_F(UiComponentsTest, TwoFingersTurnAndPinchEvenWhenTheyMeet) {
    const auto box = Box(canvas, {600, 600});
    const auto manipulator = box->Add<TouchManipulateTransform>();
    manipulator->allowRotation = manipulator->allowScale = true;
    Down(0, middle);
    Down(1, middle + Vec2(100, 0));
    // The second finger goes from 100 to the right of the first to 200 above it: a quarter turn
    // and twice the distance, hence 90 degrees and scale 2.
    Move(1, middle + Vec2(0, 200));
    EXPECT_NEAR(box->LocalEulerAngles().z, 90, 0.01);
    EXPECT_FLOAT_EQ(box->LocalScale().x, 2);

    // With both fingers on one point the distance is 0, which gives neither a usable ratio nor an
    // angle. Neither this move nor the one that parts them again may change the scale.
    Move(1, middle);
    Move(1, middle + Vec2(50, 0));
    EXPECT_FLOAT_EQ(box->LocalScale().x, 2);
}

TEST_F(UiComponentsTest, TheTargetStaysUnderTheFingerThatPressedIt) {
    Screen::SetSize(1440, 2560);
    const auto box = Box(canvas, {200, 200});
    box->Add<TouchManipulateTransform>()->allowMove = true;
    StepFrames();
    Down(0, {720, 1280});
    Move(0, {820, 1280});
    Up(0, {820, 1280});
    // Starts at 360, 640, away from the box that now centres on 820, 1280, so this drag must not
    // move it.
    Swipe({200, 0});
    EXPECT_NEAR(box->Position().x, 820, 0.01);
}

TEST_F(UiComponentsTest, ADragAcrossTheLockedAxisScrollsTheOuterView) {
    const auto outer = Box(canvas, {720, 1280})->Add<ScrollRect>();
    outer->content = Box(outer->Owner(), {3000, 3000});
    const auto inner = Box(outer->content, {720, 600})->Add<ScrollRectExtension>();
    inner->content = Box(inner->Owner(), {3000, 600});
    // Without inertia the contents stop with the finger, so positions can be compared exactly
    // after a swipe.
    inner->vertical = inner->inertia = outer->inertia = false;

    // An exact diagonal still belongs to the inner view. The later swipe of 60 by 100 is mostly
    // vertical, the axis locked there, and goes to the outer one.
    Swipe({100, 100});
    EXPECT_GT(inner->content->AnchoredPosition().x, 0);
    EXPECT_EQ(outer->content->AnchoredPosition(), Vec2(0));
    const Vec2 scrolled = inner->content->AnchoredPosition();
    Swipe({60, 100});
    EXPECT_GT(outer->content->AnchoredPosition().y, 0);
    EXPECT_EQ(inner->content->AnchoredPosition(), scrolled);
}

TEST_F(UiComponentsTest, ASecuredButtonDropsQuickRepeatsAndTakesTheBackKey) {
    const auto button = Box(canvas, {200, 200})->Add<MultiClickSecuredButton>();
    button->Owner()->Add<AndroidBackButton>();
    int clicks = 0;
    button->onClick += Unowned([&] { ++clicks; });
    // The second click comes too soon after the first and is dropped. The third follows it just as
    // quickly but still counts, so the wait runs from the last accepted click, not from the last
    // attempt.
    for (const float pause : {1.1f, 0.6f, 0.6f}) {
        StepSeconds(pause);
        Swipe({0, 0});
    }
    EXPECT_EQ(clicks, 2);

    // The back key does nothing while the button is not interactable and adds one click once it
    // is.
    for (const bool interactable : {false, true}) {
        button->interactable = interactable;
        Input::FeedKeyDown(Key::Escape);
        Input::FeedKeyUp(Key::Escape);
        StepFrames(3);
    }
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiComponentsTest, AFitterTakesTheLargestSizeWithinItsBounds) {
    const auto fitter = Box(Box(canvas, {500, 900}), {7, 7})->Add<KeepTextureAspectRatio>();
    EXPECT_EQ(fitter->Owner()->SizeDelta(), Vec2(7));
    fitter->maxHeight = 300;
    fitter->widthDelta = 100;
    // The bounds are 500 - 100 = 400 wide and 300 high. A texture of 8 by 4 is stopped by the
    // width, giving 400 by 200; one of 2 by 4 by the height, giving 150 by 300. Sideways, the same
    // results come out with their axes swapped.
    const std::tuple<int, bool, Vec2> cases[] = {
        {8, false, {400, 200}}, {2, false, {150, 300}}, {8, true, {200, 400}}, {2, true, {300, 150}}};
    for (const auto& [width, sideways, size] : cases) {
        fitter->replaceAxis = sideways;
        fitter->SetTargetTexture(std::make_shared<Texture>(width, 4));
        EXPECT_EQ(fitter->Owner()->SizeDelta(), size);
    }
}

TEST_F(UiComponentsTest, FollowersCopyOnlyTheAxesTheyControl) {
    const auto box = Box(canvas, {10, 20});
    box->SetLocalScale(Vec3(2));
    const auto element = box->Add<LayoutElement>();
    const auto preferring = box->Add<LayoutElementSizeController>();
    preferring->includeScale = true;
    for (const auto& follower : std::vector<Ref<SizeFollower>>{preferring, box->Add<ContentSizeController>()}) {
        follower->followTransform = Box(canvas, {300, 400});
        follower->controlHeight = true;
        follower->addToHeight = 5;
    }
    StepFrames();
    // The height is 400 + 5, while the width stays at 10 because it is not controlled. The layout
    // element gets (400 + 5) * 2 = 810, so the scale applies to the added part too, and its width
    // keeps the unset value -1.
    EXPECT_EQ(box->SizeDelta(), Vec2(10, 405));
    EXPECT_EQ(Vec2(element->preferredWidth, element->preferredHeight), Vec2(-1, 810));
}

struct VisibilityLog final : Component {
    void Appear() { text += '+'; }
    void Vanish() { text += '-'; }
    std::string text;
};

// Registers the handlers under the message names during static initialisation, before a test runs.
const auto reflection = Describe<VisibilityLog>()
                            .Method("OnBecameVisible", &VisibilityLog::Appear)
                            .Method("OnBecameInvisible", &VisibilityLog::Vanish);

TEST_F(UiComponentsTest, AnElementIsVisibleWhileAnyOfItIsOnTheCanvas) {
    const auto box = Box(canvas, {720, 200});
    // With the pivot on the top edge, the anchored y is the height of that edge above the canvas
    // centre.
    box->SetPivot({0.5f, 1});
    box->Add<VisibilityChecker>();
    const auto messages = Box(box, {})->Add<VisibilityLog>();
    // The canvas reaches from -640 to 640 and the box is 200 high. At -641 it lies just below, at
    // -639 one unit shows, at 839 its bottom is at 639 and still inside, and at 841 it has left at
    // the top. The bar closes each step, so the empty third step proves that no message is
    // repeated. The first step shows that a hidden start is reported as well.
    for (const float top : {-641.0f, -639.0f, 839.0f, 841.0f}) {
        box->SetAnchoredPosition({0, top});
        StepFrames();
        messages->text += '|';
    }
    EXPECT_EQ(messages->text, "-|+||-|");
}

}  // namespace
