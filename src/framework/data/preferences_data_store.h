#pragma once

#include "framework/data/data_store.h"

namespace Norvane {

/// The store at the bottom of a stack: the engine's preferences, as they are.
class PreferencesDataStore final : public Object, public IDataStore {
public:
    void NotifyRequireReload() const { onRequireReload(); }

    bool IsReadOnly() const override { return false; }
    void Synchronize() override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;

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
};

}  // namespace Norvane
