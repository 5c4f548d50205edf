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

    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    void SetBool(const std::string& key, bool value) override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0) const override;
    void SetLong(const std::string& key, std::int64_t value) override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    void SetFloat(const std::string& key, float value) override;
    double GetDouble(const std::string& key, double defaultValue = 0) const override;
    void SetDouble(const std::string& key, double value) override;

private:
    std::shared_ptr<ValueMap> dict;
};

}  // namespace Norvane
