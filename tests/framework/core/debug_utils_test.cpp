/*
 * Debugging helpers are checked against a simulated world: time passes through StepSeconds and
 * StepFrames, and messages are read back from the captured log. The first fixture covers
 * measuring, dumping, naming, assertions and the push and pop stacks of the GUI helpers. The
 * second builds a real panel on a canvas and presses its controls by touch, so that drawing, input
 * and the callbacks of a list are exercised together.
 */
#include "framework/core/debug_utils.h"

#include "engine/base/culture.h"
#include "engine/base/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/dev_gui.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class DebugUtilsTest : public Testing::WorldTest {};

// The default argument is evaluated where WhoAsked is called, so it describes ShuffleCards. Asking
// for the current location inside the body would describe WhoAsked itself.
std::string WhoAsked(std::source_location caller = std::source_location::current()) {
    return DebugUtils::GetCallerName(caller);
}
void ShuffleCards(std::string& asker) { asker = WhoAsked(); }

TEST_F(DebugUtilsTest, StopwatchKeepsAverageMaximumAndSum) {
    MeasureTime measure;
    // Without samples the average is 0, not the result of a division by zero. The samples 1 and 3
    // then give average 2, maximum 3 and sum 4.
    EXPECT_EQ(measure.average(), 0);
    for (const float seconds : {1.0f, 3.0f}) {
        measure.Start();
        StepSeconds(seconds);
        measure.Stop();
    }
    EXPECT_NEAR(measure.average(), 2, 0.05);
    EXPECT_NEAR(measure.maximum(), 3, 0.05);
    EXPECT_NEAR(measure.sum(), 4, 0.05);
    EXPECT_TRUE(measure.Print(*SceneObject::Create("Clock"), "tick").find(".tick measure average: ") !=
                std::string::npos);
    measure.Reset();
    EXPECT_EQ(measure.sum(), 0);
    // The larger measure sorts first: 2 against 1 gives -1.
    EXPECT_EQ(MeasureTime::CompareMeasures({"a", 2}, {"b", 1}), -1);
}

TEST_F(DebugUtilsTest, CallerNameIsTheAskersCaller) {
    std::string asker;
    ShuffleCards(asker);
    EXPECT_EQ(asker, "ShuffleCards");
}

TEST_F(DebugUtilsTest, DumpWritesValuesLikeJson) {
    auto list = std::make_shared<ValueList>();
    list->push_back("say \"hi\"");
    list->push_back(5);
    list->push_back(true);
    list->push_back(Value());
    EXPECT_EQ(DebugUtils::Dump(Value(list)), R"(["say \"hi\"",5,true,null])");
    // Dump does not write out an int8_t as it does the 5 in the list: it gives the type's name in
    // parentheses, and the value follows only when the second argument is true.
    EXPECT_EQ(DebugUtils::Dump(Value(std::int8_t{7})), "(" + Value(std::int8_t{7}).TypeName() + ")");
    EXPECT_EQ(DebugUtils::Dump(Value(std::int8_t{7}), true), "(" + Value(std::int8_t{7}).TypeName() + ")=\"7\"");
    Culture::SetCurrent(Culture::Named("es-ES"));  // numbers are written as the player reads them
    EXPECT_EQ(DebugUtils::Dump(Value(2.5)), "2,5");
    // The current culture is shared state. A failed EXPECT_EQ does not leave the test, so this
    // line puts the culture back either way.
    Culture::SetCurrent(Culture::Invariant());
}

TEST_F(DebugUtilsTest, NamesInTheHierarchyAndChecks) {
    const auto root = SceneObject::Create("Root");
    const auto button = SceneObject::Create("Button", SceneObject::Create("Panel", root));
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(Value()), "(null)");
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(Value(button)), "'Root' > 'Panel' > 'Button'");
    EXPECT_ERROR(DebugUtils::GetNameInHierarchy(Value(3)), General);
    // DebugUtils::Assert throws, while the checks of Assert below log an error and let the caller
    // go on.
    EXPECT_ERROR(DebugUtils::Assert(false, "no"), General);
    Assert::True(false, "flag");
    Assert::Null(Value(), "thing");
    EXPECT_THAT(log.Take(LogKind::Error),
                testing::ElementsAre("Value is false. flag", "Object is null or was destroyed. thing"));
}

TEST_F(DebugUtilsTest, GuiStacksRestoreStateAndBalanceEachFrame) {
    auto& gui = DevGui::Current();
    gui.enabled = false;
    // Pushing true inside a disabled region keeps it disabled; the second argument of the next
    // push overrides that. Each pop brings back the state before its push, so after two pops the
    // GUI is disabled as at the start.
    GUIUtils::PushGUIEnabled(true);
    EXPECT_FALSE(gui.enabled);
    GUIUtils::PushGUIEnabled(true, true);
    EXPECT_TRUE(gui.enabled);
    GUIUtils::PopGUIEnabled();
    GUIUtils::PopGUIEnabled();
    EXPECT_FALSE(gui.enabled);
    EXPECT_ERROR(GUIUtils::PopGUIEnabled(), InvalidOperation);
    EXPECT_ERROR(GUIUtils::PopGUIColor(), InvalidOperation);
    GUIUtils::PopGUITooltip();  // tolerated

    GUIUtils::SafeCall(Unowned([] { throw Error::InvalidOperation("inside"); }));
    // An empty callback is logged as an exception too, which makes two together with the thrown
    // one.
    GUIUtils::SafeCall({});
    EXPECT_EQ(log.Take(LogKind::Exception).size(), 2u);

    GUIUtils::WatchBalance();
    // This push has no pop on purpose. The next frame must warn about it and empty the stack, so
    // that the leftover does not carry on into later frames.
    GUIUtils::PushGUIColor({1, 0, 0, 1});
    StepFrames(1);
    EXPECT_THAT(log.Take(LogKind::Warning),
                testing::ElementsAre("Some unbalanced push/pop attributes managed by Norvane.GUIUtils."));
    EXPECT_EQ(GUIUtils::StackDepths()[0], 0u);
}

