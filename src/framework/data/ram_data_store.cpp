#include "framework/data/ram_data_store.h"

#include "engine/base/overloaded.h"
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

DataStoreValue RAMDataStore::Read(const std::string& key, const DataStoreValue& defaultValue) const {
    const Value stored = DataUtils::ElementOf(dict, key);
    return std::visit(
        Overloaded{
            [&stored](const std::string& fallback) -> DataStoreValue {
                return DataUtils::SafeToString(stored, fallback);
            },
            [&stored](bool fallback) -> DataStoreValue { return DataUtils::SafeToBoolean(stored, fallback); },
            [&stored]<class Number>(Number fallback) -> DataStoreValue {
                return DataUtils::ToNumber<Number>{}(stored, fallback);
            },
        },
        defaultValue);
}

void RAMDataStore::Write(const std::string& key, const DataStoreValue& value) {
    std::visit([this, &key](const auto& typed) { SetObject(key, typed); }, value);
}

}  // namespace Norvane
