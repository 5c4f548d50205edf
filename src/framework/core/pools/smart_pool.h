#pragma once

#include <map>
#include <string>

#include "framework/core/pools/pool.h"

namespace Norvane {

/// A pool that fills itself a few instances at each fixed step. Its templates must differ in name.
class SmartPool : public Pool {
public:
    using KeyTable = std::map<std::string, std::map<std::string, int>>;

    void InstantiateContentImmediatelly() override;
    virtual void StartInstantiatingOverTime();
    virtual void FinishInstantiatingOverTimeImeediatelly();
    /// Brings a slot to `amount` idle instances, by making or destroying some.
    virtual void AddJob(const Template<>& prefab, int amount, int index);

    bool instantiatingInProgress() const { return inProgress; }
    int JobsPerformed() const { return jobsPerformed; }
    int AmountJobsToDo() const { return amountJobsToDo; }

    /// Replaces the numbers that stand for keys by their names, which the entry "_keys_" lists.
    static void DecompressKeys(KeyTable& data);

    int amountInstancesPerFrame = 1;

protected:
    void OnCreate() override;
    void OnFirstFrame() override {}
    void FixedUpdate() override { Work(amountInstancesPerFrame); }
    virtual void FinishInstantiatingOverTime();
    int EmergencyExpandPoolForPrefab(const Template<>& prefab, PoolObject& poolObject) override;

private:
    struct Job {
        Template<> prefab;
        int amount = 1;  // to make, or when negative to destroy
        int index = -1;
    };

    void Work(int operations);
    void AdvanceRandomJob();

    std::vector<Job> jobsToDo;
    std::map<std::string, int> indicesByPrefabNames;
    int jobsPerformed = 0;
    int amountJobsToDo = 0;
    bool inProgress = false;
};

}  // namespace Norvane
