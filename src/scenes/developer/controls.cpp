/*
 * Builds one screen with a sample of each control, stacked in a column under a status line.
 * BuildControls makes the status label first, because the toggle, slider, dropdown and input field
 * get it passed in and their handlers overwrite its text. The flip card, the list and the blur
 * leave it alone. After the build the screen runs on events, except for the card, which turns a
 * little each frame.
 */
#include "scenes/developer/controls.h"

#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "scenes/widgets.h"

namespace Brisko::Scenes {
namespace {

/// Turns its object about the upright axis, and shows whichever side faces the player.
struct FlipCard final : Component {
    // Moves the angle towards the wanted side, so a half turn takes Theme::slow and a click midway
    // turns back from where the card stands. With a frame of a tenth of Theme::slow, the step is
    // 18 degrees.
    void Update() override {
        angle = MoveTowards(angle, showsBack ? 180 : 0, 180 * Time::DeltaTime() / Theme::slow);
        // At 90 degrees the card is edge-on, and there the text changes unseen. Past that point
        // half a turn is taken off so the back does not read mirrored: 120 is shown as -60, and
        // 180 as 0.
        Owner()->SetLocalEulerAngles({0, angle < 90 ? angle : angle - 180, 0});
        label->text = angle < 90 ? "Flip me" : "The other side 🎉";
    }

    // Update writes to it unchecked, so it has to be set right after the component is added.
    Ref<Text> label;
    bool showsBack = false;
    float angle = 0;  // degrees
};

Node Row(const Node& column, std::string name, float height = Theme::touchTarget) {
    return WithHeight(Panel(column, std::move(name), Theme::card), height);
}

void AddToggle(const Node& row, const Ref<Text>& status) {
    Label(row, Theme::body, "Toggle");
    const auto toggle = row->Add<Toggle>();
    toggle->graphic = PlaceAt(Icon(row, "check", 56, Theme::correct), {1, 0.5f}, {-56, 0}, Vec2(56));
    toggle->onValueChanged +=
        Bind(status, [status](bool isOn) { status->text = isOn ? "Switched on" : "Switched off"; });
}

void AddSlider(const Node& row, const Ref<Text>& status) {
    const auto track = Stretch(Group(row, "Track"), {48, 48, 16, 16});
    const auto slider = row->Add<Slider>();
    slider->maxValue = 10;
    // Whole steps mean that the format below, which has no decimals, rounds nothing away.
    slider->wholeNumbers = true;
    slider->fillRect = Stretch(Shape(track, "Fill", Theme::sky, Image::round), {0, 0, 18, 18})->Owner();
    // The negative insets let the handle stick out 28 past its anchors, which stays inside the 48
    // the track is set in from the row.
    slider->handleRect = Stretch(Shape(track, "Handle", Theme::grape, Image::round), {-28, -28, 0, 0})->Owner();
    slider->onValueChanged += Bind(status, [status](float value) { status->text = Format("Slid to {0:.0f}", value); });
}

void AddDropdown(const Node& row, const Ref<Text>& status) {
    const auto dropdown = row->Add<Dropdown>();
    dropdown->options = {"Koala", "Pingüino", "Ñandú"};
    dropdown->captionText = Label(row, Theme::body);
    dropdown->onValueChanged += Bind(status, [status, dropdown] { status->text = "Chose " + dropdown->ChosenText(); });
}

void AddInputField(const Node& row, const Ref<Text>& status) {
    // The mask sits on this inner area, so long text is cut at the gap and not at the row's edge.
    // Hint and typed text share the area and lie in the same place.
    const auto area = Stretch(Group(row, "Area"), {Theme::gap, Theme::gap, 0, 0});
    area->Add<Mask>();
    const auto field = row->Add<InputField>();
    field->placeholder = Label(area, Theme::body.In(Theme::softInk), "Type here");
    field->textComponent = Label(area, Theme::body);
    field->textComponent->alignment = TextAnchor::MiddleLeft;
    field->onEndEdit += Bind(status, [status](const std::string& text) { status->text = "Typed " + text; });
}

void AddFlipCard(const Node& slot) {
    const auto face = Stretch(Panel(slot, "Card", Theme::card.In(Theme::bubblegum)));
    const auto card = face->Add<FlipCard>();
    card->label = Label(face, Theme::heading);
    // The click only changes the wanted side; FlipCard::Update does the turning.
    face->Add<Button>()->onClick += Bind(card, [card] { card->showsBack = !card->showsBack; });
}

void AddList(const Node& view) {
    view->Add<Mask>(Theme::cardRadius);
    const auto scroll = view->Add<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = PinTop(Group(view, "Content"), 0, 0);
    // With the pivot on the top edge, height gained from the rows extends the content downwards.
    scroll->content->SetPivot({0.5f, 1});
    Column(scroll->content, 0);
    for (int number = 1; number <= 20; ++number) {
        WithHeight(Label(scroll->content, Theme::body, Format("Row {0:02}", number)), Theme::touchTarget);
    }
}

// The pane hangs on the canvas and not in the column, so it can cover the whole screen; only its
// button takes a place in the column.
void AddBlur(const Node& column, const Node& canvas) {
    const auto glass = Stretch(Shape(canvas, "Glass", Theme::white));
    // The pane itself must catch the tap, since its button sits on the same object.
    glass->raycastTarget = true;
    glass->material = std::make_shared<Material>(Shader::Blur);
    glass->material->SetFloat("_Size", 175);
    Label(glass->Owner(), Theme::title.In(Theme::white), "Tap to see clearly");
    glass->Owner()->Add<Button>()->onClick += Bind(glass, [glass] { glass->Owner()->SetActive(false); });
    glass->Owner()->SetActive(false);
    WithHeight(PrimaryButton(column, "Blur", Bind(glass, [glass] { glass->Owner()->SetActive(true); })),
               Theme::buttonHeight);
}

}  // namespace

void BuildControls() {
    const auto canvas = ScreenCanvas("Controls", Theme::Layer::menu);
    Stretch(Panel(canvas, "Backdrop", Theme::backdrop));
    const auto column = PinTop(Group(canvas, "Column"), Theme::margin, 0, Theme::margin);
    column->SetPivot({0.5f, 1});
    Column(column, Theme::gap);

    const auto status = WithHeight(Label(column, Theme::heading.In(Theme::white), "Controls"), Theme::touchTarget);
    AddToggle(Row(column, "Toggle"), status);
    AddSlider(Row(column, "Slider"), status);
    AddDropdown(Row(column, "Dropdown"), status);
    AddInputField(Row(column, "Field"), status);
    AddFlipCard(WithHeight(Group(column, "Slot"), 200));
    AddList(Row(column, "List", 300));
    AddBlur(column, canvas);
}

}  // namespace Brisko::Scenes
