#pragma once

#include <vector>

#include "engine/base/callback_list.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// A piece of behaviour on a scene object. The engine calls its hooks; what a hook throws is logged and the frame
/// goes on. Adding, disabling and destroying are safe inside every hook.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The scene object that it is on; not yet there in the constructor.
    const Ref<SceneObject>& Owner() const { return owner; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return running; }

    /// Remove this component alone: at the end of the frame, or at once.
    void Destroy();
    void DestroyImmediate();

    /// Runs the routine at once to its first wait. It ends when the object is deactivated or the component destroyed;
    /// the handle reads as empty from then on.
    Ref<RunningRoutine> StartRoutine(Routine routine);
    void StopRoutine(const Ref<RunningRoutine>& routine);
    void StopAllRoutines();

    /// Timers in game time. They go on while the object is inactive, and end with the component.
    void Invoke(Callback<> callback, float delay);
    void InvokeRepeating(Callback<> callback, float delay, float interval);
    void CancelInvoke(const Callback<>& callback);
    void CancelInvoke();

protected:
    /// Once, as soon as the object is active and the template that made it has wired its references.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnFirstFrame() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// After the frame is drawn.
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`. Everything that is destroyed together can still be followed here.
    virtual void OnDestroy() {}

    // These reach every created component on an active object.
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class Wiring;
    friend class World;

    struct Timer {
        Callback<> callback;
        Ref<RunningRoutine> routine;
    };

    /// Calls whichever of creation, enable and disable are due.
    void Reconcile();
    /// The two steps of destruction: the hooks, then the end of all references.
    void BeginDestruction();
    void FinishDestruction();
    void CallHook(void (Component::*hook)());
    void LogHookFailure() const;

    Ref<SceneObject> owner;
    std::vector<Ref<RunningRoutine>> routines;
    std::vector<Timer> timers;
    std::size_t updateSlot = 0;  // its place in the world's list while running
    bool enabled = true;
    bool beingWired = false;
    bool created = false;
    bool running = false;
    bool hadFirstFrame = false;
    bool destroyed = false;
};

}  // namespace Engine
