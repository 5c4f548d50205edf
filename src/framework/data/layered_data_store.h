#pragma once

#include <memory>
#include <unordered_map>

#include "framework/data/data_store.h"

namespace Norvane {

/// A store that hands everything on to a target, under keys of its own choice, and passes the target's reload
/// notices back up.
class LayeredDataStore : public Object, public IDataStore {
public:
    LayeredDataStore() = default;
    LayeredDataStore(const LayeredDataStore&) = delete;
    LayeredDataStore& operator=(const LayeredDataStore&) = delete;
    ~LayeredDataStore() override { Retarget(nullptr); }

    bool IsReadOnly() const override { return Target().IsReadOnly(); }
    void Synchronize() override { Target().Synchronize(); }
    bool HasKey(const std::string& key) const override { return Target().HasKey(TargetKey(key)); }
    void DeleteKey(const std::string& key) override { Target().DeleteKey(TargetKey(key)); }

    DataStoreValue Read(const std::string& key, const DataStoreValue& defaultValue) const override {
        return Target().Read(TargetKey(key), defaultValue);
    }
    void Write(const std::string& key, const DataStoreValue& value) override { Target().Write(TargetKey(key), value); }

protected:
    /// For a layer that cannot do without its target.
    explicit LayeredDataStore(std::shared_ptr<IDataStore> targetStore);

    virtual std::string TargetKey(const std::string& key) const { return key; }
    /// Throws the null-reference error while there is none.
    IDataStore& Target() const;
    const std::shared_ptr<IDataStore>& SharedTarget() const { return target; }
    void Retarget(std::shared_ptr<IDataStore> store);

private:
    void RelayReload() const { onRequireReload(); }

    std::shared_ptr<IDataStore> target;
};

/// Keeps its settings apart from the target's others by a prefix in front of every key.
class PrefixedDataStore final : public LayeredDataStore {
public:
    PrefixedDataStore(std::shared_ptr<IDataStore> targetStore, std::string prefix);

    void DeleteKey(const std::string& key) override;

private:
    std::string TargetKey(const std::string& key) const override;

    std::string prefix;
    mutable std::unordered_map<std::string, std::string> keyCache;
};

/// Stands for a store that can be exchanged while its users keep the proxy.
class ProxyDataStore final : public LayeredDataStore {
public:
    const std::shared_ptr<IDataStore>& DataStore() const { return SharedTarget(); }
    void SetDataStore(std::shared_ptr<IDataStore> store) { Retarget(std::move(store)); }
};

}  // namespace Norvane
