#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace Engine {

/// One finger's story so far. Places are pixels from the screen's lower left corner.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    /// Since the last frame; when a drag begins, since the press.
    Vec2 delta;
    Vec2 pressPosition;
    /// The wheel's notches.
    Vec2 scrollDelta;
    /// The object of the topmost graphic under the pointer.
    Ref<SceneObject> pointerOver;
    /// Who gets the release, and who gets the drag.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
};

// A component takes an event by deriving from its handler. An event goes to the object under the pointer or, failing
// that, to its nearest ancestor with such a handler.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Goes to the object that took the press: on release, or as soon as another object starts dragging.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

/// A press and a release on the same object, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// Goes to every object that the pointer leaves, or is lifted from.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

/// The nearest object with this handler owns a drag; only that object gets the three other drag events.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

namespace PointerEvents {

/// The pixels that a finger travels before it drags.
float DragThreshold();

/// The object, from this one upwards, that has a running handler of this kind.
template <class Handler>
Ref<SceneObject> FindHandler(Ref<SceneObject> object) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->ComponentView()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return object;
        }
    }
    return {};
}

/// Calls the object's running handlers: `Send(object, &IDragHandler::OnDrag, event)`.
template <class Handler>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    if (!object) return;
    for (const Ref<Handler>& handler : object->GetAll<Handler>()) {
        const auto component = handler.template As<Component>();
        if (component && component->IsActiveAndEnabled()) Guarded([&] { (*handler.*method)(event); }, "a touch");
    }
}

/// Sends to the nearest handler from this object upwards, and returns that handler's object.
template <class Handler>
Ref<SceneObject> Bubble(const Ref<SceneObject>& object, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    auto handler = FindHandler<Handler>(object);
    Send(handler, method, event);
    return handler;
}

}  // namespace PointerEvents
}  // namespace Engine
