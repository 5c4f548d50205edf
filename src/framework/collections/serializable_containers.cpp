/*
 * Turns stored names and texts back into types and values. After loading, the full name is brought
 * to the present namespace and looked up; reading a value then picks a parser by the type found,
 * so the type must be resolved or set first. Text that does not parse or fit ends in a fallback
 * value and not in an error.
 */
#include "framework/collections/serializable_containers.h"

#include <cmath>
#include <limits>

#include "engine/base/culture.h"
#include "engine/base/date_time.h"
#include "engine/base/text.h"
#include "engine/base/type.h"

namespace Norvane {

void SystemType::ConvertNorvaneNamespace() {
    if (Contains(FullName, olderNamespace)) FullName = ReplaceAll(FullName, olderNamespace, "Norvane");
}

void SystemType::OnAfterDeserialize() {
    // Returns before the assignment, so a type that was set earlier stays in place.
    if (FullName.empty() || FullName == " ") return;
    ConvertNorvaneNamespace();
    type(Type::Find(FullName));
}

namespace {

template <class T>
Value Whole(const std::optional<std::string>& text) {
    // Parsed as 64 bits and then checked against the range of `T`, so "70000" read as a short
    // gives 0 and not the wrapped 4464, and "-1" read as unsigned gives 0.
    const auto parsed = text ? Culture::Invariant().ParseLong(*text) : std::nullopt;
    if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max()) return T();
    return static_cast<T>(*parsed);
}

template <class T>
Value Real(const std::optional<std::string>& text) {
    const auto parsed = text ? Culture::Invariant().ParseDouble(*text) : std::nullopt;
    if (!parsed) return T();
    // A finite number beyond the type's range does not read, like any other overflow.
    if (std::isfinite(*parsed) && std::abs(*parsed) > std::numeric_limits<T>::max()) return T();
    // Infinities and NaN skip the range check above and keep their meaning through the cast.
    return static_cast<T>(*parsed);
}

}  // namespace

Value SerializableValue::Get() const {
    const Type* target = type.type();
    if (!target) return {};
    if (*target == TypeOf<std::string>()) return value ? Value(*value) : Value();
    if (*target == TypeOf<int>()) return Whole<int>(value);
    if (*target == TypeOf<std::int64_t>()) return Whole<std::int64_t>(value);
    if (*target == TypeOf<short>()) return Whole<short>(value);
    if (*target == TypeOf<unsigned>()) return Whole<unsigned>(value);
    if (*target == TypeOf<float>()) return Real<float>(value);
    if (*target == TypeOf<double>()) return Real<double>(value);
    if (*target == TypeOf<bool>()) {
        // Case and surrounding blanks do not matter, but no other word counts: "1" reads as false.
        if (value && EqualsIgnoreCase(Trim(*value), "true")) return true;
        return false;
    }
    // The text must be exactly one byte long; "ab" or an empty text gives the zero character.
    if (*target == TypeOf<char>()) return value && value->size() == 1 ? (*value)[0] : char();
    if (*target == TypeOf<DateTime>()) {
        const auto parsed = value ? DateTime::Parse(*value) : std::nullopt;
        return parsed ? Value(*parsed) : Value(DateTime());
    }
    return {};
}

}  // namespace Norvane
