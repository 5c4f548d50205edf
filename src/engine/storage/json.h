#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.h"
#include "engine/base/text.h"

// A heavy header: include it only in source files. Headers take "engine/storage/json_fwd.h".
#include "engine/storage/json_fwd.h"

namespace Engine {

/// Allows a byte-order mark and comments. Throws the format error, also for nesting deep enough to endanger the stack.
Json ParseJson(std::string_view text);
/// On one line, unless `indent` is given. Malformed UTF-8 becomes U+FFFD.
std::string WriteJson(const Json& json, int indent = -1);

/// Null when `object` is no object, has no such member, or the member is null.
const Json* FindMember(const Json& object, std::string_view key);

/// Leaves `field` as it is when `FindMember` finds nothing; throws the format error for a member of another type.
template <class T>
void ReadMember(const Json& object, std::string_view key, T& field) {
    const Json* member = FindMember(object, key);
    if (!member) return;
    try {
        field = member->get<T>();
    } catch (const Json::exception& error) {
        throw Error(ErrorKind::Format, Format("Member '{0}': {1}", key, error.what()));
    }
}

template <class T>
void ReadMember(const Json& object, std::string_view key, std::optional<T>& field) {
    if (FindMember(object, key)) ReadMember(object, key, field.emplace());
}

}  // namespace Engine
