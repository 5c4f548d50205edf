#pragma once

#include "framework/data/data_store.h"

namespace Norvane {

/// A store that lives in a map, which it shares with whoever gave it.
class RAMDataStore final : public Object, public IDataStore, public IObjectStore {
public:
    explicit RAMDataStore(std::shared_ptr<ValueMap> store = MakeMap());
    /// `requireReload` lets the map's owner tell the store's users that it has changed the map.
    RAMDataStore(std::shared_ptr<ValueMap> store, Callback<>& requireReload);

    bool IsReadOnly() const override { return false; }
    void Synchronize() override {}
    bool HasKey(const std::string& key) const override { return dict->contains(key); }
    void DeleteKey(const std::string& key) override { dict->erase(Value(key)); }

    Value GetObject(const std::string& key, const Value& defaultValue = {}) const override;
    void SetObject(const std::string& key, const Value& value) override { (*dict)[key] = value; }

    DataStoreValue Read(const std::string& key, const DataStoreValue& defaultValue) const override;
    void Write(const std::string& key, const DataStoreValue& value) override;

private:
    std::shared_ptr<ValueMap> dict;
};

}  // namespace Norvane
