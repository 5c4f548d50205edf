#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/culture.h"
#include "engine/base/ordered_map.h"
#include "engine/base/type.h"
#include "engine/base/value.h"
#include "framework/norvane.h"

namespace Norvane {

namespace Detail {
template <class K>
bool IsAbsentKey(const K& key) {
    if constexpr (std::is_same_v<K, Value>) {
        return key.IsAbsent();
    } else {
        return false;
    }
}

/// Entries in ascending key order.
template <class Map>
Map SortedByKeys(const Map& map) {
    std::vector<std::pair<typename Map::key_type, std::remove_cvref_t<decltype(map.begin()->second)>>> entries(
        map.begin(), map.end());
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry.first; });
    Map sorted;
    for (auto& [key, value] : entries) sorted[key] = value;
    return sorted;
}

/// Both lists get every entry, in the order of the map: a key and its value stand at the same place.
template <class Map, class Keys, class Values>
void WriteLists(const Map& map, std::optional<Keys>& keys, std::optional<Values>& values) {
    keys.emplace();
    values.emplace();
    for (const auto& [key, value] : map) {
        keys->push_back(key);
        values->push_back(value);
    }
}

/// The source may be the destination itself.
template <class Map>
void CopyInto(Map& destination, const Map& source) {
    Map copy = source;
    destination.clear();
    for (const auto& [key, value] : copy) destination[key] = value;
}
}  // namespace Detail

/// A dictionary that travels with stored data as two lists, which the store hands to it and takes from it.
/// Entries keep the order in which they were added.
template <class TKey, class TValue>
class SerializableDict : public OrderedMap<TKey, TValue> {
public:
    /// Absent until the store has supplied them, or until the dictionary is about to be stored.
    std::optional<std::vector<TKey>> keys;
    std::optional<std::vector<TValue>> values;

    /// The lists get every entry, so what was added in code is stored too.
    void OnBeforeSerialize() { Detail::WriteLists(*this, keys, values); }

    /// A pair that cannot be added (its key is absent or came before) is skipped; the first value wins.
    void OnAfterDeserialize() {
        if (!keys || !values) return;
        this->clear();
        const auto count = std::min(keys->size(), values->size());
        for (std::size_t i = 0; i < count; ++i) {
            if (Detail::IsAbsentKey((*keys)[i]) || this->contains((*keys)[i])) continue;
            this->emplace((*keys)[i], (*values)[i]);
        }
    }

    void CopyFrom(const OrderedMap<TKey, TValue>& dict) { Detail::CopyInto<OrderedMap<TKey, TValue>>(*this, dict); }
    void SortByKeysAscending() { CopyFrom(Detail::SortedByKeys<OrderedMap<TKey, TValue>>(*this)); }

    /// Clears whichever of the lists exist, and the entries.
    void ClearSerializedData() {
        if (keys) keys->clear();
        if (values) values->clear();
        this->clear();
    }
};

namespace Serialization {

/// The array-based form: the arrays exist only from storing until the next load has consumed them.
template <class TKey, class TValue>
class SerializableDictionary : public OrderedMap<TKey, TValue> {
public:
    SerializableDictionary() = default;
    explicit SerializableDictionary(const OrderedMap<TKey, TValue>& dict) {
        for (const auto& [key, value] : dict) (*this)[key] = value;
    }

    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValue>> m_values;

    void OnBeforeSerialize() { Detail::WriteLists(*this, m_keys, m_values); }

    /// A later equal key replaces the earlier value. Arrays of different lengths are left as they are.
    void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        this->clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i) {
            if (Detail::IsAbsentKey((*m_keys)[i])) throw Error::NullArgument("key");
            (*this)[(*m_keys)[i]] = (*m_values)[i];
        }
        m_keys.reset();
        m_values.reset();
    }

    void CopyFrom(const OrderedMap<TKey, TValue>& dict) { Detail::CopyInto<OrderedMap<TKey, TValue>>(*this, dict); }
    void SortByKeysAscending() { CopyFrom(Detail::SortedByKeys<OrderedMap<TKey, TValue>>(*this)); }
};

}  // namespace Serialization

/// A type stored by its full name, and found again when loaded.
class SystemType {
public:
    SystemType() = default;
    SystemType(std::string FullName, std::string Name) : FullName(std::move(FullName)), Name(std::move(Name)) {}

    std::string FullName;
    std::string Name;  // stored only

    const Type* type() const { return resolved ? &resolved->get() : nullptr; }
    void type(const Type* value) { resolved = value ? std::optional(std::cref(*value)) : std::nullopt; }

    /// Names stored before the namespace took its present casing still resolve.
    void ConvertNorvaneNamespace();
    void OnBeforeSerialize() { ConvertNorvaneNamespace(); }
    /// A blank name is not looked up, and a failed look-up leaves no type.
    void OnAfterDeserialize();

    static constexpr std::string_view olderNamespace = "NorVane";

private:
    std::optional<std::reference_wrapper<const Type>> resolved;
};

/// A value stored as text together with the type to read it back as.
class SerializableValue {
public:
    SystemType type;
    std::optional<std::string> value;

    /// Numbers are written with "." and "-" whatever the culture, so that another machine reads them back. The type is
    /// chosen where the value's type is.
    template <class T>
    void Set(const T& content) {
        const Value boxed = Value::From(content);
        value = boxed.IsAbsent() ? std::nullopt : std::optional(boxed.ToString(Culture::Invariant()));
    }

    /// Whole numbers, floats, truth values, characters, dates and texts. What does not read gives the type's
    /// default, or absent for a text or an unknown type, as does a missing or unresolved type.
    Value Get() const;
};

}  // namespace Norvane
