#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

/// Shows one of several options, and opens a list of them when it is tapped.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    /// Shows the chosen option. The list's rows take its font and colour.
    Ref<Text> captionText;
    Color listColor = Color::White();
    Color chosenRowColor{0, 0, 0, 0.12f};
    float listCornerRadius = 16;
    /// A longer list scrolls.
    int maxVisibleRows = 6;
    CallbackList<int> onValueChanged;

    int GetValue() const;
    void SetValue(int index);
    /// Empty while there are no options.
    std::string ChosenText() const;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(overlay); }

    void OnPointerClick(PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<SceneObject> BuildList();
    void BuildRow(const Ref<SceneObject>& content, int index);

    int value = 0;
    Ref<SceneObject> overlay;
};

}  // namespace Engine
