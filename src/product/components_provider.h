#pragma once

#include "engine/base/run_local.h"
#include "framework/core/game_components.h"
#include "product/brisko.h"

namespace AppTemplateMini {

/// How scene components reach the registry. There is one for the run, filled at start-up.
class ComponentsProvider final : public Object {
public:
    static Ref<ComponentsProvider> Shared() { return &RunLocal<ComponentsProvider>(); }

    /// The registry; throws the null-reference error before start-up has made it.
    GameComponents& Components() const { return *Ref(components); }

    template <class T>
    Ref<T> Get() const {
        return Components().Get<T>();
    }
    template <class T>
    Ref<T> TryGet() const {
        return components ? components->TryGet<T>() : nullptr;
    }

    template <class... Args>
    void Register(Args&&... args) {
        Components().Register(std::forward<Args>(args)...);
    }
    template <class T>
    void Unregister(const T& component) {
        Components().Unregister(component);
    }

    std::shared_ptr<GameComponents> components;
};

}  // namespace AppTemplateMini
