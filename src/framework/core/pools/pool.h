#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/template.h"
#include "framework/norvane.h"

namespace Norvane {

/// On the templates and instances of `Pool`s: which slot of each pool they belong to.
class PoolObject final : public Component {
public:
    /// For a component that has to tidy up when its object, or one above it, goes back into a pool.
    class CleanCode {
    public:
        virtual ~CleanCode() = default;
        virtual void OnPushInstance() = 0;
    };

    void MakeCleanList(const Ref<SceneObject>& go);
    void OnPush();

    /// -1 for none.
    int GetPoolIndex(int poolId) const;
    void SetPoolIndex(int poolId, int index);
    void UnsetPoolIndex(int poolId);

private:
    void OnCreate() override { MakeCleanList(Owner()); }

    std::vector<int> indices;  // by pool id
    std::vector<Ref<CleanCode>> cleanList;
};

/// Keeps idle instances of the templates that it is set up with, and hands out the one that came back first.
class Pool : public Component {
public:
    struct PoolPair {
        Template<> prefab;
        int amount = 1;  // to prepare
    };
    using CleanCode = std::function<void(const Ref<SceneObject>&)>;

    /// An active instance below the parent; a reused one gets the message "Reuse" if asked. Empty when none is idle
    /// and none may be made.
    virtual Ref<SceneObject> PopInstance(const Template<>& prefab, const Ref<SceneObject>& parent,
                                         bool createNew = true, bool reuseEvent = false);
    virtual void PushInstance(const Template<>& prefab, const Ref<SceneObject>& instance);
    /// All children of the parent.
    virtual void PushInstances(const Template<>& prefab, const Ref<SceneObject>& parent,
                               const CleanCode& cleanCode = {});
    virtual void InstantiateContentImmediatelly();

    /// The smallest id that no living pool has.
    static int GenerateUniqueID();
    static void ReturnUniqueID(int id);
    int PoolId() const { return poolId; }
    bool initialized() const { return poolId >= 0; }

    std::vector<PoolPair> prefabs;  // each owns the slot of its index

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    /// Gives a template that has no slot a new one.
    virtual int EmergencyExpandPoolForPrefab(const Template<>& prefab, PoolObject& poolObject);
    /// Takes an id, and marks every template with its slot.
    void ClaimSlots();
    std::deque<Ref<SceneObject>>& Idle(int slot);
    void AddIdleInstance(const Template<>& prefab, int slot);

    bool instantiatedAll = false;

private:
    Ref<PoolObject> MarkOf(const Template<>& prefab);
    int SlotOf(const Template<>& prefab);
    Ref<SceneObject> MakeInstance(const Template<>& prefab, const Ref<SceneObject>& parent, int slot);

    std::deque<std::deque<Ref<SceneObject>>> newPool;  // by slot
    std::vector<Ref<PoolObject>> templateMarks;
    int poolId = -1;
};

}  // namespace Norvane
