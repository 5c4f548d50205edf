/*
 * Builds a column of messages, areas and buttons on a canvas of its own and holds the game still
 * while one is up. Dialogs may overlap: they share one list of key handlers, whose last entry gets
 * the keys. Time scale and focus return to the game once that list is empty. Buttons and the back
 * key both close through CloseWith, which takes the dialog down before it calls back.
 */
#include "engine/device/system_dialog.h"

#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/render/resources.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

namespace Engine {
namespace {

constexpr int sortingOrder = 10'000;
constexpr float margin = 48;
constexpr float gap = 20;
constexpr float buttonHeight = 96;
constexpr float labelInset = 10;

// Font sizes, in pixels.
constexpr float headingSize = 50;
constexpr float buttonLabelSize = 42;
constexpr float smallestLabelSize = 20;  // a label shrinks to fit down to this

// One state for all open dialogs. The window's focus is kept apart from theirs, so that closing a
// dialog while the window is in the background doesn't give the game focus.
struct Interruption {
    std::vector<Callback<Key>> keyHandlers;  // of the open dialogs, the topmost last
    float timeScale = 1;                     // the game's, to go back to
    bool windowHasFocus = true;
};

void UpdateFocusAndKeys() {
    const Interruption& state = RunLocal<Interruption>();
    if (World::Current().IsQuitting()) return;
    Input::CatchKeys(state.keyHandlers.empty() ? nullptr : state.keyHandlers.back());
    World::Current().SetFocus(state.windowHasFocus && state.keyHandlers.empty());
}

Ref<SceneObject> BuildPanel(const Ref<SceneObject>& root) {
    auto panel = SceneObject::Create("Panel", root);
    // The width is 560 + 2 * 48 = 656; the height of 0 is replaced by the fitter, which follows
    // the column's contents.
    panel->SetSizeDelta({SystemDialog::contentWidth + 2 * margin, 0});
    const auto face = panel->Add<Image>();
    face->color = SystemDialog::Style().panel;
    face->cornerRadius = margin;
    const auto column = panel->Add<VerticalLayoutGroup>(gap);
    column->padding = {margin, margin, margin, margin};
    column->childControlWidth = column->childControlHeight = column->childForceExpandWidth = true;
    panel->Add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return panel;
}

}  // namespace

DialogStyle& SystemDialog::Style() { return RunLocal<DialogStyle>(); }

// The language is asked for at the time of the call, so a change doesn't reach the texts of a
// dialog that is already open.
std::string SystemDialog::Say(const char* english, const char* spanish) {
    return Style().speaksSpanish() ? spanish : english;
}

void SystemDialog::SetWindowFocus(bool hasFocus) {
    RunLocal<Interruption>().windowHasFocus = hasFocus;
    UpdateFocusAndKeys();
}

Ref<SystemDialog> SystemDialog::Open(const std::string& title, Callback<> onCancel) {
    const Wiring wiring;
    const auto root = SceneObject::Create("SystemDialog");
    root->KeepAcrossScenes();
    root->MakeRect();
    root->Add<Canvas>()->sortingOrder = sortingOrder;
    root->Add<CanvasScaler>();
    AddFilling(root, "Veil")->Add<Image>()->color = Style().veil;

    auto dialog = root->Add<SystemDialog>();
    dialog->onCancel = std::move(onCancel);
    dialog->panel = BuildPanel(root);
    const auto heading = dialog->AddMessage(title);
    heading->font = Resources::LoadFont("display");
    heading->fontSize = headingSize;
    return dialog;
}

Ref<Text> SystemDialog::AddMessage(std::string message) {
    auto text = SceneObject::Create("Message", panel)->Add<Text>();
    text->text = std::move(message);
    text->color = Style().text;
    return text;
}

Ref<SceneObject> SystemDialog::AddArea(std::string name, float height) {
    auto area = SceneObject::Create(std::move(name), panel);
    area->Add<LayoutElement>()->preferredHeight = height;
    return area;
}

Ref<Button> SystemDialog::AddButton(std::string label, Emphasis emphasis, Callback<> onChosen) {
    auto object = AddArea("Button", buttonHeight);
    const auto face = object->Add<Image>();
    face->color = emphasis == Emphasis::Main ? Style().mainButton : Style().quietButton;
    face->cornerRadius = Image::round;
    AddLabel(object, std::move(label), buttonLabelSize)->font = Resources::LoadFont("display");
    auto button = object->Add<Button>();
    button->targetGraphic = face;
    // Closes first, then calls `onChosen`. A caller that must act before the closing can assign
    // its own `onClick` to the returned button, but has to close the dialog itself.
    button->onClick += Bind(this, [this, onChosen = std::move(onChosen)] { CloseWith(onChosen); });
    return button;
}

// Taken by value, because `then` may be a copy of this dialog's own `onCancel` and has to outlive
// the dialog.
void SystemDialog::CloseWith(Callback<> then) {
    Owner()->SetActive(false);
    Owner()->Destroy();
    then();
}

Ref<Text> SystemDialog::AddLabel(const Ref<SceneObject>& parent, std::string text, float size) {
    auto label = AddFilling(parent, "Label", labelInset)->Add<Text>();
    label->text = std::move(text);
    label->color = Style().text;
    label->fontSize = size;
    label->minFontSize = smallestLabelSize;
    label->bestFit = label->truncate = true;
    return label;
}

Ref<SceneObject> SystemDialog::AddFilling(const Ref<SceneObject>& parent, std::string name, float inset) {
    auto object = SceneObject::Create(std::move(name), parent);
    object->SetAnchors({0, 0}, {1, 1});
    // With the anchors in opposite corners, the offsets are distances from the parent's edges: an
    // inset of 10 makes the object 20 narrower and 20 lower than its parent.
    object->SetOffsets(Vec2(inset), Vec2(-inset));
    return object;
}

void SystemDialog::OnEnable() {
    auto& state = RunLocal<Interruption>();
    // Only the first dialog notes the time scale. A second one would note the 0 that the first has
    // set, and the game would stand still after both had closed.
    if (state.keyHandlers.empty()) state.timeScale = Time::TimeScale();
    state.keyHandlers.emplace_back(Bind(this, &SystemDialog::OnKey));
    Time::SetTimeScale(0);
    UpdateFocusAndKeys();
}

void SystemDialog::OnDisable() {
    auto& state = RunLocal<Interruption>();
    // Found by equality with a freshly bound handler, so object and method must be the same as in
    // OnEnable. This takes out the right entry even when a lower dialog closes before the topmost.
    std::erase(state.keyHandlers, Callback<Key>(Bind(this, &SystemDialog::OnKey)));
    if (state.keyHandlers.empty()) Time::SetTimeScale(state.timeScale);
    UpdateFocusAndKeys();
}

void SystemDialog::OnKey(Key key) {
    // Other keys are dropped here and don't reach the game.
    if (key == Key::Escape) CloseWith(onCancel);
}

}  // namespace Engine
