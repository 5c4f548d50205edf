#pragma once

#include <algorithm>
#include <string>

#include "engine/base/value.h"
#include "framework/norvane.h"

// Operations on maps and on enumerations that have names.
namespace Norvane {
namespace GenericHelper {

/// The default value when the key is missing.
template <class Map>
typename Map::mapped_type GetElement(const Map& dictionary, const typename Map::key_type& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? typename Map::mapped_type() : found->second;
}

template <class Map>
void SetElement(Map& dictionary, const typename Map::key_type& key, typename Map::mapped_type value) {
    dictionary[key] = std::move(value);
}

}  // namespace GenericHelper

/// For maps from a text to a `Value`, given by pointer or handle; a missing map is an empty one that stays empty.
namespace DictionaryExtensions {

// The value is moved in below; the check cannot see that through a handle of unknown type.
template <class MapHandle>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void SetVal(const MapHandle& dict, const std::string& key, Value value) {
    if (dict) (*dict)[key] = std::move(value);
}

/// The object under the key; empty, whatever the default, when it is not a `T`.
template <class T, class MapHandle>
std::shared_ptr<T> GetObj(const MapHandle& dict, const std::string& key, std::shared_ptr<T> defaultValue = {}) {
    if (!dict || !dict->contains(key)) return defaultValue;
    return dict->at(key).template TryAs<std::shared_ptr<T>>().value_or(nullptr);
}

/// Throws the invalid-cast error when the value is not exactly a `T`.
template <class T, class MapHandle>
T GetVal(const MapHandle& dict, const std::string& key, T defaultValue = {}) {
    return dict && dict->contains(key) ? dict->at(key).template As<T>() : defaultValue;
}

}  // namespace DictionaryExtensions

namespace CollectionExtensions {

/// Whether two maps, or what two handles hold, have the same keys with values for which `comparer` gives 0.
template <class Map, class Comparer>
bool Equals(const Map& a, const Map& b, Comparer comparer) {
    if constexpr (requires { *a; }) {
        return a && b ? Equals(*a, *b, comparer) : !a && !b;
    } else {
        const auto liesWithin = [&](const Map& map, const Map& other) {
            return std::all_of(map.begin(), map.end(), [&](const auto& pair) {
                const auto found = other.find(pair.first);
                return found != other.end() && comparer(pair.second, found->second) == 0;
            });
        };
        return a.size() == b.size() && liesWithin(a, b) && liesWithin(b, a);
    }
}

template <class Map>
bool Equals(const Map& a, const Map& b) {
    return Equals(a, b, [](const auto& x, const auto& y) { return x == y ? 0 : 1; });
}

/// The first pair; of an empty map, a pair of default values.
template <class Map>
typename Map::value_type GetAnyPair(const Map& dict) {
    return dict.empty() ? typename Map::value_type() : *dict.begin();
}

/// The declared value `steps` places on, in a circle ordered as unsigned numbers; the first for an undeclared one.
template <NamedEnum E>
E CycleEnumValue(E current, int steps) {
    std::vector<E> values;
    for (const auto& entry : EnumEntries<E>()) values.push_back(entry.value);
    std::ranges::sort(values, {}, [](E value) { return static_cast<std::make_unsigned_t<E>>(value); });
    const auto found = std::ranges::find(values, current);
    if (found == values.end()) return values.front();
    const auto count = std::ssize(values);
    return values[(found - values.begin() + steps % count + count) % count];
}

template <NamedEnum E>
E GetNextEnumValue(E currentEnumValue) {
    return CycleEnumValue(currentEnumValue, 1);
}

template <NamedEnum E>
E GetPrevEnumValue(E currentEnumValue) {
    return CycleEnumValue(currentEnumValue, -1);
}

}  // namespace CollectionExtensions

/// Reads an enumeration value from a text.
template <NamedEnum E>
struct EnumParse {
    /// A number, a name, or names joined by commas, which are combined as flags. Any other text gives 0.
    static E Parse(std::string_view str) {
        using Number = std::underlying_type_t<E>;
        if (const auto number = Culture::Invariant().ParseLong(str)) {
            return std::in_range<Number>(*number) ? static_cast<E>(*number) : E{};
        }
        Number flags = 0;
        for (const std::string& name : Split(str, ",")) {
            const auto value = EnumFromName<E>(Trim(name));
            if (!value) return E{};
            flags |= static_cast<Number>(*value);
        }
        return static_cast<E>(flags);
    }
};

}  // namespace Norvane
