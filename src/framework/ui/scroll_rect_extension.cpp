/*
 * Routes a whole drag either to this scroll view or to its ancestors, by a flag set when the drag
 * begins.
 */
#include "framework/ui/scroll_rect_extension.h"

namespace Norvane {

void ScrollRectExtension::OnInitializePotentialDrag(PointerEvent& event) {
    // Both sides are told, as the route isn't known yet.
    DoForParents(&IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
    ScrollRect::OnInitializePotentialDrag(event);
}

void ScrollRectExtension::OnBeginDrag(PointerEvent& event) {
    const Vec2 travel = glm::abs(event.delta);
    // With only vertical scrolling on, a delta of (5, 2) goes to the ancestors; (2, 5) stays here,
    // and so does a tie such as (3, 3).
    routeToParent = (!horizontal && travel.x > travel.y) || (!vertical && travel.x < travel.y);
    if (routeToParent) return DoForParents(&IBeginDragHandler::OnBeginDrag, event);
    ScrollRect::OnBeginDrag(event);
}

void ScrollRectExtension::OnDrag(PointerEvent& event) {
    if (routeToParent) return DoForParents(&IDragHandler::OnDrag, event);
    ScrollRect::OnDrag(event);
}

void ScrollRectExtension::OnEndDrag(PointerEvent& event) {
    if (std::exchange(routeToParent, false)) return DoForParents(&IEndDragHandler::OnEndDrag, event);
    ScrollRect::OnEndDrag(event);
}

}  // namespace Norvane
