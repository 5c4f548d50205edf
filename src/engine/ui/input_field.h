#pragma once

#include <string>

#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

/// A text that the player edits. It holds no line breaks, but wraps if its label does; a label that does not wrap
/// slides sideways to keep the caret in sight, and wants a mask above it.
class InputField : public Selectable, public IBeginDragHandler, public IDragHandler, public ITextReceiver {
public:
    /// A label on a descendant.
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// In code points; 0 is no limit.
    int characterLimit = 0;
    enum class CharacterValidation { None, Integer };
    CharacterValidation characterValidation = CharacterValidation::None;
    /// Given the text, the index and a character that is about to be inserted, returns what to insert; 0 refuses it.
    Function<char32_t(const std::u32string&, int, char32_t)> onValidateInput;

    CallbackList<const std::string&> onValueChanged;
    /// Raised when editing ends: by Return, Escape, a touch elsewhere or `DeactivateInputField`.
    CallbackList<const std::string&> onEndEdit;
    /// Escape ends the typing and stops there, so that a second one is needed to go back. A field whose screen keeps
    /// what was typed when it closes may let the same press go on and close it as well.
    bool escapeGoesBackToo = false;

    std::string GetText() const;
    /// Validated and limited like typed text.
    void SetText(std::string_view value);

    /// Takes the keyboard, with the caret at the end.
    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const { return focused; }

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnText(std::string_view typed) override;
    bool OnKey(Key key, bool shift) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    class Cursor;

    int Length() const { return static_cast<int>(text.size()); }
    int SelectionBegin() const { return std::min(caret, anchor); }
    int SelectionEnd() const { return std::max(caret, anchor); }
    void MoveCaret(int index, bool extendSelection);
    int IndexAt(Vec2 point) const;
    char32_t Validate(char32_t character) const;
    void ReplaceSelection(std::string_view replacement);
    void Erase(int step);
    void CopySelection() const;
    void ShowText();
    void KeepCaretInSight();

    std::u32string text;
    int caret = 0;
    int anchor = 0;  // the other end of the selection
    bool focused = false;
    double caretMovedAt = 0;
    float slide = 0;  // units by which the label is moved to the left
    Ref<Graphic> cursor;
};

}  // namespace Engine
