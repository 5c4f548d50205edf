/*
 * Runs the frame: `Step` advances time, takes in posted work and scene loads, then calls component
 * hooks and routines in a fixed order around the drawing. Components and routines are walked by
 * index in lists that may grow meanwhile, so removal only leaves gaps or stopped entries, which
 * `FinishFrame` clears. That is also where buried objects are let go, which lets running code
 * destroy its own object.
 */
#include "engine/scene/world.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/base/type.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/template.h"

namespace Engine {
namespace {

World* currentWorld = nullptr;

// Depth first, an object before its children. Testing the object's own flag is enough, because the
// walk starts at the roots and never enters an inactive object.
Ref<SceneObject> FindActive(std::span<const std::shared_ptr<SceneObject>> objects, std::string_view name) {
    for (const auto& object : objects) {
        if (!object->IsActiveSelf()) continue;
        if (object->Name() == name) return object;
        if (auto found = FindActive(object->ChildView(), name)) return found;
    }
    return {};
}

void RaiseGuarded(const CallbackList<>& list) {
    // A callback may edit the list while it runs.
    const CallbackList<> snapshot = list;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& callback : snapshot.Entries()) Guarded(callback, "the frame");
}

}  // namespace

World::World() {
    if (currentWorld) throw Error::InvalidOperation("There is one world at a time.");
    currentWorld = this;
    MainThread::Reset();
}

World::~World() {
    Quit();
    EndRun();
    // Posted work and the destructors of run-local state may still have held or made something.
    MainThread::Reset();
    Quit();
    // Scene builders may hold objects through their captures, so they go while the world can still
    // be reached. `currentWorld` is cleared last for the same reason: `Current` throws without it.
    scenes.clear();
    EndRun();
    currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) ThrowNullReference(typeid(World*));
    return *currentWorld;
}

bool World::Exists() { return currentWorld != nullptr; }

void World::Step(float seconds) {
    Time::Advance(seconds);
    MainThread::Drain();
    // The list is taken whole, so a load requested while a scene is being built waits for the next
    // step.
    for (const auto& [name, mode] : std::exchange(pendingLoads, {})) {
        Guarded([&, &name = name, &mode = mode] { LoadSceneNow(name, mode); }, name);
    }
    RaiseGuarded(onFrameBegin);

    fixedStepDebt += Time::DeltaTime();
    // Time left over carries to later frames: with a fixed step of 0.02, a frame of 0.05 runs two
    // steps and keeps about 0.01. A short frame may run none.
    while (fixedStepDebt >= Time::fixedDeltaTime) {
        RunHook(&Component::FixedUpdate);
        fixedStepDebt -= Time::fixedDeltaTime;
    }
    RunHook(&Component::Update);
    ResumeRoutines(RoutinePhase::AfterUpdate);
    RunHook(&Component::LateUpdate);
    // Catches components enabled during `LateUpdate`, so they have their first frame before they
    // are drawn.
    RunFirstFrames();
    RaiseGuarded(onDraw);

    RunHook(&Component::OnEndOfFrame);
    ResumeRoutines(RoutinePhase::EndOfFrame);
    FinishFrame();
}

void World::RunFirstFrames() {
    // Repeats because a first-frame hook can enable further components.
    while (!awaitingFirstFrame.empty()) {
        for (const auto& component : std::exchange(awaitingFirstFrame, {})) {
            // A component enabled twice can be listed twice, and `hadFirstFrame` stops the second
            // call. One that isn't running is dropped here, and `AddToUpdates` lists it again
            // later.
            if (!component || !component->running || component->hadFirstFrame) continue;
            component->hadFirstFrame = true;
            component->CallHook(&Component::OnFirstFrame);
        }
    }
}

void World::RunHook(void (Component::*hook)()) {
    RunFirstFrames();
    // A component that is enabled during this pass joins the next one.
    // NOLINTNEXTLINE(modernize-loop-convert): the vector may grow, and move, under the loop
    for (std::size_t i = 0, count = updates.size(); i < count; ++i) {
        if (updates[i]) updates[i]->CallHook(hook);
    }
}

void World::ResumeRoutines(RoutinePhase phase) {
    // A routine started while others resume waits for the next pass, and may move the vector under the loop.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        routines[i]->ResumeIfDue(phase);
    }
}

void World::FinishFrame() {
    // Work may bury objects, and their destructors may queue more work, so this goes on until both
    // lists are empty.
    while (!endOfFrameWork.empty() || !graveyard.empty()) {
        for (const auto& work : std::exchange(endOfFrameWork, {})) Guarded(work, "the end of the frame");
        // Swapped out before it is freed, so a destructor that buries something adds to a fresh
        // list and not to the one being destroyed.
        std::exchange(graveyard, {});
    }
    std::erase_if(routines, [](const auto& routine) { return !routine->IsRunning(); });
    CompactUpdates();
}

