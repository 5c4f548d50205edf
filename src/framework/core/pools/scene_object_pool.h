#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/template.h"
#include "framework/core/component_singleton.h"

namespace Norvane {

class SceneObjectPool;

/// Marks an object as an instance of the `SceneObjectPool`.
class PoolElement : public Component {
public:
    /// Without its pool it is destroyed instead.
    virtual void ReturnToPool(bool keepParent = false);

    Ref<SceneObjectPool> pool;
    Template<> prefab;
    Ref<SceneObject> poolTransform;  // where it is parked
};

/// Keeps idle instances of templates for the whole scene, and hands out the one that came back last.
class SceneObjectPool final : public ComponentSingleton<SceneObjectPool> {
public:
    static constexpr int DEFAULT_INITIAL_POOL_SIZE = 32;
    using Factory = std::function<Ref<SceneObject>(const Template<>&)>;

    static Ref<SceneObject> Instantiate(const Template<>& prefab) { return prefab.Instantiate(); }

    /// Nothing happens for a template that is prepared already. Instances are parked below the pool by default.
    void PreparePoolForPrefab(const Template<>& prefab, int initialPoolSize = DEFAULT_INITIAL_POOL_SIZE,
                              const Ref<SceneObject>& poolTransform = {}, Factory createInstance = Instantiate);

    /// An active instance, still where it was parked. It and all below it get the message "Reuse".
    Ref<SceneObject> GetInstance(const Template<>& prefab, const Ref<SceneObject>& poolTransform,
                                 Factory createInstance = Instantiate);
    Ref<SceneObject> GetInstance(const Template<>& prefab, Factory createInstance = Instantiate);

    /// An object that is no instance is destroyed.
    void ReturnInstance(const Ref<SceneObject>& instance, bool keepParent = false);
    /// Every instance from this object down, children before their parent.
    static void RecurentReturnInstances(const Ref<SceneObject>& instance, bool keepParent = false);
    /// The instances among the direct children.
    static void ReturnChildInstances(const Ref<SceneObject>& container, bool keepParent = false);

private:
    struct Pool {
        Template<> prefab;  // keeps the id under which it is listed from being reused
        Factory createInstance;
        std::vector<Ref<SceneObject>> instances;
    };

    void OnDestroy() override;
    Ref<SceneObject> PrepareInstance(const Pool& pool, const Ref<SceneObject>& poolTransform);

    std::unordered_map<std::uintptr_t, Pool> pools;
};

}  // namespace Norvane
