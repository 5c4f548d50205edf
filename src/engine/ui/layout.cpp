/*
 * Sizes and places rectangles just before drawing. Enabled controllers add themselves to a shared
 * list, which the runner sorts by depth and goes through in passes, widths and then heights, until
 * no controller resizes its own object. Fitters and groups learn what an object needs from
 * `Layout::Measure`, which asks a group on that object in turn and so can descend through nested
 * groups.
 */
#include "engine/ui/layout.h"

#include "engine/base/run_local.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"

namespace Engine {
namespace {

/// A fitter inside a group changes what that group has just measured, so a change takes a further pass to settle.
constexpr int maxPasses = 5;

/// Runs the enabled controllers.
class LayoutRunner final : public Object {
public:
    LayoutRunner() {
        // Ahead of whoever draws.
        auto& onDraw = World::Current().onDraw;
        // A copy, because the next line replaces the list. The earlier handlers are then added
        // again behind the layout, so they draw what it has settled.
        const CallbackList<> others = onDraw;
        onDraw = Bind(this, [this] { Run(controllers); });
        for (const auto& other : others.Entries()) onDraw += other;
    }

    static void Run(const std::vector<Ref<LayoutController>>& controllers) {
        // The steps are a snapshot, so a controller that is enabled or disabled during a pass does
        // not disturb the loop. They hold plain pointers, so no controller may be destroyed before
        // the run ends.
        std::vector<Step> steps;
        steps.reserve(controllers.size());
        for (const auto& controller : controllers) {
            if (controller && controller->IsActiveAndEnabled()) steps.push_back(StepFor(*controller));
        }
        std::ranges::stable_sort(steps, {}, &Step::order);
        for (int pass = 0; pass < maxPasses; ++pass) {
            const bool widthsChanged = RunPass(steps, Horizontal);
            // The vertical pass comes first in the condition, so it runs even when widths have
            // changed and another pass is certain.
            if (!RunPass(steps, Vertical) && !widthsChanged) break;
        }
    }

    std::vector<Ref<LayoutController>> controllers;

private:
    struct Step {
        int order;
        LayoutController* controller;
    };

    static Step StepFor(LayoutController& controller) {
        int depth = 0;
        for (auto above = controller.Owner()->Parent(); above; above = above->Parent()) ++depth;
        // Doubling the depth leaves a place for the group after the other controllers of its
        // object: at depth 1 a fitter gets 2 and a group 3, and a fitter on a child gets 4.
        return {2 * depth + (controller.IsGroup() ? 1 : 0), &controller};
    }

    /// Whether a controller has changed the size of its own object.
    static bool RunPass(const std::vector<Step>& steps, Axis axis) {
        bool resized = false;
        for (const Step& step : steps) {
            const SceneObject& object = *step.controller->Owner();
            const Vec2 before = object.SizeDelta();
            step.controller->SetLayout(axis);
            // Children resized by a group do not count here; their own controllers are deeper and
            // still to come in this pass.
            resized |= object.SizeDelta() != before;
        }
        return resized;
    }
};

LayoutRequest OverridesOf(const LayoutElement& element, Axis axis) {
    if (axis == Horizontal) return {element.minWidth, element.preferredWidth, element.flexibleWidth};
    return {element.minHeight, element.preferredHeight, element.flexibleHeight};
}

}  // namespace

void LayoutController::OnEnable() { RunLocal<LayoutRunner>().controllers.emplace_back(this); }

void LayoutController::OnDisable() { std::erase(RunLocal<LayoutRunner>().controllers, Ref(this)); }

void ContentSizeFitter::SetLayout(Axis axis) {
    const FitMode mode = axis == Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    const LayoutRequest request = Layout::Measure(*Owner(), axis);
    Layout::SetLength(*Owner(), axis, mode == FitMode::MinSize ? request.min : request.preferred);
}

void AspectRatioFitter::SetLayout(Axis axis) {
    // Written as a negation so that a ratio that is not a number is refused along with zero and
    // negative ones.
    if (aspectMode == Mode::None || !(aspectRatio > 0)) return;
    SceneObject& object = *Owner();
    if (aspectMode == Mode::WidthControlsHeight) {
        // Waits for the vertical half, when this pass has already dealt with the widths.
        if (axis == Vertical) object.SetHeight(object.Size().x / aspectRatio);
    } else if (aspectMode == Mode::HeightControlsWidth) {
        // Runs for both axes, since the height may have changed after the horizontal half. The new
        // width then counts as a resize and brings another pass.
        object.SetWidth(object.Size().y * aspectRatio);
    } else if (const auto parent = object.Parent()) {
        const Vec2 room = parent->Size();
        const bool roomIsWider = room.x > room.y * aspectRatio;
        // In a room of 400 by 200 with a ratio of 1, fitting takes the height of 200, and
        // enveloping takes 400 / 1 = 400, which covers the width.
        const float height = roomIsWider == (aspectMode == Mode::FitInParent) ? room.y : room.x / aspectRatio;
        object.SetAnchors({0, 0}, {1, 1});
        object.SetAnchoredPosition({});
        object.SetSize({height * aspectRatio, height});
    }
}

LayoutRequest Layout::Measure(const SceneObject& object, Axis axis) {
    LayoutRequest own;
    const LayoutGroup* group = nullptr;
    const Graphic* graphic = nullptr;
    // Of several enabled elements or groups the last one counts, but of several graphics the
    // first.
    for (const auto& component : object.ComponentView()) {
        if (!component->IsEnabled()) continue;
        if (const auto* element = dynamic_cast<const LayoutElement*>(component.get())) {
            own = OverridesOf(*element, axis);
        } else if (const auto* asGroup = dynamic_cast<const LayoutGroup*>(component.get())) {
            group = asGroup;
        } else if (!graphic) {
            graphic = dynamic_cast<const Graphic*>(component.get());
        }
    }

    // A graphic beside a group is its background, and has no say.
    LayoutRequest request{0, 0, 0};
    if (group) {
        request = group->Measure(axis);
    } else if (graphic && own.preferred < 0) {
        request.preferred = axis == Horizontal ? graphic->PreferredWidth() : graphic->PreferredHeight();
    }
    if (own.min >= 0) request.min = own.min;
    if (own.preferred >= 0) request.preferred = own.preferred;
    if (own.flexible >= 0) request.flexible = own.flexible;
    // A minimum can exceed what the graphic prefers: a text of 80 with a `minWidth` of 120 yields
    // 120 for both.
    request.preferred = std::max(request.preferred, request.min);
    return request;
}

void Layout::SetLength(SceneObject& object, Axis axis, float length) {
    if (axis == Horizontal) {
        object.SetWidth(length);
    } else {
        object.SetHeight(length);
    }
}

void Layout::RebuildAll() { LayoutRunner::Run(RunLocal<LayoutRunner>().controllers); }

// Depths are still counted from the top of the tree, so a branch runs in the same order as in a
// full layout. The root must not be null.
void Layout::Rebuild(const Ref<SceneObject>& root) { LayoutRunner::Run(root->GetAllInChildren<LayoutController>()); }

}  // namespace Engine
