/*
 * Fills the slots of a pool through a list of jobs, one for each template, worked off in random
 * order. OnCreate starts the run, and each fixed step or a forced finish goes through Work, which
 * performs single operations until the list is empty. The flags inProgress and instantiatedAll
 * keep a second run from starting.
 */
#include "framework/core/pools/smart_pool.h"

#include "engine/base/log.h"
#include "framework/collections/collection_extensions.h"

namespace Norvane {

void SmartPool::OnCreate() {
    ClaimSlots();
    for (int slot = 0; slot < std::ssize(prefabs); ++slot) {
        const std::string& name = prefabs[slot].prefab.Prototype()->Name();
        // A taken name is not overwritten but reported, because EmergencyExpandPoolForPrefab finds
        // a slot by the name alone.
        if (indicesByPrefabNames.emplace(name, slot).second) continue;
        Log::Error("prefab.name: " + name);
        throw Error::InvalidArgument("Two templates of the pool have the same name.");
    }
    StartInstantiatingOverTime();
}

void SmartPool::InstantiateContentImmediatelly() {
    // The running jobs have fixed their amounts already, so instances made by another route would
    // come on top.
    if (!inProgress) Pool::InstantiateContentImmediatelly();
}

void SmartPool::StartInstantiatingOverTime() {
    if (inProgress || instantiatedAll) return;
    inProgress = true;
    jobsToDo.clear();
    jobsPerformed = amountJobsToDo = 0;
    for (int slot = 0; slot < std::ssize(prefabs); ++slot) AddJob(prefabs[slot].prefab, prefabs[slot].amount, slot);
    // Without templates Work would never enter its loop, and the run would stay in progress.
    if (jobsToDo.empty()) FinishInstantiatingOverTime();
}

void SmartPool::AddJob(const Template<>& prefab, int amount, int index) {
    // Counted once, here: amount 5 with 2 idle gives 3 to make, amount 1 with 4 idle gives -3, so
    // 3 to destroy. Both add 3 to the total.
    const int missing = amount - static_cast<int>(Idle(index).size());
    jobsToDo.push_back({prefab, missing, index});
    amountJobsToDo += std::abs(missing);
}

void SmartPool::FinishInstantiatingOverTimeImeediatelly() { Work(std::numeric_limits<int>::max()); }

void SmartPool::FinishInstantiatingOverTime() {
    instantiatedAll = true;
    inProgress = false;
}

// An operation makes or destroys one instance, or drops a job that has nothing to do. The
// conditions are read anew each time, since a hook may finish the run.
void SmartPool::Work(int operations) {
    for (int done = 0; done < operations && inProgress && !jobsToDo.empty(); ++done) {
        AdvanceRandomJob();
        if (jobsToDo.empty()) FinishInstantiatingOverTime();
    }
}

void SmartPool::AdvanceRandomJob() {
    // The books come first: the hooks of an instance may call back into the pool.
    const auto chosen = jobsToDo.begin() + Random::Range(0, static_cast<int>(jobsToDo.size()));
    // A copy, because erasing or a hook that adds jobs would invalidate the iterator. It also
    // keeps the sign from before the step.
    const Job job = *chosen;
    // One step towards zero: 3 becomes 2, -2 becomes -1, and 0 stays and is erased below.
    chosen->amount -= Clamp(job.amount, -1, 1);
    if (chosen->amount == 0) jobsToDo.erase(chosen);
    // Not counted as performed, just as AddJob added nothing to the total for it.
    if (job.amount == 0) return;

    ++jobsPerformed;
    if (job.amount > 0) {
        AddIdleInstance(job.prefab, job.index);
    } else if (const auto surplus = CollectionExtensions::Pop(Idle(job.index))) {
        surplus->Destroy();
    }
}

// A template that shares its name with a listed one gets that slot instead of a new one.
int SmartPool::EmergencyExpandPoolForPrefab(const Template<>& prefab, PoolObject& poolObject) {
    const auto named = indicesByPrefabNames.find(prefab.Prototype()->Name());
    if (named == indicesByPrefabNames.end()) return Pool::EmergencyExpandPoolForPrefab(prefab, poolObject);
    poolObject.SetPoolIndex(PoolId(), named->second);
    return named->second;
}

// With "_keys_" holding Hero = 1 and Sword = 2, the row "1" with "2" = 5 becomes "Hero" with
// "Sword" = 5. A key that is no number is looked up as 0. Without "_keys_" the table stays as it
// is.
void SmartPool::DecompressKeys(KeyTable& data) {
    const auto keys = data.find("_keys_");
    if (keys == data.end()) return;

    OrderedMap<int, std::string> names;
    for (const auto& [name, number] : keys->second) {
        if (!names.emplace(number, name).second) throw Error::InvalidArgument("Two keys have the same number.");
    }
    const auto nameOf = [&](const std::string& key) {
        return names.at(Culture::Invariant().ParseInt(key).value_or(0));
    };

    // Built aside, so the table is unchanged if a lookup throws.
    KeyTable named;
    for (const auto& [outerKey, row] : data) {
        if (outerKey == keys->first) continue;
        auto& namedRow = named[nameOf(outerKey)];
        for (const auto& [innerKey, value] : row) namedRow[nameOf(innerKey)] = value;
    }
    data = std::move(named);
}

}  // namespace Norvane
