#include "framework/data/layered_data_store.h"

namespace Norvane {

LayeredDataStore::LayeredDataStore(std::shared_ptr<IDataStore> targetStore) {
    if (!targetStore) throw Error::NullArgument("targetStore");
    Retarget(std::move(targetStore));
}

IDataStore& LayeredDataStore::Target() const {
    if (!target) throw Error::NullReference("The store has no target.");
    return *target;
}

void LayeredDataStore::Retarget(std::shared_ptr<IDataStore> store) {
    if (store == target) return;
    const Callback<> relay = Bind(this, &LayeredDataStore::RelayReload);
    if (target) target->onRequireReload -= relay;
    target = std::move(store);
    if (target) target->onRequireReload += relay;
}

PrefixedDataStore::PrefixedDataStore(std::shared_ptr<IDataStore> targetStore, std::string prefix)
    : LayeredDataStore(std::move(targetStore)), prefix(std::move(prefix)) {
    if (this->prefix.empty()) throw Error::NullArgument("prefix");
}

void PrefixedDataStore::DeleteKey(const std::string& key) {
    LayeredDataStore::DeleteKey(key);
    keyCache.erase(key);
}

std::string PrefixedDataStore::TargetKey(const std::string& key) const {
    const auto [entry, isNew] = keyCache.try_emplace(key);
    if (isNew) entry->second = prefix + key;
    return entry->second;
}

}  // namespace Norvane
