#pragma once

#include <map>

#include "engine/ui/input.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

/// Turns touches into the pointer events of the objects under them.
class PointerRouter {
public:
    void Route(const Touch& touch);
    static void RouteWheel(Vec2 position, Vec2 notches);

private:
    static void Hover(PointerEvent& event, const Ref<SceneObject>& object);
    static void Press(PointerEvent& event);
    static void Drag(PointerEvent& event);
    static void Release(PointerEvent& event);

    std::map<int, PointerEvent> pointers;
};

}  // namespace Engine