void World::AddToUpdates(Component& component) {
    component.updateSlot = updates.size();
    updates.push_back(&component);
    if (!component.hadFirstFrame) awaitingFirstFrame.emplace_back(&component);
}

void World::RemoveFromUpdates(Component& component) {
    // Blanked, not erased: `RunHook` may be in the middle of the list, and the other components'
    // slots must stay right until `CompactUpdates` renumbers them.
    updates[component.updateSlot] = nullptr;
    updatesHaveGaps = true;
}

void World::CompactUpdates() {
    if (!std::exchange(updatesHaveGaps, false)) return;
    std::erase(updates, nullptr);
    for (std::size_t i = 0; i < updates.size(); ++i) updates[i]->updateSlot = i;
}

std::shared_ptr<RunningRoutine> World::AddRoutine(Routine routine, const Component& host) {
    return routines.emplace_back(std::make_shared<RunningRoutine>(std::move(routine), host.GetType().FullName()));
}

void World::AtEndOfFrame(Callback<> work) { endOfFrameWork.push_back(std::move(work)); }

void World::Bury(std::shared_ptr<Object> object) { graveyard.push_back(std::move(object)); }

void World::RegisterScene(std::string name, std::function<void()> build) { scenes[std::move(name)] = std::move(build); }

void World::LoadScene(const std::string& name, LoadSceneMode mode) { pendingLoads.emplace_back(name, mode); }

void World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    const auto scene = scenes.find(name);
    // Checked before anything is destroyed, so an unknown name leaves the current scenes as they
    // were.
    if (scene == scenes.end()) throw Error::InvalidArgument(Format("There is no scene '{0}'.", name), "name");
    if (mode == LoadSceneMode::Single) DestroyRoots([](const SceneObject& root) { return !root.SceneName().empty(); });
    {
        // Ends with this block, so the creation hooks of the scene's components run before
        // `onSceneLoaded`. In additive mode the previous scene is active again by then.
        const Wiring wiring;
        const std::string previous = std::exchange(activeScene, scene->first);
        scene->second();
        if (mode == LoadSceneMode::Additive) activeScene = previous;
    }
    onSceneLoaded(scene->first);
}

void World::UnloadScene(const std::string& name) {
    // The name is copied, because the caller's string may belong to one of the roots that are
    // destroyed here.
    DestroyRoots([name](const SceneObject& root) { return root.SceneName() == name; });
}

void World::DestroyRoots(const std::function<bool(const SceneObject&)>& isDoomed) {
    // Newest first: the services that a scene starts with are still there for the hooks of what came later.
    const auto all = Roots();
    for (auto root = all.rbegin(); root != all.rend(); ++root) {
        // The reference is tested each time, as the hooks of one root may already have destroyed
        // another.
        if (*root && isDoomed(**root)) (*root)->DestroyImmediate();
    }
}

Ref<SceneObject> World::Find(std::string_view name) const { return FindActive(roots, name); }

void World::Notify(const std::function<void(Component&)>& hook) {
    for (const auto& ref : FindComponents<Component>()) {
        Component* component = ref.Get();
        try {
            if (component && component->created) hook(*component);
        } catch (...) {
            // Only `hook` can have thrown, so the pointer isn't null here. Logging inside the loop
            // lets the remaining components still be notified.
            component->LogHookFailure();
        }
    }
}

void World::SetFocus(bool value) {
    // Setting the value it already has notifies no one.
    if (std::exchange(hasFocus, value) != value) Notify([value](Component& component) { component.OnFocus(value); });
}

void World::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) Notify([value](Component& component) { component.OnPause(value); });
}

void World::ReportLowMemory() {
    Notify([](Component& component) { component.OnLowMemory(); });
}

// The destructor calls this twice. `OnQuit` goes out only the first time, but the teardown runs
// again for whatever was created since.
void World::Quit() {
    quitRequested = true;
    if (!std::exchange(quitting, true)) Notify([](Component& component) { component.OnQuit(); });
    // Everything is disabled before anything is destroyed, so a disable hook finds every other object still there.
    for (const auto& root : Roots()) {
        if (root) root->SetActive(false);
    }
    while (!roots.empty()) DestroyRoots([](const SceneObject&) { return true; });
    // Frees what was just buried now, since no further step may come to do it.
    FinishFrame();
}

}  // namespace Engine
