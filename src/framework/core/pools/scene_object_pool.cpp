/*
 * Lists idle instances under the id of their template and takes them from the end of that list.
 * GetInstance prepares the template if needed, pops or makes an instance, then activates it. The
 * PoolElement on each instance carries the way back: ReturnToPool leads to ReturnInstance, which
 * deactivates, parks and lists it again. Instances that are handed out are not tracked here.
 */
#include "framework/core/pools/scene_object_pool.h"

#include "framework/collections/collection_extensions.h"
#include "framework/data/scene_object_extensions.h"

namespace Norvane {

// PrepareInstance fills in both fields, so an element that was added in another way takes the
// destroying path.
void PoolElement::ReturnToPool(bool keepParent) {
    if (pool && prefab) return pool->ReturnInstance(Owner(), keepParent);
    Owner()->SetActive(false);
    Owner()->Destroy();
}

void SceneObjectPool::PreparePoolForPrefab(const Template<>& prefab, int initialPoolSize,
                                           const Ref<SceneObject>& poolTransform, Factory createInstance) {
    if (!prefab) throw Error::NullArgument("prefab");
    // This comes before the check of the factory, so a prepared template keeps its first factory
    // and the new argument is ignored.
    if (pools.contains(prefab.Id())) return;
    if (!createInstance) throw Error::NullArgument("createInstance");

    // References into an unordered_map survive a rehash, so this one stays valid even if the
    // factory prepares another template.
    Pool& pool = pools[prefab.Id()] = {prefab, std::move(createInstance)};
    for (int i = 0; i < initialPoolSize; ++i) {
        pool.instances.push_back(PrepareInstance(pool, poolTransform ? poolTransform : Owner()));
    }
}

// Does not list the instance: the caller either adds it to the idle ones or hands it out at once.
Ref<SceneObject> SceneObjectPool::PrepareInstance(const Pool& pool, const Ref<SceneObject>& poolTransform) {
    auto instance = pool.createInstance(pool.prefab);
    const auto element = SceneObjectExtensions::SafeComponent<PoolElement>(instance);
    element->pool = this;
    element->prefab = pool.prefab;
    element->poolTransform = poolTransform;
    instance->SetActive(false);
    instance->SetParent(poolTransform, false);
    return instance;
}

Ref<SceneObject> SceneObjectPool::GetInstance(const Template<>& prefab, Factory createInstance) {
    return GetInstance(prefab, Owner(), std::move(createInstance));
}

Ref<SceneObject> SceneObjectPool::GetInstance(const Template<>& prefab, const Ref<SceneObject>& poolTransform,
                                              Factory createInstance) {
    // A missing template is left for PreparePoolForPrefab to report, so the error names the right
    // argument.
    if (prefab && !poolTransform) throw Error::NullArgument("poolTransform");
    PreparePoolForPrefab(prefab, DEFAULT_INITIAL_POOL_SIZE, poolTransform, std::move(createInstance));

    Pool& pool = pools.at(prefab.Id());
    // Idle entries can have become empty, so popping goes on until one holds an object. A first
    // call prepares 32, hands out one and leaves 31.
    Ref<SceneObject> instance;
    while (!instance && !pool.instances.empty()) instance = ListExtensions::PopLast(pool.instances);
    if (!instance) instance = PrepareInstance(pool, poolTransform);
    instance->SetActive(true);
    instance->BroadcastMessage("Reuse");
    return instance;
}

void SceneObjectPool::ReturnInstance(const Ref<SceneObject>& instance, bool keepParent) {
    if (!instance) throw Error::NullArgument("instance");
    const auto element = instance->Get<PoolElement>();
    if (!element) {
        Log::Error("Object is not pool element.");
        return instance->Destroy();
    }

    instance->SetActive(false);
    if (!keepParent) {
        // Without its own parking place the instance goes below the pool.
        const auto parking = element->poolTransform ? element->poolTransform : Owner();
        TransformExtension::SetParentWithoutLoosingLocalTransforms(instance, parking);
    }
    const auto pool = pools.find(element->prefab.Id());
    if (pool == pools.end()) throw Error::KeyNotFound("The instance's template is not in this pool.");
    // An instance listed twice could be handed to two callers at once, hence the unique add.
    CollectionExtensions::AddUnique(pool->second.instances, instance);
}

void SceneObjectPool::RecurentReturnInstances(const Ref<SceneObject>& instance, bool keepParent) {
    if (!instance) return;
    // Plain objects are searched too, and each element goes to the pool it names, which may differ
    // from instance to instance.
    for (const auto& child : instance->Children()) RecurentReturnInstances(child, keepParent);
    if (const auto element = instance->Get<PoolElement>()) element->ReturnToPool(keepParent);
}

void SceneObjectPool::ReturnChildInstances(const Ref<SceneObject>& container, bool keepParent) {
    if (!container) return;
    for (const auto& child : container->Children()) {
        if (const auto element = child ? child->Get<PoolElement>() : nullptr) element->ReturnToPool(keepParent);
    }
}

void SceneObjectPool::OnDestroy() {
    // The map is emptied before anything is destroyed, so code that runs on destruction finds no
    // idle instances here. Those handed out are left alone.
    for (const auto& [id, pool] : std::exchange(pools, {})) {
        for (const auto& instance : pool.instances) {
            if (instance) instance->Destroy();
        }
    }
}

}  // namespace Norvane
