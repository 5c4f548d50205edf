#include "framework/data/reflection_utils.h"

#include <algorithm>
#include <cmath>

namespace Norvane {
namespace {

template <class Owner>
const Member* FindMember(const Owner& owner, MemberKind kind, std::string_view name) {
    if (name.empty()) return nullptr;
    const auto members = FindMembers(owner, kind, name);
    if (members.empty()) return nullptr;
    // An override repeats the parameters of its base; only overloads differ in them.
    const auto isOverload = [&](const Member* other) { return other->parameterTypes != members[0]->parameterTypes; };
    const bool isMethod = kind == MemberKind::Method || kind == MemberKind::StaticMethod;
    if (isMethod && std::ranges::any_of(members, isOverload)) {
        throw Error(ErrorKind::Ambiguous, Format("Several methods are named '{0}'.", name));
    }
    return members[0];
}

const Member& RequireMember(const Object& object, MemberKind kind, std::string_view name) {
    const Member* member = FindMember(object, kind, name);
    if (!member) throw Error::NullReference(Format("'{0}' has no member '{1}'.", object.GetType().FullName(), name));
    return *member;
}

template <class F>
auto WrappingErrors(const Member& member, F call) {
    try {
        return call();
    } catch (...) {
        throw Error(ErrorKind::Invocation, Format("'{0}.{1}' failed.", member.declaringType->FullName(), member.name),
                    {}, std::current_exception());
    }
}

Value Call(const Member& member, Object* object, std::span<const Value> arguments = {}) {
    return WrappingErrors(member, [&] { return member.call(object, arguments); });
}

void Write(const Member& member, Object& object, const Value& value) {
    if (!member.set) throw Error::InvalidArgument(Format("'{0}' is read-only.", member.name));
    try {
        WrappingErrors(member, [&] { member.set(object, value); });
    } catch (const Error& failure) {
        try {
            std::rethrow_exception(failure.Cause());
        } catch (const Error& cause) {
            if (cause.Kind() == ErrorKind::InvalidCast) throw Error::InvalidArgument(cause.Message(), member.name);
        } catch (...) {
        }
        throw;
    }
}

/// Nothing when the value is no number, or none that a `T` can hold.
template <class T>
std::optional<T> ToNumber(const Value& value) {
    auto number = value.Number();
    if (const auto text = value.TryAs<std::string>()) {
        if constexpr (std::same_as<T, bool>) {
            const std::string word = ToLower(Trim(*text));
            if (word == "true" || word == "false") number = word == "true";
        } else if constexpr (std::integral<T>) {
            number = Culture::Current().ParseLong(*text);
        } else {
            number = Culture::Current().ParseDouble(*text);
        }
    }
    if (!number) return std::nullopt;
    if constexpr (std::integral<T> && !std::same_as<T, bool>) {
        *number = std::nearbyint(*number);
        const bool fits = *number >= std::numeric_limits<T>::min() && *number <= std::numeric_limits<T>::max();
        if (!fits) return std::nullopt;
    }
    return static_cast<T>(*number);
}

template <class T, class... Others>
Value ConvertToNumber(const Value& value, const Type& wanted) {
    if (wanted == TypeOf<T>()) {
        const auto number = ToNumber<T>(value);
        return number ? Value(*number) : value;
    }
    if constexpr (sizeof...(Others) > 0) return ConvertToNumber<Others...>(value, wanted);
    return value;
}

/// What cannot be converted stays as it is.
Value Convert(const Value& value, const Type& wanted) {
    if (value.IsAbsent()) return value;
    if (wanted == TypeOf<std::string>()) return value.Number() ? value.ToString() : value;
    return ConvertToNumber<bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                           std::int64_t, std::uint64_t, float, double>(value, wanted);
}

}  // namespace

namespace ReflectionUtils {

std::vector<const Type*> SubTypes(const Type& base) {
    auto types = Type::Registered();
    std::erase_if(types, [&](const Type* type) { return *type == base || !type->IsSubtypeOf(base); });
    types.insert(types.begin(), &base);
    return types;
}

Value Construct(const Type& type, const std::vector<const Type*>& parameterTypes, std::span<const Value> values) {
    for (const Member* constructor : FindMembers(type, MemberKind::Constructor)) {
        if (constructor->parameterTypes == parameterTypes) return Call(*constructor, nullptr, values);
    }
    throw Error::NullReference(Format("'{0}' has no such constructor.", type.FullName()));
}

void CallMethod(Object& object, std::string_view method, std::span<const Value> arguments) {
    Call(RequireMember(object, MemberKind::Method, method), &object, arguments);
}

void SetPropertyValue(Object& object, std::string_view property, const Value& value) {
    Write(RequireMember(object, MemberKind::Property, property), object, value);
}

Value GetPropertyValue(Object& object, std::string_view property) {
    return Call(RequireMember(object, MemberKind::Property, property), &object);
}

}  // namespace ReflectionUtils

namespace ReflectionExtensions {

void Invoke(Object& object, std::string_view method, std::span<const Value> arguments) {
    if (const Member* member = FindMember(object, MemberKind::Method, method)) Call(*member, &object, arguments);
}

void InvokeStatic(const Type& type, std::string_view method, std::span<const Value> arguments) {
    if (const Member* member = FindMember(type, MemberKind::StaticMethod, method)) Call(*member, nullptr, arguments);
}

Value Read(Object& object, MemberKind kind, std::string_view name) {
    const Member* member = FindMember(object, kind, name);
    return member ? Call(*member, &object) : Value();
}

void SetValue(Object& object, std::string_view name, const Value& value) {
    const Member* member = FindMember(object, MemberKind::Field, name);
    if (!member) member = FindMember(object, MemberKind::Property, name);
    if (member) Write(*member, object, Convert(value, *member->parameterTypes[0]));
}

}  // namespace ReflectionExtensions
}  // namespace Norvane
