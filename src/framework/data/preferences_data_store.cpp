#include "framework/data/preferences_data_store.h"

#include "engine/base/overloaded.h"
#include "engine/storage/preferences.h"
#include "framework/data/data_utils.h"
#include "framework/data/text_utils.h"

namespace Norvane {

void PreferencesDataStore::Synchronize() { Preferences::TrySave(); }
bool PreferencesDataStore::HasKey(const std::string& key) const { return Preferences::HasKey(key); }
void PreferencesDataStore::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }

DataStoreValue PreferencesDataStore::Read(const std::string& key, const DataStoreValue& defaultValue) const {
    return std::visit(
        Overloaded{
            [&key](const std::string& fallback) -> DataStoreValue { return Preferences::GetString(key, fallback); },
            [&key](bool fallback) -> DataStoreValue {
                return Preferences::HasKey(key) ? Preferences::GetInt(key) != 0 : fallback;
            },
            [&key](int fallback) -> DataStoreValue { return Preferences::GetInt(key, fallback); },
            [&key](float fallback) -> DataStoreValue { return Preferences::GetFloat(key, fallback); },
            // The preferences have no entry wide enough for a long or a double, so they are kept as text.
            [&key]<class Number>(Number fallback) -> DataStoreValue {
                return DataUtils::ToNumber<Number>{}(Preferences::GetString(key), fallback, Culture::Invariant());
            },
        },
        defaultValue);
}

void PreferencesDataStore::Write(const std::string& key, const DataStoreValue& value) {
    std::visit(Overloaded{
                   [&key](const std::string& text) { Preferences::SetString(key, text); },
                   [&key](bool flag) { Preferences::SetInt(key, flag ? 1 : 0); },
                   [&key](int number) { Preferences::SetInt(key, number); },
                   [&key](std::int64_t number) { Preferences::SetString(key, std::to_string(number)); },
                   [&key](float number) { Preferences::SetFloat(key, number); },
                   [&key](double number) {
                       Preferences::SetString(key, TextUtils::PreciseToString(number, Culture::Invariant()));
                   },
               },
               value);
}

}  // namespace Norvane
