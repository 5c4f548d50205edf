#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/callback_list.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

/// Developer panels drawn in immediate mode: each frame a panel calls its `onGUI` listeners, whose calls of the
/// functions below lay out, draw and answer for that frame. Everything is in canvas units, from the panel's top left.
namespace Engine {
class InputField;
}

namespace Engine::DevGui {

/// The state that the controls draw with: colours, whether they take input, and the tooltip.
struct State {
    Color color{1, 1, 1, 1};
    Color backgroundColor{1, 1, 1, 1};
    Color contentColor{1, 1, 1, 1};
    bool enabled = true;
    std::string tooltip;
};

/// The run's state; panels read it as they draw.
State& Current();

/// How a control looks: its fill (clear for none) and how its text sits.
struct Style {
    Color background{0.18f, 0.2f, 0.24f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float fontSize = 24;

    static const Style& Label();
    static const Style& ButtonStyle();
    static const Style& Box();
};

/// A panel on an object below a canvas; the object's rectangle is its area.
class Panel final : public Component {
public:
    CallbackList<> onGUI;
    float rowHeight = 44;
    float spacing = 4;

private:
    void LateUpdate() override;
    friend struct Pass;

    std::vector<Ref<SceneObject>> pool;  // the objects that the controls draw with, reused every frame
    std::vector<Ref<InputField>> fields;
};

void Label(std::string_view text, float width = 0, const Style& style = Style::Label());
/// True in the frame in which it was tapped.
bool Button(std::string_view text, float width = 0, const Style& style = Style::ButtonStyle());
/// A box that shows the value; a tap turns it over.
bool Toggle(bool value, float width);
/// Returns the text as edited so far.
std::string TextField(std::string_view text, float width = 0, const Style& style = Style::Box());
void BeginHorizontal(const Style* style = nullptr);
void EndHorizontal();
void BeginVertical();
void EndVertical();
/// Scrolls by drags; returns the position it has now.
Vec2 BeginScrollView(Vec2 position);
void EndScrollView();

}  // namespace Engine::DevGui
