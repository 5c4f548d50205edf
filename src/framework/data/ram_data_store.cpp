#include "framework/data/ram_data_store.h"

#include "framework/data/data_utils.h"

namespace Norvane {

RAMDataStore::RAMDataStore(std::shared_ptr<ValueMap> store) : dict(std::move(store)) {
    if (!dict) throw Error::NullArgument("store");
}

RAMDataStore::RAMDataStore(std::shared_ptr<ValueMap> store, Callback<>& requireReload)
    : RAMDataStore(std::move(store)) {
    requireReload = Bind(this, [this] { onRequireReload(); });
}

Value RAMDataStore::GetObject(const std::string& key, const Value& defaultValue) const {
    return HasKey(key) ? dict->at(key) : defaultValue;
}

std::string RAMDataStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return DataUtils::SafeGetString(dict, key, defaultValue);
}
bool RAMDataStore::GetBool(const std::string& key, bool defaultValue) const {
    return DataUtils::SafeGetBoolean(dict, key, defaultValue);
}
int RAMDataStore::GetInt(const std::string& key, int defaultValue) const {
    return DataUtils::SafeGetInt(dict, key, defaultValue);
}
std::int64_t RAMDataStore::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return DataUtils::SafeGetLong(dict, key, defaultValue);
}
float RAMDataStore::GetFloat(const std::string& key, float defaultValue) const {
    return DataUtils::SafeGetFloat(dict, key, defaultValue);
}
double RAMDataStore::GetDouble(const std::string& key, double defaultValue) const {
    return DataUtils::SafeGetDouble(dict, key, defaultValue);
}

void RAMDataStore::SetString(const std::string& key, const std::string& value) { SetObject(key, value); }
void RAMDataStore::SetBool(const std::string& key, bool value) { SetObject(key, value); }
void RAMDataStore::SetInt(const std::string& key, int value) { SetObject(key, value); }
void RAMDataStore::SetLong(const std::string& key, std::int64_t value) { SetObject(key, value); }
void RAMDataStore::SetFloat(const std::string& key, float value) { SetObject(key, value); }
void RAMDataStore::SetDouble(const std::string& key, double value) { SetObject(key, value); }

}  // namespace Norvane
