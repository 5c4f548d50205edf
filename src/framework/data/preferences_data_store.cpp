#include "framework/data/preferences_data_store.h"

#include "engine/storage/preferences.h"
#include "framework/data/data_utils.h"
#include "framework/data/text_utils.h"

namespace Norvane {

void PreferencesDataStore::Synchronize() { Preferences::TrySave(); }
bool PreferencesDataStore::HasKey(const std::string& key) const { return Preferences::HasKey(key); }
void PreferencesDataStore::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }

std::string PreferencesDataStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Preferences::GetString(key, defaultValue);
}
bool PreferencesDataStore::GetBool(const std::string& key, bool defaultValue) const {
    return HasKey(key) ? Preferences::GetInt(key) != 0 : defaultValue;
}
int PreferencesDataStore::GetInt(const std::string& key, int defaultValue) const {
    return Preferences::GetInt(key, defaultValue);
}
std::int64_t PreferencesDataStore::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return DataUtils::SafeToLong(GetString(key), defaultValue, Culture::Invariant());
}
float PreferencesDataStore::GetFloat(const std::string& key, float defaultValue) const {
    return Preferences::GetFloat(key, defaultValue);
}
double PreferencesDataStore::GetDouble(const std::string& key, double defaultValue) const {
    return DataUtils::SafeToDouble(GetString(key), defaultValue, Culture::Invariant());
}

void PreferencesDataStore::SetString(const std::string& key, const std::string& value) {
    Preferences::SetString(key, value);
}
void PreferencesDataStore::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
void PreferencesDataStore::SetInt(const std::string& key, int value) { Preferences::SetInt(key, value); }
void PreferencesDataStore::SetLong(const std::string& key, std::int64_t value) {
    SetString(key, std::to_string(value));
}
void PreferencesDataStore::SetFloat(const std::string& key, float value) { Preferences::SetFloat(key, value); }
void PreferencesDataStore::SetDouble(const std::string& key, double value) {
    SetString(key, TextUtils::PreciseToString(value, Culture::Invariant()));
}

}  // namespace Norvane
