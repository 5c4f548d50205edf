/*
 * Keeps one PointerEvent per finger from its first routed touch until the touch is over, and sends
 * handlers what follows from its changes. Route first updates what lies under the finger, then
 * handles press, drag and release in that order, since the later steps use the objects that the
 * earlier ones stored. The wheel has no such story and gets a fresh event each time.
 */
#include "engine/ui/pointer_router.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

// On a screen 1080 pixels wide this makes 15 pixels.
constexpr float dragThresholdOfWidth = 10.0f / 720;

Ref<SceneObject> ObjectAt(Vec2 point) {
    const auto graphic = Canvas::GraphicAt(point);
    return graphic ? graphic->Owner() : nullptr;
}

}  // namespace

using namespace PointerEvents;

float PointerEvents::DragThreshold() { return Screen::Size().x * dragThresholdOfWidth; }

void PointerRouter::Route(const Touch& touch) {
    if (touch.phase == TouchPhase::Stationary) return;
    PointerEvent& event = pointers[touch.fingerId];
    event.pointerId = touch.fingerId;
    event.position = touch.position;
    event.delta = touch.deltaPosition;
    Hover(event, ObjectAt(touch.position));

    if (touch.phase == TouchPhase::Began) Press(event);
    // A last movement that arrives with the end of a touch is still dragged before the release.
    if (touch.deltaPosition != Vec2()) Drag(event);
    // A cancelled touch still goes through Release, so its press and drag are ended, but it cannot
    // click.
    if (touch.phase == TouchPhase::Canceled) event.eligibleForClick = false;
    if (!touch.IsOver()) return;
    Release(event);
    pointers.erase(touch.fingerId);
}

void PointerRouter::RouteWheel(Vec2 position, Vec2 notches) {
    PointerEvent event;
    event.position = position;
    event.scrollDelta = notches;
    event.pointerOver = ObjectAt(position);
    Bubble(event.pointerOver, &IScrollHandler::OnScroll, event);
}

void PointerRouter::Hover(PointerEvent& event, const Ref<SceneObject>& object) {
    Ref<SceneObject> left = std::exchange(event.pointerOver, object);
    // Climbs until an object that also contains the new one. Moving between two buttons of a panel
    // leaves the button but not the panel; with no new object the climb goes to the root.
    while (left && !(object && object->IsChildOf(left))) {
        // Read before the call, as a handler may move the object elsewhere in the tree.
        const auto parent = left->Parent();
        Send(left, &IPointerExitHandler::OnPointerExit, event);
        left = parent;
    }
}

void PointerRouter::Press(PointerEvent& event) {
    event.pressPosition = event.position;
    event.eligibleForClick = true;
    event.pointerPress = Bubble(event.pointerOver, &IPointerDownHandler::OnPointerDown, event);
    // An object that handles only clicks still has to hold the press, because Release compares it
    // with the click's target.
    if (!event.pointerPress) event.pointerPress = FindHandler<IPointerClickHandler>(event.pointerOver);
    event.pointerDrag = FindHandler<IDragHandler>(event.pointerOver);
    Send(event.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
}

void PointerRouter::Drag(PointerEvent& event) {
    if (!event.pointerDrag) return;
    if (!event.dragging) {
        const Vec2 travel = event.position - event.pressPosition;
        if (glm::length(travel) < DragThreshold()) return;
        // One frame's step says too little about the direction that nested scroll views decide by.
        const Vec2 step = std::exchange(event.delta, travel);
        Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
        event.delta = step;
        event.dragging = true;
        event.eligibleForClick = false;
        if (event.pointerPress != event.pointerDrag) {
            // The press is emptied before the call, so Release does not send a second pointer up.
            Send(std::exchange(event.pointerPress, nullptr), &IPointerUpHandler::OnPointerUp, event);
        }
    }
    Send(event.pointerDrag, &IDragHandler::OnDrag, event);
}

void PointerRouter::Release(PointerEvent& event) {
    Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
    // A child that took the press without handling clicks keeps its parent from being clicked, as
    // the two objects differ. If both are empty, Send does nothing.
    if (event.eligibleForClick && event.pointerPress == FindHandler<IPointerClickHandler>(event.pointerOver)) {
        Send(event.pointerPress, &IPointerClickHandler::OnPointerClick, event);
    }
    if (event.dragging) Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
    Hover(event, nullptr);
}

}  // namespace Engine
