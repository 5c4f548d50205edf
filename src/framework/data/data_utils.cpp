/*
 * Converts loosely typed values to numbers, booleans and deep copies, with helpers for random
 * text, hashes and XOR. A number conversion runs from ToNumber through Convert to NumberOf, which
 * reads the source into one wide type; rounding, the range check and the choice of a limit follow.
 * Follow walks nested containers with ElementOf and SafeToInt, so its indexes obey the same
 * conversion rules.
 */
#include "framework/data/data_utils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/random.h"
#include "engine/storage/crypto.h"

namespace Norvane::DataUtils {
namespace {

// Every 64-bit integer must pass through it unharmed.
using Exact = long double;
// With 53 digits, as in a double, 2^64 - 1 would turn into 2^64 and miss the range of
// std::uint64_t.
static_assert(std::numeric_limits<Exact>::digits >= 64);

std::optional<Exact> ParseInteger(const std::string& text, const Culture& culture) {
    if (const auto number = culture.ParseLong(text)) return *number;
    const std::string digits = Trim(text);
    const char* end = digits.data() + digits.size();
    std::uint64_t large = 0;
    // Takes what lies above the signed range, such as 18446744073709551615. std::from_chars
    // accepts no plus sign, so one is stepped over; a fraction or an overflow gives nothing here
    // and is left to ParseDouble.
    const auto result = std::from_chars(digits.data() + digits.starts_with('+'), end, large);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return large;
}

std::optional<Exact> NumberOf(const Value& value, const Culture& culture) {
    if (const auto text = value.TryAs<std::string>()) {
        // Whole numbers are tried first, since a double would turn 9007199254740993 into
        // 9007199254740992.
        if (const auto integer = ParseInteger(*text, culture)) return integer;
        return culture.ParseDouble(*text);
    }
    if (const auto decimal = value.TryAs<Decimal>())
        return static_cast<Exact>(decimal->units) / std::pow(Exact{10}, decimal->scale);
    return value.IsNumber() || value.Is<bool>() ? value.Number() : std::nullopt;
}

template <class T>
bool Fits(Exact number) {
    return number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max();
}

template <class T>
T Clamped(const Value& value, T defaultValue) {
    return HandleOverflowException(value, defaultValue, std::numeric_limits<T>::lowest(),
                                   std::numeric_limits<T>::max());
}

template <std::integral T>
T Convert(const Value& value, T defaultValue, const Culture& culture) {
    // A character code is not clamped: 300 read as a byte gives the default, where the number 300
    // gives 255.
    if (const auto code = value.TryAs<char16_t>()) return Fits<T>(*code) ? static_cast<T>(*code) : defaultValue;
    const auto number = NumberOf(value, culture);
    if (!number) return defaultValue;
    // Rounding comes before the range check: for a byte, 255.4 becomes 255 and fits, while 255.5
    // becomes 256 and is clamped. The check must precede the cast, which is undefined for a number
    // out of range.
    const Exact rounded = std::nearbyint(*number);
    return Fits<T>(rounded) ? static_cast<T>(rounded) : Clamped(value, defaultValue);
}

template <std::floating_point T>
T Convert(const Value& value, T defaultValue, const Culture& culture) {
    const auto number = NumberOf(value, culture);
    if (!number) return defaultValue;
    const auto nearest = static_cast<T>(*number);
    // Only text is clamped: "1e39" read as a float gives the largest float, but a double of 1e39
    // becomes infinity. Text that is the culture's own symbol for infinity keeps it.
    if (!std::isinf(nearest) || value.Kind() != ValueKind::Text) return nearest;
    const std::string text = Trim(value.ToString(culture));
    const bool namesInfinity = text == culture.positiveInfinity || text == culture.negativeInfinity;
    return namesInfinity ? nearest : Clamped(value, defaultValue);
}

using Copies = std::unordered_map<const Object*, Value>;

Value Clone(const Value& source, Copies& copies) {
    if (const auto known = copies.find(source.GetObject()); known != copies.end()) return known->second;
    if (const auto list = source.AsList()) {
        const auto copy = MakeList();
        // Recorded before the elements are cloned, so that a list that contains itself finds its
        // copy instead of recursing without end.
        copies[list.get()] = copy;
        for (const Value& element : *list) copy->push_back(Clone(element, copies));
        return copy;
    }
    if (const auto map = source.AsMap()) {
        const auto copy = MakeMap();
        copies[map.get()] = copy;
        for (const auto& [key, element] : *map) copy->emplace(Clone(key, copies), Clone(element, copies));
        return copy;
    }
    // A plain value is held in a box that never changes, and is known by its content's name rather than the box's.
    if (const Object* object = source.GetObject();
        source.Kind() == ValueKind::Object && source.TypeName() == DottedName(typeid(*object)))
        throw Error::InvalidArgument("The type must be serializable.", "source");
    return source;
}

}  // namespace

template <class T>
T ToNumber<T>::operator()(const Value& value, T defaultValue, const Culture& culture) const {
    return Convert(value, defaultValue, culture);
}

// The operator's body is seen only here, so a number type without a line in this list does not
// link.
template struct ToNumber<std::uint8_t>;
template struct ToNumber<int>;
template struct ToNumber<std::uint32_t>;
template struct ToNumber<std::int64_t>;
template struct ToNumber<std::uint64_t>;
template struct ToNumber<float>;
template struct ToNumber<double>;

bool ToBoolean::operator()(const Value& value, bool defaultValue) const {
    if (const auto text = value.TryAs<std::string>()) {
        if (EqualsIgnoreCase(*text, TRUE_STRING)) return true;
        return !EqualsIgnoreCase(*text, FALSE_STRING) && defaultValue;
    }
    if (value.IsNumber()) return SafeToFloat(value, 0, Culture::Invariant()) != 0;
    return value.TryAs<bool>().value_or(defaultValue);
}

std::optional<bool> OverflowsUpwards(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Text: {
            // Only a leading minus is looked at: for a byte, "300" points up to 255 and "-5" down
            // to 0.
            const std::string text = Trim(value.As<std::string>());
            return text.empty() ? std::nullopt : std::optional(!text.starts_with('-'));
        }
        case ValueKind::Float:
        case ValueKind::Double:
        case ValueKind::Int16:
        case ValueKind::Int32:
        case ValueKind::Int64: return *value.Number() > 0;
        default: {
            // Without a number -1 takes its place, which does not fit an unsigned 64-bit integer
            // and so gives nothing.
            const Exact rounded = std::nearbyint(value.Number().value_or(-1));
            return Fits<std::uint64_t>(rounded) ? std::optional(rounded != 0) : std::nullopt;
        }
    }
}

