/*
 * Lays out and draws immediate-mode controls on pooled scene objects, one panel at a time.
 * Panel::LateUpdate points the shared Pass at itself, opens a root group and calls onGUI; there
 * each control asks Place for a rectangle, takes the next pooled object and shows itself on it.
 * Objects are matched to controls by the order of calls alone, so a control restyles its object at
 * each use, and objects left over are switched off at the end. Outside onGUI the pass has no panel
 * and the controls throw.
 */
#include "engine/ui/dev_gui.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/run_local.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"

namespace Engine::DevGui {

// LateUpdate does not reset this, so a colour or a cleared `enabled` stays in force for later
// controls and panels until it is set back.
State& Current() { return RunLocal<State>(); }

const Style& Style::Label() {
    static const Style style{Color::Clear(), TextAnchor::MiddleLeft, 24};
    return style;
}
const Style& Style::ButtonStyle() {
    static const Style style;
    return style;
}
const Style& Style::Box() {
    static const Style style{{0.1f, 0.11f, 0.14f, 1}, TextAnchor::MiddleLeft, 24};
    return style;
}

/// One panel's frame: the pooled objects it draws with and where the next control goes.
struct Pass {
    // Groups nest as a stack, and the last one places the next control. The struct around this one
    // stays outside the unnamed namespace because Panel's friend declaration names it there.
    struct Group {
        bool horizontal;
        Vec2 origin;   // top left, in units down and right from the panel's top left
        Vec2 cursor;   // where the next control goes
        float extent;  // the widest or tallest control so far
        Ref<Image> frame;
    };

    Panel* panel = nullptr;  // the panel being drawn; only during its pass
    std::vector<Group> groups;
    std::size_t used = 0;
    Vec2 scroll;
    std::size_t fieldsUsed = 0;

    // The free control functions are not friends of Panel, so they reach its private lists through
    // these two.
    std::vector<Ref<SceneObject>>& Pool() const { return panel->pool; }
    std::vector<Ref<InputField>>& Fields() const { return panel->fields; }

    Ref<SceneObject> Take() {
        auto& pool = panel->pool;
        // An emptied slot is refilled in place, so the slots after it keep their positions.
        if (used == pool.size() || !pool[used]) {
            auto object = SceneObject::Create("DevGui element", panel->Owner());
            object->SetAnchors({0, 1}, {0, 1});
            object->SetPivot({0, 1});
            object->Add<Image>();
            object->Add<Text>();
            if (used == pool.size()) {
                pool.push_back(object);
            } else {
                pool[used] = object;
            }
        }
        auto object = pool[used++];
        object->SetActive(true);
        return object;
    }

    static constexpr float defaultWidth = 160;  // of a control in a row that names no width

    bool InRow() const {
        return std::ranges::any_of(groups, [](const Group& group) { return group.horizontal; });
    }

    Rect Place(float width) {
        const float row = panel->rowHeight;
        const float panelWidth = panel->Owner()->Size().x;
        auto& group = groups.back();
        // A row anywhere in the stack, not just as the innermost group, calls for the fixed width,
        // since filling up to the panel's edge would leave the row's next control no room.
        // Otherwise a panel 400 wide with spacing 4 and the cursor at 4 gives 400 - 4 - 4 = 392.
        if (width <= 0) width = InRow() ? defaultWidth : panelWidth - group.cursor.x - panel->spacing;
        const Rect at{group.cursor.x, group.cursor.y, width, row};
        Advance(group, width, row);
        return at;
    }

    /// Moves the group's cursor past a box of this size, along the group's direction.
    void Advance(Group& group, float width, float height) const {
        if (group.horizontal) {
            group.cursor.x += width + panel->spacing;
            group.extent = std::max(group.extent, height);
        } else {
            group.cursor.y += height + panel->spacing;
            group.extent = std::max(group.extent, width);
        }
    }

    /// The panel's units run down from its top left; the offsets run up, and the view scrolls.
    void Cover(SceneObject& object, const Rect& at) const {
        // A control at (4, 52) of 160 by 44 gets the offsets (4, -96) and (164, -52); a scroll of
        // 10 raises both by 10. Scrolling enters only here, so the layout does not depend on it.
        object.SetOffsets({at.x - scroll.x, -(at.y - scroll.y) - at.height},
                          {at.x - scroll.x + at.width, -(at.y - scroll.y)});
    }

