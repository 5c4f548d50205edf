/*
 * Compares the object's bounds with those of its canvas at the end of each frame and broadcasts
 * the outcome when it or the size changes.
 */
#include "framework/ui/visibility_checker.h"

namespace Norvane {

void VisibilityChecker::OnFirstFrame() {
    // Climbs once to the topmost rect in an unbroken chain of parents; a later change of parent is
    // not noticed.
    canvas = Owner();
    while (canvas->Parent() && canvas->Parent()->IsRect()) canvas = canvas->Parent();
}

void VisibilityChecker::OnEndOfFrame() {
    constexpr float smallestChange = 1e-5f;
    const bool wasResized = glm::distance(Owner()->SizeDelta(), prevSizeDelta) >= smallestChange;
    if (wasResized) {
        prevSizeDelta = Owner()->SizeDelta();
        hasSize = true;
    }
    if (!hasSize || !canvas) return;
    // Stored before the broadcast, so receivers that ask `IsVisible` get the new state.
    const bool wasVisible = std::exchange(isVisible, OverlapsCanvas());
    if (wasResized || wasVisible != isVisible) {
        Owner()->BroadcastMessage(isVisible ? "OnBecameVisible" : "OnBecameInvisible");
    }
}

bool VisibilityChecker::OverlapsCanvas() const {
    const Rect screen = canvas->WorldBounds();
    const Vec2 size = Owner()->WorldBounds().Size();
    const Vec2 center = Vec2(Owner()->Position()) - Vec2(0, size.y / 2);
    const Vec2 distance = glm::abs(center - screen.Center());
    // Two boxes meet when their centres are at most half their summed sizes apart; touching edges
    // count as visible.
    const Vec2 reach = (screen.Size() + size) / 2.0f;
    return distance.x <= reach.x && distance.y <= reach.y;
}

}  // namespace Norvane
