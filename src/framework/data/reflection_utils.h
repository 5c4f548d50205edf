#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/reflection.h"
#include "framework/norvane.h"

// Access by name to what classes have registered with `Describe`. Several methods of one name throw the ambiguity
// error, and what a member throws arrives as the cause of an invocation error.

/// For members that must exist: a missing one throws the null-reference error.
namespace Norvane::ReflectionUtils {

/// Null when there is none. Types register before `main`, so both forms see the same ones.
inline const Type* FindType(std::string_view fullName) { return Type::Find(fullName); }
inline const Type* FindTypeNotCached(std::string_view fullName) { return Type::Find(fullName); }
/// The base itself and all that derive from it or implement it.
std::vector<const Type*> SubTypes(const Type& base);

/// Through the constructor with exactly these parameter types.
Value Construct(const Type& type, const std::vector<const Type*>& parameterTypes, std::span<const Value> values);
template <class T>
std::shared_ptr<T> Construct(const std::vector<const Type*>& parameterTypes = {}, std::span<const Value> values = {}) {
    return Construct(TypeOf<T>(), parameterTypes, values).template As<std::shared_ptr<T>>();
}

void CallMethod(Object& object, std::string_view method, std::span<const Value> arguments = {});
void SetPropertyValue(Object& object, std::string_view property, const Value& value);
Value GetPropertyValue(Object& object, std::string_view property);

}  // namespace Norvane::ReflectionUtils

/// For members that may be missing: then nothing happens, or the default comes back.
namespace Norvane::ReflectionExtensions {

void Invoke(Object& object, std::string_view method, std::span<const Value> arguments = {});
void InvokeStatic(const Type& type, std::string_view method, std::span<const Value> arguments = {});

/// The value of a field or of a property; absent when there is no such member.
Value Read(Object& object, MemberKind kind, std::string_view name);

/// The field of that name if it holds a `T`, else the property if it does. Nothing is converted.
template <class T>
T GetValue(Object& object, std::string_view name) {
    for (const MemberKind kind : {MemberKind::Field, MemberKind::Property}) {
        if (auto value = Read(object, kind, name).TryAs<T>()) return *std::move(value);
    }
    return {};
}

/// Writes the field, else the property, converting between numbers, booleans and texts. A value that still does not
/// fit throws the invalid-argument error.
void SetValue(Object& object, std::string_view name, const Value& value);

/// The fields whose name has `prefix` anywhere in it.
template <class T>
OrderedMap<std::string, T> GetPublicFields(Object& object, std::string_view prefix) {
    OrderedMap<std::string, T> fields;
    for (const Member* field : FindMembers(object, MemberKind::Field)) {
        if (!Contains(field->name, prefix)) continue;
        if (!fields.emplace(field->name, GetValue<T>(object, field->name)).second) {
            throw Error::InvalidArgument("Two fields are named '" + field->name + "'.");
        }
    }
    return fields;
}

}  // namespace Norvane::ReflectionExtensions