Value ElementOf(const std::shared_ptr<ValueMap>& map, const Value& key) {
    // Tested before the key, so a null map gives an absent value even for an absent key, which
    // otherwise throws.
    if (!map) return {};
    if (key.IsAbsent()) throw Error::NullArgument("key");
    const auto found = map->find(key);
    return found != map->end() ? found->second : Value();
}

Value ElementOf(const std::shared_ptr<ValueList>& list, int index) {
    return list && index >= 0 && index < std::ssize(*list) ? (*list)[index] : Value();
}

std::string GenerateRandomString(std::string_view charsSet, int length) {
    if (length <= 0) throw Error::ArgumentOutOfRange("length");
    // Whole code points are drawn, so a character of several bytes is not split; the length counts
    // characters, and the result can hold more bytes.
    const std::u32string characters = ToUtf32(charsSet);
    if (characters.empty()) throw Error::IndexOutOfRange();
    std::u32string text(length, U' ');
    for (char32_t& character : text) character = characters[Random::Range(0, static_cast<int>(characters.size()))];
    return ToUtf8(text);
}

std::string GenerateRandomAlphaNumericString(int length, bool numeric, bool lowerCase, bool upperCase) {
    std::string characters;
    if (numeric) characters += "0123456789";
    if (lowerCase) characters += "abcdefghijklmnopqrstuvwxyz";
    if (upperCase) characters += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return GenerateRandomString(characters, length);
}

std::string BytesToHexString(ByteView bytes, bool uppercase) {
    std::string text;
    for (const std::uint8_t byte : bytes) text += Format(uppercase ? "{0:02X}" : "{0:02x}", byte);
    return text;
}

std::string CalculateHashMD5(ByteView bytes, bool uppercase) { return BytesToHexString(Crypto::Md5(bytes), uppercase); }

Hash128 CalculateHash128FromMD5(std::string_view md5) {
    constexpr std::size_t digestLength = 32;
    if (md5.size() < digestLength) throw Error::InvalidArgument("An MD5 text has 32 characters.", "md5");
    Hash128 hash{};
    // Eight characters fold into one word, the second four over the first four: for a text
    // beginning "abcd1234" the lowest byte is 0x61 ^ 0x31 = 0x50. The case of the letters
    // therefore counts.
    for (std::size_t i = 0; i < digestLength; ++i) hash[i / 8] ^= std::uint32_t{AsBytes(md5)[i]} << (8 * (i % 4));
    return hash;
}

void XorData(std::span<std::uint8_t> data, ByteView key) {
    if (key.empty() && !data.empty()) throw Error::IndexOutOfRange();
    auto position = key.begin();
    // Each call starts at the key's first byte, so data handed over in pieces needs the overload
    // that keeps the position.
    XorData(data, key, position);
}

Value CloneSerializableObject(const Value& source) {
    Copies copies;
    return Clone(source, copies);
}

}  // namespace Norvane::DataUtils

namespace Norvane::IDictionaryChainGetters {

std::optional<Found> Follow(const std::shared_ptr<ValueMap>& map, const std::vector<Value>& keys) {
    if (!map || map->empty() || keys.empty()) return std::nullopt;
    Found found{map};
    for (const Value& key : keys) {
        if (const auto inner = found.element.AsMap()) {
            found = {DataUtils::ElementOf(inner, key), false};
            // Tells a missing key from a stored absent value, which ElementOf returns alike.
            if (!inner->contains(key)) return std::nullopt;
            continue;
        }
        const auto list = found.element.AsList();
        // A key that is no number becomes -1 and is turned away. In {"items": [5, 7]} the keys
        // "items" and 1 lead to 7, marked as in a list.
        const int index = DataUtils::SafeToInt(key, -1);
        if (!list || index < 0 || index >= std::ssize(*list)) return std::nullopt;
        found = {(*list)[index], true};
    }
    return found;
}

}  // namespace Norvane::IDictionaryChainGetters
