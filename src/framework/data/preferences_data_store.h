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

    DataStoreValue Read(const std::string& key, const DataStoreValue& defaultValue) const override;
    void Write(const std::string& key, const DataStoreValue& value) override;
};

}  // namespace Norvane