TEST_F(DebugUtilsTest, AnUnbalancedPushIsCaughtWithoutAskingForTheCheck) {
    GUIUtils::PushGUITooltip("left over");
    StepFrames(1);
    EXPECT_THAT(log.Take(LogKind::Warning),
                testing::ElementsAre("Some unbalanced push/pop attributes managed by Norvane.GUIUtils."));
    EXPECT_EQ(GUIUtils::StackDepths()[4], 0u);
}

TEST_F(DebugUtilsTest, DevelopmentLinesEvaluateNothingWhereTheyAreNotBuilt) {
    int evaluated = 0;
    [[maybe_unused]] const auto message = [&] {
        ++evaluated;
        return std::string("counted");
    };
    DEV_LOG(message());
    DEV_VERBOSE_LOG(message());
    DEV_VERBOSE_LOG_ERROR(message());
    DEV_ASSERT_TRUE(++evaluated > 0, "never false");
    // Two of the four lines depend on Dev::enabled and two on Dev::verbose. With the first alone
    // the count is 2, with both 4, and with neither 0, since an unbuilt line must not evaluate its
    // arguments.
    EXPECT_EQ(evaluated, (Dev::enabled ? 2 : 0) + (Dev::verbose ? 2 : 0));
    log.Take(LogKind::Log);
    log.Take(LogKind::Error);
}

}  // namespace

namespace {

TEST_F(DebugUtilsTest, InstantiationMeasureTimesEachObjectOfATemplate) {
    const auto prototype = SceneObject::Create("Card");
    SceneObject::Create("Face", prototype);
    const auto parent = SceneObject::Create("Stage");
    // The routine fills the report over several frames, so the text is shared between it and the
    // test instead of being returned.
    const auto report = std::make_shared<std::string>();
    parent->Add<Component>()->StartRoutine(MeasureTime::InstantiationMeasure(prototype, parent, "", report));
    StepFrames(6);
    EXPECT_NE(report->find(" : /Card\n"), std::string::npos) << *report;
    EXPECT_NE(report->find(" : /Card/Face\n"), std::string::npos);
    StepFrames(1);
    EXPECT_EQ(parent->ChildCount(), 0) << "each copy is destroyed again";
    log.Take(LogKind::Log);
}

}  // namespace

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "support/screen_camera.h"

namespace {

class DevPanelTest : public Testing::WorldTest {
protected:
    DevPanelTest() {
        Screen::SetSize(400, 400);
        const auto canvas = Spawn<Canvas>();
        const auto area = SceneObject::Create("Panel", canvas->Owner());
        area->SetAnchors({0, 0}, {1, 1});
        area->SetOffsets({}, {});
        panel = area->Add<DevGui::Panel>();
    }

    /// Taps the first control that shows the text.
    void Tap(const std::string& text) {
        for (const auto& label : panel->Owner()->GetAllInChildren<Text>()) {
            if (label->text != text) continue;
            const auto& object = label->Owner();
            // The rect is in the object's own space and has to be transformed before it can serve
            // as a touch position.
            const Vec3 centre = object->TransformPoint(Vec3(object->GetRect().Center(), 0));
            Input::FeedTouchDown(1, Vec2(centre));
            // Press and release are fed in separate frames, so the panel gets to handle each of
            // them.
            StepFrames(1);
            Input::FeedTouchUp(1, Vec2(centre));
            StepFrames(1);
            return;
        }
        FAIL() << "no control shows " << text;
    }

    Ref<DevGui::Panel> panel;
};

TEST_F(DevPanelTest, ListDrawsTheElementThatMovesIntoARemovedPlace) {
    std::vector<std::string> list = {"a", "b", "c"};
    std::string drawn;
    bool removeOnce = true;
    bool removedNow = false;
    std::string drawnWhenRemoved;
    bool flag = false;
    panel->onGUI += Unowned([&] {
        drawn.clear();
        GUIUtils::LayoutList<std::string>(
            {}, list, "Words",
            [&](std::vector<std::string>&, std::string& element, int, bool, bool) {
                drawn += element;
                DevGui::Label(element);
            },
            [](std::vector<std::string>& words) { words.push_back("d"); },
            [&](std::vector<std::string>& words, int index) {
                // The list leaves the erasing to this callback. The flag limits it to one removal,
                // even if the callback is called again.
                if (!std::exchange(removeOnce, false)) return;
                words.erase(words.begin() + index);
                removedNow = true;
            },
            false, true);
        // Tap steps further frames that redraw the list as "bc", so the pass with the removal is
        // kept apart. In that pass a is drawn and removed, b moves to index 0 and is drawn there,
        // then c: "abc".
        if (std::exchange(removedNow, false)) drawnWhenRemoved = drawn;
        flag = GUIUtils::Toggle("Sound", flag);
    });
    // The controls must have been drawn once before Tap can find their texts.
    StepFrames(1);
    EXPECT_EQ(drawn, "abc");
    Tap("-");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(drawnWhenRemoved, "abc") << "b moved into the removed place and was drawn there";
    EXPECT_EQ(drawn, "bc");
    Tap("+");
    EXPECT_EQ(list.back(), "d");
    Tap("Sound");
    EXPECT_TRUE(flag);
    Testing::ScreenCamera camera;
    camera.Shot("dev_panel");
    EXPECT_ERROR(DevGui::Label("outside a pass"), InvalidOperation);
}

}  // namespace
