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

std::string LayeredDataStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Target().GetString(TargetKey(key), defaultValue);
}
bool LayeredDataStore::GetBool(const std::string& key, bool defaultValue) const {
    return Target().GetBool(TargetKey(key), defaultValue);
}
int LayeredDataStore::GetInt(const std::string& key, int defaultValue) const {
    return Target().GetInt(TargetKey(key), defaultValue);
}
std::int64_t LayeredDataStore::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return Target().GetLong(TargetKey(key), defaultValue);
}
float LayeredDataStore::GetFloat(const std::string& key, float defaultValue) const {
    return Target().GetFloat(TargetKey(key), defaultValue);
}
double LayeredDataStore::GetDouble(const std::string& key, double defaultValue) const {
    return Target().GetDouble(TargetKey(key), defaultValue);
}

void LayeredDataStore::SetString(const std::string& key, const std::string& value) {
    Target().SetString(TargetKey(key), value);
}
void LayeredDataStore::SetBool(const std::string& key, bool value) { Target().SetBool(TargetKey(key), value); }
void LayeredDataStore::SetInt(const std::string& key, int value) { Target().SetInt(TargetKey(key), value); }
void LayeredDataStore::SetLong(const std::string& key, std::int64_t value) { Target().SetLong(TargetKey(key), value); }
void LayeredDataStore::SetFloat(const std::string& key, float value) { Target().SetFloat(TargetKey(key), value); }
void LayeredDataStore::SetDouble(const std::string& key, double value) { Target().SetDouble(TargetKey(key), value); }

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
