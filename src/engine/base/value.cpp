/*
 * Turns values and decimals into text, numbers and hashes, and compares them. Numbers, booleans
 * and characters sit in `bits` or `real`, text in `text`, and the rest in an object that is owned
 * or only watched, so the methods branch on the kind. `Kind()` departs from the field `kind` once
 * a watched object is gone: it then says Absent, and the value prints, hashes and compares as an
 * absent one.
 */
#include "engine/base/value.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>

namespace Engine {

ENGINE_ENUM_NAMES(ValueKind, Absent, Text, Boolean, Character, Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64,
                  Float, Double, Decimal, DateTime, Enumeration, Map, List, Object)

namespace {

Decimal WithoutTrailingZeros(Decimal number) {
    // 150 at scale 2 becomes 15 at scale 1, so 1.50 and 1.5 compare equal; zero ends at scale 0.
    for (; number.scale > 0 && number.units % 10 == 0; --number.scale) number.units /= 10;
    return number;
}

std::int32_t Fold(std::uint64_t bits) { return static_cast<std::int32_t>(bits ^ (bits >> 32)); }

}  // namespace

double Decimal::ToDouble() const {
    return static_cast<double>(static_cast<long double>(units) / std::pow(10.0L, scale));
}

std::string Decimal::ToString() const {
    // Padding to scale + 1 digits leaves one before the point: 5 at scale 2 becomes "005", then
    // "0.05".
    std::string digits = Format("{0:0{1}}", units < 0 ? -units : units, scale + 1);
    if (scale > 0) digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
    return units < 0 ? "-" + digits : digits;
}

bool Decimal::operator==(const Decimal& other) const {
    const Decimal a = WithoutTrailingZeros(*this);
    const Decimal b = WithoutTrailingZeros(other);
    return a.units == b.units && a.scale == b.scale;
}

void Value::Adopt(std::shared_ptr<Object> object) {
    kind = ValueKind::Object;
    // The kind follows the object's own class, so a list passed as a plain `Object` pointer still
    // becomes a List.
    if (dynamic_cast<ValueMap*>(object.get())) kind = ValueKind::Map;
    if (dynamic_cast<ValueList*>(object.get())) kind = ValueKind::List;
    owned = std::move(object);
}

std::optional<long double> Value::Number() const {
    if (kind == ValueKind::Float || kind == ValueKind::Double) return real;
    if (kind == ValueKind::Decimal) return As<Decimal>().ToDouble();
    // Through the signed cast below, values from 2^63 up would turn negative.
    if (kind == ValueKind::UInt64) return bits;
    if (IsInteger() || kind == ValueKind::Boolean || kind == ValueKind::Character || kind == ValueKind::Enumeration) {
        return static_cast<std::int64_t>(bits);
    }
    return std::nullopt;
}

std::shared_ptr<ValueList> Value::AsList() const { return std::dynamic_pointer_cast<ValueList>(owned); }

std::shared_ptr<ValueMap> Value::AsMap() const { return std::dynamic_pointer_cast<ValueMap>(owned); }

std::string Value::ToString(const Culture& culture) const {
    switch (Kind()) {
        case ValueKind::Absent:
        case ValueKind::Text: return text;
        case ValueKind::Boolean: return bits ? "True" : "False";
        case ValueKind::Character: return ToUtf8(std::u16string(1, static_cast<char16_t>(bits)));
        case ValueKind::UInt64: return std::to_string(bits);
        case ValueKind::Float: return culture.FormatNumber(static_cast<float>(real));
        case ValueKind::Double: return culture.FormatNumber(real);
        case ValueKind::Decimal: return ReplaceAll(owned->ToString(), ".", culture.decimalSeparator);
        default: return IsInteger() ? culture.FormatInteger(static_cast<std::int64_t>(bits)) : GetObject()->ToString();
    }
}

std::string Value::TypeName() const {
    if (Kind() != ValueKind::Object && kind != ValueKind::Enumeration) return EnumName(Kind());
    constexpr std::string_view boxPrefix = "Engine.Detail.Box<";
    const Object& object = *GetObject();
    const std::string name = DottedName(typeid(object));
    // Cuts away the box's prefix and its closing ">": "Engine.Detail.Box<A.B>" gives "A.B".
    return name.starts_with(boxPrefix) ? Trim(name.substr(boxPrefix.size(), name.size() - boxPrefix.size() - 1)) : name;
}

std::int32_t Value::GetHashCode() const {
    switch (kind) {
        case ValueKind::Text: return TextHash(text);
        case ValueKind::Int64:
        case ValueKind::UInt64: return Fold(bits);
        case ValueKind::Float:
        case ValueKind::Double:
        case ValueKind::Decimal: {
            // Equal values need equal hashes: 0 and -0 are equal, and so are two NaNs, so these
            // all give 0. A decimal goes by its number because its box hashes the text, which
            // differs between 1.5 and 1.50.
            const auto number = static_cast<double>(Number().value_or(0));
            return number == 0 || std::isnan(number) ? 0 : Fold(std::bit_cast<std::uint64_t>(number));
        }
        case ValueKind::Enumeration: return static_cast<std::int32_t>(bits);
        default: return GetObject() ? GetObject()->GetHashCode() : static_cast<std::int32_t>(bits);
    }
}

bool Value::operator==(const Value& other) const {
    if (Kind() != other.Kind()) return false;
    // With the kinds equal, the other value holds an object whenever this one does.
    if (GetObject()) return GetObject()->Equals(*other.GetObject());
    // Fields that a kind does not use keep their defaults, so all three can be compared; NaN needs
    // its own test because it differs from itself.
    return bits == other.bits && text == other.text &&
           (real == other.real || (std::isnan(real) && std::isnan(other.real)));
}

void Value::ThrowInvalidCast(const std::type_info& wanted) const {
    throw Error::InvalidCast(Format("A value of type '{0}' is not a '{1}'.", TypeName(), DottedName(wanted)));
}

}  // namespace Engine
