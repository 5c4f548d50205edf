#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/world_test.h"

namespace Engine {
namespace {

/// A screen of 400x400 with one canvas, touched by a finger of the test's.
class ControlsTest : public Testing::WorldTest {
protected:
    ControlsTest() { Screen::SetSize(400, 400); }

    /// A touchable box; `rect` is counted from the parent's lower left corner.
    Ref<SceneObject> Box(Rect rect, const Ref<SceneObject>& parent = {}) {
        const auto object = SceneObject::Create("Box", parent ? parent : canvas->Owner());
        object->SetAnchors({}, {});
        object->SetOffsets(rect.Min(), rect.Max());
        object->Add<Image>();
        return object;
    }

    void Tap(Vec2 at) { Drag(at, at, 0); }

    /// Presses, moves in even steps of a frame each and lets go.
    void Drag(Vec2 from, Vec2 to, float seconds) {
        Input::FeedTouchDown(finger, from);
        StepFrames();
        const int frames = static_cast<int>(seconds / Testing::frameSeconds);
        for (int i = 1; i <= frames; ++i) {
            Input::FeedTouchMove(finger, from + (to - from) * (static_cast<float>(i) / frames));
            StepFrames();
        }
        Input::FeedTouchUp(finger, to);
        StepFrames();
    }

    void Type(std::string text) {
        Input::FeedText(std::move(text));
        StepFrames();
    }

    void Press(Key key, bool shift = false) {
        Input::FeedKeyDown(key, shift);
        Input::FeedKeyUp(key);
        StepFrames();
    }

    static constexpr long finger = 1;
    Ref<Canvas> canvas = Spawn<Canvas>();
};

/// Writes down the pointer events that reach its object.
class Witness final : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerExitHandler {
public:
    explicit Witness(std::string& seen) : seen(seen) {}
    void OnPointerDown(PointerEvent& /*event*/) override { Note("down"); }
    void OnPointerUp(PointerEvent& /*event*/) override { Note("up"); }
    void OnPointerClick(PointerEvent& /*event*/) override { Note("click"); }
    void OnPointerExit(PointerEvent& /*event*/) override { Note("exit"); }

private:
    void Note(const char* what) { seen += Owner()->Name() + ":" + what + " "; }
    std::string& seen;
};

TEST_F(ControlsTest, PointerEventsBubbleToTheNearestHandlerAndADragIsNoClick) {
    std::string seen;
    const auto panel = Box({0, 0, 200, 200});
    panel->SetName("panel");
    panel->Add<Witness>(seen);
    Box({50, 50, 100, 100}, panel);  // a picture on the panel, which takes no touch itself
    Box({300, 0, 100, 100});

    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] {
             Tap({100, 100});
         },
         "panel:down panel:up panel:click panel:exit "},
        {[&] {
             Drag({100, 100}, {103, 100}, 0.05f);
         },
         "panel:down panel:up panel:click panel:exit "},
        {[&] {
             Drag({100, 100}, {350, 50}, 0.05f);
         },
         "panel:down panel:exit panel:up "},
        {[&] {
             Drag({350, 50}, {100, 100}, 0.05f);
         },
         "panel:exit "},
    };
    for (const auto& [touch, expected] : cases) {
        touch();
        EXPECT_EQ(std::exchange(seen, {}), expected);
    }

    // Once a scroll view above has taken the drag, the press is over for the panel.
    const auto view = Box({0, 0, 400, 400});
    const auto content = SceneObject::Create("Content", view);
    view->Add<ScrollRect>()->content = content;
    panel->SetParent(content);
    Drag({100, 100}, {100, 150}, 0.1f);
    EXPECT_EQ(seen, "panel:down panel:up panel:exit ");
}

class InputFieldTest : public ControlsTest {
protected:
    InputFieldTest() {
        field = Box({0, 300, 400, 100})->Add<InputField>();
        const auto label = SceneObject::Create("Label", field->Owner());
        label->SetAnchors({0, 0}, {1, 1});
        field->textComponent = label->Add<Text>();
        field->onValueChanged += Bind(field, [this](const std::string&) { ++changes; });
        field->onEndEdit += Bind(field, [this](const std::string& text) { ended.push_back(text); });
        Box({0, 0, 400, 100});
    }

