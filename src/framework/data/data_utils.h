#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "engine/base/bytes.h"
#include "engine/base/value.h"
#include "framework/norvane.h"

namespace Norvane {

using Hash128 = std::array<std::uint32_t, 4>;

}  // namespace Norvane

/// Turns loosely typed values into typed ones without ever failing on bad data: what does not convert gives the
/// caller's default, and a number that does not fit gives the nearest limit.
namespace Norvane::DataUtils {

inline constexpr const char* TRUE_STRING = "true";
inline constexpr const char* FALSE_STRING = "false";

/// The conversion to one kind of number. For integers, halves go to the even neighbour.
template <class T>
struct ToNumber {
    T operator()(const Value& value, T defaultValue = 0, const Culture& culture = Culture::Current()) const;
};

inline constexpr ToNumber<std::uint8_t> SafeToByte;
inline constexpr ToNumber<int> SafeToInt;
inline constexpr ToNumber<std::uint32_t> SafeToUnsignedInt;
inline constexpr ToNumber<std::int64_t> SafeToLong;
inline constexpr ToNumber<std::uint64_t> SafeToUnsignedLong;
inline constexpr ToNumber<float> SafeToFloat;
inline constexpr ToNumber<double> SafeToDouble;

/// The texts "true" and "false" in any case, booleans and numbers; "1" is not true.
inline constexpr struct ToBoolean {
    bool operator()(const Value& value, bool defaultValue = false) const;
} SafeToBoolean;

inline constexpr struct ToText {
    std::string operator()(const Value& value, const std::string& defaultValue = {}) const {
        return value.IsAbsent() ? defaultValue : value.ToString();
    }
} SafeToString;

/// Takes a name, several names of flags between commas, or a number.
template <NamedEnum E>
E SafeToEnum(const Value& value, E defaultValue = {}, bool ignoreCase = true) {
    using Bits = std::underlying_type_t<E>;
    const std::string text = value.ToString();
    if (const auto number = Culture::Invariant().ParseLong(text))
        return std::in_range<Bits>(*number) ? static_cast<E>(*number) : defaultValue;
    Bits combined = 0;
    for (const std::string& name : Split(text, ",")) {
        const auto flag = EnumFromName<E>(Trim(name), ignoreCase);
        if (!flag) return defaultValue;
        combined |= static_cast<Bits>(*flag);
    }
    return text.empty() ? defaultValue : static_cast<E>(combined);
}

/// Absent when there is no container or no such element.
Value ElementOf(const std::shared_ptr<ValueMap>& map, const Value& key);
Value ElementOf(const std::shared_ptr<ValueList>& list, int index);

/// A conversion, applied to the element of a map at a key or of a list at an index.
template <const auto& convert>
struct FromElement {
    using Result = decltype(convert(Value()));

