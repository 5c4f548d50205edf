#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"

namespace Engine {

/// An exact decimal fraction: `units` / 10^`scale`.
struct Decimal {
    __extension__ using Units = __int128;
    Units units = 0;
    int scale = 0;

    double ToDouble() const;
    std::string ToString() const;
    bool operator==(const Decimal& other) const;
};

class ValueList;
class ValueMap;

enum class ValueKind {
    Absent,
    Text,
    Boolean,
    Character,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Decimal,
    DateTime,
    Enumeration,
    Map,
    List,
    Object,
};

namespace Detail {

/// Any plain value, as an object.
template <class T>
class Box;

template <class T>
inline constexpr bool isHandle = false;
template <class T>
inline constexpr bool isHandle<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool isHandle<Ref<T>> = true;
template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class T>
constexpr ValueKind KindOf() {
    if constexpr (std::same_as<T, bool>) {
        return ValueKind::Boolean;
    } else if constexpr (std::same_as<T, char16_t> || std::same_as<T, char>) {
        return ValueKind::Character;
    } else if constexpr (std::integral<T>) {
        constexpr int sizeRank = (sizeof(T) > 1) + (sizeof(T) > 2) + (sizeof(T) > 4);
        return static_cast<ValueKind>(static_cast<int>(ValueKind::Int8) + 2 * sizeRank + std::is_unsigned_v<T>);
    } else if constexpr (std::floating_point<T>) {
        return std::same_as<T, float> ? ValueKind::Float : ValueKind::Double;
    } else if constexpr (std::same_as<T, std::string>) {
        return ValueKind::Text;
    } else if constexpr (std::same_as<T, Decimal>) {
        return ValueKind::Decimal;
    } else if constexpr (std::same_as<T, DateTime>) {
        return ValueKind::DateTime;
    } else {
        return std::is_enum_v<T> ? ValueKind::Enumeration : ValueKind::Object;
    }
}

}  // namespace Detail

/// A value of any type, or none. Maps, lists and objects are shared by its copies; an object given as a `Ref` is not
/// kept alive, and reads as absent once it is gone.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::string text) : kind(ValueKind::Text), text(std::move(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(DateTime time) : Value(From(time)) {}
    Value(Decimal number) : Value(From(number)) {}

    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    Value(T number) : kind(Detail::KindOf<T>()) {
        if constexpr (std::floating_point<T>) {
            real = number;
        } else {
            // NOLINTNEXTLINE(bugprone-signed-char-misuse,cert-str34-c): an 8-bit integer keeps its sign, as all do
            bits = static_cast<std::uint64_t>(number);
            if constexpr (std::is_enum_v<T>) owned = std::make_shared<Detail::Box<T>>(number);
        }
    }

    template <class T>
    Value(const std::shared_ptr<T>& object) {
        if (Object* base = object ? AsObject(object.get()) : nullptr) Adopt({object, base});
    }
    template <class T>
    Value(const Ref<T>& object) : kind(ValueKind::Object), watched(object.template As<Object>()) {}

    /// Also takes what does not convert by itself: an optional, or any copyable type such as a vector or a colour.
    template <class T>
    static Value From(const T& value) {
        if constexpr (Detail::isOptional<T>) {
            return value ? From(*value) : Value();
        } else if constexpr (std::same_as<T, DateTime> || std::same_as<T, Decimal> || !std::convertible_to<T, Value>) {
            Value boxed;
            boxed.kind = Detail::KindOf<T>();
            boxed.owned = std::make_shared<Detail::Box<T>>(value);
            return boxed;
        } else {
            return value;
        }
    }

    ValueKind Kind() const { return kind == ValueKind::Object && !owned && !watched ? ValueKind::Absent : kind; }
    bool IsAbsent() const { return Kind() == ValueKind::Absent; }
    bool IsInteger() const { return kind >= ValueKind::Int8 && kind <= ValueKind::UInt64; }
    bool IsNumber() const { return kind >= ValueKind::Int8 && kind <= ValueKind::Decimal; }
    /// Of a number, boolean, character or enumeration value; exact for all but decimals. Nothing for other kinds.
    std::optional<long double> Number() const;
    /// The object, map, list or box that is held; else null.
    Object* GetObject() const { return owned ? owned.get() : watched.Get(); }

