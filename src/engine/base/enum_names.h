#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/text.h"

/// Gives the values of an enumeration their names. Write it after the enumeration, in the same namespace.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                             \
    inline const auto& EnumEntriesOf(Enum) {                                                     \
        using enum Enum;                                                                         \
        static const auto entries = ::Engine::NameEnumValues<Enum>(#__VA_ARGS__, {__VA_ARGS__}); \
        return entries;                                                                          \
    }

namespace Engine {

template <class E>
struct EnumEntry {
    E value;
    std::string name;
};

template <class E>
std::vector<EnumEntry<E>> NameEnumValues(std::string_view nameList, std::initializer_list<E> values) {
    const auto names = Split(nameList, ",");
    std::vector<EnumEntry<E>> entries;
    for (const E value : values) entries.push_back({value, Trim(names[entries.size()])});
    return entries;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumEntriesOf(value); };

template <NamedEnum E>
const std::vector<EnumEntry<E>>& EnumEntries() {
    return EnumEntriesOf(E{});
}

/// The value's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    for (const auto& entry : EnumEntries<E>()) {
        if (ignoreCase ? EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace Engine