    template <class Container, class Key>
    Result operator()(const Container& container, const Key& key, Result defaultValue = {}) const {
        return convert(ElementOf(container, key), defaultValue);
    }
};

inline constexpr FromElement<SafeToBoolean> SafeGetBoolean;
inline constexpr FromElement<SafeToString> SafeGetString;
inline constexpr FromElement<SafeToInt> SafeGetInt;
inline constexpr FromElement<SafeToUnsignedInt> SafeGetUnsignedInt;
inline constexpr FromElement<SafeToLong> SafeGetLong;
inline constexpr FromElement<SafeToUnsignedLong> SafeGetUnsignedLong;
inline constexpr FromElement<SafeToFloat> SafeGetFloat;
inline constexpr FromElement<SafeToDouble> SafeGetDouble;

template <NamedEnum E, class Container, class Key>
E SafeGetEnum(const Container& container, const Key& key, E defaultValue = {}, bool ignoreCase = true) {
    return SafeToEnum(ElementOf(container, key), defaultValue, ignoreCase);
}

template <class T>
std::shared_ptr<T> TryGetDictionaryElement(const std::shared_ptr<ValueMap>& map, const Value& key) {
    return ElementOf(map, key).TryAs<std::shared_ptr<T>>().value_or(nullptr);
}

template <class T>
std::shared_ptr<T> TryGetListElement(const std::shared_ptr<ValueList>& list, int index) {
    return ElementOf(list, index).TryAs<std::shared_ptr<T>>().value_or(nullptr);
}

/// Whether a value that does not fit lies above the range or below it; nothing when that cannot be told.
std::optional<bool> OverflowsUpwards(const Value& value);

template <class T>
T HandleOverflowException(const Value& value, T defaultValue, T minValue, T maxValue) {
    const auto upwards = OverflowsUpwards(value);
    if (!upwards) return defaultValue;
    return *upwards ? maxValue : minValue;
}

inline bool IsNumber(const Value& value) { return value.IsNumber(); }

/// Calls anything callable that may be empty, and gives the result's default when it is.
template <class F, class... Args>
auto SafeCall(const F& callback, Args&&... args) {
    using Result = std::invoke_result_t<const F&, Args...>;
    return callback ? callback(std::forward<Args>(args)...) : Result();
}

/// From the shared generator: not fit for secrets.
std::string GenerateRandomString(std::string_view charsSet, int length);
std::string GenerateRandomAlphaNumericString(int length, bool numeric = true, bool lowerCase = true,
                                             bool upperCase = true);

std::string BytesToHexString(ByteView bytes, bool uppercase = false);
std::string CalculateHashMD5(ByteView bytes, bool uppercase = false);
inline std::string CalculateHashMD5(std::string_view text) { return CalculateHashMD5(AsBytes(text)); }
/// Folds the 32 characters of a digest, not the values of its digits.
Hash128 CalculateHash128FromMD5(std::string_view md5);
inline Hash128 CalculateHash128(ByteView bytes) { return CalculateHash128FromMD5(CalculateHashMD5(bytes)); }
inline Hash128 CalculateHash128(std::string_view text) { return CalculateHash128(AsBytes(text)); }

/// The key is repeated as often as needed.
void XorData(std::span<std::uint8_t> data, ByteView key);

/// The same with a key that is read on from `position`, which is left behind the last byte used.
template <std::ranges::forward_range Key>
void XorData(std::span<std::uint8_t> data, Key& key, std::ranges::iterator_t<Key>& position) {
    for (std::uint8_t& byte : data) {
        if (position == key.end()) position = key.begin();
        if (position == key.end()) throw Error::InvalidArgument("Key is empty.");
        byte ^= *position++;
    }
}

/// Copies maps and lists all the way down; parts that were shared stay shared within the copy. An object that is more
/// than a plain value throws the invalid-argument error.
Value CloneSerializableObject(const Value& source);

}  // namespace Norvane::DataUtils

/// Reads one value out of nested maps and lists by a chain of keys and indexes.
namespace Norvane::IDictionaryChainGetters {

struct Found {
    Value element;
    bool isInList = false;
};
std::optional<Found> Follow(const std::shared_ptr<ValueMap>& map, const std::vector<Value>& keys);

/// Texts and numbers are converted into each other. An element that cannot be made a `T` gives the default when it is
/// in a list, and throws the invalid-cast error when it is in a map.
template <class T>
T GetGeneric(const std::shared_ptr<ValueMap>& map, const std::vector<Value>& keys, T defaultValue = {}) {
    const auto found = Follow(map, keys);
    if (!found) return defaultValue;
    const Value& element = found->element;
    if (element.IsAbsent()) return T();
    if constexpr (std::same_as<T, std::string>) {
        if (!element.AsMap() && !element.AsList()) return element.ToString();
    } else if constexpr (std::is_arithmetic_v<T>) {
        const auto convert = std::conditional_t<std::same_as<T, bool>, DataUtils::ToBoolean, DataUtils::ToNumber<T>>();
        // Only an element that converts gives the same result whatever the default is.
        if (convert(element, T(0)) == convert(element, T(1))) return convert(element);
    }
    return found->isInList ? element.TryAs<T>().value_or(defaultValue) : element.As<T>();
}

inline std::string GetGenericString(const std::shared_ptr<ValueMap>& map, const std::vector<Value>& keys) {
    return GetGeneric<Value>(map, keys).ToString();
}

}  // namespace Norvane::IDictionaryChainGetters