    /// The content if it is exactly a `T`, or for `shared_ptr<C>` and `Ref<C>` any object that is a `C`.
    template <class T>
    std::optional<T> TryAs() const {
        if constexpr (std::same_as<T, Value>) {
            return *this;
        } else if constexpr (Detail::isHandle<T>) {
            auto* object = dynamic_cast<std::remove_reference_t<decltype(*std::declval<T>())>*>(GetObject());
            if (!object) return std::nullopt;
            if constexpr (std::constructible_from<T, Ref<std::remove_pointer_t<decltype(object)>>>) {
                return T(object);
            } else {
                return owned ? T(owned, object) : Pin(object);
            }
        } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
            if (kind != Detail::KindOf<T>()) return std::nullopt;
            if constexpr (std::same_as<T, std::string>) {
                return text;
            } else {
                return std::floating_point<T> ? static_cast<T>(real) : static_cast<T>(bits);
            }
        } else {
            const auto* box = dynamic_cast<const Detail::Box<T>*>(owned.get());
            return box ? std::optional<T>(box->content) : std::nullopt;
        }
    }

    template <class T>
    bool Is() const {
        return TryAs<T>().has_value();
    }

    /// The strict cast: nothing is converted. Absent passes only as an empty handle or optional; whatever else does
    /// not fit throws the invalid-cast error.
    template <class T>
    T As() const {
        if constexpr (Detail::isOptional<T>) {
            return IsAbsent() ? T() : T(As<typename T::value_type>());
        } else {
            if constexpr (Detail::isHandle<T>) {
                if (IsAbsent()) return T();
            }
            auto content = TryAs<T>();
            if (!content) ThrowInvalidCast(typeid(T));
            return *std::move(content);
        }
    }

    /// Empty when the value is of another kind.
    std::shared_ptr<ValueList> AsList() const;
    std::shared_ptr<ValueMap> AsMap() const;

    /// Absent is "", booleans are "True" and "False".
    std::string ToString(const Culture& culture = Culture::Current()) const;
    std::string TypeName() const;
    std::int32_t GetHashCode() const;
    /// Values of different kinds differ, even 1 and 1L; objects decide for themselves.
    bool operator==(const Value& other) const;

private:
    void Adopt(std::shared_ptr<Object> object);
    [[noreturn]] void ThrowInvalidCast(const std::type_info& wanted) const;

    ValueKind kind = ValueKind::Absent;
    std::uint64_t bits = 0;
    double real = 0;
    std::string text;
    std::shared_ptr<Object> owned;
    Ref<Object> watched;
};

}  // namespace Engine

template <>
struct std::hash<Engine::Value> {
    std::size_t operator()(const Engine::Value& value) const { return static_cast<std::uint32_t>(value.GetHashCode()); }
};

namespace Engine {

/// The list that a `Value` can hold.
class ValueList final : public Object, public std::vector<Value> {
public:
    using std::vector<Value>::vector;
};

/// The map that a `Value` can hold.
class ValueMap final : public Object, public OrderedMap<Value, Value> {
public:
    using OrderedMap<Value, Value>::OrderedMap;
};

inline std::shared_ptr<ValueList> MakeList(std::initializer_list<Value> items = {}) {
    return std::make_shared<ValueList>(items);
}

inline std::shared_ptr<ValueMap> MakeMap(std::initializer_list<ValueMap::value_type> entries = {}) {
    return std::make_shared<ValueMap>(entries);
}

template <class T>
class Detail::Box final : public Object {
public:
    explicit Box(T content) : content(std::move(content)) {}

    std::string ToString() const override {
        if constexpr (NamedEnum<T>) {
            return EnumName(content);
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::int64_t>(content));
        } else if constexpr (requires { content.ToString(); }) {
            return content.ToString();
        } else {
            return DottedName(typeid(T));
        }
    }

    bool Equals(const Object& other) const override {
        // Containers claim an equality that their elements may lack.
        if constexpr (std::equality_comparable<T> && !requires { content.begin(); }) {
            const auto* box = dynamic_cast<const Box*>(&other);
            return box && box->content == content;
        } else {
            return this == &other;
        }
    }

    std::int32_t GetHashCode() const override { return TextHash(ToString()); }

    const T content;
};

}  // namespace Engine
