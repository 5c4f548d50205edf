/*
 * Keeps a chosen index within the options and builds a temporary list to pick another. Show puts a
 * full-size overlay under the outermost canvas, BuildList places the list on it and BuildRow fills
 * in one row per option. A tap on a row closes the list and goes through SetValue, while a tap
 * beside the list just closes it. The overlay reference doubles as the open state, so Hide has to
 * clear it.
 */
#include "engine/ui/dropdown.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"

namespace Engine {
namespace {

constexpr float rowInset = 20;

Ref<SceneObject> Stretched(std::string name, const Ref<SceneObject>& parent) {
    auto object = SceneObject::Create(std::move(name), parent);
    object->SetAnchors({0, 0}, {1, 1});
    object->SetOffsets({}, {});
    return object;
}

/// As wide as its parent, this far below its top.
Ref<SceneObject> Strip(std::string name, const Ref<SceneObject>& parent, float top, float height) {
    // With a top of 88 and a height of 44 the offsets run from -132 to -88, measured from the
    // parent's upper edge.
    auto object = SceneObject::Create(std::move(name), parent);
    object->SetAnchors({0, 1}, {1, 1});
    object->SetPivot({0.5f, 1});
    object->SetOffsets({0, -top - height}, {0, -top});
    return object;
}

Ref<SceneObject> RootCanvasOf(Ref<SceneObject> object) {
    Ref<SceneObject> root;
    // The walk goes on past the first canvas, so the outermost one wins; without any canvas the
    // result is null.
    for (; object; object = object->Parent()) {
        if (object->Get<Canvas>()) root = object;
    }
    return root;
}

}  // namespace

// The options can shrink after a value was set, so the range is applied at each read; an empty
// list gives 0.
int Dropdown::GetValue() const { return Clamp(value, 0, std::max(static_cast<int>(options.size()) - 1, 0)); }

void Dropdown::SetValue(int index) {
    const int before = GetValue();
    value = index;
    // With three options and 2 chosen, an index of 7 is stored and then clamped to 2, so nothing
    // has changed and the listeners stay quiet.
    value = GetValue();
    if (captionText) captionText->text = ChosenText();
    if (value != before) onValueChanged(value);
}

std::string Dropdown::ChosenText() const { return options.empty() ? "" : options[GetValue()]; }

void Dropdown::Show() {
    const auto root = RootCanvasOf(Owner());
    if (overlay || options.empty() || !root) return;
    overlay = Stretched("Dropdown List", root);
    const auto canvas = overlay->Add<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = std::numeric_limits<int>::max();
    // Though clear, the image still takes touches, which lets the button catch taps anywhere
    // outside the list.
    overlay->Add<Image>()->color = Color::Clear();
    overlay->Add<Button>()->onClick += Bind(this, &Dropdown::Hide);

    const auto content = BuildList();
    for (int index = 0; index < static_cast<int>(options.size()); ++index) BuildRow(content, index);
}

Ref<SceneObject> Dropdown::BuildList() {
    const Rect bounds = Owner()->WorldBounds();
    const Vec2 min = overlay->InverseTransformPoint({bounds.Min(), 0});
    const Vec2 max = overlay->InverseTransformPoint({bounds.Max(), 0});
    const float contentHeight = Owner()->Size().y * static_cast<float>(options.size());
    const float height = std::min(contentHeight, Owner()->Size().y * static_cast<float>(maxVisibleRows));
    // With rows of 60, ten options and six visible, the list is 360 high. If the control's lower
    // edge is at 100 and the overlay's at -400, 100 - 360 = -260 fits; from -100 it would reach
    // -460, so the list opens upward from the control's top.
    const bool fitsBelow = min.y - height >= overlay->GetRect().y;

    const auto list = SceneObject::Create("List", overlay);
    list->SetPivot({0, 0});
    list->SetSize({max.x - min.x, height});
    list->SetLocalPosition({min.x, fitsBelow ? min.y - height : max.y, 0});
    const auto background = list->Add<Image>();
    background->color = listColor;
    background->cornerRadius = listCornerRadius;
    list->Add<Mask>(listCornerRadius);
    const auto scroll = list->Add<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->content = Strip("Content", list, 0, contentHeight);
    return scroll->content;
}

void Dropdown::BuildRow(const Ref<SceneObject>& content, int index) {
    const float height = Owner()->Size().y;
    const auto row = Strip("Option", content, height * static_cast<float>(index), height);
    row->Add<Image>()->color = index == GetValue() ? chosenRowColor : Color::Clear();
    row->Add<Button>()->onClick += Bind(this, [this, index] {
        // Closing first lets a listener of onValueChanged find the list closed and open it again.
        Hide();
        SetValue(index);
    });

    const auto label = Stretched("Label", row)->Add<Text>();
    label->Owner()->SetOffsets({rowInset, 0}, {-rowInset, 0});
    label->text = options[index];
    label->alignment = TextAnchor::MiddleLeft;
    label->bestFit = true;
    label->color = captionText ? captionText->color : Color::Black();
    if (!captionText) return;
    label->font = captionText->font;
    label->fontSize = captionText->fontSize;
}

void Dropdown::Hide() {
    // The reference is cleared before the destruction, so calling this twice does no harm.
    if (overlay) std::exchange(overlay, nullptr)->Destroy();
}

void Dropdown::OnPointerClick(PointerEvent& /*event*/) {
    if (AcceptsInput()) Show();
}

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    // `options` is a public field that can change without SetValue, so the caption is renewed each
    // frame.
    if (captionText) captionText->text = ChosenText();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this object, so it would stay on screen.
    Hide();
}

}  // namespace Engine