    Ref<InputField> field;
    int changes = 0;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapTakesTheKeyboardAndTheCaretEditsWhereItStands) {
    Tap({200, 350});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::HasTextFocus());
    Type("Ñandú");
    Press(Key::Left);
    Press(Key::Left);
    Type("x");
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "Ñaú");
    EXPECT_EQ(changes, 5);

    // A selection is replaced by what is typed, cut away or pasted.
    Press(Key::SelectAll);
    Press(Key::Copy);
    Press(Key::End);
    Press(Key::Left, true);
    Press(Key::Left, true);
    Press(Key::Cut);
    EXPECT_EQ(Input::Clipboard(), "aú");
    Press(Key::Paste);
    Press(Key::Paste);
    EXPECT_EQ(field->GetText(), "Ñaúaú");
    Input::SetClipboard("one\ntwo");
    Press(Key::Home);
    Press(Key::Paste);
    EXPECT_EQ(field->GetText(), "onetwoÑaúaú") << "it holds no line breaks";

    Press(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::HasTextFocus());
    EXPECT_THAT(ended, testing::ElementsAre("onetwoÑaúaú"));
}

TEST_F(InputFieldTest, EachCharacterIsValidatedAndLimited) {
    field->characterValidation = InputField::CharacterValidation::Integer;
    field->characterLimit = 4;
    field->ActivateInputField();
    Type("1a-2");
    EXPECT_EQ(field->GetText(), "12");
    Press(Key::Home);
    Type("-");
    Type("-");
    Type("3456");
    EXPECT_EQ(field->GetText(), "-312");

    field->characterValidation = InputField::CharacterValidation::None;
    field->characterLimit = 0;
    field->onValidateInput = Unowned([](const std::u32string&, int, char32_t typed) {
        return typed == U'x' ? U'\0' : static_cast<char32_t>(typed ^ 0x20);
    });
    field->SetText("axbñ");
    EXPECT_EQ(field->GetText(), "ABÑ");

    // A press elsewhere ends the edit as well.
    Tap({200, 50});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, testing::ElementsAre("ABÑ"));
}

/// A view of 100x200 onto content 1000 units tall, whose first row of 50 is a toggle.
class ScrollTest : public ControlsTest {
protected:
    ScrollTest() {
        const auto view = Box({100, 100, 100, 200});
        view->Add<Mask>();
        scroll = view->Add<ScrollRect>();
        scroll->horizontal = false;
        const auto content = SceneObject::Create("Content", view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->content = content;
        const auto row = Box({}, content);
        row->SetAnchors({0, 1}, {1, 1});
        row->SetOffsets({0, -50}, {0, 0});
        toggle = row->Add<Toggle>();
    }

    float Top() const { return scroll->content->AnchoredPosition().y; }

    Ref<ScrollRect> scroll;
    Ref<Toggle> toggle;
};

TEST_F(ScrollTest, AFlickCoastsAndComesToAnExactStop) {
    Drag({150, 260}, {150, 360}, 0.1f);
    const float released = Top();
    EXPECT_GT(released, 90);
    EXPECT_GT(scroll->velocity.y, 500);
    StepSeconds(0.5f);
    EXPECT_GT(Top(), released + 100) << "it coasts";
    StepSeconds(5);
    EXPECT_EQ(scroll->velocity, Vec2());
    const float rest = Top();
    StepSeconds(1);
    EXPECT_EQ(Top(), rest);
    EXPECT_FALSE(toggle->IsOn()) << "a drag is no tap";

    scroll->SetVerticalNormalizedPosition(1);
    StepFrames();
    Tap({150, 275});
    EXPECT_TRUE(toggle->IsOn()) << "a press that hardly moves is a tap, and the toggle takes it";
}

TEST_F(ScrollTest, PulledBeyondItsEndItGivesLessAndSpringsBack) {
    Drag({150, 250}, {150, 50}, 0.2f);
    EXPECT_LT(Top(), 0);
    EXPECT_GT(Top(), -100) << "the rubber gives less than the finger travels";
    StepSeconds(1);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(scroll->velocity, Vec2());

    // The wheel moves by notches, and no further than the end.
    Input::FeedWheel({150, 200}, {0, -2});
    StepSeconds(1);
    EXPECT_NEAR(Top(), 2 * scroll->scrollSensitivity, 0.01);
    Input::FeedWheel({150, 200}, {0, -100});
    StepSeconds(1);
    EXPECT_EQ(Top(), 800);
    EXPECT_EQ(scroll->NormalizedPosition().y, 0);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAlongItsTrack) {
    const auto slider = Box({100, 100, 200, 50})->Add<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged += Bind(slider, [&values](float value) { values.push_back(value); });
    Tap({250, 125});
    EXPECT_EQ(slider->GetValue(), 8);
    Drag({250, 125}, {380, 125}, 0.1f);
    EXPECT_EQ(slider->GetValue(), 10);
    slider->SetValue(-3);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_THAT(values, testing::ElementsAre(8, 9, 10, 0));
}

/// Children of a column, a row or a grid, each of a size that it also asks for.
class LayoutTest : public ControlsTest {
protected:
    Ref<SceneObject> Child(const Ref<SceneObject>& parent, float width, float height, float flexible = -1) {
        const auto child = SceneObject::Create("Child", parent);
        child->SetSize({width, height});
        const auto element = child->Add<LayoutElement>();
        element->preferredWidth = width;
        element->preferredHeight = height;
        element->flexibleWidth = element->flexibleHeight = flexible;
        return child;
    }

