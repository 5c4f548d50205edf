/*
 * Turns the engine's hook calls on a component into callback lists, so that code without a
 * component of its own can follow the application or a single object by adding to a list.
 */
#pragma once

#include "engine/scene/component.h"
#include "framework/norvane.h"

// Components that relay the engine's hooks to code that is not a component.
namespace Norvane {

class ApplicationLifeCycleNotifications final : public Component {
public:
    CallbackList<bool> onApplicationFocus;
    CallbackList<bool> onApplicationPause;
    CallbackList<> onApplicationQuit;

private:
    void OnFocus(bool hasFocus) override { onApplicationFocus(hasFocus); }
    void OnPause(bool paused) override { onApplicationPause(paused); }
    void OnQuit() override { onApplicationQuit(); }
};

class SceneObjectUpdateNotification final : public Component {
public:
    CallbackList<SceneObject&> onUpdate;

private:
    // Passes the owning object along, so one callback can serve several objects and tell them
    // apart.
    void Update() override { onUpdate(*Owner()); }
};

class SceneObjectLifeCycleNotifications final : public Component {
public:
    CallbackList<SceneObject&> onAwake;
    CallbackList<SceneObject&> onStart;
    CallbackList<SceneObject&> onDestroy;
    CallbackList<SceneObject&> onEnable;
    CallbackList<SceneObject&> onDisable;

private:
    // The lists have other names than the hooks: creation raises onAwake, and the first frame
    // raises onStart.
    void OnCreate() override { onAwake(*Owner()); }
    void OnFirstFrame() override { onStart(*Owner()); }
    void OnDestroy() override { onDestroy(*Owner()); }
    void OnEnable() override { onEnable(*Owner()); }
    void OnDisable() override { onDisable(*Owner()); }
};

}  // namespace Norvane
