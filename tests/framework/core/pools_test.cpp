/*
 * Checks three ways of reusing scene objects: the shared scene pool, the pool with a prefab list,
 * and the smart pool that creates and removes its instances in small jobs over several frames. A
 * test component counts how often an instance is handed out and pushed back, and most tests follow
 * one instance out of a pool and in again. Templates are told apart by the template itself, while
 * the smart pool also refuses two that share a name.
 */
#include "engine/base/reflection.h"
#include "framework/core/pools/scene_object_pool.h"
#include "framework/core/pools/smart_pool.h"
#include "support/world_test.h"

namespace Norvane {
namespace {

struct Recycled : Component, PoolObject::CleanCode {
    void Reuse() { ++reuses; }
    void OnPushInstance() override { ++pushes; }
    int reuses = 0;
    int pushes = 0;
};
// Registers Reuse under its name, so that code knowing only the string can call it.
const auto reflection = Describe<Recycled>().Method("Reuse", &Recycled::Reuse);

Template<> Named(const std::string& name) {
    // The name is captured by value because the factory outlives the reference passed to Named.
    return [name](const Ref<SceneObject>& parent) { return SceneObject::Create(name, parent)->Add<Recycled>(); };
}

class PoolsTest : public Testing::WorldTest {
protected:
    template <class P>
    Ref<P> MakePool(std::vector<Pool::PoolPair> prefabs) {
        // The guard lives until the function returns, so the spawn and the assignment of prefabs
        // both happen under it.
        const Wiring wiring;
        auto pool = Spawn<P>();
        pool->prefabs = std::move(prefabs);
        return pool;
    }

    Template<> coin = Named("Coin");
    Template<> star = Named("Star");
    Ref<SceneObject> table = SceneObject::Create("Table");
};

TEST_F(PoolsTest, TheScenePoolHandsOutTheLastLiveInstance) {
    const auto pool = SceneObjectPool::Instance();
    const auto first = pool->GetInstance(coin);
    // A single request fills the pool with a whole batch, here 32 children.
    EXPECT_EQ(pool->Owner()->ChildCount(), 32);
    EXPECT_TRUE(first->IsActiveSelf());

    first->SetParent(table);
    SceneObjectPool::RecurentReturnInstances(table);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(first->Parent(), pool->Owner());
    EXPECT_EQ(pool->GetInstance(coin), first);
    // Counts one reuse for each of the two GetInstance calls that returned this object.
    EXPECT_EQ(first->Get<Recycled>()->reuses, 2);

    pool->ReturnInstance(first);
    // The destroyed object was the last one returned and so next in line; the pool has to pass
    // over it and give a live one.
    first->DestroyImmediate();
    EXPECT_TRUE(pool->GetInstance(coin));
    EXPECT_ERROR(pool->GetInstance(nullptr), NullArgument);
}

TEST_F(PoolsTest, WhatHasNoScenePoolToReturnToIsDestroyed) {
    const auto orphan = SceneObjectPool::Instance()->GetInstance(coin);
    SceneObjectPool::Instance()->ReturnInstance(table);
    EXPECT_THAT(log.Take(LogKind::Error), testing::ElementsAre("Object is not pool element."));
    SceneObjectPool::DestroyInstance();
    // The pool is gone by now, so the element has nowhere to go back to and is destroyed instead.
    orphan->Get<PoolElement>()->ReturnToPool();
    StepFrames();
    EXPECT_FALSE(table);
    EXPECT_FALSE(orphan);
}

TEST_F(PoolsTest, APoolHandsOutTheOldestAndGrowsOnlyWhenAllowed) {
    const auto pool = MakePool<Pool>({{coin, 1}});
    const auto first = pool->PopInstance(coin, table, false, true);
    EXPECT_EQ(first->Get<Recycled>()->reuses, 1);
    // The single prepared instance is already out, and with growth forbidden the result is null.
    EXPECT_FALSE(pool->PopInstance(coin, table, false));
    EXPECT_EQ(pool->PopInstance(coin, table, true)->Name(), "Coin");

    pool->PushInstances(coin, table);
    EXPECT_EQ(table->ChildCount(), 0);
    EXPECT_EQ(first->Get<Recycled>()->pushes, 1);
    // Both coins were pushed back, and the one that was created first comes out first.
    EXPECT_EQ(pool->PopInstance(coin, table), first);

    // The star is not in the prefab list: the pool still delivers one under the requested parent,
    // but logs a warning.
    EXPECT_EQ(pool->PopInstance(star, table)->Parent(), table);
    EXPECT_EQ(log.Take(LogKind::Warning).size(), 1U);
}

TEST_F(PoolsTest, AnInstanceThatOutlivedItsPoolJoinsItsTemplateInTheNext) {
    // Coin is second in this list and first in the next, so a position remembered from the old
    // pool would be wrong in the new one.
    const auto old = MakePool<Pool>({{star, 0}, {coin, 1}});
    const auto survivor = old->PopInstance(coin, table);
    old->Owner()->DestroyImmediate();

    const auto pool = MakePool<Pool>({{coin, 0}});
    EXPECT_EQ(pool->PoolId(), 0);
    pool->PushInstance(coin, survivor);
    // The new pool prepared no coins and may not grow, so the survivor is the only possible
    // answer.
    EXPECT_EQ(pool->PopInstance(coin, table, false), survivor);
}

TEST_F(PoolsTest, ASmartPoolFillsAndShrinksStepByStep) {
    const auto pool = MakePool<SmartPool>({{coin, 3}, {star, 2}});
    EXPECT_EQ(pool->Owner()->ChildCount(), 0);
    ASSERT_TRUE(StepUntil([&] { return pool->JobsPerformed() == 4; }));
    EXPECT_EQ(pool->Owner()->ChildCount(), 4);

    pool->AddJob(coin, 0, 0);
    // The job total still includes the 5 creations. Of the 4 instances made at most 2 are stars,
    // so at least 2 coins must go: a total of 7 gives a surplus of 2 and leaves 3 children.
    const int surplus = pool->AmountJobsToDo() - 5;
    pool->FinishInstantiatingOverTimeImeediatelly();
    StepFrames();
    EXPECT_FALSE(pool->instantiatingInProgress());
    EXPECT_EQ(pool->Owner()->ChildCount(), 5 - surplus);
    EXPECT_GE(surplus, 2);

    EXPECT_FALSE(MakePool<SmartPool>({})->instantiatingInProgress());
    MakePool<SmartPool>({{coin}, {Named("Coin")}});
    EXPECT_THAT(log.Take(LogKind::Error), testing::ElementsAre("prefab.name: Coin"));
    EXPECT_EQ(log.Take(LogKind::Exception).size(), 1U);
}

TEST_F(PoolsTest, KeysAreDecompressed) {
    SmartPool::KeyTable data = {{"_keys_", {{"a", 0}, {"b", 1}}}, {"0", {{"1", 5}}}};
    // Copied first, because DecompressKeys rewrites its argument in place.
    auto broken = data;
    SmartPool::DecompressKeys(data);
    // The _keys_ table maps a to 0 and b to 1, so entry 0 holding 1 = 5 becomes a holding b = 5,
    // and the table itself is dropped.
    EXPECT_EQ(data, (SmartPool::KeyTable{{"a", {{"b", 5}}}}));
    // No name has the number 2, so the lookup fails.
    broken["2"] = {};
    EXPECT_ERROR(SmartPool::DecompressKeys(broken), KeyNotFound);
}

}  // namespace
}  // namespace Norvane
