/*
 * Edits a string of code points and mirrors it into a label. Keys, typed text, pasting and
 * `SetText` all end in `ReplaceSelection`, the one place that changes the string; `SetText` and
 * `Erase` merely select what is to go first. `caret` and `anchor` bound the selection and are
 * equal when there is none. Once a frame `LateUpdate` ends the editing if need be, refreshes the
 * label and then slides it, in that order, because the slide is measured on the label's new text.
 */
#include "engine/ui/input_field.h"

#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

constexpr float caretWidth = 3;
// The caret shows for the first half of each period, counted from its last move, so it stays
// visible during steady typing. After 1.3 s the remainder is 0.2, below 0.55, and it is drawn.
constexpr double blinkSeconds = 1.1;
constexpr float selectionAlpha = 0.25f;

bool IsControl(char32_t character) { return character < U' ' || character == 0x7F; }

bool IsPressElsewhere(const Touch& touch, const Ref<SceneObject>& field) {
    // A finger that went down earlier and has since left the field, as in a drag, does not count.
    if (touch.phase != TouchPhase::Began) return false;
    const auto pressed = Canvas::GraphicAt(touch.position);
    return !pressed || !pressed->Owner()->IsChildOf(field);
}

}  // namespace

/// Draws the caret or the selection; it lies exactly over the label.
class InputField::Cursor final : public Graphic {
public:
    explicit Cursor(Ref<InputField> field) : field(std::move(field)) { raycastTarget = false; }

    void Draw(DrawList& list) override {
        if (!field || !field->focused) return;
        const Text& label = *field->textComponent;
        if (field->caret != field->anchor) {
            for (const Rect& line : label.RangeRects(field->SelectionBegin(), field->SelectionEnd())) {
                list.AddQuad(line, {label.color.WithAlpha(selectionAlpha)});
            }
        } else if (std::fmod(Time::UnscaledTime() - field->caretMovedAt, blinkSeconds) < blinkSeconds / 2) {
            const Rect at = label.CaretRect(field->caret);
            list.AddQuad({at.x - caretWidth / 2, at.y, caretWidth, at.height}, {label.color});
        }
    }

private:
    Ref<InputField> field;
};

std::string InputField::GetText() const { return ToUtf8(text); }

void InputField::SetText(std::string_view value) {
    anchor = 0;
    caret = Length();
    ReplaceSelection(value);
}

void InputField::ActivateInputField() {
    if (focused || !AcceptsInput() || !textComponent) return;
    // The other field gives up the focus first, so its `onEndEdit` is raised before this one takes
    // the keyboard.
    if (const auto other = Input::TextFocus().As<InputField>()) other->DeactivateInputField();
    focused = true;
    Input::SetTextFocus(this);
    MoveCaret(Length(), false);
    if (cursor) return;
    const auto object = SceneObject::Create("Cursor", textComponent->Owner());
    object->SetAnchors({0, 0}, {1, 1});
    object->SetPivot(textComponent->Owner()->Pivot());
    object->SetOffsets({}, {});
    cursor = object->Add<Cursor>(this);
}

void InputField::DeactivateInputField() {
    // Clearing the flag before the callback means that `onEndEdit` is raised once per edit, even
    // if a handler calls this again.
    if (!std::exchange(focused, false)) return;
    if (Input::TextFocus() == this) Input::SetTextFocus(nullptr);
    onEndEdit(GetText());
}

void InputField::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    ActivateInputField();
    if (focused) MoveCaret(IndexAt(event.position), false);
}

void InputField::OnBeginDrag(PointerEvent& event) {
    // Puts the anchor where the press began; `OnDrag` then moves only the caret.
    if (focused) MoveCaret(IndexAt(event.pressPosition), false);
}

void InputField::OnDrag(PointerEvent& event) {
    if (focused) MoveCaret(IndexAt(event.position), true);
}

void InputField::OnText(std::string_view typed) { ReplaceSelection(typed); }