    /// Draws a control's box and text; true when a touch began on it this frame.
    bool Draw(const Rect& at, std::string_view text, const Style& style, Color fill) {
        const auto object = Take();
        Cover(*object, at);
        const auto& state = Current();
        const auto image = object->Get<Image>();
        image->color = fill * state.backgroundColor * state.color;
        if (!state.enabled) image->color = image->color.WithAlpha(image->color.a * 0.5f);
        const auto label = object->Get<Text>();
        label->text = std::string(text);
        label->alignment = style.alignment;
        label->fontSize = style.fontSize;
        label->color = state.contentColor * state.color;
        // The text shares its object with the box; as a touch target it could be found in place of
        // the image that is compared below.
        label->raycastTarget = false;
        if (!state.enabled) return false;
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began && Canvas::GraphicAt(touch.position) == Ref<Graphic>(image))
                return true;
        }
        return false;
    }

    void Open(bool horizontal, const Style* style) {
        const Vec2 origin = groups.empty() ? Vec2(panel->spacing) : groups.back().cursor;
        groups.push_back({horizontal, origin, origin, 0, {}});
        // The frame is taken before the group's controls, which puts it ahead of them in the pool;
        // its size is known only in Close.
        if (style) groups.back().frame = Take()->Get<Image>();
        if (style) groups.back().frame->color = style->background;
    }

    void Close() {
        // The root group stays, so a surplus End call cannot leave Place without a group.
        if (groups.size() <= 1) return;
        const Group group = groups.back();
        groups.pop_back();
        // Two controls 160 wide in a row with spacing 4 move the cursor by 328, so the group is
        // 328 wide, the gap after the last control included, and one row high. The outer group
        // then steps past that box as if it were a single control.
        const float width = group.horizontal ? group.cursor.x - group.origin.x : group.extent;
        const float height = group.horizontal ? group.extent : group.cursor.y - group.origin.y;
        if (group.frame) Cover(*group.frame->Owner(), {group.origin.x, group.origin.y, width, height});
        Advance(groups.back(), width, height);
    }
};

namespace {
Pass& Drawing() { return RunLocal<Pass>(); }

Pass& Active() {
    auto& pass = Drawing();
    if (!pass.panel) throw Error::InvalidOperation("Developer panel controls are drawn only inside a panel's onGUI.");
    return pass;
}
}  // namespace

void Panel::LateUpdate() {
    auto& pass = Drawing();
    pass.panel = this;
    pass.groups.clear();
    pass.used = 0;
    pass.fieldsUsed = 0;
    pass.Open(false, nullptr);
    try {
        onGUI();
    } catch (...) {
        // Without this, controls called after a failed pass would still draw into this panel.
        pass.panel = nullptr;
        throw;
    }
    for (std::size_t i = pass.used; i < pool.size(); ++i) {
        if (pool[i]) pool[i]->SetActive(false);
    }
    // A field's holder may serve another kind of control this frame and stay active, so the fields
    // are switched off on their own.
    for (std::size_t i = pass.fieldsUsed; i < fields.size(); ++i) {
        if (fields[i]) fields[i]->Owner()->SetActive(false);
    }
    pass.panel = nullptr;
}

void Label(std::string_view text, float width, const Style& style) {
    auto& pass = Active();
    pass.Draw(pass.Place(width), text, style, style.background);
}

bool Button(std::string_view text, float width, const Style& style) {
    auto& pass = Active();
    return pass.Draw(pass.Place(width), text, style, style.background);
}

bool Toggle(bool value, float width) {
    auto& pass = Active();
    const Style& style = Style::ButtonStyle();
    const bool tapped = pass.Draw(pass.Place(width), value ? "x" : "", style, style.background);
    // Nothing here stores the value: the caller keeps the result and passes it in at the next
    // frame.
    return tapped ? !value : value;
}

std::string TextField(std::string_view text, float width, const Style& style) {
    auto& pass = Active();
    const Rect at = pass.Place(width);
    pass.Draw(at, {}, style, style.background);
    // Draw has just taken this object, so it is the last one used.
    const auto holder = pass.Pool()[pass.used - 1];
    auto& fields = pass.Fields();
    if (pass.fieldsUsed == fields.size() || !fields[pass.fieldsUsed]) {
        const auto object = SceneObject::Create("DevGui field", holder);
        object->SetAnchors({0, 0}, {1, 1});
        object->SetOffsets({}, {});
        const auto field = object->Add<InputField>();
        if (pass.fieldsUsed == fields.size()) {
            fields.push_back(field);
        } else {
            fields[pass.fieldsUsed] = field;
        }
    }
    const auto field = fields[pass.fieldsUsed++];
    field->Owner()->SetActive(true);
    // A control added or dropped earlier in the pass shifts the pool, so the same field may meet a
    // different holder.
    if (field->Owner()->Parent() != holder) field->Owner()->SetParent(holder);
    // While the user types, the field's own text wins; the caller's older text would undo the
    // edit.
    if (!field->IsFocused()) field->SetText(text);
    return field->GetText();
}

void BeginHorizontal(const Style* style) { Active().Open(true, style); }
void EndHorizontal() { Active().Close(); }
void BeginVertical() { Active().Open(false, nullptr); }
void EndVertical() { Active().Close(); }

Vec2 BeginScrollView(Vec2 position) {
    auto& pass = Active();
    for (const Touch& touch : Input::Touches()) {
        // From 30, a movement of -50 gives max(0, -20) = 0, the top.
        if (touch.phase == TouchPhase::Moved) position.y = std::max(0.0f, position.y + touch.deltaPosition.y);
    }
    pass.scroll = position;
    pass.Open(false, nullptr);
    return position;
}

void EndScrollView() {
    auto& pass = Active();
    // The group closes at its full, unscrolled height, so what follows is placed below all of its
    // content.
    pass.Close();
    pass.scroll = {};
}

}  // namespace Engine::DevGui
