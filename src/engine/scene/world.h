#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

/// One run of the program: it owns the scene and drives the frames. Its end quits, destroys the scene and resets all
/// run-local state, after which another can be made.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// Throws the null-reference error outside a run.
    static World& Current();
    static bool Exists();

    /// One frame: posted work, scene loads, `onFrameBegin`, first frames, fixed steps, updates, routines and timers,
    /// late updates, `onDraw`, end-of-frame hooks and routines, destruction.
    void Step(float seconds);
    /// Where input and sound, and layout and drawing, join the frame.
    CallbackList<> onFrameBegin;
    CallbackList<> onDraw;

    /// A scene is a function that creates its objects; their hooks wait until it has returned.
    void RegisterScene(std::string name, std::function<void()> build);
    bool HasScene(const std::string& name) const { return scenes.contains(name); }
    /// At the start of the next frame. `Single` first destroys all that is not kept across scenes.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene; }
    CallbackList<const std::string&> onSceneLoaded;

    std::vector<Ref<SceneObject>> Roots() const { return {roots.begin(), roots.end()}; }
    /// The first active object of this name, anywhere.
    Ref<SceneObject> Find(std::string_view name) const;

    /// Among the components of active objects.
    template <class T>
    Ref<T> FindComponent() const {
        const auto all = FindComponents<T>();
        return all.empty() ? nullptr : all.front();
    }

    template <class T>
    std::vector<Ref<T>> FindComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& root : roots) {
            if (root->IsActiveSelf()) root->CollectBelow(found, Inactive::Skip);
        }
        return found;
    }

    bool HasFocus() const { return hasFocus; }
    void SetFocus(bool value);
    void SetPaused(bool value);
    void ReportLowMemory();

    /// Asks the main loop to end after this frame.
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    /// Calls the quit hooks, once, and destroys the scene.
    void Quit();
    bool IsQuitting() const { return quitting; }

    /// Runs after the frame's end-of-frame hooks, among its destructions.
    void AtEndOfFrame(Callback<> work);
    /// Keeps an object's memory until the frame is over.
    void Bury(std::shared_ptr<Object> object);

private:
    friend class Component;
    friend class SceneObject;

    void AddToUpdates(Component& component);
    void RemoveFromUpdates(Component& component);
    std::shared_ptr<RunningRoutine> AddRoutine(Routine routine, const Component& host);

    void RunFirstFrames();
    void RunHook(void (Component::*hook)());
    void ResumeRoutines(RoutinePhase phase);
    void FinishFrame();
    void CompactUpdates();
    void Notify(const std::function<void(Component&)>& hook);
    void DestroyRoots(const std::function<bool(const SceneObject&)>& isDoomed);

    std::vector<std::shared_ptr<SceneObject>> roots;
    std::vector<Component*> updates;  // running components in the order of enabling; null where one has left
    std::vector<Ref<Component>> awaitingFirstFrame;
    std::vector<std::shared_ptr<RunningRoutine>> routines;
    std::vector<Callback<>> endOfFrameWork;
    std::vector<std::shared_ptr<Object>> graveyard;
    std::map<std::string, std::function<void()>> scenes;
    std::vector<std::pair<std::string, LoadSceneMode>> pendingLoads;
    std::string activeScene = "Untitled";
    float fixedStepDebt = 0;  // seconds
    bool updatesHaveGaps = false;
    bool hasFocus = true;
    bool paused = false;
    bool quitRequested = false;
    bool quitting = false;
};

}  // namespace Engine
