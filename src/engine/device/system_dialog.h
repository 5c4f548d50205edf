#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"

namespace Engine {

class Sprite;

/// How the game wants the system dialogs to look and speak.
struct DialogStyle {
    Color veil{0, 0, 0, 0.7f};
    Color panel = Color::White();
    Color text = Color::Black();
    Color mainButton = Color::FromRgb(0xFFD54F);
    Color quietButton = Color::FromRgb(0xE0E0E0);
    Function<bool()> speaksSpanish;
    /// Of the picture browser; without them its cells show only names.
    std::shared_ptr<Sprite> folderIcon;
    std::shared_ptr<Sprite> upIcon;
};

/// Stands in for a screen that a phone's system would put over the game: while it is up, game time stands still, the
/// game has no focus, and all touches and keys are the dialog's. It is a column that the caller fills from the top.
class SystemDialog final : public Component {
public:
    enum class Emphasis { Main, Quiet };

    static constexpr float contentWidth = 560;

    static DialogStyle& Style();
    /// One of two wordings, by the game's language.
    static std::string Say(const char* english, const char* spanish);
    /// The main loop reports the window's focus here; the game has it only while no dialog is up.
    static void SetWindowFocus(bool hasFocus);

    /// The back key closes it and calls `onCancel`.
    static Ref<SystemDialog> Open(const std::string& title, Callback<> onCancel);

    Ref<Text> AddMessage(std::string message);
    /// An empty rectangle of the column's width.
    Ref<SceneObject> AddArea(std::string name, float height);
    /// The dialog is closed by the time `onChosen` is called.
    Ref<Button> AddButton(std::string label, Emphasis emphasis, Callback<> onChosen);
    void CloseWith(Callback<> then);

    /// A label that fills its parent and shrinks to fit it.
    static Ref<Text> AddLabel(const Ref<SceneObject>& parent, std::string text, float size);
    static Ref<SceneObject> AddFilling(const Ref<SceneObject>& parent, std::string name, float inset = 0);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnKey(Key key);

    Ref<SceneObject> panel;
    Callback<> onCancel;
};

}  // namespace Engine
