#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/text.h"

// A heavy header: include it only in source files. Headers take "engine/storage/json_fwd.h".
#include "engine/storage/json_fwd.h"

namespace Engine {

/// The most values (objects, arrays, texts, numbers, booleans and nulls, each member's value counted once) that one
/// document may hold, so that what parsing builds stays within some 50 MB. The largest document the game keeps, a
/// deck's, holds some 400; a list of 2,000 installed decks or a deck of one's own with 3,000 cards some 6,000.
inline constexpr std::size_t maxJsonValues = 500'000;

/// Allows a byte-order mark and comments. Throws the format error, also for nesting deep enough to endanger the stack
/// and for more than `maxJsonValues` values.
Json ParseJson(std::string_view text);
/// For texts of a strict format, such as messages: no comments, no more than `deepestNesting` containers one inside
/// another, and no more than `maxJsonValues` values. Nothing when the text is not such JSON.
std::optional<Json> ParseStrictJson(std::string_view text, int deepestNesting);
/// On one line, unless `indent` is given. Malformed UTF-8 becomes U+FFFD.
std::string WriteJson(const Json& json, int indent = -1);

/// Null when `object` is no object, has no such member, or the member is null.
const Json* FindMember(const Json& object, std::string_view key);

namespace Detail {

/// Whether a JSON number can become a `T` without leaving its range (a fraction is cut off, as by a cast).
template <class T>
bool FitsIn(const Json& number) {
    if constexpr (std::is_floating_point_v<T>) {
        return !number.is_number_float() || std::abs(number.get<double>()) <= std::numeric_limits<T>::max();
    } else {
        if (number.is_number_unsigned()) return std::in_range<T>(number.get<std::uint64_t>());
        if (number.is_number_integer()) return std::in_range<T>(number.get<std::int64_t>());
        const double value = number.get<double>();
        const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);  // one past the largest whole value
        return value < end && (std::is_signed_v<T> ? value >= -end : value > -1.0);
    }
}

}  // namespace Detail

/// Leaves `field` as it is when `FindMember` finds nothing; throws the format error for a member of another type, and
/// for a number that the field's type cannot hold.
template <class T>
void ReadMember(const Json& object, std::string_view key, T& field) {
    const Json* member = FindMember(object, key);
    if (!member) return;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (member->is_number() && !Detail::FitsIn<T>(*member))
            throw Error(ErrorKind::Format, Format("Member '{0}': {1} is out of range.", key, member->dump()));
    }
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
