#include "menu/ui_main_menu_manager_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"

namespace Brisko {

namespace {

constexpr float arrivalDistanceSquared = 1e-10f;
/// A little above the first section, from where the list's spring brings it to rest.
constexpr Vec2 beginningPosition{0, -200};

float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

Vec2 UIMainMenuManagerScrollRect::GetAnchoredPosition(const Ref<SceneObject>& target, bool inMiddle) const {
    const float viewHeight = (viewport ? viewport : Owner())->Size().y;
    const Rect bounds = target->GetRect();
    const float offset = inMiddle ? (viewHeight - bounds.height) * 0.5f : 0;
    // Measured from the slot's top edge, so that the offset leaves as much room above it as below.
    const Vec3 topCentre = target->TransformPoint({bounds.x + bounds.width * 0.5f, bounds.y + bounds.height, 0});
    const Vec3 local = content->InverseTransformPoint(topCentre);
    return {local.x, local.y + offset};
}

void UIMainMenuManagerScrollRect::ScrollToChild(const Ref<SceneObject>& slot) {
    GlideTo(-GetAnchoredPosition(slot, true));
}

void UIMainMenuManagerScrollRect::JumpToChild(const Ref<SceneObject>& slot) {
    StopMovement();
    isAutoScroll = false;
    // A slot already wholly in sight stays where it is, and the menu with it: a link to a deck near the top must
    // not leave the menu scrolled away from its logo once the deck's card and its round have gone.
    const Rect view = (viewport ? viewport : Owner())->WorldBounds();
    const Rect shown = slot->WorldBounds();
    if (shown.y >= view.y - 0.5f && shown.Max().y <= view.Max().y + 0.5f) return;
    const Vec2 target = ClampedPosition({0, -GetAnchoredPosition(slot, true).y});
    content->SetAnchoredPosition({0, target.y});
}

void UIMainMenuManagerScrollRect::ScrollToBeginning() {
    isAutoScroll = true;
    scrollTo = beginningPosition;
}

void UIMainMenuManagerScrollRect::ScrollUp(float value) {
    if (NormalizedPosition().y < 1) content->SetAnchoredPosition(content->AnchoredPosition() - Vec2(0, value));
}

void UIMainMenuManagerScrollRect::ScrollDown(float value) {
    if (NormalizedPosition().y > 0) content->SetAnchoredPosition(content->AnchoredPosition() + Vec2(0, value));
}

bool UIMainMenuManagerScrollRect::StepTowards(float y, float step) {
    const Vec2 position = content->AnchoredPosition();
    if (std::abs(y - position.y) <= step) {
        content->SetAnchoredPosition({0, y});
        return true;
    }
    content->SetAnchoredPosition({position.x, position.y + std::copysign(step, y - position.y)});
    return false;
}

void UIMainMenuManagerScrollRect::OnPointerDown(PointerEvent& event) {
    isAutoScroll = false;
    PointerEvents::Bubble(Owner()->Parent(), &IPointerDownHandler::OnPointerDown, event);
}

void UIMainMenuManagerScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
    isAutoScroll = false;
    ScrollRect::OnInitializePotentialDrag(event);
}

void UIMainMenuManagerScrollRect::OnScroll(PointerEvent& event) {
    isAutoScroll = false;
    ScrollRect::OnScroll(event);
}

void UIMainMenuManagerScrollRect::LateUpdate() {
    if (!isAutoScroll) {
        ScrollRect::LateUpdate();
        return;
    }
    if (!content || DistanceSquared(content->AnchoredPosition(), scrollTo) < arrivalDistanceSquared) {
        isAutoScroll = false;
        return;
    }
    if (StepTowards(scrollTo.y, autoScrollSpeed * Time::DeltaTime())) isAutoScroll = false;
}

void UIMainMenuManagerScrollRect::GlideTo(Vec2 position) {
    StopMovement();
    isAutoScroll = true;
    scrollTo = ClampedPosition(position);
}

}  // namespace Brisko
