/*
 * Finds or creates the host object by name and remembers it in run-local state. The quit hooks of
 * the component set a flag there, which stops a new host from being made and silences the
 * complaint on destruction.
 */
#include "framework/core/shared_scene_object.h"

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/scene/world.h"

namespace Norvane {
namespace {

struct Host {
    Ref<SceneObject> object;
    bool appQuits = false;

    bool IsQuitting() const { return appQuits || !World::Exists() || World::Current().IsQuitting(); }
};

}  // namespace

Ref<SceneObject> SharedSceneObject::Instance() {
    Host& host = RunLocal<Host>();
    if (host.object || host.IsQuitting()) return host.object;
    host.object = World::Current().Find(INSTANCE_NAME);
    if (!host.object) host.object = SceneObject::Create(INSTANCE_NAME);
    host.object->KeepAcrossScenes();
    return host.object;
}

void SharedSceneObject::OnDestroy() {
    Host& host = RunLocal<Host>();
    // Another object that carries this component must not make the remembered host forgotten.
    if (host.object == Owner()) host.object = nullptr;
    if (!host.IsQuitting()) Log::Error("Someone destroys \"{0}\".", INSTANCE_NAME);
}

void SharedSceneObject::OnQuit() { RunLocal<Host>().appQuits = true; }

void SharedSceneObject::OnQuitInterrupted() { RunLocal<Host>().appQuits = false; }

}  // namespace Norvane
