/*
 * Keeps one component per slot, filled either by a lookup, which searches the scenes and then
 * creates a host object, or by a component's own `OnCreate`. Both ways end in `InitOnce`, so
 * `Init` runs once whichever comes first.
 */
#include "framework/core/component_singleton.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace Norvane {
namespace {

Ref<ComponentSingletonBase> FindInScenes(const Type& type) {
    for (const auto& candidate : World::Current().FindComponents<ComponentSingletonBase>()) {
        if (type.IsInstance(*candidate)) return candidate;
    }
    return {};
}

}  // namespace

void ComponentSingletonBase::FindOrCreate(Slot& slot, const Type& type, Factory addTo) {
    if (!slot.self) {
        // An empty slot stays empty during a quit, so a late lookup creates nothing.
        if (slot.applicationQuit || !World::Exists() || World::Current().IsQuitting()) return;
        slot.self = FindInScenes(type);
    }
    if (!slot.self) {
        Log::Info("Creating instance of " + type.FullName());
        const auto host = SceneObject::Create("Instance of " + type.FullName());
        slot.self = addTo(*host);
        if (!slot.self) return Log::Error("Problem during the creation of " + type.FullName());
        host->SetName(type.Name());
    }
    slot.self->InitOnce();
}

void ComponentSingletonBase::InitOnce() {
    if (!std::exchange(initialized, true)) Init();
}

void ComponentSingletonBase::Init() {
    if (dontDestroyOnLoad) Owner()->KeepAcrossScenes();
}

void ComponentSingletonBase::OnCreate() {
    auto& self = OwnSlot().self;
    // A later duplicate destroys itself and leaves the slot alone.
    if (self && self != this) return Destroy();
    self = this;
    InitOnce();
}

void ComponentSingletonBase::OnQuit() { OwnSlot() = {.self = nullptr, .applicationQuit = true}; }

void ComponentSingletonBase::OnQuitInterrupted() {
    // `OnQuit` emptied the slot; the first component to get here takes it back, and lookups work
    // again.
    Slot& slot = OwnSlot();
    if (!slot.self) slot.self = this;
    slot.applicationQuit = false;
}

}  // namespace Norvane
