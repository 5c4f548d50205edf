/*
 * Builds objects from recipes and holds back component hooks until the objects are wired. The
 * depth and the waiting list are run-local, so nested builds share them and the outermost `Wiring`
 * releases everything.
 */
#include "engine/scene/template.h"

#include "engine/base/error.h"
#include "engine/base/run_local.h"

namespace Engine {
namespace {

struct WiringState {
    int depth = 0;
    std::vector<Ref<Component>> waiting;
};

struct PrototypeShelf {
    Ref<SceneObject> root;
};

}  // namespace

Wiring::Wiring() { ++RunLocal<WiringState>().depth; }

Wiring::~Wiring() {
    auto& state = RunLocal<WiringState>();
    if (--state.depth > 0) return;
    // Emptied before any hook runs, since a hook may instantiate a template, and that inner
    // `Wiring` must find only its own components.
    const auto wired = std::exchange(state.waiting, {});
    // All are released first, so that a creation hook that activates another of them creates it inside that call.
    for (const auto& component : wired) {
        if (component) component->beingWired = false;
    }
    for (const auto& component : wired) {
        if (component) component->Reconcile();
    }
}

bool Wiring::Defer(Component& component) {
    auto& state = RunLocal<WiringState>();
    if (state.depth == 0) return false;
    component.beingWired = true;
    state.waiting.emplace_back(&component);
    return true;
}

Ref<SceneObject> TemplateBase::InstantiateObject(const Ref<SceneObject>& parent) const {
    if (!recipe) throw Error::NullReference("The template to instantiate is missing.");
    // Lives until the function returns, so creation hooks already see the "(Clone)" name and the
    // recipe.
    const Wiring wiring;
    auto instance = recipe->build(parent);
    if (!instance) return {};
    instance->SetName(instance->Name() + "(Clone)");
    instance->recipe = recipe;
    return instance;
}

Ref<SceneObject> TemplateBase::PrototypeObject() const {
    if (!recipe) return {};
    if (recipe->prototype) return recipe->prototype;
    Ref<SceneObject>& shelf = RunLocal<PrototypeShelf>().root;
    if (!shelf) {
        shelf = SceneObject::Create("Prototypes");
        // Done before anything is built below it: prototypes inherit the inactive flag at
        // creation.
        shelf->SetActive(false);
        shelf->MakeRect();
        shelf->KeepAcrossScenes();
    }
    return recipe->prototype = recipe->build(shelf);
}

}  // namespace Engine