bool InputField::OnKey(Key key, bool shift) {
    // Without shift, an arrow key first collapses a selection to its edge: with 2 to 5 selected,
    // Left goes to 2 and Right to 5.
    const bool collapses = !shift && caret != anchor;
    switch (key) {
        case Key::Return: DeactivateInputField(); break;
        case Key::Escape: DeactivateInputField(); return !escapeGoesBackToo;
        case Key::Backspace: Erase(-1); break;
        case Key::Delete: Erase(1); break;
        case Key::Left: MoveCaret(collapses ? SelectionBegin() : caret - 1, shift); break;
        case Key::Right: MoveCaret(collapses ? SelectionEnd() : caret + 1, shift); break;
        case Key::Up:
        case Key::Home: MoveCaret(0, shift); break;
        case Key::Down:
        case Key::End: MoveCaret(Length(), shift); break;
        case Key::SelectAll:
            anchor = 0;
            MoveCaret(Length(), true);
            break;
        case Key::Copy: CopySelection(); break;
        case Key::Cut:
            CopySelection();
            ReplaceSelection("");
            break;
        case Key::Paste: ReplaceSelection(Input::Clipboard()); break;
        case Key::Space: break;  // arrives as text
    }
    return true;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    const auto endsEditing = [this](const Touch& touch) { return IsPressElsewhere(touch, Owner()); };
    if (focused && (!IsInteractable() || std::ranges::any_of(Input::Touches(), endsEditing))) DeactivateInputField();
    ShowText();
    KeepCaretInSight();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::MoveCaret(int index, bool extendSelection) {
    caret = Clamp(index, 0, Length());
    if (!extendSelection) anchor = caret;
    caretMovedAt = Time::UnscaledTime();
}

int InputField::IndexAt(Vec2 point) const {
    const auto local = textComponent->ToLocal(point);
    return local ? textComponent->CaretIndexAt(*local) : caret;
}

char32_t InputField::Validate(char32_t character) const {
    if (onValidateInput) character = onValidateInput(text, caret, character);
    if (IsControl(character)) return 0;
    if (characterValidation != CharacterValidation::Integer) return character;
    // Nothing may go in front of a minus sign. The selection is already erased by now, so typing 7
    // over a fully selected "-5" is accepted.
    if (caret == 0 && text.starts_with(U'-')) return 0;
    const bool isDigit = character >= U'0' && character <= U'9';
    return isDigit || (character == U'-' && caret == 0) ? character : 0;
}

// Refused characters are skipped, while reaching the limit drops the rest. With a limit of 5,
// pasting "xyzw" over the b of "abc" gives "axyzc" and the caret at 4. `onValueChanged` comes
// last, when caret and label are up to date, and only if the text differs.
void InputField::ReplaceSelection(std::string_view replacement) {
    const std::u32string before = text;
    text.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
    caret = SelectionBegin();
    for (const char32_t typed : ToUtf32(replacement)) {
        if (characterLimit > 0 && Length() >= characterLimit) break;
        if (const char32_t accepted = Validate(typed)) text.insert(caret++, 1, accepted);
    }
    MoveCaret(caret, false);
    ShowText();
    if (text != before) onValueChanged(GetText());
}

void InputField::Erase(int step) {
    // Selects the neighbouring character. At either end of the text the clamp leaves the selection
    // empty, and nothing is erased.
    if (caret == anchor) MoveCaret(caret + step, true);
    ReplaceSelection("");
}

void InputField::CopySelection() const {
    if (caret != anchor) Input::SetClipboard(ToUtf8(text.substr(SelectionBegin(), SelectionEnd() - SelectionBegin())));
}

void InputField::ShowText() {
    if (textComponent) textComponent->text = GetText();
    if (placeholder) placeholder->SetEnabled(text.empty());
}

void InputField::KeepCaretInSight() {
    if (!textComponent || textComponent->wrap) return;
    SceneObject& label = *textComponent->Owner();
    float wanted = 0;
    if (focused && textComponent->PreferredWidth() > label.Size().x) {
        const float x = textComponent->CaretRect(caret).x;
        // The slide changes only as far as the caret requires. For a label from 0 to 200, a caret
        // at 260 allows 60 to 260, so 0 becomes 60; moving back to 100 allows -100 to 100, and 60
        // stays.
        wanted = Clamp(slide, x - label.GetRect().Max().x, x - label.GetRect().x);
    }
    label.SetAnchoredPosition(label.AnchoredPosition() + Vec2(slide - wanted, 0));
    slide = wanted;
}

}  // namespace Engine
