#pragma once

#include <deque>
#include <vector>

#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// Components on one host object that are enabled when taken and disabled when given back, oldest first.
template <class T>
class ComponentPool {
public:
    void Init(Ref<SceneObject> gameObject, int count) {
        host = std::move(gameObject);
        for (int i = 0; i < count; ++i) Push(CreateElement());
    }

    Ref<T> Pop() {
        std::erase(unusedPool, nullptr);
        if (unusedPool.empty()) unusedPool.push_back(CreateElement());
        auto element = std::move(unusedPool.front());
        unusedPool.pop_front();
        usedPool.push_back(element);
        element->SetEnabled(true);
        return element;
    }

    /// Once for each `Pop`.
    void Push(Ref<T> element) {
        std::erase(usedPool, element);
        element->SetEnabled(false);
        unusedPool.push_back(std::move(element));
    }

    Ref<T> CreateElement() { return host->Add<T>(); }

    /// Destroys the components that are out as well.
    void Clear() {
        unusedPool.insert(unusedPool.end(), usedPool.begin(), usedPool.end());
        usedPool.clear();
        for (const auto& element : std::exchange(unusedPool, {})) {
            if (element) element->Destroy();
        }
    }

private:
    Ref<SceneObject> host;
    std::deque<Ref<T>> unusedPool;
    std::vector<Ref<T>> usedPool;
};

}  // namespace Norvane
