/*
 * Keeps idle copies of templates and hands them out again instead of making new ones. A pool
 * claims an id from a set shared by the run and writes its slot for each template on the
 * template's mark; popping and pushing look the slot up there and use that slot's idle queue. A
 * template new to the pool gets a slot on first use. Ids are reused after a pool is destroyed, so
 * its template marks must be cleared first.
 */
#include "framework/core/pools/pool.h"

#include <set>

#include "engine/base/run_local.h"
#include "framework/collections/collection_extensions.h"
#include "framework/data/scene_object_extensions.h"

namespace Norvane {
namespace {

using SceneObjectExtensions::SafeComponent;

struct UsedPoolIds : std::set<int> {};

}  // namespace

void PoolObject::MakeCleanList(const Ref<SceneObject>& go) {
    CollectionExtensions::Extend(cleanList, go->GetAllInChildren<CleanCode>(Inactive::Include));
}

void PoolObject::OnPush() {
    // Works on a copy, so a handler may change the list while it runs; destroyed handlers are
    // skipped.
    for (const auto& entry : CollectionExtensions::Copy(cleanList)) {
        if (entry) entry->OnPushInstance();
    }
}

int PoolObject::GetPoolIndex(int poolId) const {
    return poolId >= 0 && poolId < std::ssize(indices) ? indices[poolId] : -1;
}

void PoolObject::SetPoolIndex(int poolId, int index) {
    // Grows the list with -1 up to the id: id 2 on an empty list gives -1, -1 and then the index.
    ListExtensions::Fill(indices, -1, poolId + 1);
    CollectionExtensions::At(indices, poolId) = index;
}

void PoolObject::UnsetPoolIndex(int poolId) {
    if (GetPoolIndex(poolId) != -1) indices[poolId] = -1;
}

// Finds the lowest free id, for example 2 when 0, 1 and 3 are taken. It does not reserve it;
// ClaimSlots does.
int Pool::GenerateUniqueID() {
    int id = 0;
    while (RunLocal<UsedPoolIds>().contains(id)) ++id;
    return id;
}

void Pool::ReturnUniqueID(int id) { RunLocal<UsedPoolIds>().erase(id); }

void Pool::OnCreate() {
    ClaimSlots();
    InstantiateContentImmediatelly();
}

void Pool::OnFirstFrame() { InstantiateContentImmediatelly(); }

void Pool::OnDestroy() {
    for (const auto& mark : templateMarks) {
        if (mark) mark->UnsetPoolIndex(poolId);
    }
    ReturnUniqueID(std::exchange(poolId, -1));
}

void Pool::ClaimSlots() {
    if (initialized()) return;
    poolId = GenerateUniqueID();
    RunLocal<UsedPoolIds>().insert(poolId);
    for (int slot = 0; slot < std::ssize(prefabs); ++slot) {
        MarkOf(prefabs[slot].prefab)->SetPoolIndex(poolId, slot);
    }
}

void Pool::InstantiateContentImmediatelly() {
    ClaimSlots();
    // Set before the loop, so a call that comes back here while instances are being made does not
    // fill the pool twice.
    if (std::exchange(instantiatedAll, true)) return;
    for (int slot = 0; slot < std::ssize(prefabs); ++slot) {
        // A copy, since making an instance can run code that adds a slot and moves the list's
        // storage.
        const PoolPair pair = prefabs[slot];
        for (int i = 0; i < pair.amount; ++i) AddIdleInstance(pair.prefab, slot);
    }
}

Ref<SceneObject> Pool::PopInstance(const Template<>& prefab, const Ref<SceneObject>& parent, bool createNew,
                                   bool reuseEvent) {
    InstantiateContentImmediatelly();
    if (!prefab.Prototype()->Get<PoolObject>()) {
        Log::Warning("Pool: prefab {0} is not added to pool. Adding at runtime.", prefab.Prototype()->Name());
    }
    const int slot = SlotOf(prefab);

    // Idle instances that were destroyed meanwhile are dropped until a live one turns up.
    Ref<SceneObject> instance;
    while (!instance && !Idle(slot).empty()) instance = ListExtensions::PopFirst(Idle(slot));
    const bool isReused = static_cast<bool>(instance);
    if (!isReused && !createNew) return {};
    if (!isReused) instance = MakeInstance(prefab, parent, slot);

    if (instance->Parent() != parent) instance->SetParent(parent);
    instance->SetActive(true);
    if (isReused && reuseEvent) instance->SendMessage("Reuse");
    return instance;
}

void Pool::PushInstance(const Template<>& prefab, const Ref<SceneObject>& instance) {
    InstantiateContentImmediatelly();
    if (!prefab) {
        return Log::Error("Instance not pushed to pool. Prefab is NULL, instance={0}",
                          instance ? instance->ToString() : "(null)");
    }
    if (!instance) return;
    const auto poolObject = instance->Get<PoolObject>();
    if (!poolObject) {
        return Log::Error("Instance not pushed to pool. Prefab={0}, instance={1}", prefab.Prototype()->ToString(),
                          instance->ToString());
    }

    // Clean-up runs first, while the instance still has its old parent and has not been
    // deactivated here.
    poolObject->OnPush();
    // The instance's own mark may be that of an earlier pool with this id.
    const int slot = SlotOf(prefab);
    poolObject->SetPoolIndex(poolId, slot);
    if (instance->Parent() != Owner()) instance->SetParent(Owner());
    // An instance pushed twice is listed once; two entries would hand it to two users.
    CollectionExtensions::AddUnique(Idle(slot), instance);
    instance->SetActive(false);
}

void Pool::PushInstances(const Template<>& prefab, const Ref<SceneObject>& parent, const CleanCode& cleanCode) {
    InstantiateContentImmediatelly();
    const auto children = parent->Children();
    // Cleans all children before pushing any, over a copied list, because pushing moves them to
    // the pool's owner.
    for (const auto& child : children) {
        if (cleanCode && child) cleanCode(child);
    }
    for (const auto& child : children) PushInstance(prefab, child);
}

int Pool::EmergencyExpandPoolForPrefab(const Template<>& prefab, PoolObject& poolObject) {
    const auto slot = static_cast<int>(prefabs.size());
    // An amount of -1 makes the filling loop create nothing for this slot. With three prefabs
    // listed, the new slot is 3.
    prefabs.push_back({prefab, -1});
    poolObject.SetPoolIndex(poolId, slot);
    return slot;
}

Ref<PoolObject> Pool::MarkOf(const Template<>& prefab) {
    auto mark = SafeComponent<PoolObject>(prefab.Prototype());
    CollectionExtensions::AddUnique(templateMarks, mark);
    return mark;
}

int Pool::SlotOf(const Template<>& prefab) {
    const auto marker = MarkOf(prefab);
    const int slot = marker->GetPoolIndex(poolId);
    return slot != -1 ? slot : EmergencyExpandPoolForPrefab(prefab, *marker);
}

std::deque<Ref<SceneObject>>& Pool::Idle(int slot) {
    // A slot gets its queue on first use. The reference points into newPool, so do not keep it
    // across a call that may add a slot.
    ListExtensions::Fill(newPool, {}, slot + 1);
    return CollectionExtensions::At(newPool, slot);
}

void Pool::AddIdleInstance(const Template<>& prefab, int slot) {
    const auto instance = MakeInstance(prefab, Owner(), slot);
    instance->SetActive(false);
    Idle(slot).push_back(instance);
}

Ref<SceneObject> Pool::MakeInstance(const Template<>& prefab, const Ref<SceneObject>& parent, int slot) {
    auto instance = SceneObjectExtensions::InstantiateWithParent(prefab, parent);
    SafeComponent<PoolObject>(instance)->SetPoolIndex(poolId, slot);
    return instance;
}

}  // namespace Norvane