    /// Its rectangle in the canvas: x and y of the lower left corner, then the size.
    static Rect Placed(const Ref<SceneObject>& object) { return object->WorldBounds(); }
};

TEST_F(LayoutTest, ColumnsRowsAndGridsPlaceTheirChildrenFromTheUpperLeft) {
    const auto column = Box({0, 0, 200, 400});
    const auto stack = column->Add<VerticalLayoutGroup>(10);
    stack->padding = {.left = 5, .top = 20};
    stack->childControlHeight = true;
    const auto first = Child(column, 50, 30);
    const auto hidden = Child(column, 50, 1000);
    hidden->SetActive(false);
    const auto second = Child(column, 50, 40, 1);
    const auto third = Child(column, 50, 40, 1);
    StepFrames();
    EXPECT_EQ(Placed(first), (Rect{5, 350, 50, 30}));
    EXPECT_EQ(Placed(second).y, 175);
    EXPECT_EQ(Layout::Measure(*column, Vertical).preferred, 20 + 30 + 10 + 40 + 10 + 40);

    EXPECT_EQ(Placed(second).height, 40 + 125) << "the room that is left over goes to the flexible ones";
    EXPECT_EQ(Placed(first).width, 50) << "the width is the child's own";

    stack->childForceExpandHeight = true;
    StepFrames();
    EXPECT_FLOAT_EQ(Placed(first).height, 30 + 250.0f / 3);
    EXPECT_FLOAT_EQ(Placed(third).height, 40 + 250.0f / 3);

    const auto row = Box({200, 0, 200, 100});
    const auto line = row->Add<HorizontalLayoutGroup>(4);
    line->childAlignment = TextAnchor::MiddleRight;
    const auto left = Child(row, 30, 20);
    const auto right = Child(row, 40, 20);
    StepFrames();
    EXPECT_EQ(Placed(right), (Rect{360, 40, 40, 20}));
    EXPECT_EQ(Placed(left).x, 326);

    const auto table = Box({0, 0, 250, 400});
    const auto grid = table->Add<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    std::vector<Ref<SceneObject>> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child(table, 1, 1));
    StepFrames();
    EXPECT_EQ(Placed(cells[1]), (Rect{110, 350, 100, 50})) << "two columns fit";
    EXPECT_EQ(Placed(cells[4]), (Rect{0, 240, 100, 50}));
    EXPECT_EQ(Layout::Measure(*table, Vertical).preferred, 3 * 50 + 2 * 5);
}

TEST_F(LayoutTest, FittersSizeToTheContentOrToAnAspect) {
    const auto column = Box({0, 0, 100, 100});
    column->Add<VerticalLayoutGroup>(5);
    column->Add<ContentSizeFitter>(ContentSizeFitter::FitMode::Unconstrained,
                                   ContentSizeFitter::FitMode::PreferredSize);
    Child(column, 10, 30);
    const auto late = Child(column, 10, 30);
    StepFrames();
    EXPECT_EQ(column->Size(), Vec2(100, 65));
    late->SetActive(false);
    StepFrames();
    EXPECT_EQ(column->Size(), Vec2(100, 30));

    const auto frame = Box({0, 0, 300, 100});
    const auto picture = Box({}, frame);
    picture->SetAnchors({}, {1, 1});
    const auto fitter = picture->Add<AspectRatioFitter>(AspectRatioFitter::Mode::FitInParent, 2);
    StepFrames();
    EXPECT_EQ(picture->Size(), Vec2(200, 100));
    fitter->aspectMode = AspectRatioFitter::Mode::EnvelopeParent;
    StepFrames();
    EXPECT_EQ(picture->Size(), Vec2(300, 150));
    fitter->aspectMode = AspectRatioFitter::Mode::WidthControlsHeight;
    picture->SetAnchors({}, {});
    picture->SetSize({80, 10});
    StepFrames();
    EXPECT_EQ(picture->Size(), Vec2(80, 40));
}

}  // namespace
}  // namespace Engine
